// The serial link against the simulated controller over a pseudo-terminal.

#include "core/FrameHandler.h"
#include "core/MachineComm.h"
#include "core/base/SmtMessage.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Drives a serial link against a simulated controller on a pseudo-terminal and checks what crosses
// it each way. Most tests open the link, start its receive loop, send frames from the simulator
// and wait for the handler's list to match. The handler fills that list on the receive thread
// while the test thread reads it, so both sides take the same mutex and the reader gets a copy. A
// handler must be registered before the loop starts and must outlive its registration.
class RecordingHandler : public FrameHandler
{
public:
    void DispatchMessage(SmtMessage* msg) override
    {
        // The bytes are taken out first because the handler owns the message and frees it here;
        // the lock then covers only the append.
        const QByteArray bytes = msg->ToByteArray();
        delete msg;
        QMutexLocker lock(&m_lock);
        m_frames << bytes;
    }
    QList<QByteArray> Frames() const
    {
        QMutexLocker lock(&m_lock);
        return m_frames;
    }

private:
    mutable QMutex m_lock;
    QList<QByteArray> m_frames;
};

// Holds the receive loop inside its dispatch until released.
class BlockingHandler : public FrameHandler
{
public:
    // Runs on the receive thread. It reports its entry, then waits for the gate, at most 5 s so
    // that a test ending early cannot hold the loop for good. The flag is set last, so true means
    // the wait inside the dispatch is over.
    void DispatchMessage(SmtMessage* msg) override
    {
        delete msg;
        entered.release();
        gate.tryAcquire(1, 5000);
        finished = true;
    }
    QSemaphore entered;
    QSemaphore gate;
    std::atomic<bool> finished{false};
};

QByteArray Frame(quint16 id, const QByteArray& payload)
{
    return SimFrames::Build(0x01, id, payload);
}

} // namespace

// Each test gets a new simulator and recording handler from init(); the link is made by the test
// itself, through OpenLink() or directly.
class TestMachineComm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesNeedAnOpenPort();
    void openPortSetsTheBaudRate_data();
    void openPortSetsTheBaudRate();
    void twoFramesInOneReadAreDispatchedInOrder();
    void framesSurviveLineFaults_data();
    void framesSurviveLineFaults();
    void bytesSentWhileStoppedAreReadAfterStart();
    void destructorEndsTheLoop();
    void checkReaderHandsOnOnlyTheFirstFrame();
    void unregisteringWaitsForTheDispatchInFlight_data();
    void unregisteringWaitsForTheDispatchInFlight();
    void threadsNamedByTheirPort();

private:
    MachineComm* OpenLink();

    std::unique_ptr<CtrlSim> m_sim;
    std::unique_ptr<MachineComm> m_comm;
    std::unique_ptr<RecordingHandler> m_handler;
};

void TestMachineComm::init()
{
    m_sim = std::make_unique<CtrlSim>();
    QVERIFY(m_sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))));
    m_handler = std::make_unique<RecordingHandler>();
}

void TestMachineComm::cleanup()
{
    // The link goes first: it holds a plain pointer to the handler, and its loop may still
    // dispatch until its destructor has ended it.
    m_comm.reset();
    m_sim.reset();
    m_handler.reset();
}

// Opens the port but leaves the loop stopped, so a test can set faults or swap the handler before
// Start(). The fixture keeps ownership; null means the port did not open.
MachineComm* TestMachineComm::OpenLink()
{
    m_comm = std::make_unique<MachineComm>(m_sim->LinkPath());
    m_comm->m_nBaud = 115200;
    m_comm->SetFrameHandler(m_handler.get());
    if (!m_comm->OpenPort())
        return nullptr;
    return m_comm.get();
}

