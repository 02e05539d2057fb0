// Production over the link: the machine feeds a 3 x 2 array program to the
// simulated controller as it asks, follows its progress board by board,
// ends the run, keeps the production record, and stops and resumes where
// it left off; and a whole run over a faulty line places every component
// exactly once.

#include "FakeShell.h"
#include "ParamFixture.h"
#include "RecordsTestSupport.h"
#include "tests/common/CommandFrames.h"
#include "tests/common/EventLogChecks.h"
#include "tests/common/QueuedRecorder.h"
#include "tests/common/ShortSendWaits.h"
#include "tests/program/ProgramFixture.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/PcbTransform.h"
#include "core/SendWaitHook.h"
#include "core/StatisticMgr.h"
#include "core/SysCompensation.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"
#include "tests/common/TimeScale.h"

#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

namespace {

const int kWait = 20000 * TimeScale();

class FakeDialogs : public OperatorDialogs
{
public:
    void ShowTip(const QString& text) override { tips << text; }
    bool AskConfirm(const QString&) override
    {
        ++questions;
        return true;
    }
    QStringList tips;
    int questions = 0;
};

// What the run page hears, in the order it hears it (GUI thread).
class RunPage : public QObject
{
public:
    explicit RunPage(Machine* machine)
    {
        connect(machine, &Machine::RefreshRunEcInfo, this, [this](int n) { placed << n; });
        connect(machine, &Machine::RefreshRunPinBanInfo, this, [this](int b) { boards << b; });
    }
    QList<int> placed;
    QList<int> boards;
};

// The values of the alarms of one code, as the GUI hears of them (alarm
// 90: the ids of the components logged as unanswered): the component
// sender and the receive loop raise their alarms on their own threads, and
// queued calls hand them to this one.
class RaisedAlarms
{
public:
    explicit RaisedAlarms(int code) : m_code(code), m_logs(g_pEventLogInfo, &EventLogInfo::RecAlarmLogNew) {}
    // Every alarm of the code raised until now, delivered.
    QList<int> Raised()
    {
        QList<int> values;
        for (double value : EventLogChecks::Values(m_logs.Values(), 0, m_code))
            values << int(value);
        return values;
    }

private:
    const int m_code;
    QueuedRecorder<S_EventLog> m_logs;
};

// Components 1 and 4 are skipped; 0, 2, 3 are placed on every board.
struct Part
{
    qint32 x, y;
    qint16 angle;
    quint16 stack;
    bool skipped;
};
const Part kParts[] = {
    {1000, 2000, 0, 3, false},
    {1500, 2500, 0, 7, true},
    {3000, 1000, 4500, 100, false},
    {2200, 3300, -1000, 1, false},
    {4000, 4000, 0, 2, true},
};
const int kPitchX = 5000, kPitchY = 4000;
const QList<int> kBoards{0, 1, 2, 3, 4}; // board 6 (1-based) is skipped

LoadProgram* Panel()
{
    auto* program = new LoadProgram;
    program->SetProgramFileName(QStringLiteral("panel.dpv"));
    for (const Part& p : kParts) {
        S_EComponent& ec = program->addEc(program->m_vecEC.size() + 1, p.stack, p.skipped);
        ec.X = p.x;
        ec.Y = p.y;
        ec.Angle = p.angle;
    }
    program->setArray(3, 2, kPitchX, kPitchY, {6});
    // Measured: the board lies turned by 90 degrees at (300, 100) mm.
    program->m_PcbCalib.nFinished = 1;
    S_CalibFactor& f = program->m_PcbCalib.Factor;
    f.PCBX1 = 0;
    f.PCBY1 = 0;
    f.PCBX2 = 10000;
    f.PCBY2 = 0;
    f.SMTX1 = 30000;
    f.SMTY1 = 10000;
    f.SMTX2 = 30000;
    f.SMTY2 = 20000;
    return program;
}

// Every component of the run as the controller must receive it: board
// offset, turned into machine coordinates, compensation added.
QList<SimComponentRecord> ExpectedRun()
{
    QList<SimComponentRecord> run;
    for (int board : kBoards) {
        const qint32 dx = (board % 3) * kPitchX;
        const qint32 dy = (board / 3) * kPitchY;
        for (int i = 0; i < int(sizeof kParts / sizeof kParts[0]); ++i) {
            const Part& p = kParts[i];
            if (p.skipped)
                continue;
            SimComponentRecord c;
            c.id = quint16(i);
            c.stack = p.stack;
            c.x = 30000 - (p.y + dy) + 5;
            c.y = 10000 + (p.x + dx) + 10;
            c.angle = qint16(p.angle + 9000 + 50);
            run << c;
        }
    }
    return run;
}

QString Describe(const SimComponentRecord& c)
{
    return QStringLiteral("id %1 stack %2 at (%3, %4) angle %5").arg(c.id).arg(c.stack).arg(c.x).arg(c.y).arg(c.angle);
}

QStringList Describe(const QList<SimComponentRecord>& list)
{
    QStringList out;
    for (const SimComponentRecord& c : list)
        out << Describe(c);
    return out;
}

// Where the controller reports a placement that a pause let finish.
enum class PlacedWith {
    ThePause,                // in the block that reports the pause
    ALaterPausedBlock,       // in a later block, still paused; then Stop
    TheStopAfterAPause,      // in the block of the stop taken from the pause
    TheStopBeforeItsAnswer,  // in the stop's block, sent before the stop's acknowledgement
    LastInALaterPausedBlock, // the program's last, in a later paused block; then Run
    ALaterStoppedBlock,      // in a block after the stop's own one: not counted
};

// Sends the controller's status block when the GUI thread begins a wait
// once the controller has taken the stop: the block arrives while the
// machine waits after the stop, not before.
class BlockAfterTheStop : public SendWaitHook
{
public:
    explicit BlockAfterTheStop(SimMachine& controller) : m_controller(controller) { SetSendWaitHook(this); }
    ~BlockAfterTheStop() override { SetSendWaitHook(nullptr); }
    void SendWaitBegins() override
    {
        if (!sent && (m_controller.StatusWord() & SimStatus::RunStateMask) == SimStatus::Stopped)
            sent = m_controller.SendStatus();
    }
    void SendWaitIsLong() override {}
    void SendWaitEnds() override {}
    bool sent = false;

private:
    SimMachine& m_controller;
};

// The ways a run ends that the machine handles by itself.
enum class RunEndWay {
    StopFromAStep,             // Step, then Stop
    StopFromAPause,            // Run, Stop (pause), Stop
    LastBoardAfterAStep,       // Step, then Run to the last board
    LinkLostWhileStepping,     // Step, then the controller goes away
    LinkLostWhileRunning,      // Run, then the controller goes away
    StopFromAStepThenLinkLost, // Step, Stop, then the controller goes away
    LeavingWhileStepping,      // Step, then the run page is left
    LeavingWhileRunning,       // Run, then the run page is left
    LinkLostWhileLeavingWaits, // paused, the page left, and the controller
                               // goes away while leaving waits for its stop
};

// What the stop key finds the run doing.
enum class StopFrom {
    Running,  // a continuous run: the key pauses
    Paused,   // paused from a run: the key stops
    Stepping, // after a step: the key stops
};

// Calls `act` once, when the GUI thread begins a wait once the controller
// has taken the stop: what it does comes while the machine waits after
// the stop, not before.
class AfterTheStop : public SendWaitHook
{
public:
    AfterTheStop(SimMachine& controller, std::function<void()> act) : m_controller(controller), m_act(std::move(act))
    {
        SetSendWaitHook(this);
    }
    ~AfterTheStop() override { SetSendWaitHook(nullptr); }
    void SendWaitBegins() override
    {
        if (!done && (m_controller.StatusWord() & SimStatus::RunStateMask) == SimStatus::Stopped) {
            done = true;
            m_act();
        }
    }
    void SendWaitIsLong() override {}
    void SendWaitEnds() override {}
    bool done = false;

private:
    SimMachine& m_controller;
    std::function<void()> m_act;
};

} // namespace

