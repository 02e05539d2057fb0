// The position-teaching dialog over the main window and the simulated
// controller, whose head moves and whose down camera looks from the head:
// the kinds, the wait for the arrival, jogging, automatic centring, the
// result, the tool mode with its pull test and the up/down view toggle.

#include "../common/LinkState.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/RecordedDialogs.h"
#include "../common/RefusedPressTip.h"
#include "../common/ScreenTranslator.h"
#include "../common/ShellDialogs.h"
#include "calib/DlgOrient.h"
#include "calib/JogKeys.h"
#include "core/DebugBlock.h"
#include "core/OfflineRefusal.h"
#include "core/base/FixedPoint.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgTip.h"
#include "shell/DlgWaiting.h"
#include "shell/MachineMoves.h"
#include "shell/OperatorDialogBoxes.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tools/ctrlsim/SimMotion.h"
#include "vision/CameraDevice.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QLabel>
#include <QWindow>
#include <QtTest>

#include <optional>

namespace {

enum : quint8 { kTypeCommand = 0x11, kTypeMotionBlock = 0x80 };
enum : quint16 { kCommandTable = 50, kMotionBlockId = 7 };

struct Keys
{
    bool set, visual, search, pull;
};

// The port takes writes again as soon as a frame has been refused: the
// first waited send fails, the next goes out. Until then nothing answers,
// so the sends wait only a part of their waits.
class PortRefusesOnce
{
public:
    PortRefusesOnce()
    {
        if (g_pMachineComm)
            g_pMachineComm->Close();
        s_refusedWaits.emplace();
        s_previous = qInstallMessageHandler(&Handle);
    }
    ~PortRefusesOnce()
    {
        qInstallMessageHandler(s_previous);
        s_refusedWaits.reset();
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text.startsWith(QLatin1String("the port took none of")) && g_pMachineComm
            && !g_pMachineComm->IsOpen()) {
            s_refusedWaits.reset();
            g_pMachineComm->OpenPort();
        }
        s_previous(type, context, text);
    }
    static QtMessageHandler s_previous;
    static std::optional<ShortSendWaits> s_refusedWaits;
};
QtMessageHandler PortRefusesOnce::s_previous = nullptr;
std::optional<ShortSendWaits> PortRefusesOnce::s_refusedWaits;

} // namespace

class TestDlgOrient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kinds_data();
    void kinds();
    void showWaitsForTheArrival_data();
    void showWaitsForTheArrival();
    void jogStartAlwaysGetsItsStop_data();
    void jogStartAlwaysGetsItsStop();
    void jogKeyActsOnlyOnACommandWritten_data();
    void jogKeyActsOnlyOnACommandWritten();
    void speedKeyChangesOnlyWithASpeedWritten_data();
    void speedKeyChangesOnlyWithASpeedWritten();
    void taughtOffsetIsTheControllersOffset();
    void taughtHundredthsAreExact_data();
    void taughtHundredthsAreExact();
    void automaticCentringMovesOntoTheMark();
    void automaticCentringWithoutTargetMovesNothing_data();
    void automaticCentringWithoutTargetMovesNothing();
    void automaticCentringCountsOnlyAMoveThatWentOut_data();
    void automaticCentringCountsOnlyAMoveThatWentOut();
    void toolModeAndPullTest();
    void modeKeyMovesOnlyWhenTheControllerGotIt_data();
    void modeKeyMovesOnlyWhenTheControllerGotIt();
    void toolKeysActOnlyOnACommandWritten_data();
    void toolKeysActOnlyOnACommandWritten();
    void refusedPressLeavesTheKeyUp_data();
    void refusedPressLeavesTheKeyUp();
    void upDownViewSharesTheLampFlag();
    void upDownViewFollowsOnlyALampCommandWritten_data();
    void upDownViewFollowsOnlyALampCommandWritten();
    void zoomIsUndoneOnLeaving();
    void screens_data();
    void screens();

private:
    // Builds the dialog for `kind`, lets the arrival of the caller's move
    // come in and shows it (not modal, so the test can look at it).
    std::unique_ptr<DlgOrient> Show(int kind, int tool = 1, int n = 1);
    void Close(DlgOrient& dlg);
    QStringList Commands() const;
    // Returns once the controller has everything sent so far, the jog
    // frames that nobody waits for included: a waited frame behind them.
    void Fence();
    QList<S_DebugBlock> MotionBlocks() const;
    void MoveTo(qint32 x, qint32 y);
    void Press(QWidget* key) { QTest::mousePress(key, Qt::LeftButton); }
    void Release(QWidget* key) { QTest::mouseRelease(key, Qt::LeftButton); }
    // Until presses through the window count again after a waited send.
    void Settle() { QTRY_VERIFY(!m_link.window->m_heldInput.IsDropping()); }
    // What the operator sees of the dialog's mode and position.
    static QStringList Look(const DlgOrient& dlg);

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<SimMotion> m_motion;
    std::unique_ptr<SimManual> m_manual;
    SimCamera* m_camera = nullptr;
};

void TestDlgOrient::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
}

void TestDlgOrient::init()
{
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_ctrl = std::make_unique<SimMachine>(*m_sim);
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), kCommandTable);
    });
    SimManualCommands lamps;
    lamps.uLamp = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdULampOn"), kCommandTable));
    m_manual = std::make_unique<SimManual>(*m_sim, *m_ctrl, lamps);
    // The down camera looks from the head, at the scale the vision object
    // converts with.
    VisionProcessor& vision = m_link.window->m_vision;
    m_camera = vision.m_pCamera->Sim();
    QVERIFY(m_camera);
    m_camera->SetFrameInterval(0);
    vision.m_pCamera->SetSwitchDelay(0);
    vision.m_dFactorDown = 0.05;
    vision.m_nThresholdDown = 128;
    m_camera->SetFactorDown(0.05);
    SimCamera* camera = m_camera;
    m_motion->SetHeadObserver([camera](qint32 x, qint32 y) { camera->SetHeadPosition(x, y); });
    m_motion->PlaceHead(0, 0);
    QTRY_VERIFY(!m_motion->IsMoving());
    DlgOrient::s_bULampOn = false;
    m_sim->ClearReceived();
}

void TestDlgOrient::cleanup()
{
    ModalDriver::CancelAll();
    m_manual.reset();
    m_motion.reset();
    m_ctrl.reset();
    m_link.Close();
}

