/*
 * Collects an operator's choices for the run statistics and turns them into one select on table
 * "statistic". Showing the dialog puts the number bounds and the period back to their defaults,
 * while the check boxes and the work file keep their last choice. After that the members hold the
 * state: keys and check boxes change their member, and the captions and enabled states are brought
 * into step with it. OK builds the statement from the members into m_query before it accepts, so
 * m_query is ready when exec() returns 1.
 */
#include "records/DlgStatisticFilter.h"

#include "core/OperatorDialogs.h"
#include "core/base/Tool.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/DlgDateSet.h"
#include "shell/DlgFileBrows.h"
#include "shell/DlgParamNumSet.h"
#include "shell/DlgTimeSet.h"
#include "shell/RangeTip.h"
#include "ui_DlgStatisticFilter.h"

#include <QStringList>

// The key pointers have no initial value in the header, so CreateButtons has to run before the
// first connect. The value keys stay blank here; showEvent fills them.
DlgStatisticFilter::DlgStatisticFilter(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgStatisticFilter)
{
    ui->setupUi(this);
    CreateButtons();
    connect(btnBeginTime, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnBeginTimeClicked);
    connect(btnEndTime, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnEndTimeClicked);
    connect(btnBeginDate, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnBeginDateClicked);
    connect(btnEndDate, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnEndDateClicked);
    connect(btnBrows, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnBrowsClicked);
    connect(btnPCBNumMin, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnPCBNumMinClicked);
    connect(btnPCBNumMax, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnPCBNumMaxClicked);
    connect(btnECNumMin, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnECNumMinClicked);
    connect(btnECNummax, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnECNummaxClicked);
    connect(btnSTNumMin, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnSTNumMinClicked);
    connect(btnSTNumMax, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnSTNumMaxClicked);
    connect(btnSTCnt, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnSTCntClicked);
    connect(btnOK, &QAbstractButton::clicked, this, &DlgStatisticFilter::btnOKClicked);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // These listen to clicked, not toggled: the handlers call setChecked themselves, which emits
    // toggled but not clicked, so a handler cannot set itself off again.
    connect(ui->cBx_WorkFile, &QAbstractButton::clicked, this, &DlgStatisticFilter::OnBnCheckWorkFile);
    connect(ui->cBx_PCBNum, &QAbstractButton::clicked, this, &DlgStatisticFilter::OnBnCheckPcbNum);
    connect(ui->cBx_ECNum, &QAbstractButton::clicked, this, &DlgStatisticFilter::OnBnCheckEcNum);
    connect(ui->cBx_MSTCnt, &QAbstractButton::clicked, this, &DlgStatisticFilter::OnBnCheckStCnt);
    connect(ui->cBx_loadTime, &QAbstractButton::clicked, this, &DlgStatisticFilter::OnBnCheckLoadTime);
    connect(ui->cBx_loadEndTime, &QAbstractButton::clicked, this, &DlgStatisticFilter::OnBnCheckEndTime);
}

// The keys go while the form's widgets still live. Each one takes itself out of its parent as it
// dies, so QDialog's destructor does not meet it a second time. ui only holds pointers; deleting
// it leaves the form's widgets to that destructor.
DlgStatisticFilter::~DlgStatisticFilter()
{
    for (AeroButton* b : {btnBeginTime, btnEndTime, btnBeginDate, btnEndDate, btnBrows, btnPCBNumMin,
                          btnPCBNumMax, btnECNumMin, btnECNummax, btnSTNumMin, btnSTNumMax, btnSTCnt,
                          btnOK, btnCancel})
        delete b;
    delete ui;
}

// Each row holds the address of a key's member, so one loop can create the button, store it and
// place it in its cell. Rows without a caption are the keys that show a value. A new key needs a
// row here, a connect in the constructor and an entry in the destructor's list.
void DlgStatisticFilter::CreateButtons()
{
    const struct {
        AeroButton** button;
        QString caption;
        QLayout* cell;
    } keys[] = {
        {&btnBeginTime, QString(), ui->verticalLayout_beginTime},
        {&btnEndTime, QString(), ui->verticalLayout_endTime},
        {&btnBeginDate, QString(), ui->verticalLayout_beginDate},
        {&btnEndDate, QString(), ui->verticalLayout_endDate},
        {&btnBrows, tr("浏览"), ui->verticalLayout_brows},
        {&btnPCBNumMin, QString(), ui->verticalLayout_pcbMin},
        {&btnPCBNumMax, QString(), ui->verticalLayout_pcbMax},
        {&btnECNumMin, QString(), ui->verticalLayout_ecMin},
        {&btnECNummax, QString(), ui->verticalLayout_ecMax},
        {&btnSTNumMin, QString(), ui->verticalLayout_stMin},
        {&btnSTNumMax, QString(), ui->verticalLayout_stMax},
        {&btnSTCnt, QString(), ui->verticalLayout_stNo},
        {&btnOK, tr("确定"), ui->verticalLayout_ok},
        {&btnCancel, tr("取消"), ui->verticalLayout_cancel},
    };
    for (const auto& k : keys) {
        *k.button = new AeroButton(k.caption);
        k.cell->addWidget(*k.button);
    }
    // The date and time keys are pressed by a finger: the time band of the
    // form has the room for their 40 px.
    for (AeroButton* b : {btnBeginDate, btnBeginTime, btnEndDate, btnEndTime})
        b->setMinimumHeight(40);
}