Q_DECLARE_METATYPE(PlacedWith)
Q_DECLARE_METATYPE(RunEndWay)
Q_DECLARE_METATYPE(StopFrom)

class TestMachineRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeProgramRunsOverTheLink();
    void stopAndResumeFromTheSavedPoint();
    void leavingDuringARunStopsItFirst();
    void wholeRunOverAFaultyLine();
    void unansweredComponentsAreLoggedNeverResent();
    void aPlacementReportedWithThePauseCounts_data();
    void aPlacementReportedWithThePauseCounts();
    void leavingFromAPauseKeepsThePlacementTheStopReports_data();
    void leavingFromAPauseKeepsThePlacementTheStopReports();
    void lostAnswersAlarmTheirOwnComponentsOnly_data();
    void lostAnswersAlarmTheirOwnComponentsOnly();
    void unansweredPauseAndStopAreShown();
    void aPauseOrStopThePortNeverTookLeavesTheRun_data();
    void aPauseOrStopThePortNeverTookLeavesTheRun();
    void keysThePortNeverTookLeaveTheRunTime_data();
    void keysThePortNeverTookLeaveTheRunTime();
    void everyWayARunEndsKeepsWhatItShould_data();
    void everyWayARunEndsKeepsWhatItShould();

private:
    // How often the controller received the named command of table 50.
    int CommandsReceived(const char* name) const;
    // The controller goes away: its end of the line closes.
    void CutTheLink();
    // The component frames the controller received, end markers left out.
    QList<SimComponentRecord> ComponentFramesReceived() const;
    // The run ends within `timeoutMs` with every component of ExpectedRun()
    // placed once, in order, and the run page told of each and of each board.
    void CheckWholeRun(const RunPage& page, int timeoutMs);
    // Installs the panel, runs it through and checks it as CheckWholeRun.
    void RunPanelWhole(int timeoutMs);

    CtrlSim m_sim;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimProduction> m_production;
    std::unique_ptr<FakeShell> m_shell;
    FakeDialogs m_dialogs;
};

void TestMachineRun::init()
{
    QFile::remove(QStringLiteral("smt.db"));
    Machine::ResetLastSeen();
    QVERIFY(ParamFixture(QStringLiteral("run.db"))
                .Command("50,1,'','CmdStep',0,1,''")
                .Command("50,2,'','CmdContinue',0,1,''")
                .Command("50,3,'','CmdPause',0,1,''")
                .Command("50,4,'','CmdStop',0,1,''")
                .Write());
    QVERIFY(m_sim.Start());
    m_sim.ClearReceived();
    m_controller = std::make_unique<SimMachine>(m_sim);
    m_production = std::make_unique<SimProduction>(m_sim, *m_controller);

    g_pEventLogInfo = new EventLogInfo;
    g_StatisticMgr = new StatisticMgr;
    g_pMachineComm = new MachineComm(m_sim.PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
    g_pMachineComm->Start();
    g_bOnline = true;
    m_shell = std::make_unique<FakeShell>();
    m_shell->pageId = 3;
    m_dialogs = FakeDialogs();
    SetOperatorDialogs(&m_dialogs);

    g_nCalibType = 2;
    g_dSysXCp = 0.05;
    g_dSysYCp = 0.1;
    g_dSysAngleCp = 0.5;

    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral("run.db")), 0);
    m_production->Start(20);
    QTRY_VERIFY(g_pMachine->IsStopped());
}

void TestMachineRun::cleanup()
{
    delete g_pMachine;
    g_pMachine = nullptr;
    SetOperatorDialogs(nullptr);
    m_shell.reset();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    g_bOnline = false;
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    // The production runs on a thread of its own and answers on the
    // controller's: its thread ends first, then the controller's, then it
    // goes, before the controller state it works on.
    if (m_production)
        m_production->Stop();
    m_sim.Stop();
    m_production.reset();
    m_controller.reset();
    m_sim.Faults().Reset();
    g_dSysXCp = g_dSysYCp = g_dSysAngleCp = 0.0;
}

void TestMachineRun::CheckWholeRun(const RunPage& page, int timeoutMs)
{
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, timeoutMs);
    QTRY_VERIFY(!page.placed.isEmpty() && page.placed.last() == -2);
    const QList<SimComponentRecord> expected = ExpectedRun();
    QCOMPARE(Describe(m_production->Placed()), Describe(expected));
    QList<int> ids;
    for (const SimComponentRecord& c : expected)
        ids << c.id;
    QCOMPARE(page.placed, ids << -2);
    QCOMPARE(page.boards, (QList<int>{1, 2, 3, 4, 0}));
}

void TestMachineRun::RunPanelWhole(int timeoutMs)
{
    RunPage page(g_pMachine);
    g_pMachine->InstallWorkFile(Panel());
    g_pMachine->StartRun(1);
    CheckWholeRun(page, timeoutMs);
}