std::unique_ptr<DlgOrient> TestDlgOrient::Show(int kind, int tool, int n)
{
    auto dlg = std::make_unique<DlgOrient>(m_link.window);
    dlg->m_nKind = kind;
    dlg->m_nTool = quint8(tool);
    dlg->m_nStationNo = quint16(n);
    dlg->m_strCaption = QStringLiteral("Mark 1");
    // The caller's move arrives (or, without one, the controller reports
    // the head where it is) before the dialog is shown.
    if (!m_motion->IsMoving())
        m_ctrl->ReportArrival();
    if (!QTest::qWaitFor([this] { return m_link.window->m_bAtTargetPos.load(); }, 3000 * TimeScale()))
        qWarning("no arrival");
    dlg->show();
    return dlg;
}

void TestDlgOrient::Close(DlgOrient& dlg)
{
    QCloseEvent close;
    QApplication::sendEvent(&dlg, &close);
    dlg.hide();
}

QStringList TestDlgOrient::Look(const DlgOrient& dlg)
{
    const auto shown = [](const QWidget* w) { return w->isVisible() ? "shown" : "hidden"; };
    return {QStringLiteral("mode %1").arg(dlg.m_bVisionMode ? "vision" : "tool"),
            QStringLiteral("key %1").arg(dlg.m_pBtnVisual->text()),
            QStringLiteral("width %1").arg(dlg.width()),
            QStringLiteral("image %1").arg(dlg.m_nImageTimerId > 0 ? "live" : "still"),
            QStringLiteral("tool %1").arg(shown(dlg.m_pBtnDevice)),
            QStringLiteral("zoom %1").arg(shown(dlg.m_pBtnZoom)),
            QStringLiteral("centring %1").arg(shown(dlg.m_pBtnAuto)),
            QStringLiteral("pull %1").arg(shown(dlg.m_pBtnPullFilm)),
            QStringLiteral("at %1 %2").arg(dlg.m_dCurX).arg(dlg.m_dCurY),
            QStringLiteral("correction %1 %2").arg(dlg.m_dCorrX).arg(dlg.m_dCorrY)};
}

QStringList TestDlgOrient::Commands() const
{
    QStringList names;
    for (const ReceivedFrame& f : m_sim->Received()) {
        if (f.type != kTypeCommand || f.id != kCommandTable)
            continue;
        const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
        for (int at = 0; at + 3 <= f.data.size(); at += 3 + p[at + 2]) {
            const int number = p[at] | p[at + 1] << 8;
            const int value = p[at + 2] > 0 ? p[at + 3] : -1;
            QString name = QStringLiteral("#%1").arg(number);
            for (const S_ParamInfoCmd& cmd : g_pMachine->Dictionary().Commands()) {
                if (cmd.nTblID == kCommandTable && cmd.nParamID == number
                    && (name.startsWith('#') || cmd.nCode == value))
                    name = cmd.strName;
            }
            names << name;
        }
    }
    return names;
}

void TestDlgOrient::Fence()
{
    QVERIFY(JogKeys::SendSpeed(1) > 0);
}

QList<S_DebugBlock> TestDlgOrient::MotionBlocks() const
{
    QList<S_DebugBlock> blocks;
    for (const ReceivedFrame& f : m_sim->Received()) {
        if (f.type == kTypeMotionBlock && f.id == kMotionBlockId && f.data.size() == sizeof(S_DebugBlock)) {
            S_DebugBlock b;
            memcpy(&b, f.data.constData(), sizeof b);
            blocks << b;
        }
    }
    return blocks;
}

// A caller's positioning move, as every caller makes it.
void TestDlgOrient::MoveTo(qint32 x, qint32 y)
{
    QVERIFY(MachineMoves::MoveTo(x, y, 3));
}

void TestDlgOrient::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("set");
    QTest::addColumn<bool>("visual");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("pull");
    QTest::addColumn<bool>("toolMode");
    QTest::addColumn<int>("camera");
    const struct {
        int kind, tool, n;
        const char* title;
        Keys keys;
        bool toolMode;
        int camera;
    } rows[] = {
        {99, 1, 1, "定位-", {false, true, true, false}, false, 1},
        {103, 1, 1, "定位-机器原点", {true, true, true, false}, false, 1},
        {106, 1, 1, "定位-PCB原点", {true, true, true, false}, false, 1},
        {107, 1, 60, "定位-料栈-60", {true, true, true, false}, false, 1},
        {107, 1, 61, "定位-IC栈-1", {true, true, true, false}, false, 1},
        {108, 4, 3, "定位-拉针-3", {true, false, false, false}, true, 1},
        {109, 2, 1, "定位-元器件", {true, true, true, false}, false, 1},
        {110, 1, 1, "定位-拼板", {true, true, true, false}, false, 1},
        {111, 1, 1, "定位-贴头1位置设置", {true, true, true, false}, false, 0},
        {112, 1, 1, "定位-贴头2位置设置", {true, true, true, false}, false, 1},
        {113, 3, 1, "定位-下视摄像头校准", {true, false, true, true}, false, 1},
        {114, 1, 1, "定位-下视摄像头校准", {true, false, true, false}, false, 0},
        {115, 1, 1, "定位-贴头1校准", {true, false, true, false}, false, 0},
        {116, 4, 1, "定位-贴头2校准", {true, false, true, false}, false, 0},
        {117, 1, 1, "定位-", {true, false, false, false}, true, 1},
        {118, 1, 1, "定位-Mark 1", {true, true, true, false}, false, 1},
        {119, 1, 1, "定位-", {true, true, true, false}, false, 1},
        {120, 1, 1, "定位-下视摄像头校准", {false, false, true, false}, false, 1},
        {121, 4, 5, "定位-拉针-5", {false, false, false, false}, true, 1},
        {122, 1, 7, "定位-料栈-7", {false, true, true, false}, false, 1},
        {123, 1, 1, "定位-PCB原点", {false, true, true, false}, false, 1},
        {124, 1, 1, "定位-机器原点", {false, true, true, false}, false, 1},
        {125, 1, 1, "定位-贴头1到上视摄像头位置", {false, false, false, false}, false, 0},
        {126, 2, 1, "定位-贴头2到上视摄像头位置", {false, false, false, false}, false, 0},
        {127, 1, 1, "定位-", {false, true, true, false}, false, 1},
        {128, 1, 1, "定位-", {true, false, true, false}, false, 0},
        {129, 1, 1, "定位-", {true, true, true, false}, false, 0},
        {130, 1, 4, "定位-", {true, true, true, false}, false, 1},
        {131, 1, 1, "定位-PCB原点", {false, false, true, false}, false, 1},
        {100, 1, 1, "定位-", {true, true, true, false}, false, 1},
        {5, 1, 1, "定位-", {true, true, true, false}, false, 1},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QStringLiteral("kind %1 n %2").arg(r.kind).arg(r.n)))
            << r.kind << r.tool << r.n << QString::fromUtf8(r.title) << r.keys.set << r.keys.visual
            << r.keys.search << r.keys.pull << r.toolMode << r.camera;
}

