// The serial link when the controller goes away and while it talks: a hung
// up line is noticed, the machine goes offline with its alarm and keeps
// everything it holds, the process stays quiet afterwards, and a key that
// meets the loss adds no second box with the offline text; an idle link
// sleeps until bytes arrive and then hands the frame on at once.

#include "FakeShell.h"
#include "tests/program/ProgramTestSupport.h"

#include "core/EventLogInfo.h"
#include "core/FrameHandler.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/SerialChannel.h"
#include "core/base/SmtMessage.h"
#include "program/ProgramFileEditMgr.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tests/common/StartedProgram.h"
#include "tests/common/TimeScale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool HasAlarm(int id)
{
    for (const S_AlarmInfo& alarm : g_pEventLogInfo->ActiveAlarms()) {
        if (alarm.code == id)
            return true;
    }
    return false;
}

// CPU time of the whole process, in milliseconds.
qint64 ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// How often a thread of this process has gone to sleep so far.
qint64 VoluntarySwitches(long tid)
{
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

// What the far end of a non-blocking pseudo-terminal holds now.
QByteArray ReadAvailable(int fd)
{
    QByteArray bytes;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, int(n));
    return bytes;
}

// Notes when each frame reached it and on which thread.
class TimingHandler : public FrameHandler
{
public:
    void DispatchMessage(SmtMessage* msg) override
    {
        arrivedNs = clock.nsecsElapsed();
        tid = long(syscall(SYS_gettid));
        ++frames;
        delete msg;
    }
    QElapsedTimer clock;
    std::atomic<qint64> arrivedNs{-1};
    std::atomic<long> tid{0};
    std::atomic<int> frames{0};
};

// Every box with the offline text as it opens: the link loss's box (the
// message sink) as "loss", a key's tip (the operator dialogs) as "tip",
// and how many were open at once. `whileOpen` runs inside the first box,
// as long as the operator leaves it open; each box closes when it returns.
class OfflineBoxes : public MessageSink, public OperatorDialogs
{
public:
    OfflineBoxes()
    {
        SetMessageSink(this);
        SetOperatorDialogs(this);
    }
    ~OfflineBoxes() override
    {
        SetOperatorDialogs(nullptr);
        SetMessageSink(nullptr);
    }
    void ShowConfirmation(const QString& text) override { Open(QStringLiteral("loss"), text); }
    void ShowConfirmationInfo(const QString& text) override { Open(QStringLiteral("info"), text); }
    void ShowTip(const QString& text) override { Open(QStringLiteral("tip"), text); }
    bool AskConfirm(const QString&) override { return false; }

    QStringList shown;
    int mostOpen = 0;
    std::function<void()> whileOpen;

private:
    void Open(const QString& kind, const QString& text)
    {
        if (text != OfflineTipText())
            return;
        shown << kind;
        mostOpen = std::max(mostOpen, ++m_open);
        if (const std::function<void()> inside = std::exchange(whileOpen, {}))
            inside();
        --m_open;
    }
    int m_open = 0;
};

enum LossOrder { LossBoxQueued, LossUnderTheTip, KeyUnderTheLossBox, LossBoxClosedFirst };

} // namespace

class TestLinkLoss : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lostControllerWhileIdle_data();
    void lostControllerWhileIdle();
    void keyMeetingTheLossAddsNoBox_data();
    void keyMeetingTheLossAddsNoBox();
    void idleLinkSleepsAndFrameIsHandledAtOnce();
    void writeThatCannotDrainFails();
    void writeCutOffByThePortsLossFails();
    void dropTakesWhatTheDeviceHolds();
    void machineGoesWhileBufferClearRetries();

private:
    CtrlSim m_sim;
    std::unique_ptr<FakeShell> m_shell;
    std::unique_ptr<RecordingSink> m_sink;
};

