// Which listed serial devices the start-up probe tries, judged from a copy
// of the kernel's tty class folder.

#include "core/SerialPortFilter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSerialPortFilter : public QObject
{
    Q_OBJECT

private slots:
    void devicesWithoutAUartOrWithTheConsoleAreNotPorts_data();
    void devicesWithoutAUartOrWithTheConsoleAreNotPorts();
    void listKeepsItsOrder();

private:
    // A failed open is recorded as a test failure, but QVERIFY returns only from this helper, so
    // the calling test runs on.
    static void Write(const QString& path, const QByteArray& text);
};

void TestSerialPortFilter::Write(const QString& path, const QByteArray& text)
{
    // QFile creates no folders, so "ttyS1/type" or "console/active" could not be opened for
    // writing without this.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestSerialPortFilter::devicesWithoutAUartOrWithTheConsoleAreNotPorts_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("type");      // the serial core's port type; empty: no such file
    QTest::addColumn<QByteArray>("consoles");  // the active console devices
    QTest::addColumn<bool>("isPort");
    QTest::newRow("16550A UART") << "/dev/ttyS1" << QByteArray("4\n") << QByteArray("tty0\n") << true;
    QTest::newRow("reserved line, no UART") << "/dev/ttyS2" << QByteArray("0\n") << QByteArray("tty0\n") << false;
    // Type 4 passes in the row for ttyS1, so the console entry alone turns this one down.
    QTest::newRow("UART with the kernel console") << "/dev/ttyS0" << QByteArray("4\n") << QByteArray("tty0 ttyS0\n")
                                                  << false;
    QTest::newRow("console on another line") << "/dev/ttyS1" << QByteArray("4\n") << QByteArray("tty0 ttyS0\n")
                                             << true;
    // "ttyS10" contains "ttyS1", so a plain substring search would wrongly reject the device;
    // names have to be compared whole.
    QTest::newRow("console named by a longer name") << "/dev/ttyS1" << QByteArray("4\n") << QByteArray("ttyS10\n")
                                                    << true;
    QTest::newRow("USB adapter, no type") << "/dev/ttyUSB0" << QByteArray() << QByteArray("ttyS0\n") << true;
    QTest::newRow("no console file") << "/dev/ttyACM0" << QByteArray() << QByteArray() << true;
}

void TestSerialPortFilter::devicesWithoutAUartOrWithTheConsoleAreNotPorts()
{
    QFETCH(QString, device);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, consoles);
    QFETCH(bool, isPort);

    QTemporaryDir sysfs;
    QVERIFY(sysfs.isValid());
    const QString name = QFileInfo(device).fileName();
    // Made even when the row has no type, so the USB and ACM rows present a device folder that
    // lacks only the "type" file.
    QDir(sysfs.path()).mkpath(name);
    if (!type.isEmpty())
        Write(sysfs.filePath(name + "/type"), type);
    // An empty value leaves the file out altogether, which is a different case from an empty
    // "active" file.
    if (!consoles.isEmpty())
        Write(sysfs.filePath("console/active"), consoles);

    // The filter reads the temporary folder, so the result does not depend on the serial ports of
    // the machine running the test.
    QCOMPARE(SerialPortFilter(sysfs.path()).IsPort(device), isPort);
}

void TestSerialPortFilter::listKeepsItsOrder()
{
    QTemporaryDir sysfs;
    QVERIFY(sysfs.isValid());
    Write(sysfs.filePath("ttyS0/type"), "4\n");
    Write(sysfs.filePath("ttyS1/type"), "0\n");
    Write(sysfs.filePath("ttyS2/type"), "0\n");
    Write(sysfs.filePath("ttyS3/type"), "1\n");
    Write(sysfs.filePath("console/active"), "ttyS0\n");

    // The input is deliberately unsorted, so a filter that sorts would fail. ttyS0 drops out as
    // the console and ttyS1 and ttyS2 for type 0, while ttyS3 stays with type 1. The USB names
    // have no folder here at all and still pass.
    const QStringList listed{"/dev/ttyUSB1", "/dev/ttyS3", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyUSB0"};
    QCOMPARE(SerialPortFilter(sysfs.path()).Ports(listed), (QStringList{"/dev/ttyUSB1", "/dev/ttyS3", "/dev/ttyUSB0"}));
}

QTEST_GUILESS_MAIN(TestSerialPortFilter)
#include "tst_serialportfilter.moc"