void TestDlgOrient::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, tool);
    QFETCH(int, n);
    QFETCH(QString, title);
    QFETCH(bool, set);
    QFETCH(bool, visual);
    QFETCH(bool, search);
    QFETCH(bool, pull);
    QFETCH(bool, toolMode);
    QFETCH(int, camera);
    auto dlg = Show(kind, tool, n);
    QCOMPARE(dlg->windowTitle(), title);
    QCOMPARE(dlg->m_pBtnSet->isVisible(), set);
    QCOMPARE(dlg->m_pBtnVisual->isVisible(), visual);
    QCOMPARE(dlg->m_pBtnBack->isVisible(), true);
    QCOMPARE(dlg->m_pBtnPullFilm->isVisible(), pull);
    QCOMPARE(dlg->m_bVisionMode, !toolMode);
    QCOMPARE(dlg->width(), toolMode ? 360 : 720);
    // Vision mode offers the image keys, tool mode the tool.
    QCOMPARE(dlg->m_pBtnZoom->isVisible(), !toolMode);
    QCOMPARE(dlg->m_pBtnTarget->isVisible(), !toolMode && search);
    QCOMPARE(dlg->m_pBtnAuto->isVisible(), !toolMode && search);
    QCOMPARE(dlg->m_pBtnDevice->isVisible(), toolMode);
    QCOMPARE(m_link.window->m_vision.m_pCamera->CurrentCamera(), camera);
    QCOMPARE(dlg->m_nImageTimerId > 0, !toolMode);
    // Only the free-looking kind before the up-camera calibration is locked.
    QCOMPARE(dlg->m_pBtnTop->isEnabled(), kind != 129);
    QCOMPARE(dlg->m_pBtnSpeed->isEnabled(), kind != 129);
    QVERIFY(dlg->m_pBtnSet->isEnabled() && dlg->m_pBtnBack->isEnabled());
    if (kind == 129) {
        // A disabled arrow sends nothing.
        m_sim->ClearReceived();
        Press(dlg->m_pBtnTop);
        Release(dlg->m_pBtnTop);
        QTest::qWait(100);
        QCOMPARE(Commands(), QStringList());
    }
    // The jog speed is sent at show: 1.
    QTRY_COMPARE(m_sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\1'));
    Close(*dlg);
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
}

void TestDlgOrient::showWaitsForTheArrival_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("staleArrival");     // reported before the caller's move
    QTest::addColumn<bool>("moving");           // the caller's move
    QTest::addColumn<bool>("arrivalBeforeBuild"); // the move's arrival, before the dialog is built
    QTest::addColumn<bool>("arrivalBeforeShow");  // the move's arrival, once the dialog is built
    QTest::addColumn<bool>("waits");
    QTest::newRow("move under way") << 106 << false << true << false << false << true;
    QTest::newRow("arrived before the dialog was built") << 106 << false << true << true << false << false;
    QTest::newRow("arrived before the show") << 106 << false << true << false << true << false;
    QTest::newRow("stale arrival before the move") << 106 << true << true << false << false << true;
    QTest::newRow("free move does not wait") << 127 << false << true << false << false << false;
    QTest::newRow("locked kind does not wait") << 129 << false << true << false << false << false;
}

void TestDlgOrient::showWaitsForTheArrival()
{
    QFETCH(int, kind);
    QFETCH(bool, staleArrival);
    QFETCH(bool, moving);
    QFETCH(bool, arrivalBeforeBuild);
    QFETCH(bool, arrivalBeforeShow);
    QFETCH(bool, waits);
    if (staleArrival) {
        // For example the end of an automatic centring nobody waited for.
        m_ctrl->ReportArrival();
        QTRY_VERIFY(m_link.window->m_bAtTargetPos.load());
    }
    // A move meant to be under way while the dialog waits is held short of
    // its arrival until the waiting dialog is up, however slow this machine.
    const bool underWay = moving && !arrivalBeforeBuild && !arrivalBeforeShow;
    if (underWay)
        m_motion->HoldArrival(true);
    if (moving)
        MoveTo(15000, 5000);
    if (underWay)
        QVERIFY(!m_link.window->m_bAtTargetPos.load()); // the move forgot the stale arrival
    if (arrivalBeforeBuild) {
        QTRY_VERIFY(!m_motion->IsMoving());
        QTRY_VERIFY(m_link.window->m_bAtTargetPos.load());
    }
    auto dlg = std::make_unique<DlgOrient>(m_link.window);
    dlg->m_nKind = kind;
    if (arrivalBeforeShow) {
        QTRY_VERIFY(!m_motion->IsMoving());
        QTRY_VERIFY(m_link.window->m_bAtTargetPos.load());
    }
    bool waited = false;
    bool movingWhileWaiting = false;
    int waitResult = -1;
    CtrlSim* sim = m_sim;
    SimMotion* motion = m_motion.get();
    SimMachine* ctrl = m_ctrl.get();
    const ModalDriver::Pending pending = ModalDriver::WhenModal([&](QWidget* w) {
        auto* waiting = qobject_cast<DlgWaiting*>(w);
        if (!waiting)
            return;
        waited = true;
        movingWhileWaiting = motion->IsMoving();
        connect(waiting, &QDialog::finished, [&waitResult, waiting](int) { waitResult = waiting->Arrived() ? 1 : 0; });
        // Without a move of its own under way, the controller reports one;
        // a held move arrives now.
        if (!movingWhileWaiting)
            ctrl->ReportArrival();
        else
            motion->HoldArrival(false);
        Q_UNUSED(sim);
    });
    dlg->show();
    ModalDriver::Cancel(pending);
    QCOMPARE(waited, waits);
    if (waits) {
        QCOMPARE(movingWhileWaiting, moving);
        QCOMPARE(waitResult, 1); // ended by the arrival, not by the time limit
        QVERIFY(!m_motion->IsMoving());
    }
    // At the target the controller's offset is zero again.
    QTRY_COMPARE(dlg->m_dCurX, 0.0);
    QVERIFY(dlg->isVisible());
    Close(*dlg);
}

