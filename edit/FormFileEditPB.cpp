/*
 * Edits one panel record, whose meaning depends on the panel type read in the constructor. In a
 * coordinate list X and Y are a board's offset from the PCB origin, typed or taught; in an array
 * they are the pitch, beside the board counts. Handlers change m_record and the button, then call
 * CommitRecord, and StoreRecord writes the row back at m_nIndex.
 */
#include "edit/FormFileEditPB.h"

#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "program/RecordLimits.h"
#include "shell/AeroButton.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "ui_FormFileEditPB.h"

namespace {
enum { kTeachPanel = OrientKind::kPanel, kPagePanel = 7 };
} // namespace

FormFileEditPB::FormFileEditPB(QWidget* parent)
    : FormRecordEditor(kPagePanel, TABLE_PB, parent)
    , ui(new Ui::FormFileEditPB)
{
    ui->setupUi(this);
    CreateButtons();
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    // The type is read once, and ShowFields relies on it later, so it is set before InitRecord.
    // Without a program it stays at PANEL_COORD.
    m_nPanelType = program->GetPanelType();
    if (m_nPanelType == PANEL_COORD) {
        // The casts give the list a single element type, as labels and buttons share only the
        // QWidget base. Counts have no meaning for a single board, so they are hidden.
        for (QWidget* w : {static_cast<QWidget*>(ui->label_NumX), static_cast<QWidget*>(ui->label_NumY),
                           static_cast<QWidget*>(m_pBtnNumX), static_cast<QWidget*>(m_pBtnNumY)})
            w->hide();
        m_pBtnPBID->setEnabled(true);
    } else if (m_nPanelType == PANEL_ARRAY) {
        // An array is one row describing all boards, so there is no single board to teach, no id
        // to choose and no row number to enter.
        m_pBtnCoordOrient->hide();
        m_pBtnPBID->setEnabled(false);
        ui->label_OffsetX->setText(tr("X间距"));
        ui->label_OffsetY->setText(tr("Y间距"));
        m_pBtnNo->setEnabled(false);
    }
    InitRecord(program->GetTableCount(TABLE_PB));
}

FormFileEditPB::~FormFileEditPB()
{
    delete ui;
}

void FormFileEditPB::CreateButtons()
{
    m_pBtnLeft = MakeButton(ui->horizontalLayout, QString(), "://image/pro_pre.png");
    m_pBtnNo = MakeButton(ui->horizontalLayout_3, QStringLiteral("No:"));
    m_pBtnRight = MakeButton(ui->horizontalLayout_4, QString(), "://image/pro_next.png");
    m_pBtnPBID = MakeButton(ui->verticalLayout, QString());
    m_pBtnOffsetX = MakeButton(ui->verticalLayout_2, QString());
    m_pBtnOffsetY = MakeButton(ui->verticalLayout_3, QString());
    m_pBtnCoordOrient = MakeButton(ui->verticalLayout_14, tr("坐标定位"), "://image/btn_LaserUpD.png");
    m_pBtnNumX = MakeButton(ui->verticalLayout_4, QString());
    m_pBtnNumY = MakeButton(ui->verticalLayout_5, QString());
}

void FormFileEditPB::ConnectFields()
{
    connect(m_pBtnPBID, &QAbstractButton::clicked, this, &FormFileEditPB::btnPBIDClicked);
    connect(m_pBtnOffsetX, &QAbstractButton::clicked, this, &FormFileEditPB::btnOffsetXClicked);
    connect(m_pBtnOffsetY, &QAbstractButton::clicked, this, &FormFileEditPB::btnOffsetYClicked);
    connect(m_pBtnNumX, &QAbstractButton::clicked, this, &FormFileEditPB::btnNumXClicked);
    connect(m_pBtnNumY, &QAbstractButton::clicked, this, &FormFileEditPB::btnNumYClicked);
    connect(m_pBtnCoordOrient, &QAbstractButton::clicked, this, &FormFileEditPB::btnCoordOrientClicked);
}

