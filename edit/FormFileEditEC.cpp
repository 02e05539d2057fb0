/*
 * Edits one component record of the program, held as a working copy in m_record. LoadRecord fills
 * the copy from the table, ShowFields puts it on the buttons, and StoreRecord writes it back at
 * m_nIndex. Each field button has a handler that asks for a value, changes m_record only once the
 * entry is accepted, and then calls CommitRecord. The three switches live apart from the record in
 * m_nSkip, m_nForbidVC and m_nUseVision until StoreRecord packs them into the Skip bits.
 */
#include "edit/FormFileEditEC.h"

#include "core/HeadTravel.h"
#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/PcbTransform.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "shell/PageEntry.h"
#include "ui_FormFileEditEC.h"

namespace {
enum { kTeachComponent = OrientKind::kComponent };
} // namespace

FormFileEditEC::FormFileEditEC(QWidget* parent)
    : FormRecordEditor(kPageFileEditEC, TABLE_EC, parent)
    , ui(new Ui::FormFileEditEC)
{
    // Must come before CreateButtons, which puts its buttons into the layouts made here.
    ui->setupUi(this);
    CreateButtons();
    // LoadRecord and StoreRecord use Program() directly, so the record is set up only when there
    // is a program.
    if (Program())
        InitRecord(Program()->GetTableCount(TABLE_EC));
}

FormFileEditEC::~FormFileEditEC()
{
    // The ui object is a plain structure outside Qt's parent and child ownership, so it is deleted
    // by hand.
    delete ui;
}

void FormFileEditEC::CreateButtons()
{
    m_pBtnLeft = MakeButton(ui->horizontalLayout, QString(), "://image/pro_pre.png");
    m_pBtnNo = MakeButton(ui->horizontalLayout_3, QStringLiteral("No:"));
    m_pBtnRight = MakeButton(ui->horizontalLayout_4, QString(), "://image/pro_next.png");
    m_pBtnECID = MakeButton(ui->verticalLayout, QString());
    m_pBtnPH = MakeButton(ui->verticalLayout_8, QString());
    m_pBtnST = MakeButton(ui->verticalLayout_2, QString());
    m_pBtnCoordX = MakeButton(ui->verticalLayout_9, QString());
    m_pBtnCoordOrient = MakeButton(ui->verticalLayout_15, tr("坐标定位"), "://image/btn_LaserUpD.png");
    m_pBtnSpeed = MakeButton(ui->verticalLayout_3, QString());
    m_pBtnCoordY = MakeButton(ui->verticalLayout_10, QString());
    m_pBtnHeight = MakeButton(ui->verticalLayout_4, QString());
    m_pBtnSkip = MakeButton(ui->verticalLayout_11, tr("跳过该器件"), "://image/yes.png");
    m_pBtnAngle = MakeButton(ui->verticalLayout_5, QString());
    m_pBtnForbidVC = MakeButton(ui->verticalLayout_12, tr("禁止真空检测"), "://image/yes.png");
    m_pBtnExplain = MakeButton(ui->verticalLayout_6, QString());
    m_pBtnUseVision = MakeButton(ui->verticalLayout_13, tr("启用视觉"), "://image/yes.png");
    m_pBtnRemark = MakeButton(ui->verticalLayout_7, QString());
    // Has no layout to sit in, but must exist because ConnectFields connects it.
    m_pBtnDelay = MakeButton(nullptr, QString());
    // The comment follows the stack; it is not typed here.
    ui->label_Remark->hide();
    // Hidden and not left out, since ConnectFields and ShowFields still use the button.
    m_pBtnRemark->hide();
}

