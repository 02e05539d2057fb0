// The run page against the simulated controller: a 25-component program run
// to its end with the table following the placements, stop and resume at
// the saved component, records that fail their check never sent (Run and
// Step), leaving the page while the machine runs, and the down-lamp and
// vacuum-check keys, which send their command online and change nothing
// when it is not written (offline, the port refusing it, or the link lost
// while the question is open), and the stop, far-position and PCB
// calibration keys, which say so offline.

#include "tests/common/ScreenTranslator.h"
#include "tests/common/OperatorLook.h"
#include "tests/common/CommandFrames.h"
#include "tests/common/RecordedDialogs.h"
#include "tests/common/ShortSendWaits.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/SharedDialogsOnly.h"
#include "tests/core/RecordsTestSupport.h"
#include "tests/program/ProgramFixture.h"

#include "app/PageRegistrations.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/OperatorDialogs.h"
#include "core/PcbTransform.h"
#include "core/StatisticMgr.h"
#include "run/FormRun.h"
#include "run/RunPageRegistration.h"
#include "core/OfflineRefusal.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/FormSmt.h"
#include "shell/PageRegistry.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimFrames.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"
#include "vision/CameraCaptureThread.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const int kWait = 30000 * TimeScale();
const int kCount = 25;

// 25 components on one board, placed where the board lies (the
// calibration maps the board onto the machine unchanged).
LoadProgram* Program(int badStackAt = -1)
{
    auto* program = new LoadProgram;
    program->SetProgramFileName(QStringLiteral("run25.dpv"));
    for (int i = 0; i < kCount; ++i) {
        S_EComponent& ec = program->addEc(i + 1, i == badStackAt ? 0 : 1 + i % 5);
        ec.X = 1000 + 100 * i;
        ec.Y = 2000;
    }
    program->setArray(1, 1, 0, 0);
    program->m_PcbCalib.nFinished = 1;
    S_CalibFactor& f = program->m_PcbCalib.Factor;
    f.PCBX2 = f.SMTX2 = 10000;
    return program;
}

QList<int> Ids(const QList<SimComponentRecord>& placed)
{
    QList<int> ids;
    for (const SimComponentRecord& c : placed)
        ids << c.id;
    return ids;
}

QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int i = from; i < to; ++i)
        out << i;
    return out;
}

// The run page's keys that switch something in the controller.
enum class SwitchKey { DownLamp, VacuumCheck };

// The run page's keys that move the head, stop the machine or calibrate.
enum class MachineKey { Stop, FarPosition, PcbCalibration };

// The link to the controller when such a key is pressed.
enum class KeyLink {
    Up,                // online, the port takes the command
    Down,              // offline from the start
    PortRefuses,       // online, the port refusing every write
    LostWhileQuestion, // online until the operator answers the question
};

// What the operator sees of a key's icon.
QImage IconImage(const AeroButton* key)
{
    return key->icon().pixmap(QSize(48, 48)).toImage();
}

} // namespace

Q_DECLARE_METATYPE(SwitchKey)
Q_DECLARE_METATYPE(MachineKey)
Q_DECLARE_METATYPE(KeyLink)

class TestFormRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ApplyOperatorLook());
        // The main window opens the synthetic camera, as under `make run`.
        qputenv("SMT_SIM_CAMERA", "1");
    }
    void init();
    void cleanup();

    void runPagesTheTableAndEndsWithTheRecord();
    void stopAndResumeAtTheSavedComponent();
    void invalidRecordIsNeverSent_data();
    void invalidRecordIsNeverSent();
    void leavingWhileRunningAsksFirst();
    void startIndexOutsideTheProgramIsRefused_data();
    void startIndexOutsideTheProgramIsRefused();
    void lampAndVacuumKeysNeedTheController_data();
    void lampAndVacuumKeysNeedTheController();
    void stopFarAndCalibrationKeysNeedTheController_data();
    void stopFarAndCalibrationKeysNeedTheController();
    void aTouchAfterTheTicksActs_data();
    void aTouchAfterTheTicksActs();
    void runRefusedRightAfterTheShow();
    void anAcceptedStepRestartsTheGuard_data();
    void anAcceptedStepRestartsTheGuard();
    void pictureBesideTheTableKeepsEveryColumnInView();
    void pictures_data();
    void pictures();

