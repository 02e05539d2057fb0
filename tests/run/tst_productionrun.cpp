// A production run from end to end, as the operator does it: the main
// window on the simulated controller with the synthetic camera, a program
// in "Files" chosen and loaded on the work-file page, the run page started,
// stopped part way (every way a run stops) and started again, every
// component measured and placed exactly once, and the run's statistics row
// written when the page is left.

#include "../common/CommandFrames.h"
#include "tests/common/RecordedDialogs.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/QueuedRecorder.h"
#include "../common/ShortSendWaits.h"
#include "tests/core/RecordsTestSupport.h"

#include "core/ControllerIds.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/StatisticMgr.h"
#include "run/EmergencyStopRegistration.h"
#include "run/FormRun.h"
#include "run/FormWorkFile.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgTip.h"
#include "shell/OperatorDialogBoxes.h"
#include "run/RunPageRegistration.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/HomePageRegistration.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"
#include "tests/common/TimeScale.h"

#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

const int kWait = 15000 * TimeScale();
const QString kFile = QStringLiteral("demo.dpv");
const int kCount = 6; // components of the sample, all on one board
const QString kLongFile = QStringLiteral("long.dpv");
const int kLongCount = 16; // on one board too
const QString kLongerFile = QStringLiteral("longer.dpv");
const int kLongerCount = 80; // so
enum : quint8 { kTypeCommand = 0x11, kTypePatch = 0x82 };
enum : quint16 { kCommandTable = 50, kComponentId = 3, kEndMarker = 0xFFFF };

// The ways a run is stopped before its end.
enum class StopPath {
    Acknowledged,   // pause, then the stop button; the stop answered
    NeverReceived,  // pause, then a stop the controller never gets (still paused)
    NeverReceivedOtherAck, // so, but another frame's acknowledgement is taken for its own
    AnswersLost,    // pause, then a stop the controller gets; its answers lost
    ByItself,       // the controller ends the run by itself
    ByItselfRunAtOnce, // so, and Run is pressed before the page's next look
    ByItselfUnseen, // so, before the page has looked at the run at all
    PauseFinishesPlacement, // pause, the placement under way finished later, then the stop button
    CameraFailure,  // the camera fails during a measurement: the window stops it
    Paused,         // only paused
};

QList<int> Range(int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << i;
    return ids;
}

QList<int> Ids(const QList<SimComponentRecord>& placed)
{
    QList<int> ids;
    for (const SimComponentRecord& c : placed)
        ids << c.id;
    return ids;
}

// What the operator touches on the run page once the link is lost.
enum class AfterLoss { Nothing, Run, Step, Stop };

} // namespace

Q_DECLARE_METATYPE(StopPath)
Q_DECLARE_METATYPE(AfterLoss)

class TestProductionRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadRunStopResumeAndRecord_data();
    void loadRunStopResumeAndRecord();
    void closingTheWindowOnTheRunPage_data();
    void closingTheWindowOnTheRunPage();
    void controllerLostMidRun_data();
    void controllerLostMidRun();
    void controllerLostDuringTheFirstStart_data();
    void controllerLostDuringTheFirstStart();
    void aRunStoppedAnyWayPlacesEveryComponentOnce_data();
    void aRunStoppedAnyWayPlacesEveryComponentOnce();
    void aStepRunTheControllerEndsIsOver_data();
    void aStepRunTheControllerEndsIsOver();

private:
    void CloseAll();
    FormRun* LoadFromWorkFilePage(const QString& file = kFile);
    void Click(void (FormRun::*slot)());
    // How often the controller received the named command of table 50.
    int CommandsReceived(const char* name) const;
    // The highest component id the controller received, end markers left
    // out; -1 for none.
    int LastComponentReceived() const;

    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimProduction> m_production;
    QPointer<FormRun> m_page;
    qint64 m_now = 0;
};

void TestProductionRun::initTestCase()
{
    RegisterHomePage();
    RegisterWorkFilePage();
    RegisterRunPage();
    RegisterEmergencyStopDialog();
}

