// The start-up self-check against the simulated controller.

#include "tests/program/ProgramTestSupport.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"
#include "shell/MachineCheckThread.h"
#include "shell/dlgMachineCheck.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <memory>

namespace {

enum : quint8 { kSingleCommand = 0x11, kReadRequest = 0x02 };

// Single commands of command table 51 with this command number.
int CountCommand(const QList<ReceivedFrame>& frames, int number)
{
    int n = 0;
    for (const ReceivedFrame& f : frames)
        if (f.type == kSingleCommand && f.id == 51 && f.data.size() >= 2 && quint8(f.data[0]) == number &&
            f.data[1] == 0)
            ++n;
    return n;
}

QList<ReceivedFrame> ReadRequests(const QList<ReceivedFrame>& frames)
{
    QList<ReceivedFrame> out;
    for (const ReceivedFrame& f : frames)
        if (f.type == kReadRequest)
            out << f;
    return out;
}

quint16 U16(const QByteArray& data, int at)
{
    return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8));
}

// The first blocks of the system table, each asked for once, in order.
void ExpectFirstBlocks(const QList<ReceivedFrame>& frames)
{
    const QList<ReceivedFrame> reads = ReadRequests(frames);
    QCOMPARE(reads.size(), 4);
    const quint16 expected[4][2] = {{0, 92}, {104, 800}, {904, 128}, {1032, 2000}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(reads[i].id, quint16(1));
        QCOMPARE(U16(reads[i].data, 0), expected[i][0]);
        QCOMPARE(U16(reads[i].data, 2), expected[i][1]);
    }
}

} // namespace

class TestMachineCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answerToTheThirdFrameGoesOnline();
    void silentControllerLeavesTheMachineOffline();
    void framesWrittenBeforeTheCheckAreNoAnswer();
    void answerAfterItsWindowStillCounts();
    void checkAfterARestartAsksForTheFirstBlocks();
    void missingParameterDatabaseIsReported_data();
    void missingParameterDatabaseIsReported();

private:
    // Runs one self-check modally; returns the number of step signals.
    int RunCheck(int* checkBar = nullptr, int* initBar = nullptr);

    std::unique_ptr<CtrlSim> m_sim;
};

void TestMachineCheck::initTestCase()
{
    QFile::remove(QStringLiteral("smt_param.db"));
    QVERIFY(QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), QStringLiteral("smt_param.db")));
}

void TestMachineCheck::init()
{
    m_sim = std::make_unique<CtrlSim>();
    QVERIFY(m_sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))));
    g_bOnline = false;
    g_pEventLogInfo = new EventLogInfo;
    g_pMachineComm = new MachineComm(m_sim->PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
}

void TestMachineCheck::cleanup()
{
    StopLinkAndDeleteMachine();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    m_sim.reset();
    g_bOnline = false;
}

int TestMachineCheck::RunCheck(int* checkBar, int* initBar)
{
    dlgMachineCheck dialog(nullptr);
    QSignalSpy steps(dialog.CheckThread(), &MachineCheckThread::MachineCheckStep);
    dialog.exec();
    if (checkBar)
        *checkBar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar_check"))->value();
    if (initBar)
        *initBar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar_init"))->value();
    return steps.count();
}

void TestMachineCheck::answerToTheThirdFrameGoesOnline()
{
    auto checks = std::make_shared<std::atomic<int>>(0);
    m_sim->Responder().On(kSingleCommand, 51, [checks](const ReceivedFrame& f) {
        if (quint8(f.data[0]) == 1 && ++*checks < 3)
            return QList<QByteArray>();
        return FrameResponder::AnswerSingleCommand(f);
    });

    int checkBar = 0, initBar = 0;
    const int steps = RunCheck(&checkBar, &initBar);

    QVERIFY(g_bOnline);
    QVERIFY(g_pMachine);
    QVERIFY(g_pMachineComm->isRunning());
    QVERIFY(g_pMachineComm->m_bChecked);
    QVERIFY(steps <= 3);
    QCOMPARE(checkBar, 100);
    QCOMPARE(initBar, 10000);
    QTRY_COMPARE(CountCommand(m_sim->Received(), 2), 1);
    QCOMPARE(CountCommand(m_sim->Received(), 1), 3);
    // Offline while the machine was set up: the first blocks are asked for
    // once the controller was found, after the closing command, and their
    // answers fill the copy.
    QTRY_COMPARE(ReadRequests(m_sim->Received()).size(), 4);
    ExpectFirstBlocks(m_sim->Received());
    QList<ReceivedFrame> frames = m_sim->Received();
    while (!frames.isEmpty() && frames.first().type != kReadRequest)
        frames.removeFirst();
    QCOMPARE(CountCommand(frames, 2), 0);
    QTRY_VERIFY(g_pMachine->HoldsSysBytes(0, 92));
    QTRY_VERIFY(g_pMachine->HoldsSysBytes(104, 3032 - 104));
    QVERIFY(!g_pEventLogInfo->HasActiveAlarms());
}