// Needs the buttons from CreateButtons. The left, right and number buttons are not connected here.
void FormFileEditEC::ConnectFields()
{
    connect(m_pBtnECID, &QAbstractButton::clicked, this, &FormFileEditEC::btnECIDClicked);
    connect(m_pBtnST, &QAbstractButton::clicked, this, &FormFileEditEC::btnSTClicked);
    connect(m_pBtnAngle, &QAbstractButton::clicked, this, &FormFileEditEC::btnAngleClicked);
    connect(m_pBtnExplain, &QAbstractButton::clicked, this, &FormFileEditEC::btnExplainClicked);
    connect(m_pBtnRemark, &QAbstractButton::clicked, this, &FormFileEditEC::btnRemarkClicked);
    connect(m_pBtnPH, &QAbstractButton::clicked, this, &FormFileEditEC::btnPHClicked);
    connect(m_pBtnDelay, &QAbstractButton::clicked, this, &FormFileEditEC::btnDelayClicked);
    connect(m_pBtnCoordX, &QAbstractButton::clicked, this, &FormFileEditEC::btnCoordXClicked);
    connect(m_pBtnCoordY, &QAbstractButton::clicked, this, &FormFileEditEC::btnCoordYClicked);
    connect(m_pBtnSpeed, &QAbstractButton::clicked, this, &FormFileEditEC::btnSpeedClicked);
    connect(m_pBtnHeight, &QAbstractButton::clicked, this, &FormFileEditEC::btnHeightClicked);
    connect(m_pBtnSkip, &QAbstractButton::clicked, this, &FormFileEditEC::btnSkipClicked);
    connect(m_pBtnForbidVC, &QAbstractButton::clicked, this, &FormFileEditEC::btnForbidVCClicked);
    connect(m_pBtnUseVision, &QAbstractButton::clicked, this, &FormFileEditEC::btnUseVisionClicked);
    connect(m_pBtnCoordOrient, &QAbstractButton::clicked, this, &FormFileEditEC::btnCoordOrientClicked);
}

void FormFileEditEC::LoadRecord()
{
    Program()->GetEcRecord(m_record, m_nIndex);
}

void FormFileEditEC::ShowFields()
{
    m_pBtnECID->setText(QString::number(m_record.ID));
    m_pBtnPH->setText(QString::number(m_record.PHead));
    m_pBtnST->setText(QString::number(m_record.STNo));
    m_pBtnSpeed->setText(QString::number(m_record.Speed));
    m_pBtnAngle->setText(Hundredths(m_record.Angle));
    m_pBtnHeight->setText(Hundredths(m_record.Height));
    m_pBtnCoordX->setText(Hundredths(m_record.X));
    m_pBtnCoordY->setText(Hundredths(m_record.Y));
    // Each switch is reduced to exactly 0 or 1, because StoreRecord multiplies it by its mask;
    // keeping the masked value itself would set wrong bits there.
    m_nSkip = (m_record.Skip & EC_SKIP) ? 1 : 0;
    m_nForbidVC = (m_record.Skip & EC_NO_VACUUM_CHECK) ? 1 : 0;
    m_nUseVision = (m_record.Skip & EC_USE_VISION) ? 1 : 0;
    SetToggleIcon(m_pBtnSkip, m_nSkip);
    SetToggleIcon(m_pBtnForbidVC, m_nForbidVC);
    SetToggleIcon(m_pBtnUseVision, m_nUseVision);
    m_pBtnExplain->setText(m_record.ExplainText());
    m_pBtnRemark->setText(m_record.NoteText());
}

void FormFileEditEC::StoreRecord()
{
    // The three switches; the other bits (single mount and above) stay.
    const quint16 switches = quint16(m_nSkip * EC_SKIP + m_nForbidVC * EC_NO_VACUUM_CHECK + m_nUseVision * EC_USE_VISION);
    // Clears the three switch bits first, so that one turned off really goes to 0, then adds those
    // that are on. With only m_nSkip set, switches equals EC_SKIP, the other two bits end up
    // cleared and the higher ones keep their value. The outer cast is needed because the bit
    // operators work in int.
    m_record.Skip = quint16((m_record.Skip & ~quint16(EC_SKIP | EC_NO_VACUUM_CHECK | EC_USE_VISION)) | switches);
    Program()->SetEcRecord(m_record, m_nIndex);
}