void TestDlgOrient::jogStartAlwaysGetsItsStop_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("release") << "release";
    QTest::newRow("dialog closed while held") << "close";
    QTest::newRow("emergency stop while held") << "estop";
}

void TestDlgOrient::jogStartAlwaysGetsItsStop()
{
    QFETCH(QString, end);
    auto dlg = Show(106);
    m_sim->ClearReceived();
    Press(dlg->m_pBtnRight);
    // The head runs until it is stopped.
    qint32 x = 0;
    qint32 y = 0;
    QTRY_VERIFY((m_motion->HeadPosition(&x, &y), x > 20));
    QVERIFY(m_motion->IsMoving());
    if (end == QLatin1String("release")) {
        Release(dlg->m_pBtnRight);
    } else if (end == QLatin1String("close")) {
        Close(*dlg);
    } else {
        m_ctrl->SetBits(SimStatus::EmergencyStop, true);
        QVERIFY(m_ctrl->SendStatus());
    }
    QTRY_VERIFY(!m_motion->IsMoving());
    if (dlg->isVisible())
        Release(dlg->m_pBtnRight);
    // Nothing more follows the stop (a late release sends none).
    QTest::qWait(100);
    QTRY_COMPARE(Commands(), (QStringList{"CmdMotorStepXp", "CmdMotorStop"}));
    m_motion->HeadPosition(&x, &y);
    QVERIFY(x > 0);
    QCOMPARE(y, 0);
}

void TestDlgOrient::jogKeyActsOnlyOnACommandWritten_data()
{
    QTest::addColumn<int>("pressLink");
    QTest::addColumn<int>("releaseLink");
    QTest::newRow("online") << int(LinkOnline) << int(LinkOnline);
    QTest::newRow("offline") << int(LinkOffline) << int(LinkOffline);
    QTest::newRow("port refuses while online") << int(LinkPortRefuses) << int(LinkPortRefuses);
    QTest::newRow("port refuses the press, takes the release") << int(LinkPortRefuses) << int(LinkOnline);
    QTest::newRow("port refuses the release") << int(LinkOnline) << int(LinkPortRefuses);
}

// A step never written starts no jog: the head stays, the key counts as
// not held, so neither its release nor the dialog's end sends a stop, and
// the operator is told once, at the press. A stop never written is told
// too: the head may still be running.
void TestDlgOrient::jogKeyActsOnlyOnACommandWritten()
{
    QFETCH(int, pressLink);
    QFETCH(int, releaseLink);
    auto dlg = Show(106);
    QTRY_VERIFY(!m_motion->IsMoving());
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    DialogsShown shown;
    QStringList sent;
    int tipsAtPress = -1;
    {
        std::optional<LinkStateScope> link;
        link.emplace(*m_sim, pressLink);
        Press(dlg->m_pBtnRight);
        tipsAtPress = tips.tips.size();
        if (releaseLink != pressLink) {
            link.reset();
            Fence();
            sent << Commands();
            link.emplace(*m_sim, releaseLink);
        }
        Release(dlg->m_pBtnRight);
    }
    // With the link back: the dialog's end stops a key still held.
    Close(*dlg);
    Fence();
    sent << Commands();
    const bool pressWritten = pressLink == LinkOnline;
    const bool stopWritten = pressWritten && releaseLink == LinkOnline;
    if (pressWritten && !stopWritten)
        QVERIFY(MachineMoves::SendWaited("CmdMotorStop") > 0); // the head the test left running
    QCOMPARE(shown.names, QStringList());
    QCOMPARE(tipsAtPress, pressWritten ? 0 : 1);
    QCOMPARE(tips.tips, stopWritten ? QStringList() : QStringList{OfflineTipText()});
    QStringList expected;
    if (pressWritten)
        expected << "CmdMotorStepXp";
    if (stopWritten)
        expected << "CmdMotorStop";
    QCOMPARE(sent, expected);
    if (!pressWritten) {
        qint32 x = -1;
        qint32 y = -1;
        m_motion->HeadPosition(&x, &y);
        QCOMPARE(x, 0);
        QCOMPARE(y, 0);
    }
}

void TestDlgOrient::speedKeyChangesOnlyWithASpeedWritten_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("online") << int(LinkOnline);
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refuses while online") << int(LinkPortRefuses);
    // Written and left unanswered: the controller may have taken it.
    QTest::newRow("left unanswered") << int(LinkUnanswered);
}