void TestMachineRun::wholeProgramRunsOverTheLink()
{
    Machine* machine = g_pMachine;
    RunPage page(machine);
    machine->InstallWorkFile(Panel());
    QVERIFY(g_bPcbCalibrated);
    machine->m_Statistic.loadTime = QDateTime::currentDateTime();
    // The component the run goes on with, as the page may read it when it
    // hears of a placement (taken on the receive loop as it is told): after
    // a board's last component (3) already the next board's first.
    std::atomic<int> placements{0}, unsettled{0}, unsettledNext{-1};
    QObject seam;
    connect(machine, &Machine::RefreshRunEcInfo, &seam, [&, machine](int n) {
        if (n < 0)
            return;
        ++placements;
        const int next = machine->m_nNextEc;
        if (next != (n == 3 ? 0 : n + 1)) {
            ++unsettled;
            unsettledNext = next;
        }
    }, Qt::DirectConnection);

    machine->StartRun(1);
    CheckWholeRun(page, kWait);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(placements.load(), 15);
    QVERIFY2(unsettled == 0, qPrintable(QStringLiteral("%1 unsettled, one at %2").arg(unsettled).arg(unsettledNext)));
    QCOMPARE(int(machine->m_nNextEc), 0);
    QCOMPARE(int(machine->m_nCurBoard), 0);
    QCOMPARE(int(machine->m_nSentEc), -1);
    QTRY_VERIFY(machine->IsStopped());

    // A refused start does not drop the finished run's record.
    g_bPcbCalibrated = false;
    machine->StartRun(1);
    QCOMPARE(m_dialogs.tips, QStringList{QStringLiteral("PCB Not Calibrated!")});

    machine->UnloadWorkFile();
    QCOMPARE(m_dialogs.questions, 0);
    QVERIFY(!machine->LoadMgr());
    QTRY_COMPARE(CountRows("statistic"), 1);
    // The five components of stack 100 count in the total only.
    const QList<QStringList> rows =
        QueryRows("SELECT workFile, numPCB, numEC, ST0, ST1, ST2, ST3, ST7, ST99 FROM statistic;");
    QCOMPARE(rows.first(), (QStringList{"panel.dpv", "1", "15", "0", "5", "0", "5", "0", "0"}));
    QStringList stacks;
    for (int i = 0; i < 100; ++i)
        stacks << QStringLiteral("ST%1").arg(i);
    const QByteArray perStack = "SELECT " + stacks.join(QLatin1Char('+')).toLatin1() + " FROM statistic;";
    QCOMPARE(QueryRows(perStack.constData()).first(), QStringList{"10"});

    // Loading and leaving again without a run adds no second record.
    machine->InstallWorkFile(Panel());
    machine->UnloadWorkFile();
    S_Statistic marker;
    marker.workFile = QStringLiteral("marker");
    g_StatisticMgr->AddRecord(marker);
    QTRY_COMPARE(CountRows("statistic"), 2);
    QCOMPARE(QueryRows("SELECT workFile FROM statistic ORDER BY rowid;").last(), QStringList{"marker"});
}

