// The download tool's serial link over the simulated controller's
// pseudo-terminal: bytes that arrive together are handed over one by one
// in order, writes go out whole, a port that cannot open takes no writes,
// stopping delivers what is still waiting before the thread ends, and a
// line whose far end hangs up is let go of and can be opened again.
#include "downloader/CDornvaleComm.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tests/common/TimeScale.h"

#include <QtTest>

class TestDornvaleComm : public QObject
{
    Q_OBJECT
private slots:
    void bytesComeOneByOneInOrder();
    void writesGoOutWhole();
    void portThatCannotOpenTakesNoWrites();
    void stopDeliversWhatIsWaiting();
    void hungUpLineIsLetGoAndOpensAgain();
};

namespace {

struct Collector
{
    QMutex lock;
    QByteArray bytes;
    QList<QThread*> threads;
    void Take(quint8 b)
    {
        QMutexLocker l(&lock);
        bytes.append(char(b));
        threads << QThread::currentThread();
    }
    QByteArray Bytes()
    {
        QMutexLocker l(&lock);
        return bytes;
    }
};

} // namespace

void TestDornvaleComm::bytesComeOneByOneInOrder()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    CDornvaleComm comm;
    comm.SetPortName(sim.PortPath());
    QVERIFY(comm.Open());
    Collector got;
    connect(&comm, &CDornvaleComm::ByteReceived, &comm, [&got](quint8 b) { got.Take(b); }, Qt::DirectConnection);
    const QByteArray sent = QByteArray::fromHex("0643150102FF00");
    QVERIFY(sim.SendRaw(sent));
    QTRY_COMPARE(got.Bytes(), sent);
    // Each from the reader thread, not from the test's.
    for (QThread* t : got.threads)
        QVERIFY(t != QThread::currentThread());
}

void TestDornvaleComm::writesGoOutWhole()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    CDornvaleComm comm;
    comm.SetPortName(sim.PortPath());
    comm.SetBaud(115200);
    QVERIFY(comm.Open());
    QTRY_COMPARE(sim.LineSpeed(), 115200);
    // A frame the controller records proves the bytes arrived in order.
    const QByteArray frame = QByteArray::fromHex("EBFBEBFBFA04000000330056000100570" "0CBDBCBDB");
    QCOMPARE(comm.Write(frame), frame.size());
    QVERIFY(sim.WaitForReceived(1, 2000 * TimeScale()));
    QCOMPARE(sim.Received().first().bytes, frame);
}

void TestDornvaleComm::portThatCannotOpenTakesNoWrites()
{
    CDornvaleComm comm;
    QVERIFY(!comm.IsOpen());
    QCOMPARE(comm.Write("x"), 0);
    comm.SetPortName(QStringLiteral("/dev/no-such-port"));
    QVERIFY(!comm.Open());
    QVERIFY(!comm.IsOpen());
    QCOMPARE(comm.Write("x"), 0);
    comm.Stop();
    QVERIFY(comm.WaitStopped(2000));
}

void TestDornvaleComm::stopDeliversWhatIsWaiting()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    CDornvaleComm comm;
    comm.SetPortName(sim.PortPath());
    QVERIFY(comm.Open());
    Collector got;
    // The receiver takes its time, so bytes queue up behind it.
    connect(&comm, &CDornvaleComm::ByteReceived, &comm, [&got](quint8 b) {
        QThread::msleep(20);
        got.Take(b);
    }, Qt::DirectConnection);
    const QByteArray sent = QByteArray::fromHex("06061543");
    QVERIFY(sim.SendRaw(sent));
    QTRY_VERIFY(!got.Bytes().isEmpty());
    comm.Stop();
    QVERIFY(comm.WaitStopped(3000));
    QCOMPARE(got.Bytes(), sent);
    QCOMPARE(comm.Write("x"), 0);
}

void TestDornvaleComm::hungUpLineIsLetGoAndOpensAgain()
{
    QTemporaryDir dir;
    const QString line = dir.filePath(QStringLiteral("controller.tty"));
    CtrlSim sim;
    QVERIFY(sim.Start(line));
    CDornvaleComm comm;
    comm.SetPortName(line);
    QVERIFY(comm.Open());
    Collector got;
    connect(&comm, &CDornvaleComm::ByteReceived, &comm, [&got](quint8 b) { got.Take(b); }, Qt::DirectConnection);

    sim.Stop();   // the far end goes
    QTRY_VERIFY(!comm.IsOpen());
    QCOMPARE(comm.Write("x"), 0);
    QVERIFY(!comm.Open());   // nothing there under that name

    // The controller back under the same name: the port opens again and
    // each byte comes once, both ways.
    QVERIFY(sim.Start(line));
    QVERIFY(comm.Open());
    QVERIFY(comm.IsOpen());
    const QByteArray sent = QByteArray::fromHex("064315");
    QVERIFY(sim.SendRaw(sent));
    QTRY_COMPARE(got.Bytes(), sent);
    const QByteArray frame = QByteArray::fromHex("EBFBEBFBFA04000000330056000100570" "0CBDBCBDB");
    QCOMPARE(comm.Write(frame), frame.size());
    QVERIFY(sim.WaitForReceived(1, 2000 * TimeScale()));
    QCOMPARE(sim.Received().first().bytes, frame);
}

QTEST_MAIN(TestDornvaleComm)
#include "tst_dornvalecomm.moc"