// A jog speed never written leaves the speed and the key's caption as
// they were, and says so once.
void TestDlgOrient::speedKeyChangesOnlyWithASpeedWritten()
{
    QFETCH(int, link);
    auto dlg = Show(106);
    QTRY_COMPARE(m_sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\1'));
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    DialogsShown shown;
    int received = -1;
    {
        const LinkStateScope linkState(*m_sim, link);
        dlg->m_pBtnSpeed->click();
        received = m_sim->ReceivedCount();
    }
    QCOMPARE(shown.names, QStringList());
    const bool taken = LinkStateScope::Reaches(link);
    QCOMPARE(int(dlg->m_nSpeed), taken ? 5 : 1);
    QCOMPARE(dlg->m_pBtnSpeed->text(), taken ? QStringLiteral("H") : QStringLiteral("L"));
    QCOMPARE(m_sim->Tables().Bytes(7, 17, 1), QByteArray(1, taken ? '\5' : '\1'));
    if (taken) {
        QCOMPARE(tips.tips, QStringList());
        QVERIFY(received > 0);
        return;
    }
    QCOMPARE(tips.tips, QStringList{OfflineTipText()});
    QCOMPARE(received, 0);
}

void TestDlgOrient::taughtOffsetIsTheControllersOffset()
{
    MoveTo(10000, 20000);
    auto dlg = Show(106);
    QTRY_VERIFY(!m_motion->IsMoving());
    // Up at speed 5, then left at speed 1.
    dlg->m_pBtnSpeed->click();
    QCOMPARE(dlg->m_pBtnSpeed->text(), QStringLiteral("H"));
    QTRY_COMPARE(m_sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\5'));
    Press(dlg->m_pBtnTop);
    qint32 x = 0;
    qint32 y = 0;
    QTRY_VERIFY((m_motion->HeadPosition(&x, &y), y > 20000 + 300));
    Release(dlg->m_pBtnTop);
    dlg->m_pBtnSpeed->click();
    QCOMPARE(dlg->m_pBtnSpeed->text(), QStringLiteral("L"));
    QTRY_COMPARE(m_sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\1'));
    Press(dlg->m_pBtnLeft);
    QTRY_VERIFY((m_motion->HeadPosition(&x, &y), x < 10000 - 30));
    Release(dlg->m_pBtnLeft);
    QTRY_VERIFY(!m_motion->IsMoving());
    m_motion->HeadPosition(&x, &y);
    qint32 baseX = 0;
    qint32 baseY = 0;
    m_motion->Base(&baseX, &baseY);
    QCOMPARE(baseX, 10000);
    QCOMPARE(baseY, 20000);
    // The read-out follows the controller's report.
    QTRY_COMPARE(dlg->findChild<QLabel*>(QStringLiteral("label_X"))->text(), QStringLiteral("X:%1").arg((x - baseX) / 100.0, 0, 'f', 2));
    QTRY_COMPARE(dlg->findChild<QLabel*>(QStringLiteral("label_Y"))->text(), QStringLiteral("Y:%1").arg((y - baseY) / 100.0, 0, 'f', 2));
    dlg->m_pBtnSet->click();
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(FixedPoint::ToUnits(dlg->GetX(), 2), qint64(x - baseX));
    QCOMPARE(FixedPoint::ToUnits(dlg->GetY(), 2), qint64(y - baseY));
    QVERIFY(dlg->GetX() < 0 && dlg->GetY() > 3.0);
}

void TestDlgOrient::taughtHundredthsAreExact_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("0.29, -0.29") << 29 << -29;
    QTest::newRow("-0.57, 0.57") << -57 << 57;
    QTest::newRow("0.01, -0.01") << 1 << -1;
    QTest::newRow("123.45, -67.89") << 12345 << -6789;
}

void TestDlgOrient::taughtHundredthsAreExact()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    m_motion->PlaceHead(10000, 10000);
    auto dlg = Show(106);
    m_motion->JogBy(dx, dy);
    QTRY_COMPARE(dlg->m_dCurX, dx / 100.0);
    QTRY_COMPARE(dlg->m_dCurY, dy / 100.0);
    dlg->m_pBtnSet->click();
    // What a caller adds to its coordinate, in 0.01 mm.
    QCOMPARE(FixedPoint::ToUnits(dlg->GetX(), 2), qint64(dx));
    QCOMPARE(FixedPoint::ToUnits(dlg->GetY(), 2), qint64(dy));
}

void TestDlgOrient::automaticCentringMovesOntoTheMark()
{
    // A 4 mm mark whose centre lies 1.2 mm right and 0.8 mm below the head.
    m_camera->SetMarks({SimMark{10120, 9920, 400}});
    MoveTo(10000, 10000);
    auto dlg = Show(118);
    QTRY_COMPARE(dlg->m_dCurX, 0.0); // the read-out at the target
    dlg->m_pBtnTarget->click();
    QCOMPARE(dlg->m_pBtnTarget->text(), QStringLiteral("无目标"));
    QTRY_VERIFY(dlg->m_bTargetFound);
    m_sim->ClearReceived();

    dlg->m_pBtnAuto->click();
    QCOMPARE(MotionBlocks().size(), 1);
    QCOMPARE(Commands(), QStringList{"CmdToSetPos"});
    const S_DebugBlock move = MotionBlocks().first();
    QCOMPARE(int(move.nTool), 3);
    QCOMPARE(int(move.nOption), 1); // the jog speed
    // Toward the mark: nearer than the head was.
    QVERIFY(qAbs(move.nX - 10120) < 120 && qAbs(move.nY - 9920) < 80);
    QTRY_VERIFY(!m_motion->IsMoving());

    // A few presses bring the mark under the cross (within one pixel).
    for (int press = 0; press < 3; ++press) {
        QTRY_VERIFY(dlg->m_bTargetFound);
        QTRY_COMPARE(dlg->m_dCurX, 0.0); // the move's target is the new base
        dlg->m_pBtnAuto->click();
        QTRY_VERIFY(!m_motion->IsMoving());
    }
    qint32 x = 0;
    qint32 y = 0;
    m_motion->HeadPosition(&x, &y);
    QVERIFY2(qAbs(x - 10120) <= 5 && qAbs(y - 9920) <= 5, qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
    // 设置 hands back the whole way from where the dialog started.
    dlg->m_pBtnSet->click();
    QVERIFY(qAbs(FixedPoint::ToUnits(dlg->GetX(), 2) - 120) <= 5);
    QVERIFY(qAbs(FixedPoint::ToUnits(dlg->GetY(), 2) + 80) <= 5);
}

void TestDlgOrient::automaticCentringWithoutTargetMovesNothing_data()
{
    QTest::addColumn<bool>("search");
    QTest::newRow("blank image") << true;
    QTest::newRow("target search off") << false;
}

void TestDlgOrient::automaticCentringWithoutTargetMovesNothing()
{
    QFETCH(bool, search);
    m_camera->SetMarks({});
    auto dlg = Show(106);
    if (search)
        dlg->m_pBtnTarget->click();
    QTest::qWait(200); // a few image refreshes
    QVERIFY(!dlg->m_bTargetFound);
    m_sim->ClearReceived();
    // The operator's tip: over the main window, as every tip of the program.
    const ShellDialogs shellDialogs;
    QString tipText;
    QWidget* tipParent = nullptr;
    ModalDriver::WhenModal([&tipText, &tipParent](QWidget* w) {
        if (auto* tip = qobject_cast<DlgTip*>(w)) {
            tipText = tip->m_strText;
            tipParent = tip->parentWidget();
        }
        w->close();
    });
    dlg->m_pBtnAuto->click();
    QCOMPARE(tipText, QStringLiteral("无目标!"));
    QCOMPARE(tipParent, static_cast<QWidget*>(m_link.window));
    QCOMPARE(MotionBlocks().size(), 0);
    QCOMPARE(Commands(), QStringList());
    QCOMPARE(dlg->m_dCorrX, 0.0);
}

void TestDlgOrient::automaticCentringCountsOnlyAMoveThatWentOut_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("online") << int(LinkOnline);
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refuses the move while online") << int(LinkPortRefuses);
    // The block is written thrice and never acknowledged: no move command
    // follows, so the head stays where it was.
    QTest::newRow("block left unanswered") << int(LinkUnanswered);
}

void TestDlgOrient::automaticCentringCountsOnlyAMoveThatWentOut()
{
    QFETCH(int, link);
    // A mark 1.2 mm right of and 0.8 mm below the head.
    m_camera->SetMarks({SimMark{10120, 9920, 400}});
    MoveTo(10000, 10000);
    auto dlg = Show(118);
    QTRY_COMPARE(dlg->m_dCurX, 0.0);
    dlg->m_pBtnTarget->click();
    QTRY_VERIFY(dlg->m_bTargetFound);
    QTRY_VERIFY(!m_motion->IsMoving());
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const LinkStateScope linkState(*m_sim, link);
    DialogsShown shown;

    dlg->m_pBtnAuto->click();
    QCOMPARE(shown.names, QStringList()); // the centring never waits
    if (link == LinkOnline) {
        QCOMPARE(tips.tips, QStringList());
        QCOMPARE(MotionBlocks().size(), 1);
        QCOMPARE(Commands(), QStringList{"CmdToSetPos"});
        QVERIFY2(qAbs(dlg->m_dCorrX - 1.2) < 0.06 && qAbs(dlg->m_dCorrY + 0.8) < 0.06,
                 qPrintable(QStringLiteral("%1 %2").arg(dlg->m_dCorrX).arg(dlg->m_dCorrY)));
        return;
    }
    QCOMPARE(tips.tips, link == LinkUnanswered ? QStringList() : QStringList{OfflineTipText()});
    QVERIFY(!Commands().contains(QStringLiteral("CmdToSetPos")));
    if (link != LinkUnanswered)
        QCOMPARE(m_sim->ReceivedCount(), 0);
    QVERIFY(!m_motion->IsMoving());
    // The head stayed: 设置 hands back only what the read-out shows.
    QCOMPARE(dlg->m_dCorrX, 0.0);
    QCOMPARE(dlg->m_dCorrY, 0.0);
    dlg->m_pBtnSet->click();
    QCOMPARE(dlg->GetX(), dlg->m_dCurX);
    QCOMPARE(dlg->GetY(), dlg->m_dCurY);
}

void TestDlgOrient::toolModeAndPullTest()
{
    auto dlg = Show(107, 1, 7);
    dlg->m_nDevX = 150;
    dlg->m_nDevY = -20;
    dlg->m_nStationStep = 4;
    dlg->m_nStationType = 1;
    // The controller's own tape-pull position of stack 7, never read here.
    const QByteArray pullAt = QByteArray::fromHex("39300000a05b0000"); // 12345, 23456
    QVERIFY(m_sim->Tables().Write(1, 1176, pullAt));
    m_sim->ClearReceived();
    dlg->m_pBtnVisual->click(); // into tool mode; waits for the tool's arrival
    QVERIFY(!dlg->m_bVisionMode);
    QCOMPARE(dlg->width(), 360);
    QCOMPARE(dlg->m_nImageTimerId, 0);
    QVERIFY(dlg->m_pBtnDevice->isVisible() && dlg->m_pBtnPullFilm->isVisible());
    QVERIFY(!dlg->m_pBtnZoom->isVisible() && !dlg->m_pBtnAuto->isVisible());
    QCOMPARE(dlg->m_pBtnVisual->text(), QStringLiteral("视觉"));
    QVERIFY(!m_motion->IsMoving());

    // The tool goes down while its key is held.
    Press(dlg->m_pBtnDevice);
    QCOMPARE(m_motion->ToolDown(1), 1);
    Release(dlg->m_pBtnDevice);
    QCOMPARE(m_motion->ToolDown(1), 0);

    dlg->m_pBtnPullFilm->click();
    QCOMPARE(m_motion->Feeds(7), 1);
    QCOMPARE(Commands(), (QStringList{"CmdSetCurPosToTst1", "CmdTst1DMotion", "CmdTst1DMotionReset",
                                      "CmdPinPull"}));
    // The stack's data went into the system table before the pull.
    boost::any value;
    g_pMachine->GetParamVal(QStringLiteral("StationStep_7"), 1, value);
    QVERIFY(!value.empty());
    // The record sent carries the dialog's offsets, step and speed and the
    // controller's tape-pull position, read first.
    QCOMPARE(m_sim->Tables().Bytes(1, 1172, 20),
             QByteArray::fromHex("01009001") + pullAt + QByteArray::fromHex("96000000ecffffff"));

    dlg->m_pBtnVisual->click(); // back to vision mode
    QVERIFY(dlg->m_bVisionMode);
    QCOMPARE(dlg->width(), 720);
    QVERIFY(!dlg->m_pBtnPullFilm->isVisible() && !dlg->m_pBtnDevice->isVisible());
    QVERIFY(dlg->m_nImageTimerId > 0);
    QCOMPARE(Commands().last(), QStringLiteral("CmdSetCurPosToDCamer"));
    Close(*dlg);
}

void TestDlgOrient::modeKeyMovesOnlyWhenTheControllerGotIt_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("intoTool");
    for (const bool intoTool : {true, false}) {
        const QString into = intoTool ? QStringLiteral("into tool mode") : QStringLiteral("into vision mode");
        QTest::newRow(qPrintable(QStringLiteral("online, %1").arg(into))) << int(LinkOnline) << intoTool;
        QTest::newRow(qPrintable(QStringLiteral("offline, %1").arg(into))) << int(LinkOffline) << intoTool;
        QTest::newRow(qPrintable(QStringLiteral("port refuses the move, %1").arg(into)))
            << int(LinkPortRefuses) << intoTool;
    }
    // Written and left unanswered: the controller may have taken it.
    QTest::newRow("move left unanswered, into tool mode") << int(LinkUnanswered) << true;
}