void TestMachineRun::stopAndResumeFromTheSavedPoint()
{
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    const QList<SimComponentRecord> expected = ExpectedRun();

    // Two single steps, then stop.
    machine->StartRun(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 1, kWait);
    machine->StartRun(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 2, kWait);
    QTRY_COMPARE(int(machine->m_nRunEcDone), 2);
    machine->StopRun();
    QTRY_VERIFY(machine->IsStopped());
    QCOMPARE(int(machine->m_nResumeEc), expected.at(1).id + 1);
    QCOMPARE(int(machine->m_nResumeBoard), 0);

    // Run on, pause, stop; the controller holds after the seventh, so the
    // run cannot end before the pause, however slowly this thread looks.
    m_production->HoldAfter(7);
    machine->StartRun(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 7, kWait);
    machine->StopRun();
    QTRY_VERIFY(machine->IsPaused());
    machine->StopRun();
    QTRY_VERIFY(machine->IsStopped());
    const int done = m_production->Placed().size();
    QVERIFY(done < expected.size());
    const int resumeEc = machine->m_nResumeEc;
    const int resumeBoard = machine->m_nResumeBoard;
    QCOMPARE(resumeBoard, kBoards.at(done / 3));
    QCOMPARE(resumeEc, done % 3 == 0 ? 0 : expected.at(done - 1).id + 1);

    // Leave the run page and load the same file again: it goes on there.
    m_production->HoldAfter(-1);
    machine->UnloadWorkFile();
    QCOMPARE(m_dialogs.questions, 0);
    machine->InstallWorkFile(Panel());
    QCOMPARE(int(machine->m_nNextEc), resumeEc);
    QCOMPARE(int(machine->m_nCurBoard), resumeBoard);

    machine->StartRun(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QCOMPARE(Describe(m_production->Placed()), Describe(expected));
}

void TestMachineRun::unansweredPauseAndStopAreShown()
{
    // The controller stops acknowledging while the run goes on: the pause
    // that got no answer is shown to the operator, never only logged; so is
    // the stop that follows it.
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    machine->StartRun(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 2 && machine->IsRunContinue(), kWait);
    m_sim.Faults().dropAcks = true;
    machine->StopRun();
    QCOMPARE(m_dialogs.tips.size(), 1);
    QVERIFY(m_dialogs.tips.first().contains(QStringLiteral("暂停")));
    QTRY_VERIFY_WITH_TIMEOUT(machine->IsPaused(), kWait); // the controller paused all the same
    machine->StopRun();
    QCOMPARE(m_dialogs.tips.size(), 2);
    QVERIFY(m_dialogs.tips.last().contains(QStringLiteral("停止")));
    m_sim.Faults().dropAcks = false;
}

void TestMachineRun::aPauseOrStopThePortNeverTookLeavesTheRun_data()
{
    QTest::addColumn<StopFrom>("from");
    QTest::addColumn<QString>("command"); // the one the key sends
    QTest::newRow("running: the pause not written") << StopFrom::Running << QStringLiteral("CmdPause");
    QTest::newRow("paused: the stop not written") << StopFrom::Paused << QStringLiteral("CmdStop");
    QTest::newRow("stepping: the stop not written") << StopFrom::Stepping << QStringLiteral("CmdStop");
}

void TestMachineRun::aPauseOrStopThePortNeverTookLeavesTheRun()
{
    // The port takes no byte while the machine still counts as online: the
    // controller never got the key's command and goes on as it was. So does
    // the machine: the run time, the step run, the owed record and the
    // resume point stay, no run end for the page; the operator gets the
    // offline tip, not the one for a command the controller left unanswered.
    QFETCH(StopFrom, from);
    QFETCH(QString, command);
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    if (from == StopFrom::Stepping) {
        machine->StartRun(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 1, kWait);
        QTRY_COMPARE(int(machine->m_nRunEcDone), 1);
        QVERIFY(machine->IsRunStep());
        QVERIFY(machine->m_bStepping);
    } else {
        m_production->HoldAfter(4);
        machine->StartRun(1);
        QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 4, kWait);
        QTRY_COMPARE(int(machine->m_nRunEcDone), 4);
        QVERIFY(machine->IsRunContinue());
        QTRY_VERIFY(machine->m_nRunTime > 0); // a time that zeroing would show
        if (from == StopFrom::Paused) {
            machine->StopRun();
            QTRY_VERIFY(machine->IsPaused());
            QVERIFY(!machine->IsRunTimerActive());
        }
    }
    QCOMPARE(int(machine->m_nRunStarted), 1);
    QVERIFY(!machine->TakeRunEnd());
    m_dialogs.tips.clear();

    ShortSendWaits refusedWaits;
    g_pMachineComm->Close();
    const auto reopen = qScopeGuard([&refusedWaits] {
        refusedWaits.End();
        g_pMachineComm->OpenPort();
    });
    const int sent = CommandsReceived(command.toLatin1().constData());
    const bool timerActive = machine->IsRunTimerActive();
    const bool stepping = machine->m_bStepping;
    const int runTime = machine->m_nRunTime;
    const QPoint resume(machine->m_nResumeEc, machine->m_nResumeBoard);
    machine->StopRun();

    QVERIFY(g_bOnline);
    QCOMPARE(m_dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(CommandsReceived(command.toLatin1().constData()), sent);
    QCOMPARE(machine->IsRunTimerActive(), timerActive);
    QCOMPARE(bool(machine->m_bStepping), stepping);
    QCOMPARE(int(machine->m_nRunStarted), 1);
    QVERIFY(!machine->TakeRunEnd());
    QCOMPARE(QPoint(machine->m_nResumeEc, machine->m_nResumeBoard), resume); // no stop kept it
    if (from == StopFrom::Running) {
        // The run time goes on from where it was.
        QTRY_VERIFY(int(machine->m_nRunTime) > runTime);
    } else {
        QCOMPARE(int(machine->m_nRunTime), runTime);
    }
}

void TestMachineRun::leavingDuringARunStopsItFirst()
{
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    machine->StartRun(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 2, kWait);

    machine->UnloadWorkFile();
    QCOMPARE(m_dialogs.questions, 1);
    QVERIFY(!machine->LoadMgr());
    QTRY_VERIFY(machine->IsStopped());
    // The controller keeps sending; nothing more is fed or counted.
    const int placed = m_production->Placed().size();
    QTRY_COMPARE(CountRows("statistic"), 1);
    QCOMPARE(m_production->Placed().size(), placed);
    const QList<SimComponentRecord> expected = ExpectedRun();
    QCOMPARE(int(machine->m_nResumeBoard), kBoards.at(placed / 3));
    QCOMPARE(int(machine->m_nResumeEc), placed % 3 == 0 ? 0 : expected.at(placed - 1).id + 1);
}

void TestMachineRun::wholeRunOverAFaultyLine()
{
    // Every frame of the controller comes after bytes that are no frame and
    // arrives in two parts; every 7th acknowledgement is lost and every 5th
    // comes after the sender stopped waiting for it (holding back those
    // after it), so commands are sent again and components go unanswered.
    SimFaults& faults = m_sim.Faults();
    faults.garbageBetweenFrames = true;
    faults.splitFrames = true;
    faults.dropEveryNthAck = 7;
    faults.lateEveryNthAck = 5;
    faults.lateAckMs = 700;
    RaisedAlarms alarms(90);

    RunPanelWhole(4 * kWait);
    if (QTest::currentTestFailed())
        return;
    Machine* machine = g_pMachine;
    QTRY_VERIFY(machine->IsStopped());
    QCOMPARE(int(machine->m_nSentEc), -1);

    // Each component went out once: the controller placed each once.
    const QList<SimComponentRecord> expected = ExpectedRun();
    QCOMPARE(Describe(ComponentFramesReceived()), Describe(expected));
    // Every component left unanswered is in the alarm log by its id, and
    // no alarm names a frame the controller never received. An end marker
    // goes out as a component does: its answer lost, it is alarmed as one.
    QList<int> sentIds;
    for (const ReceivedFrame& f : m_sim.Received()) {
        SimComponentRecord c;
        if (f.type == 0x82 && f.id == 3 && SimComponentRecord::Parse(f.data.mid(4), &c))
            sentIds << c.id;
    }
    for (int id : alarms.Raised())
        QVERIFY2(sentIds.contains(id), qPrintable(QString::number(id)));
}

void TestMachineRun::unansweredComponentsAreLoggedNeverResent()
{
    // The controller takes every component, but the acknowledgements of
    // components 2 (first board) and 0 (third board) are lost on the way
    // back, and that of component 3 (second board) comes 700 ms late, after
    // the 500 ms its sender waits.
    // The count outlives this function: the handler stays with the
    // controller until the cleanup takes the production away, and frames
    // may still come in until then.
    auto componentsSeen = std::make_shared<std::atomic<int>>(0);
    const FrameResponder::Answer before = m_sim.Responder().Get(0x82, 3);
    m_sim.Responder().On(0x82, 3, [componentsSeen, before](const ReceivedFrame& frame) {
        QList<QByteArray> answers = before(frame);
        const int n = (*componentsSeen)++; // 0-based across the run
        if (n == 1 || n == 6)
            answers.clear();
        else if (n == 5)
            QThread::msleep(700); // busy: this answer and all after it wait
        return answers;
    });
    RaisedAlarms alarms(90);

    RunPanelWhole(2 * kWait);
    if (QTest::currentTestFailed())
        return;
    const QList<SimComponentRecord> expected = ExpectedRun();
    QCOMPARE(Describe(ComponentFramesReceived()), Describe(expected));

    const QList<int> unanswered = alarms.Raised();
    // Component 1's answer was lost and 5's came after its wait: both are
    // alarmed, once each, in the order sent, and never sent again. 5's late
    // answer comes while 6 waits and is taken for 6's (the controller
    // answers in order, and nothing tells a late answer from the next
    // one's), unless 6 went out after it: then 6 is alarmed as well.
    // Nothing else is: a lost answer costs its own component only.
    const int first = expected.at(1).id;
    const int late = expected.at(5).id;
    const int masked = expected.at(6).id;
    QStringList ids;
    for (int id : unanswered)
        ids << QString::number(id);
    QVERIFY2(unanswered == (QList<int>{first, late}) || unanswered == (QList<int>{first, late, masked}),
             qPrintable(ids.join(QLatin1Char(' '))));
}

void TestMachineRun::aPlacementReportedWithThePauseCounts_data()
{
    QTest::addColumn<PlacedWith>("placedWith");
    QTest::newRow("placed with the pause") << PlacedWith::ThePause;
    QTest::newRow("placed in a later paused block, then Stop") << PlacedWith::ALaterPausedBlock;
    QTest::newRow("placed in the block of a stop taken from a pause") << PlacedWith::TheStopAfterAPause;
    // Counted on the receive loop under the run lock while the stop waits:
    // the stop's answer behind the block still comes inside its wait.
    QTest::newRow("placed in the stop's block, ahead of its answer") << PlacedWith::TheStopBeforeItsAnswer;
    QTest::newRow("the program's last placed in a later paused block, then Run") << PlacedWith::LastInALaterPausedBlock;
    QTest::newRow("a change in a later block once stopped does not count") << PlacedWith::ALaterStoppedBlock;
}

void TestMachineRun::aPlacementReportedWithThePauseCounts()
{
    // The controller pauses and lets the placement under way finish: it
    // reports the placement together with the pause, in a later block while
    // paused, or in the block of the stop that follows the pause. The
    // component counts as placed each time, so the run goes on after it and
    // does not place it again. The status blocks are sent by hand here, the
    // production's own ones held off, so each ordering is the one shown.
    QFETCH(PlacedWith, placedWith);
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    const QList<SimComponentRecord> expected = ExpectedRun();
    const bool last = placedWith == PlacedWith::LastInALaterPausedBlock;
    const int before = last ? expected.size() - 1 : 4;
    const quint16 reported = expected.at(before).id;

    // The run state already published when the placement is counted, taken
    // on the receive loop as it counts.
    std::atomic<int> stateAtCount{-1};
    QObject seam;
    connect(machine, &Machine::RefreshRunEcInfo, &seam, [machine, &stateAtCount](int n) {
        if (n >= 0)
            stateAtCount = int(machine->Status().RunStateNow());
    }, Qt::DirectConnection);

    m_production->HoldAfter(before);
    machine->StartRun(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), before, kWait);
    QTRY_COMPARE(int(machine->m_nRunEcDone), before);
    // The program's last component waits in the controller's buffer.
    if (last)
        QTRY_COMPARE(m_production->Buffered(), 1);
    m_production->Stop();
    QTRY_COMPARE(stateAtCount.load(), int(SimStatus::Continuous));
    stateAtCount = -1;

    if (placedWith == PlacedWith::ALaterStoppedBlock) {
        // The stop's own block leaves the current component as it was (a
        // change there counts); a later block, still stopped, changes it.
        // The machine has taken that block once its lamp bit shows.
        m_controller->SetRunState(SimStatus::Paused);
        m_controller->SendStatus();
        QTRY_VERIFY(machine->IsPaused());
        machine->StopRun();
        m_controller->SendStatus();
        QTRY_VERIFY(machine->IsStopped());
        const int nextEc = machine->m_nNextEc;
        QCOMPARE(nextEc, expected.at(before - 1).id + 1);
        QVERIFY(!machine->IsDLampOn());
        m_controller->SetCurEc(reported);
        m_controller->SetBits(SimStatus::DLamp);
        m_controller->SendStatus();
        QTRY_VERIFY(machine->IsDLampOn());
        QCOMPARE(int(machine->m_nRunEcDone), before);
        QCOMPARE(int(machine->RunRecord().numEC), before);
        QCOMPARE(int(machine->m_nNextEc), nextEc);
        return;
    }

    if (placedWith == PlacedWith::ThePause) {
        m_controller->SetCurEc(reported);
        m_controller->SetRunState(SimStatus::Paused);
        m_controller->SendStatus();
        QTRY_VERIFY(machine->IsPaused());
        // Counted before the pause was published.
        QTRY_COMPARE(stateAtCount.load(), int(SimStatus::Continuous));
    } else {
        m_controller->SetRunState(SimStatus::Paused);
        m_controller->SendStatus();
        QTRY_VERIFY(machine->IsPaused());
        m_controller->SetCurEc(reported);
        if (placedWith != PlacedWith::TheStopAfterAPause && placedWith != PlacedWith::TheStopBeforeItsAnswer)
            m_controller->SendStatus();
    }
    if (placedWith == PlacedWith::TheStopBeforeItsAnswer) {
        // The controller takes the stop, sends its block, then answers.
        SimMachine* controller = m_controller.get();
        const FrameResponder::Answer commands =
            m_sim.Responder().Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
        m_sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                             [controller, commands](const ReceivedFrame& frame) {
                                 const QList<QByteArray> answers = commands(frame);
                                 controller->SendStatus();
                                 return answers;
                             });
    }
    if (last) {
        // The run is counted finished, once, while the controller is paused;
        // its buffer, with the end of the program in it, is cleared.
        QTRY_COMPARE(stateAtCount.load(), int(SimStatus::Paused));
        QTRY_COMPARE(machine->RunRecord().numPCB, 1u);
        QCOMPARE(int(machine->m_nResumeEc), 0);
        QCOMPARE(int(machine->m_nResumeBoard), 0);
        QCOMPARE(int(machine->m_nNextEc), 0);
        QTRY_COMPARE(m_production->Buffered(), 0);
        // Run from the pause: the controller asks on and is told the program
        // has ended, so it ends its run with nothing placed again.
        m_production->HoldAfter(-1);
        m_production->Start(20);
        machine->StartRun(1);
        QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
        QTRY_VERIFY(machine->IsStopped());
        QCOMPARE(m_production->Placed().size(), before);
        QCOMPARE(machine->RunRecord().numPCB, 1u);
        QCOMPARE(int(machine->m_nResumeEc), 0);
        return;
    }

    if (placedWith == PlacedWith::ALaterPausedBlock) {
        QTRY_COMPARE(int(machine->m_nRunEcDone), before + 1);
        QCOMPARE(stateAtCount.load(), int(SimStatus::Paused));
    }
    const int stops = CommandsReceived("CmdStop");
    machine->StopRun();
    QCOMPARE(CommandsReceived("CmdStop"), stops + 1); // answered at its first try
    m_controller->SendStatus(); // stopped, with the placement in the third row
    QTRY_VERIFY(machine->IsStopped());
    if (placedWith == PlacedWith::TheStopAfterAPause) {
        // The stop's acknowledgement came before its block: the stop kept
        // the resume point before the placement was counted, and the run
        // page, which takes the end of the run in once it is seen stopped,
        // keeps it again.
        QCOMPARE(stateAtCount.load(), int(SimStatus::Paused));
        QVERIFY(machine->TakeRunEnd());
        machine->KeepResumePoint();
    }
    QCOMPARE(int(machine->m_nRunEcDone), before + 1);
    QCOMPARE(int(machine->m_nNextEc), reported + 1);
    QCOMPARE(int(machine->m_nResumeEc), reported + 1);
    QCOMPARE(int(machine->m_nResumeBoard), kBoards.at(before / 3));
}

