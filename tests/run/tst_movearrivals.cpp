// The moves that bring the machine into place with commands of their own,
// followed by the teaching dialog, over the main window and the simulated
// controller whose head takes its time: an arrival reported before the
// move does not end the dialog's wait while the head is still on its way,
// and one reported after the move (also ahead of its acknowledgement,
// before the up lamp is switched on) ends it at once. A move of the manual
// page never written opens neither the waiting nor the teaching dialog.

#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/RecordedDialogs.h"
#include "calib/DlgOrient.h"
#include "core/FramePacker.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "params/FormParamSetSysAdvance.h"
#include "run/FormDebug.h"
#include "shell/AeroButton.h"
#include "shell/DlgWaiting.h"
#include "shell/OrientDialogRegistry.h"
#include "tools/ctrlsim/SimCommandHook.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimMotion.h"
#include "vision/CameraDevice.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/TimeScale.h"
#include "tests/common/ShortSendWaits.h"

#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

enum : quint16 { kCommandTable = 50 };
enum { kSysTable = 1 };
// Pick position of stack record n in the system table, and where the
// simulated controller takes the pin position from.
constexpr int StackPickAt(int n) { return 1032 + 20 * n + 4; }
enum { kPinXAt = 936 };
// Every move starts this far (0.01 mm) to the right of its target: 0.6 s
// at the controller's speed, well inside the dialog's 2 s wait.
enum { kTravel = 18000 };

enum Caller { StackPick, BeltPosition, Head1UpCamera, Head2UpCamera, PinOfOneStack, PinOfAllStacks };
enum Arrival {
    Stale,          // reported before the move; the move's own comes later
    BeforeDialog,   // the move's own, before the dialog is built
    AheadOfAck,     // reported ahead of the move command's acknowledgement
};

struct Seen
{
    int runs = 0;
    int kind = 0;
    bool flagAtBuild = false;
    bool waited = false;
    bool movingWhenWaiting = false;
    int waitArrived = -1; // 1 ended by an arrival, 0 by the time limit
    bool orientShown = false;
    bool movingWhenUsable = true;
    qint32 x = 0;
    qint32 y = 0;
};

QByteArray S32Bytes(qint32 value)
{
    QByteArray b(4, '\0');
    FramePacker::PutS32(reinterpret_cast<quint8*>(b.data()), value);
    return b;
}

} // namespace

class TestMoveArrivals : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void teachingWaitsForTheMovesOwnArrival_data();
    void teachingWaitsForTheMovesOwnArrival();
    void noTeachingForAMoveNeverWritten_data();
    void noTeachingForAMoveNeverWritten();

private:
    // The real teaching dialog, run as the pages run it, with what the test
    // looks at recorded; before it is built the move's arrival is awaited
    // when the row asks for it.
    OrientOutcome RunOrient(QWidget* parent, const OrientRequest& request);
    // Reports an arrival ahead of the acknowledgement of the command `name`.
    void ReportArrivalAheadOf(const char* name);

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<SimMotion> m_motion;
    std::unique_ptr<SimCommandHook> m_aheadOfAck;
    Arrival m_arrival = Stale;
    Seen m_seen;
};

void TestMoveArrivals::init()
{
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_ctrl = std::make_unique<SimMachine>(*m_sim);
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), kCommandTable);
    });
    VisionProcessor& vision = m_link.window->m_vision;
    QVERIFY(vision.m_pCamera->Sim());
    vision.m_pCamera->Sim()->SetFrameInterval(0);
    vision.m_pCamera->SetSwitchDelay(0);
    m_seen = Seen();
    OrientDialogRegistry::Register(
        [this](QWidget* parent, const OrientRequest& request) { return RunOrient(parent, request); });
}

void TestMoveArrivals::cleanup()
{
    ModalDriver::CancelAll();
    OrientDialogRegistry::Register({});
    m_aheadOfAck.reset();
    m_motion.reset();
    m_ctrl.reset();
    m_link.Close();
}

OrientOutcome TestMoveArrivals::RunOrient(QWidget* parent, const OrientRequest& request)
{
    ++m_seen.runs;
    m_seen.kind = request.kind;
    if (m_arrival == BeforeDialog
        && !QTest::qWaitFor([this] { return !m_motion->IsMoving() && m_link.window->m_bAtTargetPos.load(); },
                            5000 * TimeScale()))
        qWarning("the move's arrival did not come");
    m_seen.flagAtBuild = m_link.window->m_bAtTargetPos.load();

    DlgOrient dialog(parent);
    dialog.m_nKind = request.kind;
    dialog.m_nTool = quint8(request.tool);
    dialog.m_nStationNo = quint16(request.stationNo);
    // The operator gets the dialog when it is modal; what the head does
    // then is recorded, and 返回 leaves it untaught.
    const auto usable = [this](QWidget* w) {
        m_seen.orientShown = qobject_cast<DlgOrient*>(w) != nullptr;
        m_seen.movingWhenUsable = m_motion->IsMoving();
        m_motion->HeadPosition(&m_seen.x, &m_seen.y);
        ModalDriver::Press(w, QStringLiteral("返回"));
    };
    ModalDriver::WhenModal([this, usable](QWidget* w) {
        auto* waiting = qobject_cast<DlgWaiting*>(w);
        if (!waiting) {
            usable(w);
            return;
        }
        m_seen.waited = true;
        m_seen.movingWhenWaiting = m_motion->IsMoving();
        connect(waiting, &QDialog::finished, [this, waiting](int) { m_seen.waitArrived = waiting->Arrived(); });
        // A move held short of its arrival arrives now.
        m_motion->HoldArrival(false);
        ModalDriver::WhenModal(usable);
    });
    OrientOutcome outcome;
    outcome.result = dialog.exec();
    return outcome;
}