void TestProductionRun::init()
{
    QFile::remove(QStringLiteral("smt.db"));
    QDir(QStringLiteral("Files")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    for (const QString& file : {kFile, kLongFile, kLongerFile})
        QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/") + file, QStringLiteral("Files/") + file));
    g_StatisticMgr = new StatisticMgr;
    QVERIFY(m_link.Open());
    m_controller = std::make_unique<SimMachine>(*m_link.sim);
    m_production = std::make_unique<SimProduction>(*m_link.sim, *m_controller);
    m_production->SetVisionPerComponent(true, 3000);
    m_production->Start(20);
    QTRY_VERIFY(g_pMachine->IsStopped());
}

void TestProductionRun::cleanup()
{
    ModalDriver::CancelAll();
    if (g_pMachine && !g_pMachine->IsStopped()) {
        g_pMachine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true);
        QTRY_VERIFY(g_pMachine->IsStopped());
    }
    CloseAll();
}

void TestProductionRun::CloseAll()
{
    m_production.reset();
    m_controller.reset();
    m_link.Close();
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
}

FormRun* TestProductionRun::LoadFromWorkFilePage(const QString& file)
{
    FormSmt* window = m_link.window;
    window->OpenWorkFilePage();
    auto* files = qobject_cast<FormWorkFile*>(window->CurrentPageEntry().page);
    if (!files)
        return nullptr;
    int row = -1;
    for (int i = 0; i < files->m_vecFiles.size(); ++i)
        row = files->m_vecFiles[i].name == file ? i : row;
    if (row < 0)
        return nullptr;
    files->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(row, 0);
    files->btnLoadClicked(); // the waiting dialog closes once the run data is acknowledged
    m_page = qobject_cast<FormRun*>(window->CurrentPageEntry().page);
    if (m_page)
        m_page->m_tClick = ClickGuard([this] { return m_now; });
    return m_page;
}

void TestProductionRun::Click(void (FormRun::*slot)())
{
    m_now += 1000; // well clear of the click guard
    (m_page->*slot)();
}

int TestProductionRun::CommandsReceived(const char* name) const
{
    return CommandFramesReceived(m_link.sim->Received(), kCommandTable,
                                 g_pMachine->GetCmdNumber(QString::fromLatin1(name), kCommandTable));
}

int TestProductionRun::LastComponentReceived() const
{
    int last = -1;
    for (const ReceivedFrame& f : m_link.sim->Received()) {
        if (f.type != kTypePatch || f.id != kComponentId || f.data.size() < 6)
            continue;
        const int id = quint8(f.data[4]) | quint8(f.data[5]) << 8;
        if (id != kEndMarker)
            last = qMax(last, id);
    }
    return last;
}

void TestProductionRun::loadRunStopResumeAndRecord_data()
{
    QTest::addColumn<bool>("visionAcknowledged");
    QTest::newRow("vision answers acknowledged") << true;
    QTest::newRow("vision answers not acknowledged") << false;
}