void TestMachineRun::leavingFromAPauseKeepsThePlacementTheStopReports_data()
{
    QTest::addColumn<bool>("inTime"); // the stop's block comes while leaving waits for it
    QTest::newRow("the stop's block comes while leaving waits") << true;
    QTest::newRow("the stop's block comes after the wait ran out") << false;
}

void TestMachineRun::leavingFromAPauseKeepsThePlacementTheStopReports()
{
    // The operator leaves the run page while the controller is paused; the
    // block of the stop that leaving sends reports the placement the pause
    // let finish. Coming while leaving waits for it, it counts in the
    // record and the resume point, and the file loaded again goes on after
    // it. Coming only after the program is gone, it counts nothing and
    // raises nothing (no "no work file" alarm). The status blocks are sent
    // by hand, the production's own ones held off.
    QFETCH(bool, inTime);
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    const QList<SimComponentRecord> expected = ExpectedRun();
    const int before = 4;
    const quint16 reported = expected.at(before).id;
    RaisedAlarms noWorkFile(ControllerIds::kAlarmNoWorkFile);

    m_production->HoldAfter(before);
    machine->StartRun(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), before, kWait);
    QTRY_COMPARE(int(machine->m_nRunEcDone), before);
    m_production->Stop();
    m_controller->SetRunState(SimStatus::Paused);
    m_controller->SendStatus();
    QTRY_VERIFY(machine->IsPaused());
    const int resumeBefore = machine->m_nNextEc;
    QCOMPARE(resumeBefore, expected.at(before - 1).id + 1);

    m_controller->SetCurEc(reported);
    {
        BlockAfterTheStop stopBlock(*m_controller);
        if (!inTime)
            stopBlock.sent = true; // held back until the program is gone
        machine->UnloadWorkFile(false);
    }
    QVERIFY(!machine->LoadMgr());
    if (!inTime) {
        QVERIFY(!machine->IsStopped()); // nothing reported the stop yet
        m_controller->SetBits(SimStatus::DLamp);
    }
    // A stop block that did not come in time comes now; the machine has
    // taken it once it is seen stopped (and the lamp bit on).
    m_controller->SendStatus();
    QTRY_VERIFY(machine->IsStopped() && (inTime || machine->IsDLampOn()));

    QCOMPARE(noWorkFile.Raised(), QList<int>{});
    QCOMPARE(int(machine->m_nRunEcDone), 0);
    QCOMPARE(int(machine->RunRecord().numEC), 0);
    QCOMPARE(int(machine->m_nNextEc), 0);
    const int counted = inTime ? before + 1 : before;
    QTRY_COMPARE(CountRows("statistic"), 1);
    QCOMPARE(QueryRows("SELECT numEC FROM statistic;").first(), QStringList{QString::number(counted)});
    QCOMPARE(int(machine->m_nResumeEc), inTime ? reported + 1 : resumeBefore);
    QCOMPARE(int(machine->m_nResumeBoard), kBoards.at(before / 3));
    if (!inTime)
        return;

    // Loaded again, the run goes on after the reported placement and does
    // not place it again: the controller placed every other component once.
    machine->InstallWorkFile(Panel());
    QCOMPARE(int(machine->m_nNextEc), reported + 1);
    m_production->HoldAfter(-1);
    m_production->Start(20);
    machine->StartRun(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QList<SimComponentRecord> rest = expected;
    rest.removeAt(before);
    QCOMPARE(Describe(m_production->Placed()), Describe(rest));
}

