/*
 * Edits one stack record and, for some fields, passes the change on to the stack's components.
 * LoadRecord and ShowFields bring the record to the buttons, and StoreRecord packs the switches
 * and writes it back. Handlers for stack-only fields end in CommitRecord; those for fields shared
 * with components ask for confirmation and end in CommitStackWide. When system offsets are in use,
 * m_nSysDevX and m_nSysDevY are shown and taught in place of the record's own offsets, and
 * StoreRecord writes them too.
 */
#include "edit/FormFileEditST.h"

#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OperatorDialogs.h"
#include "core/base/Tool.h"
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "shell/RangeTip.h"
#include "ui_FormFileEditST.h"


namespace {

enum { kTeachStack = OrientKind::kStack, kPageStack = 5 };

} // namespace

// Widgets come before InitRecord so that a load or show finds them. Without a program no record is
// set up, because LoadRecord and StoreRecord use Program() unchecked.
FormFileEditST::FormFileEditST(QWidget* parent)
    : FormRecordEditor(kPageStack, TABLE_ST, parent)
    , ui(new Ui::FormFileEditST)
{
    ui->setupUi(this);
    CreateButtons();
    if (Program())
        InitRecord(Program()->GetTableCount(TABLE_ST));
}

FormFileEditST::~FormFileEditST()
{
    delete ui;
}

// Asked anew at each use, so a change of the machine setting takes effect without rebuilding the
// form. With no machine the record's own offsets apply.
bool FormFileEditST::SysOffsetsInUse()
{
    return g_pMachine && g_pMachine->IsSysSTBiasOpen();
}

void FormFileEditST::CreateButtons()
{
    m_pBtnLeft = MakeButton(ui->horizontalLayout, QString(), "://image/pro_pre.png");
    m_pBtnNo = MakeButton(ui->horizontalLayout_3, QStringLiteral("No:"));
    m_pBtnRight = MakeButton(ui->horizontalLayout_4, QString(), "://image/pro_next.png");
    m_pBtnSTID = MakeButton(ui->verticalLayout, QString());
    m_pBtnHead = MakeButton(ui->verticalLayout_8, QString());
    m_pBtnOffsetX = MakeButton(ui->verticalLayout_2, QString());
    m_pBtnAngleCP = MakeButton(ui->verticalLayout_9, QString());
    m_pBtnCoordOrient = MakeButton(ui->verticalLayout_15, tr("坐标定位"), "://image/btn_LaserUpD.png");
    m_pBtnOffsetY = MakeButton(ui->verticalLayout_3, QString());
    m_pBtnExplain = MakeButton(ui->verticalLayout_10, QString());
    m_pBtnHeight = MakeButton(ui->verticalLayout_4, QString());
    m_pBtnFeed = MakeButton(ui->verticalLayout_11, QString());
    m_pBtnSpeed = MakeButton(ui->verticalLayout_5, QString());
    m_pBtnPullSpeed = MakeButton(ui->verticalLayout_12, QString());
    m_pBtnSizeX = MakeButton(ui->verticalLayout_6, QString());
    m_pBtnSkip = MakeButton(ui->verticalLayout_13, tr("跳过该器件"), "://image/yes.png");
    m_pBtnUseVision = MakeButton(ui->verticalLayout_19, tr("启用视觉"), "://image/yes.png");
    m_pBtnSizeY = MakeButton(ui->verticalLayout_7, QString());
    m_pBtnForbidVC = MakeButton(ui->verticalLayout_14, tr("禁止真空检测"), "://image/yes.png");
    m_pBtnSingleMount = MakeButton(ui->verticalLayout_20, tr("单独贴装"), "://image/yes.png");
    // These three get no layout. They must still exist because ConnectFields uses them as senders;
    // their slots do nothing.
    m_pBtnFeedType = MakeButton(nullptr, QString());
    m_pBtnHeightTake = MakeButton(nullptr, QString());
    m_pBtnDelayTake = MakeButton(nullptr, QString());
    // Stacks are renumbered on the program edit page only.
    m_pBtnSTID->setEnabled(false);
}