void TestProductionRun::loadRunStopResumeAndRecord()
{
    QFETCH(bool, visionAcknowledged);
    m_link.sim->Faults().unacknowledgedVisionAnswers = !visionAcknowledged;
    QVERIFY(LoadFromWorkFilePage());
    QCOMPARE(m_page->m_nEcCount, kCount);
    QueuedCounter requests(g_pMachine, &Machine::VisualEcCalib); // emitted on the receive loop

    // Paused once the second component's request is answered, then stopped:
    // a component measured but not placed is measured again after the stop.
    // The requests are counted here as queued calls, as the window answers
    // them, and the pause is clicked on the second. The calls wait
    // in the queue of `watch`, which ends with this function and takes the
    // ones still queued with it.
    int answered = 0;
    QObject watch;
    connect(g_pMachine, &Machine::VisualEcCalib, &watch, [&] {
        if (++answered == 2)
            Click(&FormRun::btnStopClicked); // pauses
    });
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsPaused(), kWait);
    Click(&FormRun::btnStopClicked); // stops
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    // Each went once, answered at once: the vision answers around them,
    // acknowledged or not, cost nothing.
    QCOMPARE(CommandsReceived("CmdPause"), 1);
    QCOMPARE(CommandsReceived("CmdStop"), 1);
    const int placed = m_production->Placed().size();
    QVERIFY2(placed >= 1 && placed < kCount, qPrintable(QString::number(placed)));
    QCOMPARE(int(g_pMachine->m_nResumeEc), placed);
    QCOMPARE(m_production->FinishedRuns(), 0);

    // Run again: on from the saved component to the end.
    Click(&FormRun::btnRunClicked);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    QCOMPARE(Ids(m_production->Placed()), (QList<int>{0, 1, 2, 3, 4, 5}));

    // Every placed component was measured and answered with its correction
    // (the camera shows each stack's part at its size, turned by its known
    // angle); every request the window took got its answer frame.
    const QList<SimComponentVision> measured = m_production->Measured();
    QCOMPARE(measured.size(), kCount);
    for (int i = 0; i < kCount; ++i) {
        QCOMPARE(int(measured[i].id), i);
        QVERIFY(measured[i].answered);
        QVERIFY(!measured[i].answer.failed);
        QVERIFY2(measured[i].answer.angle != 0, qPrintable(QString::number(i)));
    }
    QCOMPARE(m_production->MissingVisionAnswers(), 0);
    QTRY_COMPARE(m_controller->VisionAnswers().size(), requests.Count());
    QVERIFY(requests.Count() >= kCount);

    // Leaving the page unloads the program and writes the run's record.
    m_link.window->GoBack();
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageWorkFile));
    QVERIFY(!g_pMachine->LoadMgr());
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);
    QCOMPARE(QueryRows("SELECT workFile, numPCB, numEC FROM statistic;").first(),
             (QStringList{kFile, "1", QString::number(kCount)}));
}

void TestProductionRun::closingTheWindowOnTheRunPage_data()
{
    QTest::addColumn<bool>("midRun");
    QTest::addColumn<bool>("silent"); // the controller answers nothing once the window closes
    QTest::newRow("after the run") << false << false;
    QTest::newRow("while it places") << true << false;
    QTest::newRow("after the run, silent controller") << false << true;
}

void TestProductionRun::closingTheWindowOnTheRunPage()
{
    // The operator closes the window while the run page (and its camera
    // capture) is shown: the page goes before the machine, the camera and
    // the record writers, so the run's record and the end of the work file
    // are written, without a question in the way.
    QFETCH(bool, midRun);
    QFETCH(bool, silent);
    QVERIFY(LoadFromWorkFilePage());
    // While it places, the controller is still busy with the run when the
    // window closes.
    if (midRun)
        m_production->HoldAfter(2);
    Click(&FormRun::btnRunClicked);
    if (midRun) {
        QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 2, kWait);
        QTRY_VERIFY(g_pMachine->m_nRunEcDone >= 2); // the page has had the reports
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    }
    // The run page leaves the end of the run status to the shut-down, which
    // sends it once after the pump and motor closes, with its tries when
    // the controller is silent.
    // Named byte for byte: an open and its close share a number.
    const QStringList leave{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"),
                            QStringLiteral("CmdSendRunStatusEnd")};
    const CommandNames names(*g_pMachine, leave);
    m_link.sim->ClearReceived();
    m_link.sim->Faults().silent = silent;
    const ShortSendWaits silentWaits(silent);
    QVERIFY(m_link.window->close());
    QVERIFY(!m_page);
    QVERIFY(!g_pMachine);
    QStringList sent;
    for (const auto& run : names.Runs(m_link.sim->Received())) {
        if (!leave.contains(run.first))
            continue;
        sent << run.first;
        if (silent)
            QCOMPARE(run.second, int(Machine::kSendTries));
    }
    QCOMPARE(sent, leave);
    QVERIFY(!g_pEventLogInfo);
    delete g_StatisticMgr; // writes what is still queued
    g_StatisticMgr = nullptr;
    QCOMPARE(CountRows("statistic"), 1);
    const QStringList row = QueryRows("SELECT workFile, numEC FROM statistic;").first();
    QCOMPARE(row.first(), kFile);
    QVERIFY(midRun ? row.last().toInt() >= 2 : row.last().toInt() == kCount);
    // "停止导入工作文件": the work-file event with content 1.
    QCOMPARE(QueryRows("SELECT count(*) FROM log WHERE type = 5 AND content = 1;").first().first(),
             QStringLiteral("1"));
}

