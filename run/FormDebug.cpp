/*
 * Builds the page's keys and turns touches into controller commands. The vacuum, blow and lamp
 * keys act on a click, while the six keys in m_holdKeys are watched by eventFilter, which sends
 * one command on the press and, where there is one, another on the release. Both ways share the
 * click guard m_timeClick, so an action on one key also delays the others. m_bHoldPressed and
 * m_refusedPress carry the outcome of a press over to its release. The constructor sends the
 * opening commands and the destructor the closing ones, so these follow the life of the page
 * object and not its showing.
 */
#include "run/FormDebug.h"

#include "ui_FormDebug.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/PageEntry.h"

#include <QEvent>
#include <QShowEvent>

namespace {

using ControllerIds::kCommandTable;

void SendNotWaited(const char* command)
{
    if (g_pMachine)
        g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), false);
}

} // namespace

FormDebug::FormDebug(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormDebug)
{
    ui->setupUi(this);
    // Must come first: the hold table and the connections below copy the key pointers that this
    // call sets.
    CreateKeys();

    m_holdKeys[0] = {m_pBtnHead1, "CmdTst1DMotion", "CmdTst1DMotionReset"};
    m_holdKeys[1] = {m_pBtnHead2, "CmdTst2DMotion", "CmdTst2DMotionReset"};
    m_holdKeys[2] = {m_pBtnRotate1, "CmdTst1Rotat", "CmdTst1RotatReset"};
    m_holdKeys[3] = {m_pBtnRotate2, "CmdTst2Rotat", "CmdTst2RotatReset"};
    m_holdKeys[4] = {m_pBtnPin, "CmdPinDMotion", "CmdPinReset"};
    // No release command: eventFilter tests for the null before sending.
    m_holdKeys[5] = {m_pBtnSM, "CmdFilmPull", nullptr};
    // The filter lets the page see a key's press and release before the key does, which the
    // clicked signal could not offer, as it comes only after the release.
    for (const HoldKey& hold : m_holdKeys)
        hold.key->installEventFilter(this);

    connect(m_pBtnVacuum1, &QAbstractButton::clicked, this, &FormDebug::btnVacuum1Clicked);
    connect(m_pBtnVacuum2, &QAbstractButton::clicked, this, &FormDebug::btnVacuum2Clicked);
    connect(m_pBtnBlow1, &QAbstractButton::clicked, this, &FormDebug::btnBLow1Clicked);
    connect(m_pBtnBlow2, &QAbstractButton::clicked, this, &FormDebug::btnBlow2Clicked);
    connect(m_pBtnULight, &QAbstractButton::clicked, this, &FormDebug::btnULightClicked);
    connect(m_pBtnDLight, &QAbstractButton::clicked, this, &FormDebug::btnDLightClicked);
    connect(m_pBtnSM, &QAbstractButton::clicked, this, &FormDebug::btnSMClicked);
    connect(m_pBtnPBeltPos, &QAbstractButton::clicked, this, &FormDebug::btnPBeltPosClicked);
    connect(m_pBtnSTTakePos, &QAbstractButton::clicked, this, &FormDebug::btnSTTakePosClicked);
    connect(m_pBtnPCBOrigin, &QAbstractButton::clicked, this, &FormDebug::btnPCBOriginClicked);
    connect(m_pBtnMove, &QAbstractButton::clicked, this, &FormDebug::btnMoveClicked);
    connect(m_pBtnMachineOrigin, &QAbstractButton::clicked, this, &FormDebug::btnMachineOriginClicked);
    connect(m_pBtnPH1ToUP, &QAbstractButton::clicked, this, &FormDebug::btnPH1ToUPClicked);
    connect(m_pBtnPH2ToUp, &QAbstractButton::clicked, this, &FormDebug::btnPH2ToUpClicked);
    connect(m_pBtnToFar, &QAbstractButton::clicked, this, &FormDebug::btnToFarClicked);

    // Sent once, when the page object is built, and not again at each show.
    if (g_pMachine) {
        MachineMoves::SendWaited("CmdPumpOpen");
        MachineMoves::SendWaited("CmdMotorOpen");
        MachineMoves::SendWaited("CmdTst1Vacuu");
        MachineMoves::SendWaited("CmdTst2Blow");
        SendNotWaited("CmdSendRunStatusStart");
    }
}