// Sets the members first and then draws from them, so the first picture already matches what OK
// would use. The flags are not reset, which is why a dialog shown twice comes back with the same
// boxes ticked but with fresh bounds.
void DlgStatisticFilter::showEvent(QShowEvent* event)
{
    m_nPcbMax = 100;
    m_nPcbMin = 0;
    m_nEcMax = 100;
    m_nEcMin = 0;
    m_nStMax = 100;
    m_nStMin = 0;
    m_nStNo = 1;
    ShowBounds();
    ui->cBx_WorkFile->setChecked(m_bWorkFile);
    ui->cBx_ECNum->setChecked(m_bEcNum);
    ui->cBx_PCBNum->setChecked(m_bPcbNum);
    ui->cBx_MSTCnt->setChecked(m_bStCnt);
    ui->cBx_loadEndTime->setChecked(m_bEndTime);
    ui->cBx_loadTime->setChecked(!m_bEndTime);
    UpdateEnables();
    // The end is taken first because the start borrows its time of day: shown at 14:30:00, the
    // period runs from 2014-01-01 14:30:00 to today at 14:30:00.
    m_dtEnd = QDateTime::currentDateTime();
    m_dtBegin = QDateTime(QDate(2014, 1, 1), m_dtEnd.time());
    ShowDateTimes();
    QDialog::showEvent(event);
}

// The captions are more than display: the limits of the component and stack bounds are read back
// from them, so they must be redrawn whenever the members are set in code.
void DlgStatisticFilter::ShowBounds()
{
    btnPCBNumMin->setText(QString::number(m_nPcbMin));
    btnPCBNumMax->setText(QString::number(m_nPcbMax));
    btnECNumMin->setText(QString::number(m_nEcMin));
    btnECNummax->setText(QString::number(m_nEcMax));
    btnSTNumMin->setText(QString::number(m_nStMin));
    btnSTNumMax->setText(QString::number(m_nStMax));
    btnSTCnt->setText(QString::number(m_nStNo));
}

// A key can be pressed only while its condition is ticked. The date and time keys are left out
// because the period has no check box to switch it off.
void DlgStatisticFilter::UpdateEnables()
{
    btnBrows->setEnabled(m_bWorkFile);
    btnPCBNumMin->setEnabled(m_bPcbNum);
    btnPCBNumMax->setEnabled(m_bPcbNum);
    btnECNumMin->setEnabled(m_bEcNum);
    btnECNummax->setEnabled(m_bEcNum);
    btnSTNumMin->setEnabled(m_bStCnt);
    btnSTNumMax->setEnabled(m_bStCnt);
    btnSTCnt->setEnabled(m_bStCnt);
}

void DlgStatisticFilter::ShowDateTimes()
{
    btnBeginDate->setText(m_dtBegin.date().toString(QStringLiteral("yyyy-MM-dd")));
    btnEndDate->setText(m_dtEnd.date().toString(QStringLiteral("yyyy-MM-dd")));
    btnBeginTime->setText(m_dtBegin.time().toString(QStringLiteral("HH:mm:ss")));
    btnEndTime->setText(m_dtEnd.time().toString(QStringLiteral("HH:mm:ss")));
}

// The flag decides and the box follows: a click flips the member, and setChecked then forces the
// box to agree even if the two had drifted apart. The three handlers below work the same way.
void DlgStatisticFilter::OnBnCheckWorkFile()
{
    m_bWorkFile = !m_bWorkFile;
    ui->cBx_WorkFile->setChecked(m_bWorkFile);
    UpdateEnables();
}