private:
    FormRun* OpenRunPage();
    QTableWidget* Table() const { return m_page->findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    void Click(void (FormRun::*slot)());
    int RunCommandsSent() const;
    // How often the controller received the named command of table 50, its
    // value included (a switch's on and off share their number).
    int CommandsReceived(const QString& name) const;

    CtrlSim m_sim;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimProduction> m_production;
    FormSmt* m_window = nullptr;
    QPointer<FormRun> m_page;
    qint64 m_now = 0;
    // While the port refuses, up to the page's last sends as it goes.
    std::optional<ShortSendWaits> m_refusedWaits;
};

void TestFormRun::init()
{
    QFile::remove(QStringLiteral("smt.db"));
    Machine::ResetLastSeen();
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
    g_nCalibType = 2;

    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
    m_production->Start(20);
    QTRY_VERIFY(g_pMachine->IsStopped());

    RegisterRunPage();
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    // No reset question when the home page is the real one (pictures).
    m_window->m_bResetRequest = false;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestFormRun::cleanup()
{
    ModalDriver::CancelAll();
    // Whatever still runs is stopped before the page goes.
    if (g_pMachine->IsRunning() || g_pMachine->IsPaused()) {
        g_pMachine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true);
        QTRY_VERIFY(g_pMachine->IsStopped());
    }
    delete m_window;
    g_pFormSmt = nullptr;
    m_production.reset();
    delete g_pMachine;
    g_pMachine = nullptr;
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    m_refusedWaits.reset();
    g_bOnline = false;
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    m_controller.reset();
    m_sim.Stop();
}

FormRun* TestFormRun::OpenRunPage()
{
    if (!m_window->OpenPage(kPageRun))
        return nullptr;
    m_page = qobject_cast<FormRun*>(m_window->CurrentPageEntry().page);
    if (m_page)
        m_page->m_tClick = ClickGuard([this] { return m_now; });
    return m_page;
}

void TestFormRun::Click(void (FormRun::*slot)())
{
    m_now += 1000; // well clear of the click guard
    (m_page->*slot)();
}

int TestFormRun::RunCommandsSent() const
{
    return CommandsReceived(QStringLiteral("CmdStep")) + CommandsReceived(QStringLiteral("CmdContinue"));
}

int TestFormRun::CommandsReceived(const QString& name) const
{
    return NamedCommandsReceived(m_sim.Received(), *g_pMachine, name);
}

void TestFormRun::runPagesTheTableAndEndsWithTheRecord()
{
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    QCOMPARE(m_page->m_nEcCount, kCount);
    QCOMPARE(Table()->item(9, 0)->text(), QStringLiteral("9"));

    // The page start after each placement report the page handled, up to
    // the run's end report (-2). The receive loop reports the placements, so
    // the calls wait in the queue of `watch`, which ends with this function
    // and takes the ones still queued with it.
    QList<int> starts{m_page->m_nPageStart};
    bool endHandled = false;
    QObject watch;
    connect(g_pMachine, &Machine::RefreshRunEcInfo, &watch, [&](int n) {
        if (starts.last() != m_page->m_nPageStart)
            starts << m_page->m_nPageStart;
        endHandled = endHandled || n == -2;
    });

    // The controller holds after the first placement until the page is
    // seen running, so a run faster than the look cannot slip past it.
    m_production->HoldAfter(1);
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsRunContinue(), kWait);
    m_production->HoldAfter(-1);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    // The reports reach the page after the controller has stopped: every
    // one is handled once the end report is.
    QTRY_VERIFY_WITH_TIMEOUT(endHandled, kWait);
    QCOMPARE(m_page->m_nPageStart, 0);

    QCOMPARE(starts, (QList<int>{0, 10, 20, 0}));
    QCOMPARE(Ids(m_production->Placed()), Range(0, kCount));
    QCOMPARE(m_page->m_nPageRow, 0);
    QCOMPARE(Table()->item(0, 0)->text(), QStringLiteral("0"));
    QTRY_VERIFY(m_page->m_pBtnPcbCount->text().endsWith(QStringLiteral("\r\n1")));
    QTRY_VERIFY(m_page->m_pBtnRun->isEnabled() && m_page->m_pBtnEcFirst->isEnabled());

    // Back leaves the stopped page without a question; the run's record is
    // written.
    m_window->GoBack();
    QCOMPARE(m_window->CurrentPageEntry().pageId, 1);
    QVERIFY(!g_pMachine->LoadMgr());
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);
    const QList<QStringList> rows = QueryRows("SELECT workFile, numPCB, numEC FROM statistic;");
    QCOMPARE(rows.first(), (QStringList{"run25.dpv", "1", "25"}));
}