void TestMoveArrivals::ReportArrivalAheadOf(const char* name)
{
    const int number = g_pMachine->GetCmdNumber(QString::fromLatin1(name), kCommandTable);
    QVERIFY(number >= 0);
    FrameResponder& responder = m_sim->Responder();
    const FrameResponder::Answer before =
        responder.Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
    QVERIFY(before);
    responder.On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                 [before, number](const ReceivedFrame& frame) {
                     QList<QByteArray> answers = before(frame);
                     for (const auto& command : SimCommandHook::CommandValues(frame.data)) {
                         if (command.first == number)
                             answers.prepend(SimEvents::Events({SimEvents::AtTargetItem()}));
                     }
                     return answers;
                 });
}

void TestMoveArrivals::teachingWaitsForTheMovesOwnArrival_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("arrival");
    QTest::addColumn<int>("kind");
    const struct {
        Caller caller;
        const char* name;
        int kind;
    } callers[] = {
        {StackPick, "stack pick position", 122},       {BeltPosition, "belt position", 121},
        {Head1UpCamera, "head 1 over up camera", 125}, {Head2UpCamera, "head 2 over up camera", 126},
        {PinOfOneStack, "pin of one stack", 108},      {PinOfAllStacks, "pin of all stacks", 108},
    };
    const struct {
        Arrival arrival;
        const char* name;
    } arrivals[] = {
        {Stale, "stale arrival before the move"},
        {BeforeDialog, "arrival before the dialog"},
        {AheadOfAck, "arrival ahead of the acknowledgement"},
    };
    for (const auto& c : callers) {
        for (const auto& a : arrivals)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(c.name), QLatin1String(a.name))))
                << int(c.caller) << int(a.arrival) << c.kind;
    }
}

void TestMoveArrivals::teachingWaitsForTheMovesOwnArrival()
{
    QFETCH(int, caller);
    QFETCH(int, arrival);
    QFETCH(int, kind);
    m_arrival = Arrival(arrival);

    // Where each move goes: stack 7's pick position from the machine's
    // table copy, the pin position from the controller's table, the heads
    // over the up camera where the controller puts them.
    const qint32 stackX = 10000, stackY = 12000, pinX = 12000, pinY = 8000;
    QVERIFY(HoldSysValues(StackPickAt(7), {stackX, stackY}));
    m_sim->Tables().Write(kSysTable, kPinXAt, S32Bytes(pinX) + S32Bytes(pinY));
    qint32 targetX = 0;
    qint32 targetY = 0;
    const char* move = nullptr;
    switch (caller) {
    case StackPick: targetX = stackX; targetY = stackY; move = "CmdToSTPos"; break;
    case Head1UpCamera:
        targetX = SimMotion::kUpCameraX - SimMotion::kHead1DX;
        targetY = SimMotion::kUpCameraY - SimMotion::kHead1DY;
        move = "CmdPst1ToUCamrPos";
        break;
    case Head2UpCamera:
        targetX = SimMotion::kUpCameraX - SimMotion::kHead2DX;
        targetY = SimMotion::kUpCameraY - SimMotion::kHead2DY;
        move = "CmdPst2ToUCamrPos";
        break;
    default: targetX = pinX; targetY = pinY; move = "CmdToPinPos"; break;
    }
    m_motion->PlaceHead(targetX + kTravel, targetY);
    QTRY_VERIFY(!m_motion->IsMoving());

    std::unique_ptr<FormDebug> debugPage;
    std::unique_ptr<FormParamSetSysAdvance> advancedPage;
    if (caller == PinOfOneStack || caller == PinOfAllStacks) {
        advancedPage = std::make_unique<FormParamSetSysAdvance>(nullptr);
        advancedPage->show();
    } else {
        debugPage = std::make_unique<FormDebug>(nullptr);
        debugPage->show();
    }
    m_link.window->ClearAtTarget();
    if (m_arrival == Stale) {
        // For example the end of an automatic centring nobody waited for.
        QVERIFY(m_ctrl->ReportArrival());
        QTRY_VERIFY(m_link.window->m_bAtTargetPos.load());
        // The move's own arrival comes only once the operator waits for it,
        // however long building the dialog takes.
        m_motion->HoldArrival(true);
    }
    if (m_arrival == AheadOfAck)
        ReportArrivalAheadOf(move);
    m_sim->ClearReceived();

    switch (caller) {
    case StackPick:
        ModalDriver::Answer({QStringLiteral("7"), QStringLiteral("确定")});
        debugPage->m_pBtnSTTakePos->click();
        break;
    case BeltPosition:
        ModalDriver::Answer({QStringLiteral("5"), QStringLiteral("确定")});
        debugPage->m_pBtnPBeltPos->click();
        break;
    case Head1UpCamera: debugPage->m_pBtnPH1ToUP->click(); break;
    case Head2UpCamera: debugPage->m_pBtnPH2ToUp->click(); break;
    case PinOfOneStack:
        ModalDriver::Answer({QStringLiteral("确定")}); // the keypad offers stack 1
        advancedPage->m_pBtnSSTPinOffsCalib->click();
        break;
    case PinOfAllStacks: advancedPage->m_pBtnPinOffsWholeCalib->click(); break;
    }

    QCOMPARE(m_seen.runs, 1);
    QCOMPARE(m_seen.kind, kind);
    QVERIFY(m_seen.orientShown);
    QCOMPARE(m_motion->Moves(), 1);
    switch (m_arrival) {
    case Stale:
        // Until the head has arrived the operator gets only the waiting
        // dialog, and the move's own arrival ends it.
        QVERIFY2(!m_seen.movingWhenUsable, "the teaching dialog came while the head was moving");
        QCOMPARE(m_seen.x, targetX);
        QCOMPARE(m_seen.y, targetY);
        QVERIFY(m_seen.waited);
        QCOMPARE(m_seen.waitArrived, 1);
        break;
    case BeforeDialog:
        QVERIFY(m_seen.flagAtBuild);
        QVERIFY(!m_seen.waited);
        QVERIFY(!m_seen.movingWhenUsable);
        QCOMPARE(m_seen.x, targetX);
        QCOMPARE(m_seen.y, targetY);
        break;
    case AheadOfAck:
        // Kept through the lamp command that follows the move.
        QVERIFY(m_seen.flagAtBuild);
        QVERIFY(!m_seen.waited);
        break;
    }
}