void TestLinkLoss::init()
{
    Machine::ResetLastSeen();
    QVERIFY(m_sim.Start());
    m_sink = std::make_unique<RecordingSink>();
    g_pEventLogInfo = new EventLogInfo;
    g_pMachineComm = new MachineComm(m_sim.PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
    g_pMachineComm->Start();
    m_shell = std::make_unique<FakeShell>();
}

void TestLinkLoss::cleanup()
{
    delete g_pMachine;
    g_pMachine = nullptr;
    m_shell.reset();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    g_bOnline = false;
    m_sink.reset();
    m_sim.Stop();
}

void TestLinkLoss::lostControllerWhileIdle_data()
{
    QTest::addColumn<bool>("process");
    QTest::newRow("the controller's end closes") << false;
    QTest::newRow("the ctrlsim program is killed") << true;
}

void TestLinkLoss::lostControllerWhileIdle()
{
    QFETCH(bool, process);
    StartedProgram controllerProgram;
    if (process) {
        // The link goes to a ctrlsim program of its own instead.
        const QString link = QDir::current().absoluteFilePath(QStringLiteral("killed.tty"));
        QFile::remove(link);
        QVERIFY2(controllerProgram.Start(QStringLiteral(SMT_BINARY_DIR "/tools/ctrlsim/ctrlsim"), {link}),
                 qPrintable(controllerProgram.errorString()));
        QTRY_VERIFY(QFileInfo(link).exists());
        delete g_pMachineComm;
        g_pMachineComm = new MachineComm(link);
        g_pMachineComm->m_nBaud = 115200;
        QVERIFY(g_pMachineComm->OpenPort());
        g_pMachineComm->Start();
    }
    g_pMachine = new Machine;
    Machine* machine = g_pMachine;
    g_bOnline = true;
    auto* edited = new ProgramFileEditMgr;
    auto* converted = new ProgramFileEditMgr;
    machine->m_pEditMgr = edited;
    machine->m_pConvertMgr = converted;
    machine->m_strResumeFile = QStringLiteral("board.dpv");
    machine->m_nResumeEc = 17;
    machine->m_nResumeBoard = 2;
    // LinkLost comes on the receive loop: counted on this one (a signal spy
    // would record it on the receive loop while this one reads it).
    int lost = 0;
    QObject counter;
    connect(machine, &Machine::LinkLost, &counter, [&lost]() { ++lost; }, Qt::QueuedConnection);
    if (process) {
        controllerProgram.kill();
        QVERIFY(controllerProgram.waitForFinished());
    } else {
        SimMachine controller(m_sim);
        QVERIFY(controller.SendStatus());
        QTRY_VERIFY(machine->IsStopped());
        m_sim.Stop(); // the controller's end of the line closes
    }
    QTRY_COMPARE(lost, 1);
    QVERIFY(!g_bOnline);
    QVERIFY(HasAlarm(81));
    QVERIFY(!g_pMachineComm->IsOpen());
    QVERIFY(g_pMachineComm->IsLost());
    QTRY_COMPARE(m_sink->messages.size(), 1);
    // A sender now refuses at once instead of waiting for an answer.
    QCOMPARE(machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), int(Machine::SendOffline));

    // Nothing spins on the dead line: the process sleeps.
    const qint64 cpuBefore = ProcessCpuMs();
    QTest::qWait(500);
    const qint64 cpuUsed = ProcessCpuMs() - cpuBefore;
    QVERIFY2(cpuUsed < 150, qPrintable(QStringLiteral("%1 ms of CPU in 500 ms").arg(cpuUsed)));
    QCOMPARE(lost, 1);

    // The machine and what it holds are as they were.
    QCOMPARE(g_pMachine, machine);
    QCOMPARE(machine->m_pEditMgr, edited);
    QCOMPARE(machine->m_pConvertMgr, converted);
    QCOMPARE(machine->m_strResumeFile, QStringLiteral("board.dpv"));
    QCOMPARE(int(machine->m_nResumeEc), 17);
    QCOMPARE(int(machine->m_nResumeBoard), 2);
}

void TestLinkLoss::keyMeetingTheLossAddsNoBox_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("shown"); // the boxes with the offline text, in order
    const QString loss = QStringLiteral("loss");
    const QString tip = QStringLiteral("tip");
    QTest::newRow("loss seen first, its box not yet shown") << int(LossBoxQueued) << QStringList{tip};
    QTest::newRow("key refused first, the loss delivered under its tip") << int(LossUnderTheTip) << QStringList{tip};
    QTest::newRow("key refused under the loss's box") << int(KeyUnderTheLossBox) << QStringList{loss};
    QTest::newRow("the loss's box closed before the key") << int(LossBoxClosedFirst) << QStringList{loss, tip};
}

