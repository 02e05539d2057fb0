/*
 * Edits one IC tray record through a form of buttons. LoadRecord fetches the record named by
 * m_nIndex into m_record, ShowFields puts it on the buttons and StoreRecord writes it back. A
 * click handler asks for a value or teaches a position, changes m_record and the button text, then
 * calls CommitRecord. CenterX and CenterY hold the centre of the first element, IntervalX and
 * IntervalY that of the last, in 0.01 mm. Typed centres and counts are limited by what the record
 * already holds.
 */
#include "edit/FormFileEditIC.h"

#include "core/HeadTravel.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OperatorDialogs.h"
#include "core/SystemSettings.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "ui_FormFileEditIC.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace {
enum { kTeachIcTray = OrientKind::kIcStack, kPageIcTray = 8 };
// Limit for a typed count along one side; with both sides at 100 the tray has 10000 elements.
const qint64 kMaxCount = 100;
} // namespace

// The buttons are made before InitRecord, so a load or show that it sets off finds them in place.
// With no program open InitRecord is skipped, because LoadRecord and StoreRecord use Program()
// without a check.
FormFileEditIC::FormFileEditIC(QWidget* parent)
    : FormRecordEditor(kPageIcTray, TABLE_ICTRAY, parent)
    , ui(new Ui::FormFileEditIC)
{
    ui->setupUi(this);
    CreateButtons();
    if (!Program())
        return;
    m_pBtnSTID->setEnabled(false);
    InitRecord(Program()->GetTableCount(TABLE_ICTRAY));
}

FormFileEditIC::~FormFileEditIC()
{
    // Frees only the holder of widget pointers; the widgets are children of the form and go with
    // it.
    delete ui;
}

void FormFileEditIC::CreateButtons()
{
    m_pBtnLeft = MakeButton(ui->horizontalLayout, QString(), "://image/pro_pre.png");
    m_pBtnNo = MakeButton(ui->horizontalLayout_3, QStringLiteral("No:"));
    m_pBtnRight = MakeButton(ui->horizontalLayout_4, QString(), "://image/pro_next.png");
    m_pBtnSTID = MakeButton(ui->verticalLayout, QString());
    m_pBtnFECCX = MakeButton(ui->verticalLayout_2, QString());
    m_pBtnFECCY = MakeButton(ui->verticalLayout_3, QString());
    m_pBtnEECCX = MakeButton(ui->verticalLayout_4, QString());
    m_pBtnEECCY = MakeButton(ui->verticalLayout_5, QString());
    m_pBtnStartICNo = MakeButton(ui->verticalLayout_8, QString());
    m_pBtnNumX = MakeButton(ui->verticalLayout_9, QString());
    m_pBtnNumY = MakeButton(ui->verticalLayout_10, QString());
    m_pBtnCoordOrient = MakeButton(ui->verticalLayout_14, tr("首器件定位"), "://image/btn_LaserUpD.png");
    m_pBtnCoordOrientEnd = MakeButton(ui->verticalLayout_15, tr("末器件定位"), "://image/btn_LaserUpD.png");
    // The label belongs to the form through its parent. Its text is a placeholder until showEvent
    // sets the pixmap.
    m_pPicture = new QLabel(tr("TextLabel"), this);
    m_pPicture->setObjectName(QStringLiteral("label"));
    m_pPicture->setAlignment(Qt::AlignCenter);
    ui->verticalLayout_11->addWidget(m_pPicture);
}

void FormFileEditIC::ConnectFields()
{
    connect(m_pBtnSTID, &QAbstractButton::clicked, this, &FormFileEditIC::btnSTIDClicked);
    connect(m_pBtnFECCX, &QAbstractButton::clicked, this, &FormFileEditIC::btnFECCXClicked);
    connect(m_pBtnFECCY, &QAbstractButton::clicked, this, &FormFileEditIC::btnFECCYClicked);
    connect(m_pBtnEECCX, &QAbstractButton::clicked, this, &FormFileEditIC::btnEECCXClicked);
    connect(m_pBtnEECCY, &QAbstractButton::clicked, this, &FormFileEditIC::btnEECCYClicked);
    connect(m_pBtnStartICNo, &QAbstractButton::clicked, this, &FormFileEditIC::btnStartICNoClicked);
    connect(m_pBtnNumX, &QAbstractButton::clicked, this, &FormFileEditIC::btnNumXClicked);
    connect(m_pBtnNumY, &QAbstractButton::clicked, this, &FormFileEditIC::btnNumYClicked);
    connect(m_pBtnCoordOrient, &QAbstractButton::clicked, this, &FormFileEditIC::btnCoordOrientClicked);
    connect(m_pBtnCoordOrientEnd, &QAbstractButton::clicked, this, &FormFileEditIC::btnCoordOrientEndClicked);
}

void FormFileEditIC::showEvent(QShowEvent* event)
{
    // Without a machine the base editor's own show step is bypassed and the picture stays unset.
    if (!g_pMachine) {
        QWidget::showEvent(event);
        return;
    }
    FormRecordEditor::showEvent(event);
    // The picture is chosen at each show, so a language change appears the next time the page
    // opens. Languages 0 and 2 get the Chinese drawing, others the English one.
    const bool chinese = g_nLanguage == 0 || g_nLanguage == 2;
    m_pPicture->setPixmap(QPixmap(chinese ? QStringLiteral("://image/iCtpChinese.png")
                                          : QStringLiteral("://image/ICtpEnglish.png")));
}

void FormFileEditIC::LoadRecord()
{
    Program()->GetIcTrayRecord(m_record, m_nIndex);
}