void TestDlgOrient::modeKeyMovesOnlyWhenTheControllerGotIt()
{
    QFETCH(int, link);
    QFETCH(bool, intoTool);
    auto dlg = Show(107, 1, 7);
    if (!intoTool) {
        dlg->m_pBtnVisual->click();
        QVERIFY(!dlg->m_bVisionMode);
    }
    QTRY_VERIFY(!m_motion->IsMoving());
    // Jogged off the point, so the read-out has something to keep.
    m_motion->JogBy(25, -50);
    QTRY_COMPARE(dlg->m_dCurX, 0.25);
    QTRY_COMPARE(dlg->m_dCurY, -0.5);
    const QStringList before = Look(*dlg);
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const LinkStateScope linkState(*m_sim, link);
    DialogsShown shown;

    dlg->m_pBtnVisual->click();
    const QString move = intoTool ? QStringLiteral("CmdSetCurPosToTst1") : QStringLiteral("CmdSetCurPosToDCamer");
    if (LinkStateScope::Reaches(link)) {
        QCOMPARE(tips.tips, QStringList());
        QCOMPARE(shown.names, QStringList{"DlgWaiting"});
        QCOMPARE(dlg->m_bVisionMode, !intoTool);
        QCOMPARE(dlg->width(), intoTool ? 360 : 720);
        QStringList sent = Commands();
        sent.removeAll(QStringLiteral("CmdOpenCameraDown"));
        QVERIFY2(!sent.isEmpty(), "no move");
        if (link == LinkOnline)
            QCOMPARE(sent, QStringList{move});
        sent.removeAll(move); // each try of the unanswered move
        QCOMPARE(sent, QStringList());
        return;
    }
    QCOMPARE(tips.tips, QStringList{OfflineTipText()});
    QCOMPARE(shown.names, QStringList());
    QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(Look(*dlg), before);
}