void TestLinkLoss::keyMeetingTheLossAddsNoBox()
{
    QFETCH(int, order);
    QFETCH(QStringList, shown);
    g_pMachine = new Machine;
    g_bOnline = true;
    // LinkLost is emitted after the loss's box is handed on: `reported` as
    // the receive loop emits it, `delivered` once the GUI thread has taken
    // everything the loss queued before it.
    std::atomic<bool> reported{false};
    int delivered = 0;
    QObject counter;
    connect(g_pMachine, &Machine::LinkLost, &counter, [&reported]() { reported = true; }, Qt::DirectConnection);
    connect(g_pMachine, &Machine::LinkLost, &counter, [&delivered]() { ++delivered; }, Qt::QueuedConnection);
    const auto lossDelivered = [&delivered]() {
        return QTest::qWaitFor([&delivered]() { return delivered == 1; }, 5000 * TimeScale());
    };
    OfflineBoxes boxes;

    switch (order) {
    case LossBoxQueued: {
        m_sim.Stop();
        // Nothing delivered on this thread meanwhile: the box stays queued.
        QDeadlineTimer deadline(5000 * TimeScale());
        while (!reported && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(reported);
        // A read left unanswered as the link went.
        QVERIFY(RefusedUnread(int(Machine::SendNoAnswer)));
        QVERIFY(lossDelivered());
        break;
    }
    case LossUnderTheTip: {
        // The port refused the key's write before the loss was seen.
        bool underTheTip = false;
        boxes.whileOpen = [&]() {
            m_sim.Stop();
            underTheTip = lossDelivered();
        };
        QVERIFY(RefusedNotWritten(int(Machine::SendNotWritten)));
        QVERIFY(underTheTip);
        break;
    }
    case KeyUnderTheLossBox:
        boxes.whileOpen = []() { QVERIFY(RefusedOffline()); };
        m_sim.Stop();
        QVERIFY(lossDelivered());
        break;
    case LossBoxClosedFirst:
        m_sim.Stop();
        QVERIFY(lossDelivered());
        QCOMPARE(boxes.shown, QStringList{QStringLiteral("loss")});
        QVERIFY(RefusedOffline());
        break;
    }
    QCOMPARE(boxes.shown.join(QStringLiteral(", ")), shown.join(QStringLiteral(", ")));
    QCOMPARE(boxes.mostOpen, 1);
    QVERIFY(HasAlarm(81));
}

void TestLinkLoss::idleLinkSleepsAndFrameIsHandledAtOnce()
{
    TimingHandler handler;
    handler.clock.start();
    g_pMachineComm->SetFrameHandler(&handler);
    const QByteArray frame = SimFrames::Build(0x01, 2, QByteArray::fromHex("00000400") + QByteArray(4, '\0'));

    QVERIFY(m_sim.SendFrame(frame));
    QTRY_COMPARE(handler.frames.load(), 1);
    const long linkThread = handler.tid;

    // Idle, the receive loop goes to sleep only now and then (a loop that
    // polls every millisecond would sleep some 300 times here).
    const qint64 sleepsBefore = VoluntarySwitches(linkThread);
    QVERIFY(sleepsBefore >= 0);
    QTest::qWait(300);
    const qint64 sleeps = VoluntarySwitches(linkThread) - sleepsBefore;
    QVERIFY2(sleeps < 30, qPrintable(QStringLiteral("%1 sleeps in 300 ms").arg(sleeps)));

    // Woken by the bytes, not by the end of its idle sleep: each frame is
    // written 10 ms after the one before was handled, when the receive loop
    // has just begun a sleep of up to 100 ms; a link that only looked when
    // that sleep ran out would take some 90 ms for every frame. Handled in
    // under half of that (the median of twenty, so late wake-ups on a busy
    // machine do not decide it). How quickly it wakes is measured in
    // bench_link (FrameWakeUp).
    QList<qint64> latenciesUs;
    for (int i = 0; i < 20; ++i) {
        const int before = handler.frames;
        const qint64 sentNs = handler.clock.nsecsElapsed();
        QVERIFY(m_sim.SendRaw(frame));
        // Looked at every 0.1 ms, so the next frame goes out 10 ms after
        // this one was handled (a QTRY would look only every 50 ms).
        QElapsedTimer waited;
        waited.start();
        while (handler.frames.load() == before && waited.elapsed() < 2000)
            QThread::usleep(100);
        QCOMPARE(handler.frames.load(), before + 1);
        latenciesUs << (handler.arrivedNs - sentNs) / 1000;
        QThread::msleep(10);
    }
    std::sort(latenciesUs.begin(), latenciesUs.end());
    QVERIFY2(latenciesUs.at(latenciesUs.size() / 2) < 45000,
             qPrintable(QStringLiteral("median %1 us").arg(latenciesUs.at(latenciesUs.size() / 2))));
    g_pMachineComm->SetFrameHandler(nullptr);
}

void TestLinkLoss::writeThatCannotDrainFails()
{
    // A line whose far end takes nothing (a controller hung with its
    // port open): once the terminal's buffer is full the write fails
    // within a second or so instead of holding its caller. What of it had
    // not left is dropped: once the far end reads again, none of it comes
    // before the next write, which a retry would otherwise follow.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    termios raw{};
    tcgetattr(master, &raw);
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);
    SerialChannel channel(QString::fromLocal8Bit(ptsname(master)));
    QVERIFY(channel.Open(115200));

    QElapsedTimer clock;
    clock.start();
    qint64 result = 0;
    char failed = 0; // each write's bytes its own
    for (int i = 0; i < 64 && result >= 0; ++i) {
        failed = char('A' + i);
        result = channel.Write(QByteArray(4096, failed));
    }
    QVERIFY(result < 0);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));

    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    QMutex lock;
    QByteArray arrived;
    std::atomic<bool> reading{true};
    std::thread reader([&] {
        while (reading) {
            const QByteArray bytes = ReadAvailable(master);
            if (bytes.isEmpty()) {
                QThread::msleep(1);
                continue;
            }
            QMutexLocker locked(&lock);
            arrived += bytes;
        }
    });
    const auto endReader = [&] {
        reading = false;
        if (reader.joinable())
            reader.join();
    };
    const auto readerEnds = qScopeGuard(endReader);
    const auto farEnd = [&] {
        QMutexLocker locked(&lock);
        return arrived;
    };
    const QByteArray next("next");
    QCOMPARE(channel.Write(next), qint64(next.size()));
    QTRY_VERIFY(farEnd().endsWith(next));
    QVERIFY2(!farEnd().contains(failed), qPrintable(QStringLiteral("%1 bytes of the failed write came")
                                                       .arg(farEnd().count(failed))));
    endReader();
    channel.Close();
    ::close(master);
}

