/*
 * Lets the operator put together a date and time from six keys, each opening the keypad for its
 * own part. Showing the dialog loads the current moment into the members and onto the keys, the
 * key handlers then edit one member each, and OK checks the day against the month before it fills
 * both results. The caller sets m_strTitle before showing the dialog and reads the results only
 * after it was accepted.
 */
#include "records/DlgDBQueryDateTimeSet.h"

#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/FieldKeypad.h"
#include "shell/RangeTip.h"
#include "ui_DlgDBQueryDateTimeSet.h"

namespace {

// An empty entry reads as 0: accepted for the hour, minute and second,
// outside the range of the year, month and day.
constexpr bool kEmptyIsZero = true;

} // namespace

DlgDBQueryDateTimeSet::DlgDBQueryDateTimeSet(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgDBQueryDateTimeSet)
{
    ui->setupUi(this);
    setWindowFlags(kFlags);
    // The cast chooses the constructor that takes a parent widget. These six keys get their text
    // in showEvent, and the layouts below give them their parent.
    m_pBtnMonth = new AeroButton(static_cast<QWidget*>(nullptr));
    m_pBtnDay = new AeroButton(static_cast<QWidget*>(nullptr));
    m_pBtnYear = new AeroButton(static_cast<QWidget*>(nullptr));
    m_pBtnHour = new AeroButton(static_cast<QWidget*>(nullptr));
    m_pBtnMinute = new AeroButton(static_cast<QWidget*>(nullptr));
    m_pBtnSecond = new AeroButton(static_cast<QWidget*>(nullptr));
    m_pBtnOk = new AeroButton(tr("确定"));
    m_pBtnCancel = new AeroButton(tr("取消"));
    ui->verticalLayout_month->addWidget(m_pBtnMonth);
    ui->verticalLayout_day->addWidget(m_pBtnDay);
    ui->verticalLayout_year->addWidget(m_pBtnYear);
    ui->verticalLayout_hour->addWidget(m_pBtnHour);
    ui->verticalLayout_minute->addWidget(m_pBtnMinute);
    ui->verticalLayout_second->addWidget(m_pBtnSecond);
    ui->verticalLayout_ok->addWidget(m_pBtnOk);
    ui->verticalLayout_cancel->addWidget(m_pBtnCancel);
    connect(m_pBtnYear, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnYearClicked);
    connect(m_pBtnMonth, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnMonthClicked);
    connect(m_pBtnDay, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnDayClicked);
    connect(m_pBtnHour, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnHourClicked);
    connect(m_pBtnMinute, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnMinuClicked);
    connect(m_pBtnSecond, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnSecondClicked);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &DlgDBQueryDateTimeSet::btnOKClicked);
    connect(m_pBtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

DlgDBQueryDateTimeSet::~DlgDBQueryDateTimeSet()
{
    // This frees only the structure of pointers; the widgets it names are children of the dialog
    // and go with the base class. The keys are deleted here, which takes them off the dialog
    // before that happens.
    delete ui;
    for (AeroButton* b : {m_pBtnMonth, m_pBtnDay, m_pBtnYear, m_pBtnHour, m_pBtnMinute,
                          m_pBtnSecond, m_pBtnOk, m_pBtnCancel})
        delete b;
}

// Each showing starts again from the current time, so values keyed in an earlier one are dropped.
void DlgDBQueryDateTimeSet::showEvent(QShowEvent* event)
{
    ui->label_title->setText(m_strTitle);
    // Read once, so that all six parts belong to the same moment even when a minute or a day is
    // just ending.
    const QDateTime now = QDateTime::currentDateTime();
    m_nYear = now.date().year();
    m_nMonth = now.date().month();
    m_nDay = now.date().day();
    m_nHour = now.time().hour();
    m_nMinute = now.time().minute();
    m_nSecond = now.time().second();
    const struct {
        AeroButton* key;
        qint32 value;
    } fields[] = {{m_pBtnYear, m_nYear},   {m_pBtnMonth, m_nMonth},   {m_pBtnDay, m_nDay},
                  {m_pBtnHour, m_nHour},   {m_pBtnMinute, m_nMinute}, {m_pBtnSecond, m_nSecond}};
    for (const auto& f : fields)
        f.key->setText(QString::number(f.value));
    FramedDialog::showEvent(event);
}

void DlgDBQueryDateTimeSet::btnYearClicked()
{
    EditWholeNumberField(this, m_pBtnYear, tr("年"), kPickerMinYear, kPickerMaxYear, &m_nYear, kEmptyIsZero);
}

void DlgDBQueryDateTimeSet::btnMonthClicked()
{
    EditWholeNumberField(this, m_pBtnMonth, tr("月"), 1, 12, &m_nMonth, kEmptyIsZero);
}

void DlgDBQueryDateTimeSet::btnDayClicked()
{
    // The upper limit follows the year and month held at the moment of the click: 29 for February
    // 2024, 28 for February 2023.
    EditWholeNumberField(this, m_pBtnDay, tr("日"), 1, Tool::GetDaysOfMonth(m_nYear, m_nMonth),
                         &m_nDay, kEmptyIsZero);
}

void DlgDBQueryDateTimeSet::btnHourClicked()
{
    EditWholeNumberField(this, m_pBtnHour, tr("小时"), 0, 23, &m_nHour, kEmptyIsZero);
}

void DlgDBQueryDateTimeSet::btnMinuClicked()
{
    EditWholeNumberField(this, m_pBtnMinute, tr("分钟"), 0, 59, &m_nMinute, kEmptyIsZero);
}

void DlgDBQueryDateTimeSet::btnSecondClicked()
{
    EditWholeNumberField(this, m_pBtnSecond, tr("秒"), 0, 59, &m_nSecond, kEmptyIsZero);
}

// Leaves the dialog open and the results unchanged when the date does not exist; otherwise fills
// the text and the QDateTime from the same six members.
void DlgDBQueryDateTimeSet::btnOKClicked()
{
    // The day may have been keyed before the month or the year changed.
    if (!Tool::IsValidDate(m_nYear, m_nMonth, m_nDay)) {
        // With 31 keyed in January and the month then changed to 4, the day is refused and the tip
        // gives the range 1-30.
        const int days = Tool::GetDaysOfMonth(m_nYear, m_nMonth);
        ShowRangeTip(QStringLiteral("%1(1-%2)").arg(tr("日"), QString::number(days)));
        return;
    }
    // Padding with zeros keeps the width fixed: 5 March 2024, 7:08:09 becomes "2024-03-05
    // 07:08:09".
    m_strResult = QStringLiteral("%1-%2-%3 %4:%5:%6")
                      .arg(m_nYear, 4, 10, QLatin1Char('0'))
                      .arg(m_nMonth, 2, 10, QLatin1Char('0'))
                      .arg(m_nDay, 2, 10, QLatin1Char('0'))
                      .arg(m_nHour, 2, 10, QLatin1Char('0'))
                      .arg(m_nMinute, 2, 10, QLatin1Char('0'))
                      .arg(m_nSecond, 2, 10, QLatin1Char('0'));
    m_dtResult = QDateTime(QDate(m_nYear, m_nMonth, m_nDay), QTime(m_nHour, m_nMinute, m_nSecond));
    accept();
}
