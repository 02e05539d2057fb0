// The real camera's capture plugin: found beside the program, its entry
// resolved, a device that is not there refused; no plugin, no camera.

#include "vision/VideoSourcePlugin.h"

#include <QTemporaryDir>
#include <QtTest>

class TestVideoSourcePlugin : public QObject
{
    Q_OBJECT
private slots:
    void openThroughThePlugin_data();
    void openThroughThePlugin();
};

void TestVideoSourcePlugin::openThroughThePlugin_data()
{
    QTest::addColumn<bool>("pluginThere");
    QTest::newRow("plugin beside the program") << true;
    QTest::newRow("folder without the plugin") << false;
}

void TestVideoSourcePlugin::openThroughThePlugin()
{
    QFETCH(bool, pluginThere);
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QString dir = pluginThere ? QStringLiteral(SMT_BINARY_DIR "/app") : empty.path();

    // No machine here has capture device 99.
    QString error;
    const std::unique_ptr<VideoSource> source = OpenVideoSource(99, 640, 480, &error, dir);
    QVERIFY(!source);
    // Found and entered, the plugin only reports the device; otherwise the
    // loader says why it could not use it.
    QCOMPARE(error == QLatin1String("capture device 99 does not open"), pluginThere);
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestVideoSourcePlugin)
#include "tst_videosourceplugin.moc"