void FormFileEditST::ConnectFields()
{
    connect(m_pBtnSTID, &QAbstractButton::clicked, this, &FormFileEditST::btnSTIDClicked);
    connect(m_pBtnOffsetX, &QAbstractButton::clicked, this, &FormFileEditST::btnOffsetXClicked);
    connect(m_pBtnOffsetY, &QAbstractButton::clicked, this, &FormFileEditST::btnOffsetYClicked);
    connect(m_pBtnFeed, &QAbstractButton::clicked, this, &FormFileEditST::btnFeedClicked);
    connect(m_pBtnFeedType, &QAbstractButton::clicked, this, &FormFileEditST::btnFeedTypeClicked);
    connect(m_pBtnExplain, &QAbstractButton::clicked, this, &FormFileEditST::btnExplainClicked);
    connect(m_pBtnSpeed, &QAbstractButton::clicked, this, &FormFileEditST::btnSpeedClicked);
    connect(m_pBtnHeight, &QAbstractButton::clicked, this, &FormFileEditST::btnHeightClicked);
    connect(m_pBtnHead, &QAbstractButton::clicked, this, &FormFileEditST::btnHeadClicked);
    connect(m_pBtnAngleCP, &QAbstractButton::clicked, this, &FormFileEditST::btnAngleCPClicked);
    connect(m_pBtnSizeX, &QAbstractButton::clicked, this, &FormFileEditST::btnSizeXClicked);
    connect(m_pBtnSizeY, &QAbstractButton::clicked, this, &FormFileEditST::btnSizeYClicked);
    connect(m_pBtnHeightTake, &QAbstractButton::clicked, this, &FormFileEditST::btnHeightTakeClicked);
    connect(m_pBtnDelayTake, &QAbstractButton::clicked, this, &FormFileEditST::btnDelayTakeClicked);
    connect(m_pBtnPullSpeed, &QAbstractButton::clicked, this, &FormFileEditST::btnPullSpeedClicked);
    connect(m_pBtnSkip, &QAbstractButton::clicked, this, &FormFileEditST::btnSkipClicked);
    connect(m_pBtnForbidVC, &QAbstractButton::clicked, this, &FormFileEditST::btnForbidVCClicked);
    connect(m_pBtnUseVision, &QAbstractButton::clicked, this, &FormFileEditST::btnUseVisionClicked);
    connect(m_pBtnSingleMount, &QAbstractButton::clicked, this, &FormFileEditST::btnSingleMountClicked);
    connect(m_pBtnCoordOrient, &QAbstractButton::clicked, this, &FormFileEditST::btnCoordOrientClicked);
}

void FormFileEditST::showEvent(QShowEvent* event)
{
    FormRecordEditor::showEvent(event);
    // Set at each show, so the notice follows the current machine setting.
    ui->label_sysST->setText(SysOffsetsInUse() ? tr("使用系统料栈偏移") : QString());
}

void FormFileEditST::LoadRecord()
{
    Program()->GetStackRecord(m_record, m_nIndex);
    // Cleared first so that the offsets of the stack shown before cannot carry over when this one
    // has no system entry.
    m_nSysDevX = 0;
    m_nSysDevY = 0;
    if (SysOffsetsInUse() && m_record.ID >= 1 && m_record.ID <= StackIds::kRecords) {
        S_StOffset sys;
        // Ids count from 1 here and entries from 0, so stack 12 reads entry 11.
        Program()->GetSysStackOffset(sys, m_record.ID - 1);
        m_nSysDevX = sys.DetaX;
        m_nSysDevY = sys.DetaY;
    }
}

// Shows the pair in force, the system's or the stack's own; EnterOffset calls it again after a
// change.
void FormFileEditST::ShowOffsets()
{
    const bool sys = SysOffsetsInUse();
    m_pBtnOffsetX->setText(Hundredths(sys ? m_nSysDevX : m_record.DeltX));
    m_pBtnOffsetY->setText(Hundredths(sys ? m_nSysDevY : m_record.DeltY));
}