FormDebug::~FormDebug()
{
    if (g_pMachine) {
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::PumpClose);
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::MotorClose);
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::RunStatusEnd);
    }
    // Each key leaves its parent as it is deleted, so the QWidget destructor does not meet it
    // again.
    for (AeroButton* key : {m_pBtnHead1, m_pBtnHead2, m_pBtnVacuum1, m_pBtnVacuum2, m_pBtnRotate1,
                            m_pBtnRotate2, m_pBtnBlow1, m_pBtnBlow2, m_pBtnULight, m_pBtnDLight,
                            m_pBtnSM, m_pBtnPin, m_pBtnPBeltPos, m_pBtnSTTakePos, m_pBtnPCBOrigin,
                            m_pBtnMove, m_pBtnMachineOrigin, m_pBtnPH1ToUP, m_pBtnPH2ToUp,
                            m_pBtnToFar})
        delete key;
    delete ui;
}

void FormDebug::CreateKeys()
{
    struct Cell
    {
        // The address of the page's own pointer, so that one loop can create each key and store it
        // in its field.
        AeroButton** member;
        QString caption;
        QLayout* layout;
    };
    const Cell cells[] = {
        {&m_pBtnHead1, tr("贴头1"), ui->verticalLayout},
        {&m_pBtnHead2, tr("贴头2"), ui->verticalLayout_2},
        {&m_pBtnVacuum1, tr("真空1"), ui->verticalLayout_3},
        {&m_pBtnVacuum2, tr("真空2"), ui->verticalLayout_4},
        {&m_pBtnRotate1, tr("旋转1"), ui->verticalLayout_5},
        {&m_pBtnRotate2, tr("旋转2"), ui->verticalLayout_6},
        {&m_pBtnBlow1, tr("吹气1"), ui->verticalLayout_7},
        {&m_pBtnBlow2, tr("吹气2"), ui->verticalLayout_8},
        {&m_pBtnULight, tr("上视工作灯"), ui->verticalLayout_9},
        {&m_pBtnDLight, tr("下视工作灯"), ui->verticalLayout_10},
        {&m_pBtnSM, tr("收膜"), ui->verticalLayout_11},
        {&m_pBtnPin, tr("拉针"), ui->verticalLayout_12},
        {&m_pBtnPBeltPos, tr("拉带位置"), ui->verticalLayout_13},
        {&m_pBtnSTTakePos, tr("料栈取料位置"), ui->verticalLayout_14},
        {&m_pBtnPCBOrigin, tr("PCB原点"), ui->verticalLayout_15},
        {&m_pBtnMove, tr("移动"), ui->verticalLayout_16},
        {&m_pBtnMachineOrigin, tr("机器原点"), ui->verticalLayout_17},
        {&m_pBtnPH1ToUP, tr("贴头1到上视位置"), ui->verticalLayout_18},
        {&m_pBtnPH2ToUp, tr("贴头2到上视位置"), ui->verticalLayout_19},
        {&m_pBtnToFar, tr("归位"), ui->verticalLayout_20},
    };
    // The keys are created here before the origin key gets its colour and before the second loop
    // adds them to the layouts.
    for (const Cell& cell : cells) {
        *cell.member = new AeroButton(cell.caption);
        (*cell.member)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    m_pBtnMachineOrigin->m_colorFill = QColor(240, 175, 115);
    for (const Cell& cell : cells)
        cell.layout->addWidget(*cell.member);
}

void FormDebug::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageDebug, QString());
    // Touches in the first 200 ms after each show are refused, so a quick second tap on the
    // previous page does not work a key here.
    m_timeClick.Start();
    QWidget::showEvent(event);
}