void TestMachineComm::writesNeedAnOpenPort()
{
    m_comm = std::make_unique<MachineComm>(m_sim->LinkPath());
    // The two frames differ in their first payload byte, so the one that arrives shows which write
    // sent it.
    const QByteArray early = Frame(50, QByteArray::fromHex("01000100"));
    const QByteArray later = Frame(50, QByteArray::fromHex("02000100"));

    QCOMPARE(m_comm->IsOpen(), false);
    QCOMPARE(m_comm->WriteByteArray(early), -1);
    QCOMPARE(m_comm->WriteData(reinterpret_cast<const unsigned char*>(early.constData()), early.size()), -1);
    QVERIFY(m_comm->ReadData().isEmpty());

    QVERIFY(m_comm->OpenPort());
    QVERIFY(m_comm->OpenPort());   // again: stays open
    QCOMPARE(m_comm->WriteByteArray(later), later.size());
    QVERIFY(m_sim->WaitForReceived(1, 5000 * TimeScale()));
    QCOMPARE(m_sim->Received().size(), 1);   // the writes on the closed port sent nothing
    QCOMPARE(m_sim->Received().first().bytes, later);

    m_comm->Close();
    QCOMPARE(m_comm->IsOpen(), false);
    QCOMPARE(m_comm->WriteByteArray(later), -1);
}

void TestMachineComm::openPortSetsTheBaudRate_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("expected");
    QTest::newRow("115200") << 115200 << 115200;
    QTest::newRow("38400") << 38400 << 38400;
    QTest::newRow("9600") << 9600 << 9600;
    // A rate outside the offered ones falls back to 9600, as does 0 in the next row.
    QTest::newRow("57600 is not offered") << 57600 << 9600;
    QTest::newRow("missing") << 0 << 9600;
}

void TestMachineComm::openPortSetsTheBaudRate()
{
    QFETCH(int, baud);
    QFETCH(int, expected);
    MachineComm comm(m_sim->LinkPath());
    comm.m_nBaud = baud;
    QVERIFY(comm.OpenPort());
    QCOMPARE(m_sim->LineSpeed(), expected);
}

void TestMachineComm::twoFramesInOneReadAreDispatchedInOrder()
{
    MachineComm* comm = OpenLink();
    QVERIFY(comm);
    comm->Start();
    const QByteArray first = Frame(2, QByteArray::fromHex("0100000002000000"));
    const QByteArray second = Frame(7, QByteArray(20, '\x11'));
    // Both frames leave in a single write, so the loop must go on parsing after the first frame
    // instead of waiting for more bytes.
    QVERIFY(m_sim->SendRaw(first + second));
    QTRY_COMPARE(m_handler->Frames(), (QList<QByteArray>{first, second}));
}

void TestMachineComm::framesSurviveLineFaults_data()
{
    QTest::addColumn<bool>("garbage");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("corruptFirst");
    QTest::newRow("garbage between frames") << true << false << false;
    QTest::newRow("split frames") << false << true << false;
    QTest::newRow("garbage and split") << true << true << false;
    QTest::newRow("bad checksum dropped") << false << false << true;
    QTest::newRow("bad checksum among garbage") << true << true << true;
}

void TestMachineComm::framesSurviveLineFaults()
{
    QFETCH(bool, garbage);
    QFETCH(bool, split);
    QFETCH(bool, corruptFirst);
    MachineComm* comm = OpenLink();
    QVERIFY(comm);
    comm->Start();
    m_sim->Faults().garbageBetweenFrames = garbage;
    m_sim->Faults().splitFrames = split;

    const QList<QByteArray> frames{Frame(1, QByteArray::fromHex("0a0b0c")), Frame(2, QByteArray()),
                                   Frame(4, QByteArray(12, '\x7f'))};
    // Only the first send is corrupted; garbage and splitting stay on for all three. With the
    // fault set, frames 2 and 4 are expected and frame 1 is missing, which shows the parser finds
    // its place again after a bad checksum.
    m_sim->Faults().corruptChecksum = corruptFirst;
    QVERIFY(m_sim->SendFrame(frames[0]));
    m_sim->Faults().corruptChecksum = false;
    QVERIFY(m_sim->SendFrame(frames[1]));
    QVERIFY(m_sim->SendFrame(frames[2]));

    const QList<QByteArray> expected = corruptFirst ? frames.mid(1) : frames;
    QTRY_COMPARE(m_handler->Frames(), expected);
}

void TestMachineComm::bytesSentWhileStoppedAreReadAfterStart()
{
    MachineComm* comm = OpenLink();
    QVERIFY(comm);
    comm->Start();
    comm->Stop();
    QVERIFY(!comm->isRunning());

    const QByteArray frame = Frame(4, QByteArray(12, '\x21'));
    QVERIFY(m_sim->SendFrame(frame));
    // With no loop running nothing is dispatched; the frame has to wait until the second Start(),
    // which needs no new OpenPort() call here.
    QVERIFY(m_handler->Frames().isEmpty());

    comm->Start();
    QTRY_COMPARE(m_handler->Frames(), QList<QByteArray>{frame});
}