void FormFileEditST::ShowFields()
{
    m_pBtnSTID->setText(QString::number(m_record.ID));
    // An IC tray's position is its tray's, not a feeder's.
    const bool feeder = !StackIds::IsIcTray(m_record.ID);
    // Set on each display, because stepping between records can go from a tray to a feeder and
    // back.
    for (AeroButton* b : {m_pBtnOffsetX, m_pBtnOffsetY, m_pBtnCoordOrient, m_pBtnFeed})
        b->setEnabled(feeder);
    ShowOffsets();
    m_pBtnExplain->setText(m_record.Note);
    m_pBtnFeed->setText(QString::number(m_record.FeedRates));
    m_pBtnSpeed->setText(QString::number(m_record.Speed));
    m_pBtnSizeX->setText(Hundredths(m_record.SizeX));
    m_pBtnSizeY->setText(Hundredths(m_record.SizeY));
    m_pBtnHeight->setText(Hundredths(m_record.Height));
    m_pBtnHead->setText(QString::number(m_record.PHead));
    // The field is a signed 16-bit number read as unsigned, so a stored -1 would show as 65535.
    m_pBtnPullSpeed->setText(QString::number(quint16(m_record.nPullStripSpeed)));
    // Held in hundredths of a degree: 4550 shows as 45.5.
    m_pBtnAngleCP->setText(QString::number(m_record.AngleComp / 100.0));
    const quint16 status = quint16(m_record.Status);
    // Status is split into 0 or 1 flags, which the switches then change. StoreRecord builds Status
    // from these flags, so they must have been filled for the current record before it is stored.
    m_nSkip = (status & EC_SKIP) ? 1 : 0;
    m_nForbidVC = (status & EC_NO_VACUUM_CHECK) ? 1 : 0;
    m_nUseVision = (status & EC_USE_VISION) ? 1 : 0;
    m_nSingleMount = (status & ST_SINGLE_MOUNT) ? 1 : 0;
    SetToggleIcon(m_pBtnSkip, m_nSkip);
    SetToggleIcon(m_pBtnForbidVC, m_nForbidVC);
    SetToggleIcon(m_pBtnUseVision, m_nUseVision);
    SetToggleIcon(m_pBtnSingleMount, m_nSingleMount);
}

void FormFileEditST::StoreRecord()
{
    // Status is rebuilt from the four flags alone. A further status bit would need its own flag
    // here and in ShowFields, or the next store would drop it.
    m_record.Status = qint16(m_nSkip * EC_SKIP + m_nForbidVC * EC_NO_VACUUM_CHECK + m_nUseVision * EC_USE_VISION
                             + m_nSingleMount * ST_SINGLE_MOUNT);
    ProgramFileEditMgr* program = Program();
    program->CommitStackRecord(m_record, m_nIndex, false);
    if (SysOffsetsInUse()) {
        // The system entry keeps both its own offsets; only what was
        // typed or taught changes.
        S_Station sys = m_record;
        sys.DeltX = m_nSysDevX;
        sys.DeltY = m_nSysDevY;
        program->SetSysStackOffset(sys, m_nIndex);
    }
}

// Warns that all components of the stack will change. Callers ask after the value is entered and
// before m_record is touched, so a refusal leaves everything as it was.
bool FormFileEditST::ConfirmStackWide()
{
    return AskOperatorConfirm(tr("料栈所有器件对应的参数值均改变"));
}

// The commit comes first because StoreRecord is where the flags get into m_record.Status; applied
// earlier, a switch change would reach the components with the old status.
void FormFileEditST::CommitStackWide(int field)
{
    CommitRecord();
    Program()->ApplyStackFieldToComponents(S_Station(m_record), field);
}

void FormFileEditST::btnSTIDClicked()
{
}

void FormFileEditST::btnFeedTypeClicked()
{
}

void FormFileEditST::btnHeightTakeClicked()
{
}

void FormFileEditST::btnDelayTakeClicked()
{
}

// Writes the typed value to both the stack's own offset and the system one, for this axis only.
// With own offsets 50 and 20 and system offsets 10 and 30, typing 0.80 for X gives 80 and 20, and
// 80 and 30.
void FormFileEditST::EnterOffset(bool y)
{
    if (!g_pMachine)
        return;
    qint64 n = 0;
    if (!EnterStackOffset(y ? m_pBtnOffsetY : m_pBtnOffsetX, (y ? ui->label_OffsetY : ui->label_OffsetX)->text(), y,
                          &n))
        return;
    (y ? m_record.DeltY : m_record.DeltX) = qint32(n);
    (y ? m_nSysDevY : m_nSysDevX) = qint32(n);
    ShowOffsets();
    CommitRecord();
}