void TestMachineRun::lostAnswersAlarmTheirOwnComponentsOnly_data()
{
    QTest::addColumn<int>("lostComponent"); // the n-th component's answer, 0: none
    QTest::addColumn<int>("everyNth");      // every n-th answer of any kind, 0: none
    QTest::newRow("the fourth component's answer") << 4 << 0;
    QTest::newRow("every third answer") << 0 << 3;
}

void TestMachineRun::lostAnswersAlarmTheirOwnComponentsOnly()
{
    QFETCH(int, lostComponent);
    QFETCH(int, everyNth);
    const int droppedBefore = m_sim.DroppedAcks().size();
    if (lostComponent > 0)
        m_sim.DropAckOf(SimAckKind::Component, lostComponent);
    m_sim.Faults().dropEveryNthAck = everyNth;
    RaisedAlarms alarms(90);

    RunPanelWhole(2 * kWait);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Describe(ComponentFramesReceived()), Describe(ExpectedRun()));

    // The component frames whose own answers were lost, in the order sent:
    // an end marker is sent as a component is, and alarmed by its id when
    // its answer is lost.
    QList<int> lost;
    for (const CtrlSim::DroppedAck& dropped : m_sim.DroppedAcks().mid(droppedBefore)) {
        SimComponentRecord c;
        if (dropped.kind == SimAckKind::Component && SimComponentRecord::Parse(dropped.frame.data.mid(4), &c))
            lost << c.id;
    }
    const QList<int> unanswered = alarms.Raised();
    if (lostComponent > 0) {
        QCOMPARE(lost.size(), 1);
        QCOMPARE(unanswered, lost);
    } else {
        // An answer of another kind lost while a component waits may let a
        // later answer be taken for the component's: a loss may go unseen,
        // never an alarm raised for a component that was answered.
        QVERIFY(!lost.isEmpty());
        for (int id : unanswered)
            QVERIFY2(lost.contains(id), qPrintable(QString::number(id)));
    }
}

enum class RefusedKeys {
    Step,                   // Step during a continuous run, not written
    StepThenStop,           // then Stop (a pause), not written either
    UnansweredPauseThenStop // a pause written and left unanswered, then a Stop not written
};
Q_DECLARE_METATYPE(RefusedKeys)

void TestMachineRun::keysThePortNeverTookLeaveTheRunTime_data()
{
    QTest::addColumn<RefusedKeys>("keys");
    QTest::newRow("step refused") << RefusedKeys::Step;
    QTest::newRow("step refused, then stop refused") << RefusedKeys::StepThenStop;
    QTest::newRow("pause unanswered, then stop refused") << RefusedKeys::UnansweredPauseThenStop;
}