void FormDebug::GuardedCommand(const char* command)
{
    // Accept restarts the interval when it agrees: of two touches 150 ms apart only the first
    // sends its command, even if they are on different keys.
    if (!m_timeClick.Accept())
        return;
    MachineMoves::SendKeyCommand(command);
}

void FormDebug::btnVacuum1Clicked() { GuardedCommand("CmdTst1Vacuu"); }
void FormDebug::btnVacuum2Clicked() { GuardedCommand("CmdTst2Vacuu"); }
void FormDebug::btnBLow1Clicked() { GuardedCommand("CmdTst1Blow"); }
void FormDebug::btnBlow2Clicked() { GuardedCommand("CmdTst2Blow"); }

void FormDebug::btnULightClicked()
{
    // The guard is asked first, so an accepted touch restarts the interval even when there is no
    // machine.
    if (!m_timeClick.Accept() || !g_pMachine)
        return;
    // The choice follows the lamp state the machine object reports at this moment; the page keeps
    // none of its own that could drift from it.
    MachineMoves::SendKeyCommand(g_pMachine->IsULampOn() ? "CmdULampOff" : "CmdULampOn");
}

void FormDebug::btnDLightClicked()
{
    if (!m_timeClick.Accept() || !g_pMachine)
        return;
    MachineMoves::SendKeyCommand(g_pMachine->IsDLampOn() ? "CmdDLampOff" : "CmdDLampOn");
}

// The film key works by its press and release.
void FormDebug::btnSMClicked() {}

// Finds the entry by comparing addresses; null means the object is not a hold key. The result
// points into m_holdKeys and so is valid as long as the page.
const FormDebug::HoldKey* FormDebug::FindHoldKey(const QObject* watched) const
{
    for (const HoldKey& hold : m_holdKeys) {
        if (hold.key == watched)
            return &hold;
    }
    return nullptr;
}

bool FormDebug::eventFilter(QObject* watched, QEvent* event)
{
    // Without a machine the event goes straight on, and neither the guard nor the hold state
    // changes.
    if (!g_pMachine)
        return QWidget::eventFilter(watched, event);
    const HoldKey* hold = FindHoldKey(watched);
    if (hold && event->type() == QEvent::MouseButtonPress) {
        if (!m_timeClick.Accept()) {
            // A press that comes too early sends nothing and leaves m_bHoldPressed as it was.
            m_refusedPress.Forget();
        } else {
            // Set before the send, so that a release handled while the send is still waiting
            // already finds the key held.
            m_bHoldPressed = true;
            if (m_refusedPress.Refuse(watched, MachineMoves::SendWaited(hold->press))) {
                // Nothing started: the key is not held down, and its
                // release has nothing to stop.
                m_bHoldPressed = false;
                // Returning true keeps the press from the key, which then neither looks pressed
                // nor emits a click.
                return true;
            }
        }
    } else if (hold && event->type() == QEvent::MouseButtonRelease) {
        // The release of a refused press: once the click guard's time is
        // over it would send the reset of a press the controller never
        // got. A release made while the press's modal tip is open never
        // comes here: Qt drops it at the page's blocked window.
        if (m_refusedPress.EndsRefused(watched))
            return true;
        // The release of an accepted press always stops what it started.
        if (m_timeClick.HasPassed() || m_bHoldPressed) {
            // A press accepted at 0 ms and released at 120 ms gets here through m_bHoldPressed
            // alone, as the 200 ms are not over. The restart makes the next action wait from the
            // release, not from the press.
            m_timeClick.Start();
            m_bHoldPressed = false;
            // For the film key a release only restarts the interval and clears the flag.
            if (hold->release)
                MachineMoves::SendKeyCommand(hold->release);
        }
    }
    // The key still sees the event, so it shows its pressed look.
    return QWidget::eventFilter(watched, event);
}