void FormFileEditST::btnOffsetXClicked()
{
    EnterOffset(false);
}

void FormFileEditST::btnOffsetYClicked()
{
    EnterOffset(true);
}

// The feed pitch belongs to the stack, so it is saved without confirmation and is not passed to
// components.
void FormFileEditST::btnFeedClicked()
{
    qint64 n = 0;
    if (!EnterFeedPitch(m_pBtnFeed, ui->label_Feed->text(), &n))
        return;
    m_record.FeedRates = S32(n);
    m_pBtnFeed->setText(QString::number(n));
    CommitRecord();
}

void FormFileEditST::btnExplainClicked()
{
    QString text;
    // The order of the two tests matters: a cancelled entry ends the test, and the operator is not
    // asked to confirm a change that was never made.
    if (!EnterText(m_pBtnExplain, tr("说明"), &text) || !ConfirmStackWide())
        return;
    m_record.Note = text;
    m_pBtnExplain->setText(text);
    CommitStackWide(ProgramFileEditMgr::FIELD_NOTE);
}

void FormFileEditST::btnSpeedClicked()
{
    qint64 n = 0;
    // The last percent sign in the format is printed as it is, since no place number follows it.
    if (!EnterSpeed(m_pBtnSpeed, ui->label_Speed->text(), QStringLiteral("%1(%2-%3%)"), &n) || !ConfirmStackWide())
        return;
    m_record.Speed = S32(n);
    m_pBtnSpeed->setText(QString::number(n));
    CommitStackWide(ProgramFileEditMgr::FIELD_SPEED);
}

void FormFileEditST::btnHeightClicked()
{
    qint64 n = 0;
    if (!EnterHeight(m_pBtnHeight, ui->label_Height->text(), 5, &n) || !ConfirmStackWide())
        return;
    m_record.Height = S32(n);
    m_pBtnHeight->setText(Hundredths(n));
    CommitStackWide(ProgramFileEditMgr::FIELD_HEIGHT);
}

void FormFileEditST::btnHeadClicked()
{
    qint64 n = 0;
    // Only heads 1 and 2 are accepted, and the choice is carried over to the stack's components.
    if (!EnterInteger(m_pBtnHead, ui->label_Head->text(), 1, 2, &n) || !ConfirmStackWide())
        return;
    m_record.PHead = S32(n);
    m_pBtnHead->setText(QString::number(n));
    CommitStackWide(ProgramFileEditMgr::FIELD_HEAD);
}

void FormFileEditST::btnAngleCPClicked()
{
    // Whole or fractional degrees within a half turn either way; every
    // entry turns the stack's components by it.
    Scaled f;
    f.name = ui->label_Angle->text();
    f.format = QStringLiteral("%1(%2-%3)");
    // The widest entry is 180.00 degrees, or 18000 in hundredths, which fits the 16-bit AngleComp.
    // Raising the limit past 327.67 would overflow it.
    f.limits = {-180.0, 180.0, 2};
    f.minus = true;
    qint64 n = 0;
    // The machine is tested first, so without one no entry dialog opens.
    if (!g_pMachine || !EnterScaled(m_pBtnAngleCP, f, &n) || !ConfirmStackWide())
        return;
    m_record.AngleComp = qint16(n);
    m_pBtnAngleCP->setText(QString::number(m_record.AngleComp / 100.0));
    CommitStackWide(ProgramFileEditMgr::FIELD_ANGLE_COMP);
}

// Sizes run from 0 to 30 mm and are stored as 0 to 3000. They stay with the stack, hence the plain
// commit.
void FormFileEditST::EnterSize(bool y)
{
    Scaled f;
    f.name = (y ? ui->label_SizeY : ui->label_SizeX)->text();
    f.limits = {0.0, 30.0, 2};
    qint64 n = 0;
    AeroButton* button = y ? m_pBtnSizeY : m_pBtnSizeX;
    if (!EnterScaled(button, f, &n))
        return;
    (y ? m_record.SizeY : m_record.SizeX) = S32(n);
    button->setText(Hundredths(n));
    CommitRecord();
}

void FormFileEditST::btnSizeXClicked()
{
    EnterSize(false);
}