void TestMachineComm::destructorEndsTheLoop()
{
    MachineComm* comm = OpenLink();
    QVERIFY(comm);
    comm->Start();
    QVERIFY(comm->isRunning());
    QSignalSpy finished(comm, &QThread::finished);
    m_comm.reset();
    // Counted without waiting: the destructor may return only after the thread has finished.
    QCOMPARE(finished.count(), 1);

    // The port was closed and released: it opens again.
    MachineComm again(m_sim->LinkPath());
    QVERIFY(again.OpenPort());
}

void TestMachineComm::checkReaderHandsOnOnlyTheFirstFrame()
{
    MachineComm comm(QStringLiteral("unused"));
    QList<QByteArray> handed;
    // The direct connection fills the list before GetFrame() returns, and the receiver frees the
    // message.
    connect(&comm, &MachineComm::MachineCheckDataProcess, this, [&handed](SmtMessage* msg) {
        handed << msg->ToByteArray();
        delete msg;
    }, Qt::DirectConnection);

    const QByteArray first = Frame(32, QByteArray::fromHex("01000401000000"));
    const QByteArray second = Frame(2, QByteArray(8, '\0'));
    QByteArray buffer = QByteArray::fromHex("0102") + first + second;
    // Two stray bytes are skipped and the first frame is handed on; the second is discarded with
    // the rest of the buffer.
    QCOMPARE(comm.GetFrame(buffer), 1);
    QCOMPARE(handed, QList<QByteArray>{first});
    QVERIFY(buffer.isEmpty());

    // An incomplete frame yields 0 and stays in the buffer, so later bytes can complete it.
    QByteArray partial = first.left(10);
    QCOMPARE(comm.GetFrame(partial), 0);
    QCOMPARE(partial.size(), 10);
}

void TestMachineComm::unregisteringWaitsForTheDispatchInFlight_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("another handler set") << false;
    // As a machine being deleted takes itself off.
    QTest::newRow("the handler removed") << true;
}

void TestMachineComm::unregisteringWaitsForTheDispatchInFlight()
{
    QFETCH(bool, removed);
    MachineComm* comm = OpenLink();
    QVERIFY(comm);
    BlockingHandler blocking;
    comm->SetFrameHandler(&blocking);
    comm->Start();
    QVERIFY(m_sim->SendFrame(Frame(2, QByteArray(8, '\0'))));
    QVERIFY(blocking.entered.tryAcquire(1, 5000));

    std::atomic<bool> finishedWhenUnregistered{false};
    // Unregistering blocks until the dispatch ends, and this thread must open the gate for that,
    // so the call needs a thread of its own.
    std::thread unregister([&]() {
        if (removed)
            comm->RemoveFrameHandler(&blocking);
        else
            comm->SetFrameHandler(nullptr);
        finishedWhenUnregistered = blocking.finished.load();
    });
    QThread::msleep(50);   // give an unguarded unregister the chance to return early
    blocking.gate.release();
    // Joined before the check, since a failing QVERIFY returns at once and destroying a joinable
    // std::thread terminates the program.
    unregister.join();
    QVERIFY(finishedWhenUnregistered);
}

QTEST_GUILESS_MAIN(TestMachineComm)
// The receive loop and the port's thread carry their port in their names,
// as the system shows them (a thread's name is cut to 15 bytes there).
void TestMachineComm::threadsNamedByTheirPort()
{
    QVERIFY(OpenLink());
    m_comm->Start();
    QTRY_VERIFY(m_comm->isRunning());
    const auto named = [](const QString& name) {
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            // Both sides are compared as cut: "receive:" takes 8 of the 15 bytes and leaves 7 for
            // the path, "serial:" leaves 8. Trimming removes the newline the system appends.
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toLocal8Bit().left(15))
                return true;
        }
        return false;
    };
    const QString port = m_sim->LinkPath();
    QCOMPARE(m_comm->objectName(), QStringLiteral("receive:") + port);
    // Retried, because the thread may count as running shortly before its name is set.
    QTRY_VERIFY(named(QStringLiteral("receive:") + port));
    QVERIFY(named(QStringLiteral("serial:") + port));
}

#include "tst_machinecomm.moc"