void TestMoveArrivals::noTeachingForAMoveNeverWritten_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<bool>("online"); // else offline; online the port refuses every write
    const struct {
        Caller caller;
        const char* name;
    } callers[] = {
        {StackPick, "stack pick position"},
        {BeltPosition, "belt position"},
        {Head1UpCamera, "head 1 over up camera"},
        {Head2UpCamera, "head 2 over up camera"},
    };
    for (const auto& c : callers) {
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(QLatin1String(c.name)))) << int(c.caller) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, the port refusing it").arg(QLatin1String(c.name))))
            << int(c.caller) << true;
    }
}

void TestMoveArrivals::noTeachingForAMoveNeverWritten()
{
    // The head stays where it is, far from any target: no waiting dialog
    // shows it on its way and no teaching dialog opens over it. Offline no
    // number is asked either; the operator gets the offline tip once.
    QFETCH(int, caller);
    QFETCH(bool, online);
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto tipsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(HoldSysValues(StackPickAt(7), {10000, 12000}));
    m_motion->PlaceHead(30000, 30000);
    QTRY_VERIFY(!m_motion->IsMoving());
    FormDebug page(nullptr);
    page.show();
    // The port back before the page's leave commands.
    const auto linkBack = qScopeGuard([] {
        g_bOnline = true;
        if (!g_pMachineComm->IsOpen())
            g_pMachineComm->OpenPort();
    });
    m_link.window->ClearAtTarget();
    if (online)
        g_pMachineComm->Close();
    else
        g_bOnline = false;
    QVERIFY(m_sim->WaitForLineRead(5000 * TimeScale())); // nothing written before is counted
    m_sim->ClearReceived();
    // Nothing answers a send the port refuses.
    const ShortSendWaits refusedWaits(online);

    DialogsShown shown;
    const bool keypad = caller == StackPick || caller == BeltPosition;
    ModalDriver::Pending answer;
    if (keypad)
        answer = ModalDriver::Answer({caller == StackPick ? QStringLiteral("7") : QStringLiteral("5"),
                                      QStringLiteral("确定")});
    switch (caller) {
    case StackPick: page.m_pBtnSTTakePos->click(); break;
    case BeltPosition: page.m_pBtnPBeltPos->click(); break;
    case Head1UpCamera: page.m_pBtnPH1ToUP->click(); break;
    case Head2UpCamera: page.m_pBtnPH2ToUp->click(); break;
    }
    ModalDriver::Cancel(answer);

    QCOMPARE(shown.names, keypad && online ? QStringList{"DlgParamNumSet"} : QStringList());
    QCOMPARE(m_seen.runs, 0);
    QCOMPARE(tips.tips, QStringList{OfflineTipText()});
    QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(m_motion->Moves(), 0);
    qint32 x = 0;
    qint32 y = 0;
    m_motion->HeadPosition(&x, &y);
    QCOMPARE(x, 30000);
    QCOMPARE(y, 30000);
}

QTEST_MAIN(TestMoveArrivals)
#include "tst_movearrivals.moc"