// The new ID is looked up in the EC table before m_record is touched, so a refused one leaves the
// record as it was. The cast to quint16 relies on the ECId limit staying within 65535.
void FormFileEditEC::btnECIDClicked()
{
    if (!g_pMachine)
        return;
    const qint64 max = qint64(ParamLimits(QStringLiteral("ECId")).max);
    qint64 n = 0;
    if (!EnterInteger(m_pBtnECID, ui->label_ECID->text(), 1, max, &n))
        return;
    if (Program()->IdExistsIn(QStringLiteral("EC"), S32(n))) {
        ShowOperatorTip(tr("被使用了的ID"));
        return;
    }
    m_record.ID = quint16(n);
    m_pBtnECID->setText(QString::number(n));
    CommitRecord();
}

// A new stack changes two fields, the number and the note that belongs to it. Both are set before
// CommitRecord so they are stored together, and the whole record is shown again afterwards because
// updating m_pBtnST alone would leave the old note on display.
void FormFileEditEC::btnSTClicked()
{
    qint64 n = 0;
    if (!EnterComponentStack(m_pBtnST, ui->label_ST->text(), &n))
        return;
    m_record.STNo = quint16(n);
    Tool::QStringToChar(m_record.Note, Program()->GetStackNote(S32(n)));
    m_pBtnST->setText(QString::number(n));
    CommitRecord();
    ShowRecord();
}

void FormFileEditEC::btnPHClicked()
{
    qint64 n = 0;
    if (!EnterComponentHead(m_pBtnPH, ui->label_PH->text(), &n))
        return;
    m_record.PHead = quint16(n);
    m_pBtnPH->setText(QString::number(n));
    CommitRecord();
}

void FormFileEditEC::btnSpeedClicked()
{
    qint64 n = 0;
    // The last % in the format has no digit after it, so QString::arg leaves it as a plain percent
    // sign.
    if (!EnterSpeed(m_pBtnSpeed, ui->label_Speed->text(), QStringLiteral("%1(%2-%3%)"), &n))
        return;
    m_record.Speed = quint16(n);
    m_pBtnSpeed->setText(QString::number(n));
    CommitRecord();
}

void FormFileEditEC::btnHeightClicked()
{
    qint64 n = 0;
    if (!EnterHeight(m_pBtnHeight, ui->label_Height->text(), 0, &n))
        return;
    m_record.Height = quint16(n);
    // Shows the stored 16-bit value and not n, so the button matches the record.
    m_pBtnHeight->setText(Hundredths(m_record.Height));
    CommitRecord();
}

// Handles both axes; y picks the label, limits, travel, origin, button and field together, so a
// change to one of these choices must keep the pair matched. The lower limit comes from the
// parameter definition and only the upper one is replaced. For a travel of 50000 and an origin at
// 12000, both in hundredths, 38000 remain and the limit is 380.00. The subtraction is done in 64
// bits, so a negative origin cannot overflow it.
void FormFileEditEC::EnterCoordinate(bool y)
{
    if (!g_pMachine)
        return;
    // An origin that cannot be read bounds nothing: the machine's own range.
    qint32 origin[2] = {0, 0};
    g_pMachine->GetPcbOrigin(origin);
    Scaled f;
    f.name = (y ? ui->label_CoordY : ui->label_CoordX)->text();
    f.limits = ParamLimits(y ? QStringLiteral("ECTargetY") : QStringLiteral("ECTargetX"));
    // The board reaches as far as the machine from its origin on.
    f.limits.max = FixedPoint::FromUnits(qint64(y ? HeadTravel::kMaxY : HeadTravel::kMaxX) - (y ? origin[1] : origin[0]), 2);
    AeroButton* button = y ? m_pBtnCoordY : m_pBtnCoordX;
    qint64 n = 0;
    if (!EnterScaled(button, f, &n))
        return;
    (y ? m_record.Y : m_record.X) = qint32(n);
    button->setText(Hundredths(n));
    CommitRecord();
}

void FormFileEditEC::btnCoordXClicked()
{
    EnterCoordinate(false);
}

void FormFileEditEC::btnCoordYClicked()
{
    EnterCoordinate(true);
}