void FormFileEditST::btnSizeYClicked()
{
    EnterSize(true);
}

void FormFileEditST::btnPullSpeedClicked()
{
    qint64 n = 0;
    if (!EnterSpeed(m_pBtnPullSpeed, ui->label_pullSpeed->text(), QStringLiteral("%1(%2-%3%)"), &n))
        return;
    // The same 16 bits are kept in the signed field; ShowFields casts them back to unsigned.
    m_record.nPullStripSpeed = qint16(quint16(n));
    m_pBtnPullSpeed->setText(QString::number(quint16(n)));
    CommitRecord();
}

// The flag must be one of the members that StoreRecord packs into Status, as that is how the flip
// reaches the record. It is flipped only after the operator agrees, so icon and flag stay in step.
void FormFileEditST::Toggle(quint8& flag, AeroButton* button)
{
    if (!ConfirmStackWide())
        return;
    flag = flag ? 0 : 1;
    SetToggleIcon(button, flag);
    CommitStackWide(ProgramFileEditMgr::FIELD_STATUS);
}

void FormFileEditST::btnSkipClicked()
{
    Toggle(m_nSkip, m_pBtnSkip);
}

void FormFileEditST::btnForbidVCClicked()
{
    Toggle(m_nForbidVC, m_pBtnForbidVC);
}

void FormFileEditST::btnUseVisionClicked()
{
    Toggle(m_nUseVision, m_pBtnUseVision);
}

void FormFileEditST::btnSingleMountClicked()
{
    Toggle(m_nSingleMount, m_pBtnSingleMount);
}

// Teaches the stack's offset. It finds the stack's base place, adds the offset in force, lets
// Teach move from there and stores the corrected offset. Each early return comes before the record
// is changed.
void FormFileEditST::btnCoordOrientClicked()
{
    if (!g_pMachine)
        return;
    const int n = m_record.ID;
    // The machine's table holds stacks 0 to 99 only.
    if (n < 0 || n >= StackIds::kRecords) {
        ShowOperatorTip(tr("料栈号超出范围,无法定位"));
        return;
    }
    const bool sys = SysOffsetsInUse();
    // The start uses the same pair that ShowOffsets displays, so the camera goes to the position
    // the operator reads on the form.
    const qint32 devX = sys ? m_nSysDevX : m_record.DeltX;
    const qint32 devY = sys ? m_nSysDevY : m_record.DeltY;
    // A feeder with a pick offset is taught at its pick point, the others
    // at their tape-pull place.
    qint32 place[2];
    if (StackIds::HasPickOffset(n)) {
        MachineMoves::StackPick pick;
        if (!MachineMoves::ReadStackPick(n, &pick))
            return;
        place[0] = pick.Point(0);
        place[1] = pick.Point(1);
    } else if (!MachineMoves::ReadHeldPlace(g_pMachine->SysPlaceOf(QStringLiteral("StationX_%1").arg(n)), place)) {
        return;
    }
    // A base of 20000 with an offset of 150 starts the teaching at 20150, or 201.50 mm.
    const qint32 x = place[0] + devX;
    const qint32 y = place[1] + devY;
    OrientRequest request;
    request.kind = kTeachStack;
    request.tool = MotionTool::kHead1;
    request.stationNo = quint16(n);
    request.stationType = quint16(m_record.nPullStripSpeed);
    request.stationStep = quint16(m_record.FeedRates);
    // The request carries the offset already included in x and y, beside the feed pitch and pull
    // speed.
    request.devX = devX;
    request.devY = devY;
    qint32 dx = 0, dy = 0;
    if (!Teach(x, y, request, &dx, &dy))
        return;
    // The sum starts from devX, not DeltX, because the system offset may have been the one used:
    // 150 plus a move of 25 gives 175.
    m_record.DeltX = devX + dx;
    m_record.DeltY = devY + dy;
    // The taught result replaces both pairs, so StoreRecord writes the same offsets to the stack
    // and, when in use, to the system entry.
    m_nSysDevX = m_record.DeltX;
    m_nSysDevY = m_record.DeltY;
    m_pBtnOffsetX->setText(QString::number(m_record.DeltX / 100.0));
    m_pBtnOffsetY->setText(QString::number(m_record.DeltY / 100.0));
    CommitRecord();
}