void DlgStatisticFilter::OnBnCheckPcbNum()
{
    m_bPcbNum = !m_bPcbNum;
    ui->cBx_PCBNum->setChecked(m_bPcbNum);
    UpdateEnables();
}

void DlgStatisticFilter::OnBnCheckEcNum()
{
    m_bEcNum = !m_bEcNum;
    ui->cBx_ECNum->setChecked(m_bEcNum);
    UpdateEnables();
}

void DlgStatisticFilter::OnBnCheckStCnt()
{
    m_bStCnt = !m_bStCnt;
    ui->cBx_MSTCnt->setChecked(m_bStCnt);
    UpdateEnables();
}

// This box and the end time box form a pair with exactly one ticked. The flag is set rather than
// flipped, so a click on the box already ticked leaves it ticked instead of leaving neither.
void DlgStatisticFilter::OnBnCheckLoadTime()
{
    m_bEndTime = false;
    ui->cBx_loadTime->setChecked(true);
    ui->cBx_loadEndTime->setChecked(false);
}

void DlgStatisticFilter::OnBnCheckEndTime()
{
    m_bEndTime = true;
    ui->cBx_loadEndTime->setChecked(true);
    ui->cBx_loadTime->setChecked(false);
}

// The caller passes the bound to change, so the start and the end share this code. A pick replaces
// the whole QDateTime, which stands behind two keys, hence the redraw of all the captions.
void DlgStatisticFilter::PickDate(QDateTime* bound)
{
    DlgDateSet dlg(this);
    if (dlg.exec() != 1)
        return;
    *bound = QDateTime(QDate(dlg.m_nYear, dlg.m_nMonth, dlg.m_nDay), QTime::currentTime());
    ShowDateTimes();
}

void DlgStatisticFilter::PickTime(QDateTime* bound)
{
    DlgTimeSet dlg(this);
    if (dlg.exec() != 1)
        return;
    *bound = QDateTime(QDate::currentDate(),
                       QTime(dlg.m_nHour, dlg.m_nMinute, QTime::currentTime().second()));
    ShowDateTimes();
}

void DlgStatisticFilter::btnBeginDateClicked() { PickDate(&m_dtBegin); }
void DlgStatisticFilter::btnEndDateClicked() { PickDate(&m_dtEnd); }
void DlgStatisticFilter::btnBeginTimeClicked() { PickTime(&m_dtBegin); }
void DlgStatisticFilter::btnEndTimeClicked() { PickTime(&m_dtEnd); }

// Leaving the file dialog without a choice keeps the earlier name, and the edit field is written
// in both cases. An empty name is possible here and would be compared as it stands if the work
// file box is ticked.
void DlgStatisticFilter::btnBrowsClicked()
{
    DlgFileBrows dlg(this);
    dlg.m_strTitle = tr("工作文件选择");
    dlg.m_nMode = DlgFileBrows::ModeProgramFiles;
    if (dlg.exec() == 1)
        m_strWorkFile = dlg.m_strFileName;
    ui->edit_WorkFile->setText(m_strWorkFile);
}

// The value reaches the member and the caption together, or neither changes. With limits 0 and
// 100, typing 150 shows the tip and keeps the old bound, while typing 100 is taken because both
// limits are included.
void DlgStatisticFilter::EditBound(AeroButton* key, const QString& name, qint32 low, qint32 high,
                                   const QString& startText, int decimals, const QString& message,
                                   qint32* member)
{
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)").arg(name, QString::number(low), QString::number(high));
    pad.SetValue(Tool::FilterNumberText(startText));
    pad.SetDecimals(decimals);
    if (pad.exec() != 1)
        return;
    bool ok = false;
    // Parsed as 64 bits so that the range check sees the number as typed: 3000000000 is refused by
    // the check below instead of wrapping when it is narrowed to qint32. Text that does not parse
    // counts as 0 and meets the same check.
    qint64 v = pad.GetValueText().toLongLong(&ok);
    if (!ok)
        v = 0;
    if (v < low || v > high) {
        ShowOperatorTip(message.arg(RangeTipText(), QString::number(v)));
        return;
    }
    *member = qint32(v);
    key->setText(QString::number(v));
}

void DlgStatisticFilter::btnPCBNumMinClicked()
{
    EditBound(btnPCBNumMin, tr("PCB个数下限"), 0, 100, QStringLiteral("0"), 3,
              QStringLiteral("%1(%2)"), &m_nPcbMin);
}

void DlgStatisticFilter::btnPCBNumMaxClicked()
{
    EditBound(btnPCBNumMax, tr("PCB个数上限"), 0, 99999, QStringLiteral("100"), 3,
              QStringLiteral("%1(%2)"), &m_nPcbMax);
}