void TestProductionRun::controllerLostMidRun_data()
{
    QTest::addColumn<AfterLoss>("after");
    QTest::newRow("nothing, then Back") << AfterLoss::Nothing;
    QTest::newRow("Run, then Back") << AfterLoss::Run;
    QTest::newRow("Step, then Back") << AfterLoss::Step;
    QTest::newRow("Stop, then Back") << AfterLoss::Stop;
}

void TestProductionRun::controllerLostMidRun()
{
    // The controller goes away while the run places: the machine goes
    // offline with alarm 81, the run page shows the run stopped, the counts,
    // the resume point and the loaded program stay, and the run's record is
    // queued once. Run or Step touched after that sends nothing: it shows
    // a tip and starts, steps and owes nothing, so leaving asks nothing and
    // does not write the record again. Stop touched then has nothing left
    // to stop: the loss ended the run; it shows the same tip.
    QFETCH(AfterLoss, after);
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto putBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(LoadFromWorkFilePage());
    const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
    // The controller is still busy with the run when the line goes.
    m_production->HoldAfter(2);
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 2 && g_pMachine->IsRunContinue(), kWait);
    QTRY_VERIFY(g_pMachine->m_nRunEcDone >= 2); // the page has had the reports
    m_production.reset();
    m_controller.reset();
    m_link.sim->Stop();

    QTRY_VERIFY(!g_bOnline);
    QTRY_VERIFY(g_pEventLogInfo && [] {
        for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms())
            if (a.code == 81)
                return true;
        return false;
    }());
    QVERIFY(g_pMachine->IsStopped());
    QTRY_VERIFY(m_link.window->m_pBtnBefore->isEnabled()); // the page shows the run stopped
    const int done = g_pMachine->m_nRunEcDone;
    QVERIFY(done >= 2);
    QCOMPARE(g_pMachine->LoadMgr(), program);
    QTRY_COMPARE(int(g_pMachine->m_nResumeEc), int(g_pMachine->m_nNextEc));
    QVERIFY(g_pMachine->m_nResumeEc > 0);
    // The loss's own end has queued the record: only now is the key
    // touched, or it would come before that end and be counted in it.
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);
    QCOMPARE(dialogs.tips, QStringList());

    if (after != AfterLoss::Nothing) {
        const int nextEc = g_pMachine->m_nNextEc;
        const int board = g_pMachine->m_nCurBoard;
        const int resumeEc = g_pMachine->m_nResumeEc;
        const int resumeBoard = g_pMachine->m_nResumeBoard;
        Click(after == AfterLoss::Run    ? &FormRun::btnRunClicked
              : after == AfterLoss::Step ? &FormRun::btnStepClicked
                                         : &FormRun::btnStopClicked);
        QCOMPARE(dialogs.tips, QStringList{OfflineTipText()});
        QVERIFY(!g_pMachine->m_bStepping);
        QVERIFY(!g_pMachine->IsRunTimerActive());
        QCOMPARE(int(g_pMachine->m_nRunStarted), 0); // the record is not owed again
        QCOMPARE(int(g_pMachine->m_nNextEc), nextEc);
        QCOMPARE(int(g_pMachine->m_nCurBoard), board);
        QCOMPARE(int(g_pMachine->m_nResumeEc), resumeEc);
        QCOMPARE(int(g_pMachine->m_nResumeBoard), resumeBoard);
    }

    // Leaving the page asks nothing and does not write the record again.
    m_link.window->GoBack();
    QCOMPARE(dialogs.questions, QStringList());
    QVERIFY(!g_pMachine->LoadMgr());
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    QCOMPARE(CountRows("statistic"), 1);
    QCOMPARE(QueryRows("SELECT numEC FROM statistic;").first().first().toInt(), done);
}

void TestProductionRun::controllerLostDuringTheFirstStart_data()
{
    QTest::addColumn<bool>("step");
    QTest::newRow("Run, the link lost during its buffer clear") << false;
    QTest::newRow("Step, the link lost during its buffer clear") << true;
}