void TestLinkLoss::writeCutOffByThePortsLossFails()
{
    // The line's output stopped from outside (a second handle on the
    // device): the port cannot hand the bytes on, takes the device for gone
    // and closes under the write. Not a byte left, so nothing was written.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QByteArray device(ptsname(master));
    const int outside = ::open(device.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(outside >= 0);
    termios raw{};
    tcgetattr(outside, &raw);
    cfmakeraw(&raw);
    tcsetattr(outside, TCSANOW, &raw);
    SerialChannel channel(QString::fromLocal8Bit(device));
    QVERIFY(channel.Open(115200));
    QVERIFY(tcflow(outside, TCOOFF) == 0);

    const qint64 result = channel.Write(SimFrames::Build(0x11, 50, QByteArray::fromHex("010001")));
    QVERIFY2(result < 0, qPrintable(QString::number(result)));
    QVERIFY(!channel.IsOpen());
    QVERIFY(channel.IsLost());
    // Nothing reached the far end.
    tcflow(outside, TCOON);
    char byte = 0;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    QCOMPARE(int(::read(master, &byte, 1)), -1);

    // Opened again (the restart from the settings page), the line writes
    // and says so: the cut-off write is not held against later ones.
    QVERIFY(channel.Open(115200));
    const QByteArray frame = SimFrames::Build(0x11, 50, QByteArray::fromHex("010002"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(channel.Write(frame), qint64(frame.size()));
    QByteArray arrived;
    QTRY_VERIFY((arrived += ReadAvailable(master)).size() >= 2 * frame.size());
    QCOMPARE(arrived, frame + frame);
    channel.Close();
    ::close(outside);
    ::close(master);
}

void TestLinkLoss::dropTakesWhatTheDeviceHolds()
{
    // Bytes the device holds and the port has not taken yet go with the
    // channel's own: read afterwards is only what came after the drop. A
    // terminal in line mode keeps what it received until the line ends, so
    // here the early bytes wait in the device, not in the channel.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QByteArray device(ptsname(master));
    SerialChannel channel(QString::fromLocal8Bit(device));
    QVERIFY(channel.Open(115200));
    const int outside = ::open(device.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(outside >= 0);
    termios line{};
    QVERIFY(tcgetattr(outside, &line) == 0);
    line.c_lflag |= ICANON;
    QVERIFY(tcsetattr(outside, TCSANOW, &line) == 0);

    QCOMPARE(int(::write(master, "early", 5)), 5);
    channel.DropInput();
    QCOMPARE(int(::write(master, "later\n", 6)), 6);
    QByteArray read;
    QTRY_VERIFY((read += channel.ReadAll()).endsWith('\n'));
    QCOMPARE(read, QByteArray("later\n"));
    channel.Close();
    ::close(outside);
    ::close(master);
}

void TestLinkLoss::machineGoesWhileBufferClearRetries()
{
    // Unanswered, the buffer-clear thread tries again and empties the send
    // thread's queue between its tries; the machine going meanwhile (a
    // shut-down with a dead controller) waits for it before the send thread
    // goes. Run under the sanitizers this shows any touch of a freed thread.
    g_bOnline = true;
    auto* machine = new Machine;
    m_sim.Faults().dropAcks = true;
    machine->RestartBufClr();
    QVERIFY(m_sim.WaitForReceived(1, 2000 * TimeScale()));
    delete machine;
    QCOMPARE(m_sim.ReceivedCount(), int(Machine::kSendTries));
    m_sim.Faults().Reset();
}

QTEST_GUILESS_MAIN(TestLinkLoss)
#include "tst_linkloss.moc"