void FormFileEditIC::ShowFields()
{
    m_pBtnSTID->setText(QString::number(m_record.ID));
    m_pBtnStartICNo->setText(QString::number(m_record.Start));
    m_pBtnNumX->setText(QString::number(m_record.NumX));
    m_pBtnNumY->setText(QString::number(m_record.NumY));
    m_pBtnFECCX->setText(Hundredths(m_record.CenterX));
    m_pBtnFECCY->setText(Hundredths(m_record.CenterY));
    m_pBtnEECCX->setText(Hundredths(m_record.IntervalX));
    m_pBtnEECCY->setText(Hundredths(m_record.IntervalY));
}

void FormFileEditIC::StoreRecord()
{
    Program()->SetIcTrayRecord(m_record, m_nIndex);
}

void FormFileEditIC::btnSTIDClicked()
{
}

// Shared by the four typed centre fields. The field is written only after an accepted entry, so a
// cancelled one leaves record and button alone.
void FormFileEditIC::EnterCentre(AeroButton* button, QLabel* label, const QString& format, qint32 lo, qint32 hi,
                                 S32* field)
{
    Scaled f;
    f.name = label->text();
    f.format = format;
    // The bounds go from 0.01 mm to mm for the dialog, so 12300 becomes 123.0, while the result n
    // comes back in 0.01 mm.
    f.limits = {lo / 100.0, hi / 100.0, 2};
    qint64 n = 0;
    if (!EnterScaled(button, f, &n))
        return;
    *field = S32(n);
    button->setText(Hundredths(n));
    CommitRecord();
}

void FormFileEditIC::btnFECCXClicked()
{
    // The first centre may not lie beyond the last one or the head's travel. Integer division
    // drops the last centre to a whole millimetre: 12345 gives 12300, so at most 123.00 can be
    // typed.
    const qint32 hi = std::min(m_record.IntervalX / 100 * 100, HeadTravel::kMaxX);
    EnterCentre(m_pBtnFECCX, ui->label_FECCX, QStringLiteral("%1(%2-%3mm)"), 0, hi, &m_record.CenterX);
}

void FormFileEditIC::btnFECCYClicked()
{
    const qint32 hi = std::min(m_record.IntervalY, HeadTravel::kMaxY);
    EnterCentre(m_pBtnFECCY, ui->label_FECCY, QStringLiteral("%1(%2-%3)"), 0, hi, &m_record.CenterY);
}

void FormFileEditIC::btnEECCXClicked()
{
    // The last centre starts at the first one, which keeps the two in order along X;
    // btnEECCYClicked does the same for Y.
    EnterCentre(m_pBtnEECCX, ui->label_InterX, QStringLiteral("%1(%2-%3)"), m_record.CenterX, HeadTravel::kMaxX,
                &m_record.IntervalX);
}

void FormFileEditIC::btnEECCYClicked()
{
    EnterCentre(m_pBtnEECCY, ui->label_InterY, QStringLiteral("%1(%2-%3)"), m_record.CenterY, HeadTravel::kMaxY,
                &m_record.IntervalY);
}

// Takes one count from 1 to kMaxCount and multiplies it by the count of the other side, which it
// finds by comparing the field's address with NumX.
void FormFileEditIC::EnterCount(AeroButton* button, QLabel* label, S32* field)
{
    qint64 v = 0;
    if (!EnterInteger(button, label->text(), 1, kMaxCount, &v))
        return;
    // The start element must stay inside the smaller tray.
    const qint64 elements = v * (field == &m_record.NumX ? m_record.NumY : m_record.NumX);
    // Start counts from 0. With NumY 4 and Start 15, a NumX of 3 gives 12 elements, the last being
    // 11, so the entry is refused and the old count stays.
    if (m_record.Start > elements - 1) {
        ShowOperatorTip(tr("起始IC号超出托盘范围,请先修改起始IC号"));
        return;
    }
    *field = S32(v);
    button->setText(QString::number(v));
    CommitRecord();
}

void FormFileEditIC::btnNumXClicked()
{
    EnterCount(m_pBtnNumX, ui->label_NumX, &m_record.NumX);
}

void FormFileEditIC::btnNumYClicked()
{
    EnterCount(m_pBtnNumY, ui->label_NumY, &m_record.NumY);
}

void FormFileEditIC::btnStartICNoClicked()
{
    qint64 v = 0;
    // A 5 by 4 tray allows 0 to 19. NumX is widened first so that the product is formed in 64
    // bits.
    const qint64 last = qint64(m_record.NumX) * m_record.NumY - 1;
    if (!EnterInteger(m_pBtnStartICNo, ui->label_StartICNo->text(), 0, last, &v))
        return;
    m_record.Start = S32(v);
    m_pBtnStartICNo->setText(QString::number(v));
    CommitRecord();
}

// Teaches either end of the tray: Teach starts from the stored centre and hands back how far it
// was moved. Both axes change together, and neither does if Teach returns false.
void FormFileEditIC::TeachCentre(S32* x, S32* y, AeroButton* bx, AeroButton* by)
{
    OrientRequest request;
    request.kind = kTeachIcTray;
    request.tool = MotionTool::kHead1;
    request.stationNo = m_record.ID;
    qint32 dx = 0, dy = 0;
    if (!Teach(*x, *y, request, &dx, &dy))
        return;
    *x += dx;
    *y += dy;
    bx->setText(Hundredths(*x));
    by->setText(Hundredths(*y));
    CommitRecord();
}

void FormFileEditIC::btnCoordOrientClicked()
{
    TeachCentre(&m_record.CenterX, &m_record.CenterY, m_pBtnFECCX, m_pBtnFECCY);
}

void FormFileEditIC::btnCoordOrientEndClicked()
{
    TeachCentre(&m_record.IntervalX, &m_record.IntervalY, m_pBtnEECCX, m_pBtnEECCY);
}
