// What the download tool reads: "Dornvale.ini" (a port number names a
// serial device, a path names itself, the defaults when the file or a key
// is missing), the stand-in disks of SMT_USB_DIR and the names of
// firmware images.
#include "downloader/RemovableDrives.h"
#include "downloader/VarnoltSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestVarnoltSettings : public QObject
{
    Q_OBJECT
private slots:
    void settingsFile_data();
    void settingsFile();
    void imageNames_data();
    void imageNames();
    void standInDisks();
};

void TestVarnoltSettings::settingsFile_data()
{
    QTest::addColumn<QByteArray>("ini");   // null: no file
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("baud");
    QTest::newRow("no file") << QByteArray() << "/dev/ttyS0" << 115200;
    QTest::newRow("empty section") << QByteArray("[SerialComm]\n") << "/dev/ttyS0" << 115200;
    // Port n from 1 to 1024 becomes ttyS with n - 1, so 3 gives ttyS2. Outside that range the name
    // is empty, not the default ttyS0.
    QTest::newRow("port 3") << QByteArray("[SerialComm]\nport=3\nbaud=9600\n") << "/dev/ttyS2" << 9600;
    QTest::newRow("port 1024") << QByteArray("[SerialComm]\nport=1024\n") << "/dev/ttyS1023" << 115200;
    QTest::newRow("a device path") << QByteArray("[SerialComm]\nport=/tmp/ctrl.tty\n") << "/tmp/ctrl.tty" << 115200;
    QTest::newRow("port 0 names none") << QByteArray("[SerialComm]\nport=0\n") << "" << 115200;
    QTest::newRow("port 1025 names none") << QByteArray("[SerialComm]\nport=1025\n") << "" << 115200;
    QTest::newRow("a word names none") << QByteArray("[SerialComm]\nport=COM1\nbaud=fast\n") << "" << 115200;
    QTest::newRow("other section ignored") << QByteArray("[Other]\nport=5\n") << "/dev/ttyS0" << 115200;
}

void TestVarnoltSettings::settingsFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, port);
    QFETCH(int, baud);
    QTemporaryDir dir;
    if (!ini.isNull()) {
        // The inner scope closes and flushes the file before Read opens it; otherwise the bytes
        // could still sit in the buffer.
        QFile f(dir.filePath("Dornvale.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    const VarnoltSettings settings = VarnoltSettings::Read(dir.path());
    QCOMPARE(settings.portName, port);
    QCOMPARE(settings.baud, baud);
}

void TestVarnoltSettings::imageNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("image");
    QTest::newRow("lower case") << "fw.bin" << true;
    QTest::newRow("upper case") << "Image.BIN" << true;
    QTest::newRow("inside the name") << "a.bin.old" << true;
    QTest::newRow("whole name") << ".bin" << false;
    QTest::newRow("no dot") << "fwbin" << false;
    QTest::newRow("other suffix") << "fw.hex" << false;
}

void TestVarnoltSettings::imageNames()
{
    QFETCH(QString, name);
    QFETCH(bool, image);
    QCOMPARE(RemovableDrives::IsImageName(name), image);
}

void TestVarnoltSettings::standInDisks()
{
    QTemporaryDir root;
    const QString a = root.filePath("a"), b = root.filePath("b"), missing = root.filePath("missing");
    // The directory sub.bin has an image's name but must not be listed.
    QVERIFY(QDir().mkpath(b + "/sub.bin") && QDir().mkpath(a));
    QFile(b + "/x.bin").open(QIODevice::WriteOnly);
    QFile(b + "/y.txt").open(QIODevice::WriteOnly);
    // The value is out of order, names a missing directory and ends in a slash; Roots must put a
    // before b, drop the missing one and strip the slash.
    qputenv("SMT_USB_DIR", QFile::encodeName(b + ':' + missing + ':' + a + '/'));
    QCOMPARE(RemovableDrives::Roots(), (QStringList{a, b}));
    qunsetenv("SMT_USB_DIR");

    // The old entry shows that the list is replaced, not added to.
    QStringList names{"stale"};
    QVERIFY(RemovableDrives::ImageNames(b, &names));
    QCOMPARE(names, QStringList{"x.bin"});
    // A failed read must also empty the list, which still holds x.bin here.
    QVERIFY(!RemovableDrives::ImageNames(missing, &names));
    QVERIFY(names.isEmpty());
}

QTEST_MAIN(TestVarnoltSettings)
#include "tst_varnoltsettings.moc"