void TestProductionRun::controllerLostDuringTheFirstStart()
{
    // The run page's first start: the controller takes the buffer clear in
    // and goes away before answering it. The touch waits out the clear's
    // tries; its run command is never written, so nothing starts: the tip
    // once, no step run, no run timer, no record owed. The loss's own end
    // then finds nothing owed, and leaving asks nothing and writes no
    // record for a run that never began.
    QFETCH(bool, step);
    CtrlSim& sim = *m_link.sim;
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto putBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(LoadFromWorkFilePage());
    QCOMPARE(int(g_pMachine->m_nRunStarted), 0);

    // The buffer clear is taken in, left unanswered, and the controller
    // stopped from a thread of the test as soon as the frame is in (the
    // touch holds the GUI thread meanwhile).
    const FrameResponder::Answer usual = sim.Responder().Get(kTypeCommand, ControllerIds::kSystemCommandTable);
    const auto isClear = [](const ReceivedFrame& f) {
        return f.data.size() >= 2
            && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == ControllerIds::kBufferClearNumber;
    };
    auto clearIn = std::make_shared<std::promise<void>>();
    auto told = std::make_shared<std::atomic<bool>>(false);
    std::future<void> clearSeen = clearIn->get_future();
    sim.Responder().On(kTypeCommand, ControllerIds::kSystemCommandTable,
                       [usual, isClear, clearIn, told](const ReceivedFrame& f) {
                           if (!isClear(f))
                               return usual(f);
                           if (!told->exchange(true))
                               clearIn->set_value();
                           return QList<QByteArray>();
                       });
    const auto answerAgain = qScopeGuard([&sim, usual] {
        sim.Responder().On(kTypeCommand, ControllerIds::kSystemCommandTable, usual);
    });
    QueuedCounter lost(g_pMachine, &Machine::LinkLost);
    std::thread stopper([this, &clearSeen] {
        clearSeen.wait_for(std::chrono::milliseconds(kWait));
        m_production->Stop();
        m_link.sim->Stop();
    });
    const auto joinStopper = qScopeGuard([&stopper] {
        if (stopper.joinable())
            stopper.join();
    });

    Click(step ? &FormRun::btnStepClicked : &FormRun::btnRunClicked);
    stopper.join();
    QCOMPARE(CommandFramesReceived(sim.Received(), ControllerIds::kSystemCommandTable,
                                   ControllerIds::kBufferClearNumber),
             1);
    QVERIFY(!g_bOnline);
    QCOMPARE(dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(dialogs.questions, QStringList());
    QVERIFY(!g_pMachine->m_bStepping);
    QVERIFY(!g_pMachine->IsRunTimerActive());
    QCOMPARE(int(g_pMachine->m_nRunStarted), 0); // no record owed
    QCOMPARE(CommandsReceived("CmdContinue"), 0);
    QCOMPARE(CommandsReceived("CmdStep"), 0);

    // The loss's end, queued on the receive loop before its signal, runs.
    QTRY_COMPARE(lost.Count(), 1);
    QCoreApplication::sendPostedEvents(g_pMachine, QEvent::MetaCall);
    QCOMPARE(int(g_pMachine->m_nRunStarted), 0);
    QVERIFY(!g_pMachine->IsRunTimerActive());

    // Leaving asks nothing, and no record is written.
    m_link.window->GoBack();
    QCOMPARE(dialogs.questions, QStringList());
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageWorkFile));
    QVERIFY(!g_pMachine->LoadMgr());
    QCOMPARE(dialogs.tips, QStringList{OfflineTipText()});
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    // The statistic table comes with the first record: it is not there.
    QCOMPARE(QueryRows("SELECT count(*) FROM sqlite_master WHERE name = 'statistic';"),
             QList<QStringList>{QStringList{QStringLiteral("0")}});
}

void TestProductionRun::aRunStoppedAnyWayPlacesEveryComponentOnce_data()
{
    QTest::addColumn<StopPath>("path");
    QTest::newRow("stop acknowledged") << StopPath::Acknowledged;
    QTest::newRow("stop never received") << StopPath::NeverReceived;
    QTest::newRow("stop never received, another answer taken for it") << StopPath::NeverReceivedOtherAck;
    QTest::newRow("stop received, its answers lost") << StopPath::AnswersLost;
    QTest::newRow("controller stops by itself") << StopPath::ByItself;
    QTest::newRow("controller stops by itself, Run at once") << StopPath::ByItselfRunAtOnce;
    QTest::newRow("controller stops by itself before the page's first look") << StopPath::ByItselfUnseen;
    QTest::newRow("a pause lets the placement under way finish, then stop")
        << StopPath::PauseFinishesPlacement;
    QTest::newRow("camera failure stops it") << StopPath::CameraFailure;
    QTest::newRow("paused") << StopPath::Paused;
}