void FormFileEditPB::LoadRecord()
{
    Program()->GetPanelRecord(m_record, m_nIndex);
}

void FormFileEditPB::ShowFields()
{
    m_pBtnPBID->setText(QString::number(m_record.ID));
    // The counts are filled in for an array only; in a coordinate list their buttons are hidden.
    if (m_nPanelType == PANEL_ARRAY) {
        m_pBtnNumX->setText(QString::number(m_record.NumX));
        m_pBtnNumY->setText(QString::number(m_record.NumY));
    }
    m_pBtnOffsetX->setText(Hundredths(m_record.X));
    m_pBtnOffsetY->setText(Hundredths(m_record.Y));
}

void FormFileEditPB::StoreRecord()
{
    Program()->SetPanelRecord(m_record, m_nIndex);
}

// Ids run from 1 to kMaxBoards and must be unique among the panel rows. The check comes before
// m_record is touched, so a refused id leaves the old one on the button and in the record.
void FormFileEditPB::btnPBIDClicked()
{
    qint64 n = 0;
    if (!EnterInteger(m_pBtnPBID, ui->label_PBID->text(), 1, RecordLimits::kMaxBoards, &n))
        return;
    if (Program()->IdExistsIn(QStringLiteral("PB"), S32(n))) {
        ShowOperatorTip(tr("被使用了的ID"));
        return;
    }
    m_record.ID = S32(n);
    m_pBtnPBID->setText(QString::number(n));
    CommitRecord();
}

// Sets one board count of an array. The permitted range comes from EnterBoardCount, which can
// return false to leave the row as it was.
void FormFileEditPB::EnterCount(bool y)
{
    qint64 n = 0;
    AeroButton* button = y ? m_pBtnNumY : m_pBtnNumX;
    if (!EnterBoardCount(button, (y ? ui->label_NumY : ui->label_NumX)->text(), &n))
        return;
    (y ? m_record.NumY : m_record.NumX) = S32(n);
    button->setText(QString::number(n));
    CommitRecord();
}

void FormFileEditPB::btnNumXClicked()
{
    EnterCount(false);
}

void FormFileEditPB::btnNumYClicked()
{
    EnterCount(true);
}

// Used for both panel types: the label text passed on reads offset or pitch as the constructor
// left it, and the same X or Y field takes the value.
void FormFileEditPB::EnterOffset(bool y)
{
    AeroButton* button = y ? m_pBtnOffsetY : m_pBtnOffsetX;
    qint64 n = 0;
    if (!EnterPanelOffset(button, (y ? ui->label_OffsetY : ui->label_OffsetX)->text(), y, &n))
        return;
    (y ? m_record.Y : m_record.X) = S32(n);
    button->setText(Hundredths(n));
    CommitRecord();
}

void FormFileEditPB::btnOffsetXClicked()
{
    EnterOffset(false);
}

void FormFileEditPB::btnOffsetYClicked()
{
    EnterOffset(true);
}

void FormFileEditPB::btnCoordOrientClicked()
{
    if (!g_pMachine)
        return;
    qint32 origin[2];
    // The offset is relative to the PCB origin, so without a readable origin there is no position
    // to start from and teaching is not begun.
    if (!MachineMoves::ReadHeldPlace(g_pMachine->PcbOriginAt(), origin))
        return;
    OrientRequest request;
    request.kind = kTeachPanel;
    request.tool = MotionTool::kHead1;
    qint32 dx = 0, dy = 0;
    // Teaching works in machine coordinates. With an origin X of 10000 and an offset of 2500 it
    // starts at 12500, that is 125.00 mm.
    if (!Teach(origin[0] + m_record.X, origin[1] + m_record.Y, request, &dx, &dy))
        return;
    // The origin drops out, so only the movement is added: an offset of 2500 and a dx of -30 give
    // 2470.
    m_record.X += dx;
    m_record.Y += dy;
    m_pBtnOffsetX->setText(Hundredths(m_record.X));
    m_pBtnOffsetY->setText(Hundredths(m_record.Y));
    CommitRecord();
}