void TestDlgOrient::toolKeysActOnlyOnACommandWritten_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("pull");
    QTest::addColumn<bool>("once");
    for (const bool pull : {false, true}) {
        const char* key = pull ? "pull test" : "tool key held and let go";
        QTest::newRow(qPrintable(QStringLiteral("%1, online").arg(key))) << int(LinkOnline) << pull << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(key))) << int(LinkOffline) << pull << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, port refuses while online").arg(key)))
            << int(LinkPortRefuses) << pull << false;
    }
    // The stack's record refused, the port back for the pull: no pull with
    // the controller's old record.
    QTest::newRow("pull test, port refuses the record only") << int(LinkPortRefuses) << true << true;
}

// In tool mode: the tool key lowers the tool while held, the pull test puts
// the stack's data into the system table, sends its record and pulls. A
// command never written leaves the tool up, the tape where it was and the
// system table's copy as it was (offline), and says so once, the tool
// key's release included.
void TestDlgOrient::toolKeysActOnlyOnACommandWritten()
{
    QFETCH(int, link);
    QFETCH(bool, pull);
    QFETCH(bool, once);
    auto dlg = Show(107, 1, 7);
    dlg->m_nDevX = 150;
    dlg->m_nDevY = -20;
    dlg->m_nStationStep = 4;
    dlg->m_nStationType = 1;
    dlg->m_pBtnVisual->click(); // into tool mode
    QVERIFY(!dlg->m_bVisionMode);
    QTRY_VERIFY(!m_motion->IsMoving());
    if (once) {
        // Pulled once, so the whole record is held and its send is one
        // frame; then the pull test is started again with other data.
        dlg->m_pBtnPullFilm->click();
        QCOMPARE(m_motion->Feeds(7), 1);
        dlg->m_nStationStep = 6;
    }
    const int feeds = m_motion->Feeds(7);
    const QByteArray recordAt = m_sim->Tables().Bytes(1, 1172, 20);
    QByteArray copy(20, 0);
    QVERIFY(g_pMachine->Tables().Read(1, 1172, 20, reinterpret_cast<quint8*>(copy.data())));
    const QStringList before = Look(*dlg);
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const LinkStateScope linkState(*m_sim, once ? int(LinkOnline) : link);
    std::optional<PortRefusesOnce> refusesOnce;
    if (once)
        refusesOnce.emplace();
    DialogsShown shown;

    int downWhileHeld = -1;
    if (pull) {
        dlg->m_pBtnPullFilm->click();
    } else {
        Press(dlg->m_pBtnDevice);
        downWhileHeld = m_motion->ToolDown(1);
        Release(dlg->m_pBtnDevice);
    }
    QCOMPARE(shown.names, QStringList());
    QCOMPARE(m_motion->ToolDown(1), 0);
    QCOMPARE(Look(*dlg), before);
    if (link == LinkOnline) {
        QCOMPARE(tips.tips, QStringList());
        if (pull) {
            QCOMPARE(m_motion->Feeds(7), feeds + 1);
            QCOMPARE(Commands(), QStringList{"CmdPinPull"});
        } else {
            QCOMPARE(downWhileHeld, 1);
            QCOMPARE(Commands(), (QStringList{"CmdTst1DMotion", "CmdTst1DMotionReset"}));
        }
        return;
    }
    QCOMPARE(tips.tips, QStringList{OfflineTipText()});
    QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(m_motion->Feeds(7), feeds);
    QCOMPARE(m_sim->Tables().Bytes(1, 1172, 20), recordAt);
    if (!pull)
        QCOMPARE(downWhileHeld, 0);
    // Offline nothing is put into the copy. A record the port refused
    // counts as not the controller's and is read again before it is sent.
    QByteArray after(20, 0);
    QVERIFY(g_pMachine->Tables().Read(1, 1172, 20, reinterpret_cast<quint8*>(after.data())));
    if (link == LinkOffline)
        QCOMPARE(after, copy);
}

void TestDlgOrient::refusedPressLeavesTheKeyUp_data()
{
    // The rows released while the tip is open see nothing of the release:
    // Qt drops it at the dialog's window while the modal tip blocks it.
    // They check the one tip and the key left up and working. The release
    // is seen by the rows that make it on the key after the tip, and only
    // the tool key's: an arrow key's refused press leaves no jog held, so
    // its release would send nothing anyway.
    QTest::addColumn<bool>("tool"); // else the 上 key
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("releaseInTip"); // else once the tip has closed
    for (const bool tool : {true, false}) {
        const QString key = QString::fromLatin1(tool ? "tool key" : "up key");
        QTest::newRow(qPrintable(key + QStringLiteral(", offline"))) << tool << int(LinkOffline) << false;
        QTest::newRow(qPrintable(key + QStringLiteral(", the port refusing")))
            << tool << int(LinkPortRefuses) << false;
        QTest::newRow(qPrintable(key + QStringLiteral(", offline, released while the tip is open")))
            << tool << int(LinkOffline) << true;
    }
}