void TestFormRun::stopAndResumeAtTheSavedComponent()
{
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    // The controller is still busy with the run when the operator stops
    // it, however long the stop takes to come.
    m_production->HoldAfter(7);
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 7, kWait);
    Click(&FormRun::btnStopClicked); // pauses
    QTRY_VERIFY(g_pMachine->IsPaused());
    Click(&FormRun::btnStopClicked); // stops
    QTRY_VERIFY(g_pMachine->IsStopped());
    const int placed = m_production->Placed().size();
    QVERIFY(placed < kCount);
    QCOMPARE(int(g_pMachine->m_nResumeEc), placed);

    m_window->GoBack();
    QVERIFY(!g_pMachine->LoadMgr());
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);

    // The same program again: the page opens at the saved component.
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    QCOMPARE(int(g_pMachine->m_nNextEc), placed);
    QCOMPARE(m_page->m_nPageStart, placed / 10 * 10);
    QCOMPARE(m_page->m_nPageRow, placed % 10);
    QCOMPARE(m_page->m_pBtnEcFirst->text(),
             QStringLiteral("器件序号\r\n%1/%2").arg(placed).arg(kCount));
    QCOMPARE(Table()->currentRow(), placed % 10);

    m_production->HoldAfter(-1);
    Click(&FormRun::btnRunClicked);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QCOMPARE(Ids(m_production->Placed()), Range(0, kCount));
}

void TestFormRun::invalidRecordIsNeverSent_data()
{
    QTest::addColumn<bool>("step");
    QTest::addColumn<bool>("badCounts"); // else a component with stack 0
    QTest::addColumn<QString>("expectedTip");
    QTest::newRow("Run") << false << false << QStringLiteral("器件料栈超出范围");
    QTest::newRow("Step") << true << false << QStringLiteral("器件料栈超出范围");
    // Array counts as a cut or edited file may hold them: no board at all.
    QTest::newRow("Run, negative array counts") << false << true << QStringLiteral("无可用的拼板");
    QTest::newRow("Step, negative array counts") << true << true << QStringLiteral("无可用的拼板");
}

void TestFormRun::invalidRecordIsNeverSent()
{
    QFETCH(bool, step);
    QFETCH(bool, badCounts);
    QFETCH(QString, expectedTip);
    LoadProgram* program = Program(badCounts ? -1 : 2); // the third component has stack 0
    if (badCounts)
        program->setArray(-2, -3, 0, 0);
    g_pMachine->InstallWorkFile(program);
    QVERIFY(OpenRunPage());
    // The bad cell is marked in the table.
    if (!badCounts) {
        QCOMPARE(Table()->item(2, 2)->background().color(), QColor(255, 255, 0));
        QCOMPARE(Table()->item(2, 2)->foreground().color(), QColor(255, 0, 0));
    }

    SharedDialogsOnly shown;
    Click(step ? &FormRun::btnStepClicked : &FormRun::btnRunClicked);
    QCOMPARE(shown.dialogs.tips, QStringList{expectedTip});
    QCOMPARE(shown.stray.texts, QStringList());
    QCOMPARE(RunCommandsSent(), 0);
    QVERIFY(g_pMachine->IsStopped());
    QVERIFY(m_production->Placed().isEmpty());
    QCOMPARE(int(g_pMachine->m_nRunStarted), 0);
}