void TestProductionRun::aRunStoppedAnyWayPlacesEveryComponentOnce()
{
    // A slow line (every acknowledgement some 480 ms late) while the
    // controller keeps asking: the whole program queues up to be sent and
    // drains about two components a second. The run is stopped, or paused,
    // with components still queued, then run again: every component is
    // placed exactly once, in order, and the run ends only after the last.
    // A stop left unanswered waits out its three tries (three seconds) and
    // runs the longer program, so that a loaded machine's slower steps
    // still leave some queued: the line cannot be slowed further, as a
    // component whose acknowledgement is later than its wait is given up
    // and the next one sent.
    QFETCH(StopPath, path);
    CtrlSim& sim = *m_link.sim;
    const bool stopUnanswered = path == StopPath::NeverReceived || path == StopPath::AnswersLost;
    const int count = stopUnanswered ? kLongerCount : kLongCount;
    QVERIFY(LoadFromWorkFilePage(stopUnanswered ? kLongerFile : kLongFile));
    QCOMPARE(m_page->m_nEcCount, count);
    if (path == StopPath::CameraFailure) {
        m_controller->SetBits(SimStatus::VisuCalib); // a failed capture stops the machine
        QTRY_VERIFY(g_pMachine->IsVisuCalibOpen());
    }
    // What the controller does with the stop command: the stop frame
    // swallowed, or carried out with its acknowledgement lost. Vision
    // answers are then left unacknowledged, so no answer of theirs (on the
    // stop's record) is taken for the stop's and it goes three times. The
    // third row has the stop swallowed and an acknowledgement on
    // its record come in its wait all the same, as one of a vision answer
    // may: the stop is taken as answered though the controller is still
    // paused.
    const int stopNumber = g_pMachine->GetCmdNumber(QStringLiteral("CmdStop"), kCommandTable);
    const FrameResponder::Answer commands = sim.Responder().Get(kTypeCommand, kCommandTable);
    const auto isStop = [stopNumber](const ReceivedFrame& f) {
        return f.data.size() >= 2 && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == stopNumber;
    };
    sim.Faults().unacknowledgedVisionAnswers = stopUnanswered;
    if (stopUnanswered || path == StopPath::NeverReceivedOtherAck) {
        sim.Responder().On(kTypeCommand, kCommandTable, [commands, isStop, path](const ReceivedFrame& f) {
            if (!isStop(f))
                return commands(f);
            if (path == StopPath::AnswersLost)
                commands(f);
            if (path == StopPath::NeverReceivedOtherAck)
                return QList<QByteArray>{SimFrames::Ack(1)};
            return QList<QByteArray>();
        });
    }
    // The run control's tips as the operator sees them.
    OperatorDialogBoxes dialogs;
    SetOperatorDialogs(&dialogs);
    const auto putBack = qScopeGuard([&sim, commands] {
        SetOperatorDialogs(nullptr);
        sim.Responder().On(kTypeCommand, kCommandTable, commands);
    });
    QStringList tips;
    const auto takeTip = [&tips](QWidget* dialog) {
        if (auto* tip = qobject_cast<DlgTip*>(dialog))
            tips << tip->m_strText;
        dialog->close();
    };

    // The run page's 500 ms look, held off for the rows that show a run's
    // end taken in before it looks.
    const auto holdOffLooks = [this] { m_page->killTimer(m_page->m_nStatusTimer); };
    // The controller busy after three placements, with the fourth in its
    // buffer as the pause comes.
    const int beforePause = 3;
    if (path == StopPath::PauseFinishesPlacement) {
        m_production->SetPauseFinishesPlacement(true);
        m_production->HoldAfter(beforePause);
    }
    if (path == StopPath::ByItselfUnseen)
        holdOffLooks();

    sim.Faults().ackDelayMs = 480;
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(!m_production->Placed().isEmpty() && g_pMachine->IsRunContinue(), kWait);
    // The whole program queued before the run is stopped: it goes one
    // component a status block, and only while the controller runs.
    QTRY_COMPARE_WITH_TIMEOUT(int(g_pMachine->m_nSentEc), count - 1, kWait);
    switch (path) {
    case StopPath::Acknowledged:
    case StopPath::NeverReceived:
    case StopPath::NeverReceivedOtherAck:
    case StopPath::AnswersLost:
        Click(&FormRun::btnStopClicked); // pauses
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsPaused(), kWait);
        if (stopUnanswered)
            ModalDriver::WhenModal(takeTip, kWait);
        Click(&FormRun::btnStopClicked); // stops, three tries when unanswered
        if (path == StopPath::NeverReceived || path == StopPath::NeverReceivedOtherAck)
            QVERIFY(g_pMachine->IsPaused());
        else
            QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
        // Three tries when unanswered; otherwise at least the one (a stall
        // past its wait would send it again, which stops nothing more).
        if (stopUnanswered)
            QCOMPARE(CommandsReceived("CmdStop"), 3);
        else
            QVERIFY(CommandsReceived("CmdStop") >= 1);
        QCOMPARE(tips.size(), stopUnanswered ? 1 : 0);
        if (!tips.isEmpty())
            QVERIFY(tips.first().contains(QStringLiteral("停止")));
        break;
    case StopPath::ByItself:
        m_production->StopByItself();
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
        break;
    case StopPath::ByItselfRunAtOnce:
        // The page's 500 ms look is held off until Run has been pressed.
        holdOffLooks();
        m_production->StopByItself();
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
        break;
    case StopPath::ByItselfUnseen:
        // A short run: the page never looked while it ran.
        QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 3, kWait);
        QTRY_COMPARE(int(g_pMachine->m_nRunEcDone), m_production->Placed().size());
        m_production->StopByItself();
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
        break;
    case StopPath::PauseFinishesPlacement:
        QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), beforePause, kWait);
        QTRY_COMPARE(int(g_pMachine->m_nRunEcDone), beforePause);
        QTRY_VERIFY_WITH_TIMEOUT(m_production->Buffered() > 0, kWait); // the placement under way
        Click(&FormRun::btnStopClicked); // pauses
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsPaused(), kWait);
        // Placed while paused, reported in a later block, and counted.
        QTRY_COMPARE_WITH_TIMEOUT(m_production->PlacementsFinishedAfterPause(), 1, kWait);
        QCOMPARE(m_production->Placed().size(), beforePause + 1);
        QTRY_COMPARE(int(g_pMachine->m_nRunEcDone), beforePause + 1);
        QVERIFY(g_pMachine->IsPaused());
        Click(&FormRun::btnStopClicked); // stops
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
        m_production->HoldAfter(-1);
        break;
    case StopPath::CameraFailure:
        ModalDriver::WhenModal(takeTip, kWait);
        m_link.window->m_vision.m_pCamera->Sim()->SetReadFails(true);
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
        QTRY_COMPARE(tips.size(), 1);
        QVERIFY(tips.first().contains(QStringLiteral("图像获取失败")));
        QCOMPARE(CommandsReceived("CmdStop"), 1);
        m_link.window->m_vision.m_pCamera->Sim()->SetReadFails(false);
        break;
    case StopPath::Paused:
        Click(&FormRun::btnStopClicked);
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsPaused(), kWait);
        break;
    }
    sim.Responder().On(kTypeCommand, kCommandTable, commands);
    // The page has taken a stop in and kept where the run resumes, but
    // where it was held off from looking.
    if (path != StopPath::ByItselfRunAtOnce && path != StopPath::ByItselfUnseen && g_pMachine->IsStopped())
        QTRY_COMPARE(int(g_pMachine->m_nResumeEc), int(g_pMachine->m_nNextEc));
    QCOMPARE(m_production->FinishedRuns(), 0);

    // Components, not only end markers, are still to be sent as Run goes.
    const int ahead = g_pMachine->m_nSentEc - LastComponentReceived();
    QVERIFY2(ahead >= 2, qPrintable(QStringLiteral("%1 queued").arg(ahead)));
    sim.Faults().ackDelayMs = 0;
    Click(&FormRun::btnRunClicked);
    if (path == StopPath::ByItselfRunAtOnce || path == StopPath::ByItselfUnseen)
        m_page->m_nStatusTimer = m_page->startTimer(500);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QCOMPARE(Ids(m_production->Placed()), Range(count));
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    QCOMPARE(m_production->FinishedRuns(), 1);
    QCOMPARE(Ids(m_production->Placed()), Range(count));
}

