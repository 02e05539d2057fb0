// The removable-disk watcher over two stand-in directories: each disk is
// followed on its own, the disk in use is the latest still present.
#include "shell/UsbDiskWatcher.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestUsbDiskWatcher : public QObject
{
    Q_OBJECT
private slots:
    void twoDisksAreFollowedApart();
    void environmentNamesTheDisks();
};

void TestUsbDiskWatcher::twoDisksAreFollowedApart()
{
    QTemporaryDir root;
    const QString a = root.filePath(QStringLiteral("diskA"));
    const QString b = root.filePath(QStringLiteral("diskB"));
    UsbDiskWatcher watcher;
    watcher.SetStandInDirs({a, b + QLatin1Char('/')});
    QSignalSpy changed(&watcher, &UsbDiskWatcher::Changed);
    QSignalSpy removed(&watcher, &UsbDiskWatcher::DiskRemoved);

    watcher.Poll();
    QVERIFY(!watcher.HasDisk());
    QVERIFY(watcher.DiskPath().isEmpty());
    QCOMPARE(changed.count(), 0);

    QVERIFY(QDir().mkpath(a));
    watcher.Poll();
    QVERIFY(watcher.HasDisk());
    QCOMPARE(watcher.DiskPath(), a);

    QVERIFY(QDir().mkpath(b));
    watcher.Poll();
    QCOMPARE(watcher.DiskPath(), b);
    QCOMPARE(watcher.Disks(), QStringList({a, b}));
    watcher.Poll();
    QCOMPARE(changed.count(), 2);

    // Removing the later disk leaves the first one in use.
    QVERIFY(QDir(b).removeRecursively());
    watcher.Poll();
    QVERIFY(watcher.HasDisk());
    QCOMPARE(watcher.DiskPath(), a);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.last().at(0).toString(), b);

    // And the other way round: the earlier disk goes, the later stays.
    QVERIFY(QDir().mkpath(b));
    watcher.Poll();
    QVERIFY(QDir(a).removeRecursively());
    watcher.Poll();
    QCOMPARE(watcher.DiskPath(), b);

    QVERIFY(QDir(b).removeRecursively());
    watcher.Poll();
    QVERIFY(!watcher.HasDisk());
    QVERIFY(watcher.DiskPath().isEmpty());
}

void TestUsbDiskWatcher::environmentNamesTheDisks()
{
    QTemporaryDir root;
    const QString a = root.filePath(QStringLiteral("usb"));
    QVERIFY(QDir().mkpath(a));
    qputenv("SMT_USB_DIR", QFile::encodeName(a));
    UsbDiskWatcher watcher;
    qunsetenv("SMT_USB_DIR");
    watcher.Start(10);
    QVERIFY(watcher.HasDisk());
    QVERIFY(QDir(a).removeRecursively());
    QTRY_VERIFY(!watcher.HasDisk());
}

QTEST_GUILESS_MAIN(TestUsbDiskWatcher)
#include "tst_usbdiskwatcher.moc"