// The other key's caption is the upper limit here, and btnECNummaxClicked uses this key's caption
// as its lower one, so the pair cannot cross. With 0 and 100 shown, this bound takes 0 to 100;
// once it is 40, the maximum takes 40 to 99999.
void DlgStatisticFilter::btnECNumMinClicked()
{
    EditBound(btnECNumMin, tr("元器件个数下限"), 0, btnECNummax->text().toInt(), btnECNumMin->text(),
              5, QStringLiteral("%1(%2)"), &m_nEcMin);
}

void DlgStatisticFilter::btnECNummaxClicked()
{
    EditBound(btnECNummax, tr("元器件个数上限"), btnECNumMin->text().toInt(), 99999,
              btnECNummax->text(), 5, QStringLiteral("%1(%2)"), &m_nEcMax);
}

void DlgStatisticFilter::btnSTNumMinClicked()
{
    EditBound(btnSTNumMin, tr("指定料栈号 器件个数下限"), 0, btnSTNumMax->text().toInt(),
              btnSTNumMin->text(), 5, QStringLiteral("%1((%2)"), &m_nStMin);
}

// The lower limit is the minimum now shown, the counterpart of the limit in btnSTNumMinClicked.
void DlgStatisticFilter::btnSTNumMaxClicked()
{
    EditBound(btnSTNumMax, tr("指定料栈号 器件个数上限"), btnSTNumMin->text().toInt(), 99999,
              btnSTNumMax->text(), 5, QStringLiteral("%1(%2)"), &m_nStMax);
}

// The number picked here becomes part of a column name in BuildQuery, so the pad's limits are
// those of the counted stacks.
void DlgStatisticFilter::btnSTCntClicked()
{
    EditBound(btnSTCnt, tr("栈号"), StackIds::kFirstCounted, StackIds::kLastCounted, btnSTCnt->text(), 3,
              QStringLiteral("%1(%2)"), &m_nStNo);
}

// Changes no member and can be called at any time. With only the board box ticked and the default
// bounds, the text is "select * from statistic where numPCB>=? AND numPCB<=? AND endTime>=? AND
// endTime<=?" with the binds 0, 100, start and end.
RecordQuery DlgStatisticFilter::BuildQuery() const
{
    RecordQuery q;
    QStringList conditions;
    // The placeholders are matched to the values by position, so a condition and its value must be
    // added together and in the same order. Column and operator go into the text itself and may
    // come only from the code, not from input.
    const auto add = [&](const QString& column, const char* op, const QVariant& value) {
        conditions << column + QLatin1String(op) + QLatin1Char('?');
        q.binds << value;
    };
    if (m_bPcbNum) {
        add(QStringLiteral("numPCB"), ">=", m_nPcbMin);
        add(QStringLiteral("numPCB"), "<=", m_nPcbMax);
    }
    if (m_bEcNum) {
        add(QStringLiteral("numEC"), ">=", m_nEcMin);
        add(QStringLiteral("numEC"), "<=", m_nEcMax);
    }
    if (m_bStCnt && StackIds::IsCounted(m_nStNo)) {
        // A column name cannot be bound; the stack number is a checked
        // whole number, so only the columns of the counted stacks, "ST1" to
        // "ST99", can appear.
        const QString column = QStringLiteral("ST%1").arg(m_nStNo);
        add(column, ">=", m_nStMin);
        add(column, "<=", m_nStMax);
    }
    if (m_bWorkFile)
        add(QStringLiteral("workFile"), "==", m_strWorkFile);
    // One flag picks the column for both ends of the period, so a run is judged by its end time or
    // its load time, not by a mix of the two.
    const QString column = m_bEndTime ? QStringLiteral("endTime") : QStringLiteral("loadTime");
    const QString begin = Tool::DateTimeToText(m_dtBegin);
    const QString end = Tool::DateTimeToText(m_dtEnd);
    // A bound whose text comes out empty adds no condition and leaves that side of the period
    // open.
    if (!begin.isEmpty())
        add(column, ">=", begin);
    if (!end.isEmpty())
        add(column, "<=", end);
    q.sql = QStringLiteral("select * from statistic");
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" AND "));
    return q;
}

// m_query must be set before accept(), which ends exec(). Cancel does not touch it, so it then
// still holds the statement of the last OK.
void DlgStatisticFilter::btnOKClicked()
{
    m_query = BuildQuery();
    accept();
}