void TestProductionRun::aStepRunTheControllerEndsIsOver_data()
{
    QTest::addColumn<StopPath>("path");
    QTest::newRow("controller stops by itself while stepping") << StopPath::ByItself;
    QTest::newRow("camera failure stops a step") << StopPath::CameraFailure;
}

void TestProductionRun::aStepRunTheControllerEndsIsOver()
{
    // The controller ends a step run by itself, or the window stops it for
    // a camera failure: once the page has taken the end in, the step run
    // is over. Leaving then asks nothing and sends no stop, and a Step on a
    // board that is not calibrated is refused.
    QFETCH(StopPath, path);
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto putBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(LoadFromWorkFilePage());
    QStringList shown;
    const auto takeDialog = [&shown](QWidget* dialog) {
        if (auto* tip = qobject_cast<DlgTip*>(dialog))
            shown << tip->m_strText;
        else if (auto* ask = qobject_cast<DlgConfirm*>(dialog))
            shown << ask->m_strText;
        ModalDriver::CloseDialog(dialog);
    };

    if (path == StopPath::ByItself) {
        Click(&FormRun::btnStepClicked);
        QTRY_COMPARE_WITH_TIMEOUT(m_production->Placed().size(), 1, kWait);
        QTRY_COMPARE(int(g_pMachine->m_nRunEcDone), 1);
        QVERIFY(g_pMachine->IsRunStep());
        m_production->StopByItself();
    } else {
        m_controller->SetBits(SimStatus::VisuCalib); // a failed capture stops the machine
        QTRY_VERIFY(g_pMachine->IsVisuCalibOpen());
        m_link.window->m_vision.m_pCamera->Sim()->SetReadFails(true);
        Click(&FormRun::btnStepClicked);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.tips,
                                  QStringList{QStringLiteral("图像获取失败,检查摄像头接口,之后关闭本程序重新启动。")},
                                  kWait);
        m_link.window->m_vision.m_pCamera->Sim()->SetReadFails(false);
        dialogs.tips.clear();
    }
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    QVERIFY(g_pMachine->m_nRunStarted == 1); // the record is owed until leaving
    // The page's look takes the end in.
    QTRY_VERIFY(!g_pMachine->m_bStepping);
    QVERIFY(!g_pMachine->TakeRunEnd());
    QCOMPARE(int(g_pMachine->m_nResumeEc), int(g_pMachine->m_nNextEc));

    // Back: no question, no stop; the page is left and the run recorded.
    const int stops = CommandsReceived("CmdStop");
    const ModalDriver::Pending question = ModalDriver::WhenModal(takeDialog, kWait);
    m_link.window->GoBack();
    ModalDriver::Cancel(question);
    QCOMPARE(shown, QStringList());
    QCOMPARE(dialogs.questions, QStringList());
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageWorkFile));
    QCOMPARE(CommandsReceived("CmdStop"), stops);
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);

    // Loaded again, its board not calibrated: Step is refused.
    QVERIFY(LoadFromWorkFilePage());
    g_bPcbCalibrated = false;
    const int steps = CommandsReceived("CmdStep");
    Click(&FormRun::btnStepClicked);
    QCOMPARE(dialogs.tips, QStringList{QStringLiteral("PCB Not Calibrated!")});
    QCOMPARE(CommandsReceived("CmdStep"), steps);
    QVERIFY(!g_pMachine->m_bStepping);
    QCOMPARE(dialogs.questions, QStringList());
}

QTEST_MAIN(TestProductionRun)
#include "tst_productionrun.moc"