// A press of the tool key or an arrow key that was never written, with the
// operator's own modal tip, the mouse going through the window as the
// panel's does: the tip once, and the key is not left drawn down behind
// it. The release, made once the link is back (after the tip) or while
// the tip is open, sends nothing and says nothing; then the key works as
// ever.
void TestDlgOrient::refusedPressLeavesTheKeyUp()
{
    QFETCH(bool, tool);
    QFETCH(int, link);
    QFETCH(bool, releaseInTip);
    auto dlg = tool ? Show(107, 1, 7) : Show(106);
    if (tool)
        dlg->m_pBtnVisual->click(); // into tool mode
    QTRY_VERIFY(!m_motion->IsMoving());
    AeroButton* key = tool ? dlg->m_pBtnDevice : dlg->m_pBtnTop;
    QVERIFY(key->isVisible());
    QWindow* window = dlg->windowHandle();
    QVERIFY(window);
    const QPoint at = key->mapTo(dlg.get(), key->rect().center());
    qint32 x = 0;
    qint32 y = 0;
    m_motion->HeadPosition(&x, &y);
    const QPoint head(x, y);
    RegisterOperatorDialogBoxes();
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    DialogsShown shown;
    RefusedPressTip tip;
    {
        const LinkStateScope linkState(*m_sim, link);
        Settle();
        tip = PressIntoTheTip(window, at, key, releaseInTip);
        QCOMPARE(shown.names, QStringList{"DlgTip"});
        QVERIFY(!key->isDown());
        QVERIFY(!tip.downInTip);
    }
    QCOMPARE(tip.text, OfflineTipText());
    // Made once the link is back, on the key itself, which the window
    // does not always route it to after a press the key never took.
    if (!releaseInTip)
        Release(key);
    QVERIFY(!key->isDown());
    Fence();
    QCOMPARE(Commands(), QStringList());
    QCOMPARE(shown.names, QStringList{"DlgTip"});
    QCOMPARE(m_motion->ToolDown(1), 0);
    m_motion->HeadPosition(&x, &y);
    QCOMPARE(QPoint(x, y), head);

    // The key works again.
    m_sim->ClearReceived();
    Settle();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QVERIFY(key->isDown());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QVERIFY(!key->isDown());
    Fence();
    QCOMPARE(Commands(), tool ? (QStringList{"CmdTst1DMotion", "CmdTst1DMotionReset"})
                              : (QStringList{"CmdMotorStepYp", "CmdMotorStop"}));
    QCOMPARE(shown.names, QStringList{"DlgTip"});
    Close(*dlg);
}

void TestDlgOrient::upDownViewSharesTheLampFlag()
{
    VisionProcessor& vision = m_link.window->m_vision;
    {
        auto dlg = Show(113, 3);
        dlg->m_pBtnPullFilm->click();
        QVERIFY(dlg->m_bUpView && DlgOrient::s_bULampOn);
        QCOMPARE(vision.m_pCamera->CurrentCamera(), 0);
        QTRY_VERIFY(g_pMachine->IsULampOn());
        Close(*dlg); // left with the lamp on
    }
    auto dlg = Show(113, 3);
    m_sim->ClearReceived();
    dlg->m_pBtnPullFilm->click();
    QVERIFY(!dlg->m_bUpView && !DlgOrient::s_bULampOn);
    QCOMPARE(vision.m_pCamera->CurrentCamera(), 1);
    QCOMPARE(Commands(), QStringList{"CmdULampOff"});
    QTRY_VERIFY(!g_pMachine->IsULampOn());
    Close(*dlg);
}

void TestDlgOrient::upDownViewFollowsOnlyALampCommandWritten_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("lampOn");
    for (const bool lampOn : {false, true}) {
        const char* to = lampOn ? "to the down view" : "to the up view";
        QTest::newRow(qPrintable(QStringLiteral("online, %1").arg(to))) << int(LinkOnline) << lampOn;
        QTest::newRow(qPrintable(QStringLiteral("offline, %1").arg(to))) << int(LinkOffline) << lampOn;
        QTest::newRow(qPrintable(QStringLiteral("port refuses the lamp, %1").arg(to)))
            << int(LinkPortRefuses) << lampOn;
    }
}

// A lamp command never written leaves the view, the shared lamp flag and
// the camera as they were, and says so once.
void TestDlgOrient::upDownViewFollowsOnlyALampCommandWritten()
{
    QFETCH(int, link);
    QFETCH(bool, lampOn);
    VisionProcessor& vision = m_link.window->m_vision;
    auto dlg = Show(113, 3);
    if (lampOn) {
        dlg->m_pBtnPullFilm->click();
        QVERIFY(dlg->m_bUpView);
    }
    QTRY_COMPARE(g_pMachine->IsULampOn(), lampOn);
    QTRY_COMPARE(vision.m_pCamera->CurrentCamera(), lampOn ? 0 : 1);
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const LinkStateScope linkState(*m_sim, link);
    DialogsShown shown;

    dlg->m_pBtnPullFilm->click();
    QCOMPARE(shown.names, QStringList());
    const bool switched = link == LinkOnline;
    QCOMPARE(dlg->m_bUpView, lampOn != switched);
    QCOMPARE(DlgOrient::s_bULampOn, lampOn != switched);
    QCOMPARE(vision.m_pCamera->CurrentCamera(), lampOn != switched ? 0 : 1);
    if (switched) {
        QCOMPARE(tips.tips, QStringList());
        QStringList sent = Commands();
        sent.removeAll(QStringLiteral("CmdOpenCameraUp"));
        sent.removeAll(QStringLiteral("CmdOpenCameraDown"));
        QCOMPARE(sent, QStringList{lampOn ? "CmdULampOff" : "CmdULampOn"});
        QTRY_COMPARE(g_pMachine->IsULampOn(), !lampOn);
        return;
    }
    QCOMPARE(tips.tips, QStringList{OfflineTipText()});
    QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(g_pMachine->IsULampOn(), lampOn);
}

void TestDlgOrient::zoomIsUndoneOnLeaving()
{
    VisionProcessor& vision = m_link.window->m_vision;
    auto dlg = Show(109);
    dlg->m_pBtnZoom->click();
    QCOMPARE(vision.m_fZoom, 0.5f);
    QCOMPARE(dlg->m_pBtnZoom->text(), QStringLiteral("缩小"));
    dlg->m_pBtnSet->click();
    QCOMPARE(vision.m_fZoom, 1.0f);
}

// Pictures of the dialog in vision and tool mode as the operator sees them,
// with the program's style sheet, in <build>/screens/.
void TestDlgOrient::screens_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestDlgOrient::screens()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    QFile qss(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
    m_camera->SetMarks({SimMark{10060, 10040, 300}});
    MoveTo(10000, 10000);
    auto dlg = Show(107, 1, 7);
    QTRY_COMPARE(dlg->m_dCurX, 0.0);
    dlg->m_pBtnTarget->click();
    QTRY_VERIFY(dlg->m_bTargetFound);
    QTest::qWait(100);
    QVERIFY(dlg->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/DlgOrient_vision_%1.png").arg(language)));
    dlg->m_pBtnVisual->click();
    QVERIFY(!dlg->m_bVisionMode);
    QCoreApplication::processEvents();
    QVERIFY(dlg->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/DlgOrient_tool_%1.png").arg(language)));
    Close(*dlg);
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestDlgOrient)
#include "tst_dlgorient.moc"