void TestFormRun::leavingWhileRunningAsksFirst()
{
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    // The controller is still busy with the run while the operator decides.
    m_production->HoldAfter(3);
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 3, kWait);
    QTRY_VERIFY(g_pMachine->m_nRunEcDone >= 3); // the page has had the reports

    // Main while running: the operator declines, nothing is lost.
    const QStringList asked{QStringLiteral("退出文件加载将终止贴片机运行")};
    {
        SharedDialogsOnly cancel(false);
        m_window->GoHome();
        QCOMPARE(cancel.dialogs.questions, asked);
        QCOMPARE(cancel.dialogs.tips, QStringList());
        QCOMPARE(cancel.stray.texts, QStringList());
    }
    QCOMPARE(m_window->CurrentPageEntry().pageId, int(kPageRun));
    QVERIFY(m_page);
    QVERIFY(m_page->isVisible());
    QVERIFY(g_pMachine->LoadMgr());
    QVERIFY(g_pMachine->IsRunContinue());
    const int placedSoFar = g_pMachine->m_nRunEcDone;
    QVERIFY(placedSoFar >= 3);

    // Agreed: the machine stops, the run's record is kept, the page goes.
    {
        SharedDialogsOnly ok(true);
        m_window->GoHome();
        QCOMPARE(ok.dialogs.questions, asked);
        QCOMPARE(ok.stray.texts, QStringList());
    }
    QCOMPARE(m_window->CurrentPageEntry().pageId, 1);
    QVERIFY(!g_pMachine->LoadMgr());
    QTRY_VERIFY(g_pMachine->IsStopped());
    QTRY_VERIFY(!m_page);
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);
    QVERIFY(QueryRows("SELECT numEC FROM statistic;").first().first().toInt() >= placedSoFar);
    QVERIFY(int(g_pMachine->m_nResumeEc) >= placedSoFar);
}

void TestFormRun::startIndexOutsideTheProgramIsRefused_data()
{
    QTest::addColumn<bool>("board"); // else the component
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the last component") << false << "24" << false;
    QTest::newRow("a component past the last") << false << "25" << true;
    QTest::newRow("a board past the last") << true << "1" << true;
}