void TestMachineCheck::silentControllerLeavesTheMachineOffline()
{
    m_sim->Faults().silent = true;

    int checkBar = 0;
    const int steps = RunCheck(&checkBar);

    QCOMPARE(steps, 11);
    QCOMPARE(checkBar, 100);
    QVERIFY(!g_bOnline);
    QVERIFY(g_pMachine);
    QVERIFY(g_pMachineComm->isRunning());
    QTRY_COMPARE(CountCommand(m_sim->Received(), 2), 1);
    QCOMPARE(CountCommand(m_sim->Received(), 1), 10);
    const QList<S_AlarmInfo> alarms = g_pEventLogInfo->ActiveAlarms();
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.first().code, 81);
}

void TestMachineCheck::framesWrittenBeforeTheCheckAreNoAnswer()
{
    // The controller wrote its own start-up reports into the line before
    // the port was opened, then fell silent: the check finds them waiting
    // there, and they answer nothing it asked.
    g_pMachineComm->Close();
    const QByteArray status = SimFrames::Build(0x01, 2, QByteArray::fromHex("00000400") + QByteArray(4, '\0'));
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_sim->SendFrame(status));
    m_sim->Faults().silent = true;
    QVERIFY(g_pMachineComm->OpenPort());

    const int steps = RunCheck();

    QCOMPARE(steps, 11);
    QVERIFY(!g_bOnline);
    QCOMPARE(CountCommand(m_sim->Received(), 1), 10);
    const QList<S_AlarmInfo> alarms = g_pEventLogInfo->ActiveAlarms();
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.first().code, 81);
}

void TestMachineCheck::answerAfterItsWindowStillCounts()
{
    // The controller answers the first check only once its window is over,
    // between that window and the next check: the answer waits in the line
    // and counts, though it came late. Only what came before the first
    // check is dropped.
    m_sim->Responder().On(kSingleCommand, 51, [](const ReceivedFrame& f) {
        if (quint8(f.data[0]) == 1)
            return QList<QByteArray>();
        return FrameResponder::AnswerSingleCommand(f);
    });
    CtrlSim* sim = m_sim.get();
    bool sent = false;
    dlgMachineCheck dialog(nullptr);
    // On the check's own thread, after the first window and before the
    // second check goes out.
    connect(
        dialog.CheckThread(), &MachineCheckThread::MachineCheckStep, dialog.CheckThread(),
        [sim, &sent]() {
            if (sent || !sim->WaitForReceived(1, 10000 * TimeScale()))
                return;
            sent = true;
            for (const QByteArray& frame : FrameResponder::AnswerSingleCommand(sim->Received().first()))
                sim->SendFrame(frame);
        },
        Qt::DirectConnection);
    dialog.exec();

    QVERIFY(sent);
    QVERIFY(g_bOnline);
    // Found by the second check's window, or a later one on a busy machine.
    QVERIFY(CountCommand(m_sim->Received(), 1) >= 2);
}

void TestMachineCheck::checkAfterARestartAsksForTheFirstBlocks()
{
    // A restart after an answered check: the link stopped, the old machine
    // gone, the controller counted as online.
    RunCheck();
    QVERIFY(g_bOnline);
    // The first start's own reads have all arrived before the count starts.
    QTRY_COMPARE(ReadRequests(m_sim->Received()).size(), 4);
    StopLinkAndDeleteMachine();
    g_pMachineComm->m_bChecked = false;
    m_sim->ClearReceived();

    RunCheck();
    QVERIFY(g_bOnline);
    QTRY_COMPARE(CountCommand(m_sim->Received(), 2), 1);

    // Sent while setting up, as the machine counted as online: not again.
    QTest::qWait(200);
    ExpectFirstBlocks(m_sim->Received());
}

void TestMachineCheck::missingParameterDatabaseIsReported_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("missing") << false;
    QTest::newRow("empty file") << true;
}

void TestMachineCheck::missingParameterDatabaseIsReported()
{
    // The controller answers; the missing dictionary is named as what it
    // is, the machine is not called offline, and no empty file is left.
    QFETCH(bool, empty);
    QVERIFY(QFile::rename(QStringLiteral("smt_param.db"), QStringLiteral("kept_param.db")));
    if (empty) {
        QFile file(QStringLiteral("smt_param.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    RecordingSink sink;
    RunCheck();
    const bool exists = QFile::exists(QStringLiteral("smt_param.db"));
    QFile::remove(QStringLiteral("smt_param.db"));
    QVERIFY(QFile::rename(QStringLiteral("kept_param.db"), QStringLiteral("smt_param.db")));

    QCOMPARE(exists, empty);
    QVERIFY(g_bOnline);
    QCOMPARE(sink.messages.size(), 1);
    QVERIFY(sink.messages.first().contains(QStringLiteral("smt_param.db")));
    QVERIFY(g_pEventLogInfo->ActiveAlarms().isEmpty());
}

QTEST_MAIN(TestMachineCheck)
#include "tst_machinecheck.moc"