void TestMachineRun::keysThePortNeverTookLeaveTheRunTime()
{
    // The controller runs on after a key whose command the port never took:
    // the run time goes on as it did, never counts a stretch twice, and a
    // timer an earlier pause stopped stays stopped. The run cannot have
    // lasted longer than `sinceStart`, started before the run command.
    QFETCH(RefusedKeys, keys);
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    m_production->HoldAfter(4);
    QElapsedTimer sinceStart;
    sinceStart.start();
    machine->StartRun(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 4, kWait);
    QVERIFY(machine->IsRunContinue());
    // A stretch long enough that counting it twice shows beyond a tick.
    QTRY_VERIFY(machine->m_nRunTime > 1000);
    m_dialogs.tips.clear();

    bool timerRuns = true;
    // From the silence or the refusal on, nothing answers.
    std::optional<ShortSendWaits> unansweredWaits;
    if (keys == RefusedKeys::UnansweredPauseThenStop) {
        // The controller takes the pause but reports nothing: the machine
        // still sees the run going on, with its timer stopped at the touch.
        unansweredWaits.emplace();
        m_sim.Faults().silent = true;
        machine->StopRun();
        QCOMPARE(m_dialogs.tips.size(), 1);
        QVERIFY(m_dialogs.tips.first().contains(QStringLiteral("暂停")));
        QVERIFY(!machine->IsRunTimerActive());
        QVERIFY(machine->IsRunContinue());
        m_dialogs.tips.clear();
        timerRuns = false;
    }
    const int accumulated = machine->m_nRunTimeAcc;
    const int shown = machine->m_nRunTime;

    if (!unansweredWaits)
        unansweredWaits.emplace();
    g_pMachineComm->Close();
    const auto reopen = qScopeGuard([&unansweredWaits] {
        unansweredWaits.reset();
        g_pMachineComm->OpenPort();
    });
    QStringList tips;
    if (keys != RefusedKeys::UnansweredPauseThenStop) {
        machine->StartRun(0);
        tips << OfflineTipText();
        QCOMPARE(m_dialogs.tips, tips);
        QVERIFY(!machine->m_bStepping);
        QCOMPARE(machine->IsRunTimerActive(), timerRuns);
        QCOMPARE(int(machine->m_nRunTimeAcc), accumulated);
    }
    if (keys != RefusedKeys::Step) {
        machine->StopRun();
        tips << OfflineTipText();
        QCOMPARE(m_dialogs.tips, tips);
        QCOMPARE(machine->IsRunTimerActive(), timerRuns);
        QCOMPARE(int(machine->m_nRunTimeAcc), accumulated);
    }
    QVERIFY(g_bOnline);

    if (timerRuns) {
        // Not frozen: the time goes on while the controller runs ...
        QTRY_VERIFY(machine->m_nRunTime > shown + 600);
    } else {
        // ... and stays where the pause left it when the timer is stopped.
        QCOMPARE(int(machine->m_nRunTime), shown);
    }
    // ... and never more than the run has lasted.
    const int runTime = machine->m_nRunTime;
    QVERIFY2(runTime <= sinceStart.elapsed(),
             qPrintable(QStringLiteral("%1 ms shown after %2 ms").arg(runTime).arg(sinceStart.elapsed())));
}

void TestMachineRun::everyWayARunEndsKeepsWhatItShould_data()
{
    QTest::addColumn<RunEndWay>("way");
    QTest::addColumn<QPoint>("place");        // m_nNextEc, m_nCurBoard once it ended
    QTest::addColumn<QPoint>("resume");       // m_nResumeEc, m_nResumeBoard
    QTest::addColumn<bool>("recordedAtTheEnd"); // else owed until the page is left
    QTest::addColumn<bool>("latchForThePage");  // the run page still has the end to take in
    QTest::addColumn<QStringList>("record");  // numPCB, numEC of the statistics row
    QTest::addColumn<bool>("timeKept");       // the run time as the end found it, else 0
    // The panel's components 0, 2, 3 on boards 0 to 4: one placed is
    // (component 0, board 0), four are a board and (component 0, board 1).
    const QStringList one{"0", "1"}, four{"0", "4"};
    QTest::newRow("stop from a step")
        << RunEndWay::StopFromAStep << QPoint(1, 0) << QPoint(1, 0) << false << true << one << false;
    QTest::newRow("stop from a pause")
        << RunEndWay::StopFromAPause << QPoint(1, 1) << QPoint(1, 1) << false << true << four << false;
    QTest::newRow("the last board, after a step") << RunEndWay::LastBoardAfterAStep << QPoint(0, 0) << QPoint(0, 0)
                                                  << false << true << QStringList{"1", "15"} << false;
    QTest::newRow("the link lost while stepping")
        << RunEndWay::LinkLostWhileStepping << QPoint(1, 0) << QPoint(1, 0) << true << true << one << false;
    // The only way that keeps the run time: the counts and the time stay as
    // the loss found them.
    QTest::newRow("the link lost while running")
        << RunEndWay::LinkLostWhileRunning << QPoint(1, 1) << QPoint(1, 1) << true << true << four << true;
    QTest::newRow("stop from a step, then the link lost")
        << RunEndWay::StopFromAStepThenLinkLost << QPoint(1, 0) << QPoint(1, 0) << true << true << one << false;
    // Leaving clears the place position (ClearRunCount) once it is kept.
    QTest::newRow("leaving while stepping")
        << RunEndWay::LeavingWhileStepping << QPoint(0, 0) << QPoint(1, 0) << true << false << one << false;
    QTest::newRow("leaving while running")
        << RunEndWay::LeavingWhileRunning << QPoint(0, 0) << QPoint(1, 1) << true << false << four << false;
    QTest::newRow("the link lost while leaving waits for the stop")
        << RunEndWay::LinkLostWhileLeavingWaits << QPoint(0, 0) << QPoint(1, 1) << true << false << four << false;
}