void TestFormRun::startIndexOutsideTheProgramIsRefused()
{
    // The start component or board typed on the keypad: one outside the
    // program gets the range tip and changes nothing.
    QFETCH(bool, board);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    const int ec = g_pMachine->m_nNextEc;
    const int boardBefore = g_pMachine->m_nCurBoard;
    SharedDialogsOnly shown;
    ModalDriver::WhenModal([typed](QWidget* pad) {
        ModalDriver::Entry(pad)->setText(typed);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    Click(board ? &FormRun::btnPinBanFirstClicked : &FormRun::btnEcFirstClicked);
    QCOMPARE(shown.dialogs.tips, refused ? QStringList{QStringLiteral("参数设置不在范围内")} : QStringList());
    QCOMPARE(shown.stray.texts, QStringList());
    QCOMPARE(int(g_pMachine->m_nNextEc), refused || board ? ec : typed.toInt());
    QCOMPARE(int(g_pMachine->m_nCurBoard), boardBefore);
}

void TestFormRun::lampAndVacuumKeysNeedTheController_data()
{
    QTest::addColumn<SwitchKey>("key");
    QTest::addColumn<KeyLink>("link");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("tip"); // the one tip shown; empty: none
    const QString chinese = QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    const QString english = QStringLiteral(
        "The link to the controller is lost and the machine is offline. Check the link, then restart the system.");
    QTest::newRow("down lamp, online") << SwitchKey::DownLamp << KeyLink::Up << false << QString();
    QTest::newRow("down lamp, offline") << SwitchKey::DownLamp << KeyLink::Down << false << chinese;
    QTest::newRow("down lamp, offline, English") << SwitchKey::DownLamp << KeyLink::Down << true << english;
    QTest::newRow("down lamp, the port refusing it") << SwitchKey::DownLamp << KeyLink::PortRefuses << false << chinese;
    QTest::newRow("vacuum check, online") << SwitchKey::VacuumCheck << KeyLink::Up << false << QString();
    QTest::newRow("vacuum check, offline") << SwitchKey::VacuumCheck << KeyLink::Down << false << chinese;
    QTest::newRow("vacuum check, offline, English") << SwitchKey::VacuumCheck << KeyLink::Down << true << english;
    QTest::newRow("vacuum check, link lost while asking")
        << SwitchKey::VacuumCheck << KeyLink::LostWhileQuestion << false << chinese;
}

void TestFormRun::lampAndVacuumKeysNeedTheController()
{
    // Both switches off: the key asks for on. Online the command goes (the
    // vacuum check after its question) and the icon shows the state asked
    // for. Offline the key sends nothing, asks nothing and keeps its icon;
    // the operator gets the link loss's tip, in the screen's language. A
    // command the port refuses, or one whose link went while its question
    // was open, changes nothing either, with the same tip.
    QFETCH(SwitchKey, key);
    QFETCH(KeyLink, link);
    QFETCH(bool, english);
    QFETCH(QString, tip);
    std::unique_ptr<ScreenTranslator> translator;
    if (english) {
        translator = std::make_unique<ScreenTranslator>(QStringLiteral("English"));
        QVERIFY(translator->Loaded());
    }
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    QVERIFY(!g_pMachine->IsDLampOn() && !g_pMachine->IsVacuumCheckOpen());
    const bool lamp = key == SwitchKey::DownLamp;
    AeroButton* button = lamp ? m_page->m_pBtnDLamp : m_page->m_pBtnVacuumCheck;
    const QString on = lamp ? QStringLiteral("CmdDLampOn") : QStringLiteral("CmdVacuumOpen");
    const QString off = lamp ? QStringLiteral("CmdDLampOff") : QStringLiteral("CmdVacuumClose");
    const bool online = link != KeyLink::Down;
    g_bOnline = online;
    // The port takes no byte; the machine still counts as online.
    if (link == KeyLink::PortRefuses) {
        g_pMachineComm->Close();
        m_refusedWaits.emplace();
    }
    const QImage icon = IconImage(button);

    // A question is answered with OK (the link going first when it is
    // lost while asking); offline none may come.
    SharedDialogsOnly dialogs(true);
    if (link == KeyLink::LostWhileQuestion)
        dialogs.dialogs.whileAsking = [] { g_bOnline = false; };
    Click(lamp ? &FormRun::btnDLampClicked : &FormRun::btnVacuumCheckClicked);

    const bool sent = link == KeyLink::Up;
    const QStringList expectedQuestions =
        online && !lamp ? QStringList{QStringLiteral("打开真空检测开关")} : QStringList();
    QCOMPARE(dialogs.dialogs.questions, expectedQuestions);
    QCOMPARE(dialogs.dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
    QCOMPARE(dialogs.stray.texts, QStringList());
    QCOMPARE(CommandsReceived(on), sent ? 1 : 0);
    QCOMPARE(CommandsReceived(off), 0);
    QCOMPARE(IconImage(button) != icon, sent);
}

void TestFormRun::aTouchAfterTheTicksActs_data()
{
    // Stop touched once (it acts), the page's 500 ms tick going on at its
    // own phase, then Stop again so many ms after the first touch.
    QTest::addColumn<int>("tickPhase");
    QTest::addColumn<int>("touchAfter");
    QTest::addColumn<bool>("acts");
    QTest::newRow("3.30 s, a tick 100 ms before") << 200 << 3300 << true;
    QTest::newRow("3.40 s, a tick 150 ms before") << 250 << 3400 << true;
    QTest::newRow("3.45 s, a tick 150 ms before") << 300 << 3450 << true;
    QTest::newRow("5.00 s, a tick 50 ms before") << 450 << 5000 << true;
    QTest::newRow("150 ms, no tick between") << 300 << 150 << false;
    QTest::newRow("150 ms, a tick between") << 100 << 150 << false;
}

void TestFormRun::aTouchAfterTheTicksActs()
{
    // Only a show and a touch that acted hold the keys for 200 ms: the
    // tick never opens such a window, however long the page was left
    // alone. Offline Stop says why it does nothing, so each touch that
    // got through shows one tip.
    QFETCH(int, tickPhase);
    QFETCH(int, touchAfter);
    QFETCH(bool, acts);
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto putBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    m_now = 0;
    m_page->m_tClick.Start(); // the show, at 0 ms
    g_bOnline = false;

    m_now = 1000;
    m_page->btnStopClicked();
    QCOMPARE(dialogs.tips.size(), 1);
    const qint64 touched = m_now;
    for (m_now = touched + tickPhase; m_now < touched + touchAfter; m_now += 500)
        m_page->StatusTick();
    m_now = touched + touchAfter;
    m_page->btnStopClicked();
    QCOMPARE(dialogs.tips.size(), acts ? 2 : 1);
}

void TestFormRun::runRefusedRightAfterTheShow()
{
    // A double tap on the key that opens the page: the second touch lands
    // on 运行 150 ms after the show and starts nothing; past the guard's
    // interval the same key runs. The page gets the test's clock as it is
    // made, so its show starts the guard on that clock.
    PageRegistry::Register(kPageRun, [this] {
        auto* page = new FormRun(nullptr);
        page->m_tClick = ClickGuard([this] { return m_now; });
        return page;
    });
    g_pMachine->InstallWorkFile(Program());
    m_now = 0;
    QVERIFY(m_window->OpenPage(kPageRun));
    m_page = qobject_cast<FormRun*>(m_window->CurrentPageEntry().page);
    QVERIFY(m_page);
    QCOMPARE(m_page->m_pBtnRun->text(), QStringLiteral("运行"));

    m_now = 150;
    m_page->m_pBtnRun->click();
    QCOMPARE(int(g_pMachine->m_nRunStarted), 0);
    QVERIFY(g_pMachine->IsStopped());
    m_now = ClickGuard::kMinIntervalMs + 1;
    m_page->m_pBtnRun->click();
    QCOMPARE(int(g_pMachine->m_nRunStarted), 1);
}

void TestFormRun::anAcceptedStepRestartsTheGuard_data()
{
    // 单步 touched once, long after the show (it acts), then 单步 or 运行
    // so many ms after it.
    QTest::addColumn<bool>("stepAgain"); // else 运行
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("runs");
    QTest::newRow("Step bouncing, 150 ms") << true << 150 << 1 << 0;
    QTest::newRow("Step again at exactly 200 ms") << true << 200 << 1 << 0;
    QTest::newRow("Step again at 201 ms") << true << 201 << 2 << 0;
    QTest::newRow("Run 150 ms after Step") << false << 150 << 1 << 0;
    QTest::newRow("Run 201 ms after Step") << false << 201 << 1 << 1;
}

void TestFormRun::anAcceptedStepRestartsTheGuard()
{
    // A step that went out holds every guarded key for 200 ms, as a run
    // does: a touch bouncing on 单步 sends one step, and 运行 touched right
    // after it starts nothing.
    QFETCH(bool, stepAgain);
    QFETCH(int, after);
    QFETCH(int, steps);
    QFETCH(int, runs);
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    m_now = 0;
    m_page->m_tClick.Start(); // the show, at 0 ms
    m_now = 1000;
    m_page->btnStepClicked();
    QCOMPARE(CommandsReceived(QStringLiteral("CmdStep")), 1);
    m_now += after;
    (m_page->*(stepAgain ? &FormRun::btnStepClicked : &FormRun::btnRunClicked))();
    QCOMPARE(CommandsReceived(QStringLiteral("CmdStep")), steps);
    QCOMPARE(CommandsReceived(QStringLiteral("CmdContinue")), runs);
}

void TestFormRun::stopFarAndCalibrationKeysNeedTheController_data()
{
    QTest::addColumn<MachineKey>("key");
    QTest::addColumn<KeyLink>("link");
    QTest::newRow("stop, online") << MachineKey::Stop << KeyLink::Up;
    QTest::newRow("stop, offline") << MachineKey::Stop << KeyLink::Down;
    QTest::newRow("far position, online") << MachineKey::FarPosition << KeyLink::Up;
    QTest::newRow("far position, offline") << MachineKey::FarPosition << KeyLink::Down;
    QTest::newRow("far position, the port refusing it") << MachineKey::FarPosition << KeyLink::PortRefuses;
    QTest::newRow("PCB calibration, online") << MachineKey::PcbCalibration << KeyLink::Up;
    QTest::newRow("PCB calibration, offline") << MachineKey::PcbCalibration << KeyLink::Down;
}

void TestFormRun::stopFarAndCalibrationKeysNeedTheController()
{
    // The page stopped with a program loaded. Online the far-position key
    // sends its block and move, the calibration key opens its dialog (the
    // picture pausing meanwhile), and Stop has nothing to stop: nothing is
    // sent, nothing said. Offline (and, for the move, with the port
    // refusing it) each sends nothing, opens nothing, leaves the picture
    // running and shows the offline tip once.
    QFETCH(MachineKey, key);
    QFETCH(KeyLink, link);
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto putBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    int calibrations = 0;
    bool pictureStoppedInCalibration = false;
    DialogRegistry::Register(kDialogPcbCalib, [this, &calibrations, &pictureStoppedInCalibration](QWidget*) {
        ++calibrations;
        pictureStoppedInCalibration = m_page->m_nPictureTimer == 0;
        return int(QDialog::Rejected);
    });
    const auto unregister = qScopeGuard([] { DialogRegistry::Register(kDialogPcbCalib, nullptr); });
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    QVERIFY(m_page->m_pCaptureThread && m_page->m_pCaptureThread->isRunning());
    QVERIFY(m_page->m_nPictureTimer != 0);
    g_bOnline = link != KeyLink::Down;
    if (link == KeyLink::PortRefuses) {
        g_pMachineComm->Close();
        m_refusedWaits.emplace();
    }
    m_sim.ClearReceived();

    switch (key) {
    case MachineKey::Stop: Click(&FormRun::btnStopClicked); break;
    case MachineKey::FarPosition: Click(&FormRun::btnFarClicked); break;
    case MachineKey::PcbCalibration: Click(&FormRun::btnCalibClicked); break;
    }

    const bool up = link == KeyLink::Up;
    const bool moves = up && key == MachineKey::FarPosition;
    const QList<ReceivedFrame> frames = m_sim.Received();
    const auto isMotionBlock = [](const ReceivedFrame& f) { return f.type == 0x80 && f.id == 7; };
    QCOMPARE(int(std::count_if(frames.begin(), frames.end(), isMotionBlock)), moves ? 1 : 0);
    QCOMPARE(CommandsReceived(QStringLiteral("CmdToSetPos")), moves ? 1 : 0);
    QCOMPARE(CommandsReceived(QStringLiteral("CmdPause")) + CommandsReceived(QStringLiteral("CmdStop")), 0);
    QCOMPARE(calibrations, up && key == MachineKey::PcbCalibration ? 1 : 0);
    QCOMPARE(pictureStoppedInCalibration, calibrations > 0);
    QCOMPARE(dialogs.tips, up ? QStringList() : QStringList{OfflineTipText()});
    QCOMPARE(dialogs.questions, QStringList());
    // The picture goes on.
    QVERIFY(m_page->m_pCaptureThread && m_page->m_pCaptureThread->isRunning());
    QVERIFY(m_page->m_nPictureTimer != 0);
    QVERIFY(g_pMachine->IsStopped());
    QVERIFY(!g_pMachine->IsRunTimerActive());
}

void TestFormRun::pictureBesideTheTableKeepsEveryColumnInView()
{
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    QTableWidget* table = Table();
    QLabel* picture = m_page->findChild<QLabel*>(QStringLiteral("label_Image"));
    QVERIFY(picture && !picture->isVisible());
    const auto columnsFit = [table] {
        int width = 0;
        for (int c = 0; c < table->columnCount(); ++c)
            width += table->columnWidth(c);
        return width <= table->viewport()->width();
    };
    QVERIFY(columnsFit());

    // The picture is shown: the table narrows, every column stays in view.
    m_page->btnVisualClicked();
    QTRY_VERIFY(picture->isVisible());
    QTRY_VERIFY(columnsFit());
    const QRect before = picture->geometry();
    QCOMPARE(before.width(), before.height());
    QCOMPARE(before.height(), std::min(384, table->height()));

    // A measured picture arrives: nothing moves.
    QImage measured(480, 480, QImage::Format_RGB32);
    measured.fill(Qt::darkGray);
    m_window->m_image = measured;
    m_page->PictureTick();
    QCoreApplication::processEvents();
    QCOMPARE(picture->geometry(), before);
    QVERIFY(columnsFit());
    // The paging keys are wide enough for their icons (3/5 of the height).
    for (AeroButton* key : {m_page->m_pBtnPageUp, m_page->m_pBtnUp, m_page->m_pBtnDown,
                            m_page->m_pBtnPageDown})
        QVERIFY2(key->width() >= key->height() - 2 * (key->height() / 5),
                 qPrintable(QStringLiteral("%1 x %2").arg(key->width()).arg(key->height())));

    m_page->btnVisualClicked();
    QTRY_VERIFY(!picture->isVisible());
    QTRY_VERIFY(columnsFit());
}

void TestFormRun::pictures_data()
{
    ScreenTranslator::AddLanguageRows();
}

// The run page in each language, with every page and dialog registered:
// stopped with a program loaded, then during a run whose components the
// synthetic camera shows, mid-run and with the camera picture beside the
// table.
void TestFormRun::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
    const auto save = [this, &language](const QString& name) {
        m_page->StatusTick(); // counters and key states as the tick draws them
        QCoreApplication::processEvents();
        return m_window->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/%1_%2.png").arg(name, language));
    };
    g_pMachine->InstallWorkFile(Program());
    QVERIFY(OpenRunPage());
    m_page->StatusTick();
    QVERIFY(m_page->m_pBtnCalib->isEnabled());
    QVERIFY(save(QStringLiteral("FormRun")));

    // Every component is measured first; the main window shows each frame.
    m_production->SetVisionPerComponent(true, 3000);
    const qint64 logo = m_window->m_image.cacheKey();
    QLabel* picture = m_page->findChild<QLabel*>(QStringLiteral("label_Image"));
    QVERIFY(picture && !picture->isVisible());
    bool midrun = false;
    bool camera = false;
    bool endHandled = false;
    // Queued from the receive loop: `shots` ends with this function, and the
    // calls still queued with it.
    QObject shots;
    connect(g_pMachine, &Machine::RefreshRunEcInfo, &shots, [&](int n) {
        endHandled = endHandled || n == -2;
        if (!midrun && m_page->m_nPageStart == 10 && m_page->m_nPageRow >= 3) {
            midrun = save(QStringLiteral("FormRun_midrun"));
            m_page->btnVisualClicked();
        } else if (midrun && !camera && m_page->m_nPageStart == 20 && m_window->m_image.cacheKey() != logo) {
            m_page->PictureTick();
            camera = picture->isVisible() && !picture->pixmap(Qt::ReturnByValue).isNull()
                     && save(QStringLiteral("FormRun_picture"));
        }
    });
    Click(&FormRun::btnRunClicked);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(endHandled, kWait);
    QVERIFY(midrun);
    QVERIFY(camera);
    QCOMPARE(m_production->Measured().size(), kCount);
}

QTEST_MAIN(TestFormRun)
#include "tst_formrun.moc"
