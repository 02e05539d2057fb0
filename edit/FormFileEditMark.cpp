/*
 * Edits the X and Y of one PCB calibration point, with its id and note shown on disabled buttons.
 * A typed coordinate goes into m_record and onto its button, then CommitRecord is called;
 * StoreRecord writes the point back at m_nIndex. Stepping left commits as well, before the base
 * class handles the move.
 */
#include "edit/FormFileEditMark.h"

#include "core/HeadTravel.h"
#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "core/base/FixedPoint.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "ui_FormFileEditMark.h"

namespace {
enum { kPageMark = 9 };
} // namespace

FormFileEditMark::FormFileEditMark(QWidget* parent)
    : FormRecordEditor(kPageMark, TABLE_CALIB, parent)
    , ui(new Ui::FormFileEditMark)
{
    // This count stands when no program is open, since InitRecord is then not called; otherwise
    // g_nCalibType is passed as the number of points.
    m_nCount = 2;
    ui->setupUi(this);
    CreateButtons();
    if (Program())
        InitRecord(g_nCalibType);
}

FormFileEditMark::~FormFileEditMark()
{
    delete ui;
}

void FormFileEditMark::CreateButtons()
{
    m_pBtnLeft = MakeButton(ui->horizontalLayout, QString(), "://image/pro_pre.png");
    m_pBtnNo = MakeButton(ui->horizontalLayout_3, QStringLiteral("No:"));
    m_pBtnRight = MakeButton(ui->horizontalLayout_4, QString(), "://image/pro_next.png");
    m_pBtnID = MakeButton(ui->verticalLayout, QString());
    m_pBtnCoordX = MakeButton(ui->verticalLayout_2, QString());
    m_pBtnExplain = MakeButton(ui->verticalLayout_3, QString());
    m_pBtnCoordY = MakeButton(ui->verticalLayout_4, QString());
    m_pBtnID->setEnabled(false);
    m_pBtnExplain->setEnabled(false);
}

void FormFileEditMark::ConnectFields()
{
    connect(m_pBtnCoordX, &QAbstractButton::clicked, this, &FormFileEditMark::btnCoordXClicked);
    connect(m_pBtnCoordY, &QAbstractButton::clicked, this, &FormFileEditMark::btnCoordYClicked);
}

void FormFileEditMark::LoadRecord()
{
    // Only indexes 0 to 2 are read; with another index m_record keeps what it held.
    if (m_nIndex >= 0 && m_nIndex <= 2)
        Program()->GetCalibPoint(m_nIndex, m_record);
}

void FormFileEditMark::ShowFields()
{
    m_pBtnID->setText(QString::number(m_record.ID));
    m_pBtnExplain->setText(m_record.Note);
    m_pBtnCoordX->setText(Hundredths(m_record.X));
    m_pBtnCoordY->setText(Hundredths(m_record.Y));
}

void FormFileEditMark::StoreRecord()
{
    Program()->SetCalibPoint(m_record, m_nIndex);
}

void FormFileEditMark::btnLeftClicked()
{
    // Going back keeps the point shown.
    CommitRecord();
    FormRecordEditor::btnLeftClicked();
}

// One flag picks label, limit, button and field together, so the axes cannot be mixed. A cancelled
// entry changes nothing.
void FormFileEditMark::EnterCoordinate(bool y)
{
    Scaled f;
    f.name = (y ? ui->label_CoordY : ui->label_CoordX_2)->text();
    f.format = QStringLiteral("%1(%2-%3 mm)");
    // The travel limit is held in 0.01 mm and is turned into mm for the dialog; the result n is in
    // 0.01 mm again.
    f.limits = {0.0, FixedPoint::FromUnits(y ? HeadTravel::kMaxY : HeadTravel::kMaxX, 2), 2};
    AeroButton* button = y ? m_pBtnCoordY : m_pBtnCoordX;
    qint64 n = 0;
    if (!EnterScaled(button, f, &n))
        return;
    (y ? m_record.Y : m_record.X) = S32(n);
    button->setText(Hundredths(n));
    CommitRecord();
}

void FormFileEditMark::btnCoordXClicked()
{
    EnterCoordinate(false);
}

void FormFileEditMark::btnCoordYClicked()
{
    EnterCoordinate(true);
}