// Takes only the number of decimals from the ECPlaceAngle definition. The angle is kept in
// hundredths, so the limits of 180 degrees are stored as -18000 and 18000, which fit in qint16; a
// wider range would have to stay within 327.67 degrees.
void FormFileEditEC::btnAngleClicked()
{
    if (!g_pMachine)
        return;
    Scaled f;
    f.name = ui->label_Angle->text();
    f.format = QStringLiteral("%1(%2-%3)");
    f.minus = true;
    // Within a half turn either way, whatever the definition allows.
    f.limits = {-180.0, 180.0, ParamLimits(QStringLiteral("ECPlaceAngle")).decimals};
    qint64 n = 0;
    if (!EnterScaled(m_pBtnAngle, f, &n))
        return;
    m_record.Angle = qint16(n);
    m_pBtnAngle->setText(Hundredths(m_record.Angle));
    CommitRecord();
}

void FormFileEditEC::btnExplainClicked()
{
    QString text;
    if (!EnterText(m_pBtnExplain, tr("说明"), &text))
        return;
    m_record.SetExplain(text);
    // Shows the text as typed; ShowFields later shows what the record returns.
    m_pBtnExplain->setText(text);
    CommitRecord();
}

void FormFileEditEC::btnRemarkClicked()
{
    QString text;
    if (!EnterText(m_pBtnRemark, tr("备注"), &text))
        return;
    m_record.SetNote(text);
    m_pBtnRemark->setText(text);
    CommitRecord();
}

void FormFileEditEC::btnDelayClicked()
{
}

// The flag is taken by reference so that the member itself changes. It has to be one of the three
// switches StoreRecord reads, and it must be flipped before CommitRecord for the new state to be
// stored.
void FormFileEditEC::Toggle(quint8& flag, AeroButton* button)
{
    flag = flag ? 0 : 1;
    SetToggleIcon(button, flag);
    CommitRecord();
}

void FormFileEditEC::btnSkipClicked()
{
    Toggle(m_nSkip, m_pBtnSkip);
}

void FormFileEditEC::btnForbidVCClicked()
{
    Toggle(m_nForbidVC, m_pBtnForbidVC);
}

void FormFileEditEC::btnUseVisionClicked()
{
    Toggle(m_nUseVision, m_pBtnUseVision);
}

// Lets the operator correct the position at the machine. The board coordinates become a machine
// position, Teach works from there, and the offsets it returns are added to the board coordinates.
// If a step fails or is refused, the method returns before m_record changes.
void FormFileEditEC::btnCoordOrientClicked()
{
    if (!g_pMachine)
        return;
    // A separate copy, since the conversion below overwrites the coordinates while m_record must
    // keep the board values.
    S_EComponent point;
    point.X = m_record.X;
    point.Y = m_record.Y;
    point.Angle = m_record.Angle;
    if (g_bPcbCalibrated) {
        if (Machine::TransPCBToMachine(point) < 0) {
            ShowOperatorTip(tr("器件坐标超出范围,请重新校准PCB坐标"));
            return;
        }
    } else {
        // Without calibration the machine position is the board origin plus the record's
        // coordinates, with no use of the angle: origin 12000 and X 3500 give 15500. The origin
        // has no starting value, so it may be used only after ReadHeldPlace has succeeded.
        qint32 origin[2];
        if (!MachineMoves::ReadHeldPlace(g_pMachine->PcbOriginAt(), origin))
            return;
        point.X = origin[0] + m_record.X;
        point.Y = origin[1] + m_record.Y;
    }
    OrientRequest request;
    request.kind = kTeachComponent;
    // Only heads 1 and 2 are passed on as the tool; any other head number becomes 0.
    request.tool = m_record.PHead == 1 || m_record.PHead == 2 ? m_record.PHead : 0;
    qint32 dx = 0, dy = 0;
    if (!Teach(point.X, point.Y, request, &dx, &dy))
        return;
    // The offsets are relative, so they are added and do not replace the values: X 3500 with dx
    // -25 becomes 3475. Both axes are changed before the single CommitRecord, which keeps a
    // half-corrected position from being stored.
    m_record.X += dx;
    m_record.Y += dy;
    m_pBtnCoordX->setText(Hundredths(m_record.X));
    m_pBtnCoordY->setText(Hundredths(m_record.Y));
    CommitRecord();
}