void TestMachineRun::everyWayARunEndsKeepsWhatItShould()
{
    // However a run ends, the step run is over, the run timer stopped, the
    // place position and the resume point are what that way keeps, and the
    // run's record is queued once: at the end for the ways that know the
    // file, else when the page is left. Leaving afterwards asks nothing
    // and sends no stop, and a Step on a board not calibrated is refused.
    QFETCH(RunEndWay, way);
    QFETCH(QPoint, place);
    QFETCH(QPoint, resume);
    QFETCH(bool, recordedAtTheEnd);
    QFETCH(bool, latchForThePage);
    QFETCH(QStringList, record);
    QFETCH(bool, timeKept);
    Machine* machine = g_pMachine;
    machine->InstallWorkFile(Panel());
    int timeAtTheEnd = 0; // the run time just before an end that keeps it
    // The loss's own end is queued to this thread before LinkLost, whose
    // queued call here therefore comes after it.
    int losses = 0;
    QObject lossSeen;
    connect(machine, &Machine::LinkLost, &lossSeen, [&losses] { ++losses; }, Qt::QueuedConnection);
    const auto stepOnce = [this, machine] {
        machine->StartRun(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 1, kWait);
        QTRY_COMPARE(int(machine->m_nRunEcDone), 1);
        QVERIFY(machine->IsRunStep());
        QVERIFY(machine->m_bStepping);
    };
    const auto runFour = [this, machine] {
        m_production->HoldAfter(4);
        machine->StartRun(1);
        QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 4, kWait);
        QTRY_COMPARE(int(machine->m_nRunEcDone), 4);
        QVERIFY(machine->IsRunTimerActive());
    };

    switch (way) {
    case RunEndWay::StopFromAStep:
    case RunEndWay::StopFromAStepThenLinkLost:
        stepOnce();
        machine->StopRun();
        QTRY_VERIFY(machine->IsStopped());
        if (way == RunEndWay::StopFromAStepThenLinkLost) {
            QCOMPARE(int(machine->m_nRunStarted), 1); // owed until the loss
            CutTheLink();
        }
        break;
    case RunEndWay::StopFromAPause:
        runFour();
        machine->StopRun();
        QTRY_VERIFY(machine->IsPaused());
        machine->StopRun();
        QTRY_VERIFY(machine->IsStopped());
        break;
    case RunEndWay::LastBoardAfterAStep:
        stepOnce();
        machine->StartRun(1); // on from the step: still a step run until it ends
        QVERIFY(machine->m_bStepping);
        QVERIFY(machine->IsRunTimerActive());
        QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
        QTRY_VERIFY(machine->IsStopped());
        QTRY_COMPARE(machine->RunRecord().numPCB, 1u);
        break;
    case RunEndWay::LinkLostWhileStepping:
        stepOnce();
        CutTheLink();
        break;
    case RunEndWay::LinkLostWhileRunning:
        runFour();
        QTRY_VERIFY(machine->m_nRunTime > 0);
        timeAtTheEnd = machine->m_nRunTime;
        CutTheLink();
        break;
    case RunEndWay::LeavingWhileStepping:
    case RunEndWay::LeavingWhileRunning: {
        if (way == RunEndWay::LeavingWhileStepping)
            stepOnce();
        else
            runFour();
        const int stops = CommandsReceived("CmdStop");
        machine->UnloadWorkFile();
        QCOMPARE(m_dialogs.questions, 1);
        QCOMPARE(CommandsReceived("CmdStop"), stops + 1);
        QVERIFY(machine->IsStopped()); // seen within leaving's wait
        break;
    }
    case RunEndWay::LinkLostWhileLeavingWaits: {
        // Paused after four, the production's own blocks held off: the
        // controller takes the stop but reports nothing until the link goes,
        // inside leaving's wait for the stopped block.
        runFour();
        m_production->Stop();
        m_controller->SetRunState(SimStatus::Paused);
        m_controller->SendStatus();
        QTRY_VERIFY(machine->IsPaused());
        AfterTheStop cut(*m_controller, [this] { m_sim.Stop(); });
        machine->UnloadWorkFile();
        QVERIFY(cut.done);
        QVERIFY(!g_bOnline);
        break;
    }
    }
    if (QTest::currentTestFailed())
        return;

    if (!g_bOnline)
        QTRY_COMPARE(losses, 1);
    QVERIFY(!machine->m_bStepping);
    QTRY_VERIFY(!machine->IsRunTimerActive()); // the last board queues its stop
    if (timeKept)
        QVERIFY2(machine->m_nRunTime >= timeAtTheEnd && timeAtTheEnd > 0, qPrintable(QString::number(machine->m_nRunTime)));
    else
        QCOMPARE(int(machine->m_nRunTime), 0);
    QCOMPARE(QPoint(machine->m_nNextEc, machine->m_nCurBoard), place);
    QCOMPARE(QPoint(machine->m_nResumeEc, machine->m_nResumeBoard), resume);
    QCOMPARE(int(machine->m_nRunStarted), recordedAtTheEnd ? 0 : 1);
    QVERIFY(machine->IsStopped());
    QCOMPARE(machine->TakeRunEnd(), latchForThePage);

    // Leaving (again, for the ways that left): no question, no stop, and
    // the one record, which a marker queued after it follows.
    const bool left = machine->LoadMgr() == nullptr;
    if (left)
        machine->InstallWorkFile(Panel());
    const int questions = m_dialogs.questions;
    const int stops = CommandsReceived("CmdStop");
    machine->UnloadWorkFile();
    QCOMPARE(m_dialogs.questions, questions);
    QCOMPARE(CommandsReceived("CmdStop"), stops);
    QCOMPARE(QPoint(machine->m_nResumeEc, machine->m_nResumeBoard), resume);
    S_Statistic marker;
    marker.workFile = QStringLiteral("marker");
    g_StatisticMgr->AddRecord(marker);
    QTRY_COMPARE(CountRows("statistic"), 2);
    const QList<QStringList> rows = QueryRows("SELECT workFile, numPCB, numEC FROM statistic ORDER BY rowid;");
    QCOMPARE(rows.first(), QStringList{"panel.dpv"} + record);
    QCOMPARE(rows.last().first(), QStringLiteral("marker"));

    // A Step on a board that is not calibrated is refused: no step run
    // goes on from the one that ended.
    LoadProgram* uncalibrated = Panel();
    uncalibrated->m_PcbCalib.nFinished = 0;
    machine->InstallWorkFile(uncalibrated);
    QVERIFY(!g_bPcbCalibrated);
    m_dialogs.tips.clear();
    const int steps = CommandsReceived("CmdStep");
    machine->StartRun(0);
    QCOMPARE(m_dialogs.tips, QStringList{QStringLiteral("PCB Not Calibrated!")});
    QCOMPARE(CommandsReceived("CmdStep"), steps);
    QVERIFY(!machine->m_bStepping);
}

int TestMachineRun::CommandsReceived(const char* name) const
{
    return CommandFramesReceived(m_sim.Received(), 50, g_pMachine->GetCmdNumber(QString::fromLatin1(name), 50));
}

void TestMachineRun::CutTheLink()
{
    m_production->Stop();
    m_sim.Stop();
    QTRY_VERIFY(!g_bOnline);
}

QList<SimComponentRecord> TestMachineRun::ComponentFramesReceived() const
{
    QList<SimComponentRecord> components;
    for (const ReceivedFrame& f : m_sim.Received()) {
        SimComponentRecord c;
        if (f.type == 0x82 && f.id == 3 && SimComponentRecord::Parse(f.data.mid(4), &c) && !c.IsEndMarker())
            components << c;
    }
    return components;
}

QTEST_GUILESS_MAIN(TestMachineRun)
#include "tst_machinerun.moc"
