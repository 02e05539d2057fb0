/*
 * Shows the running date and time on two keys and sets the system clock from them. While the page
 * is visible a timer redraws both captions through RefreshClock(). Pressing a key opens its
 * picker; the handler fills in the half that was not picked from the current clock and passes both
 * halves to SetClock(), which runs the system commands.
 */
#include "shell/FormDateTimeSet.h"

#include "core/OperatorDialogs.h"
#include "shell/AeroButton.h"
#include "shell/ClockCommands.h"
#include "shell/DlgDateSet.h"
#include "shell/DlgTimeSet.h"
#include "shell/FormSmt.h"
#include "shell/ProgramRunner.h"
#include "ui_FormDateTimeSet.h"

#include <QDateTime>

namespace {

// Pads with zeros on the left: Field(7, 2) gives "07".
QString Field(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

FormDateTimeSet::FormDateTimeSet(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormDateTimeSet)
{
    ui->setupUi(this);
    m_pBtnDate = new AeroButton;
    m_pBtnTime = new AeroButton;
    ui->verticalLayout_2->addWidget(m_pBtnDate);
    ui->verticalLayout_3->addWidget(m_pBtnTime);
    // Gives the keys their captions before the first timer tick.
    RefreshClock();
    connect(m_pBtnDate, &QAbstractButton::clicked, this, &FormDateTimeSet::btnSetDateClicked);
    connect(m_pBtnTime, &QAbstractButton::clicked, this, &FormDateTimeSet::btnSetTimeClicked);
}

FormDateTimeSet::~FormDateTimeSet()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    delete ui;
    delete m_pBtnDate;
    delete m_pBtnTime;
}

void FormDateTimeSet::RefreshClock()
{
    // Date and time come from one reading, so the two keys agree even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    m_pBtnDate->setText(QStringLiteral("%1-%2-%3").arg(Field(d.year(), 4), Field(d.month(), 2),
                                                       Field(d.day(), 2)));
    m_pBtnTime->setText(QStringLiteral("%1:%2:%3").arg(Field(t.hour(), 2), Field(t.minute(), 2),
                                                       Field(t.second(), 2)));
}

void FormDateTimeSet::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageDateTimeSet);
    // A show while the timer runs keeps it; a second timer would overwrite the id of the first,
    // which could then not be stopped.
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(500);
    QWidget::showEvent(event);
}

void FormDateTimeSet::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Reset so that the next show starts a new timer and the destructor does not kill this one
    // again.
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

void FormDateTimeSet::timerEvent(QTimerEvent*)
{
    RefreshClock();
}

bool FormDateTimeSet::SetClock(const QDate& d, const QTime& t)
{
    const QString stamp = QStringLiteral("%1-%2-%3 %4:%5:%6")
                              .arg(d.year())
                              .arg(d.month())
                              .arg(d.day())
                              .arg(t.hour())
                              .arg(t.minute())
                              .arg(t.second());
    // The order matters: date sets the system clock, and hwclock -w then copies that clock to the
    // hardware clock. Reversed, the old time would be stored. The stamp contains a space but stays
    // one argument, because the arguments are passed as a list.
    const struct {
        QString program;
        QStringList args;
    } commands[] = {
        {QStringLiteral("date"), {QStringLiteral("-s"), stamp}},
        {QStringLiteral("hwclock"), {QStringLiteral("-w")}},
    };
    for (const auto& c : commands) {
        const S_ProgramResult result = ClockCommands::Run(c.program, c.args);
        // The first failure ends the loop, so hwclock does not run after a failed date. If hwclock
        // itself fails, the system clock has already been changed.
        if (!result.Succeeded()) {
            ShowOperatorTip(ProgramRunner::FailureText(c.program, result));
            return false;
        }
    }
    return true;
}

void FormDateTimeSet::btnSetDateClicked()
{
    DlgDateSet picker(this);
    if (picker.exec() != 1)
        return;
    // Read after the picker has closed, so the time spent in it is not lost from the clock.
    const QTime now = QTime::currentTime();
    SetClock(QDate(picker.m_nYear, picker.m_nMonth, picker.m_nDay),
             QTime(now.hour(), now.minute(), now.second()));
}

void FormDateTimeSet::btnSetTimeClicked()
{
    DlgTimeSet picker(this);
    if (picker.exec() != 1)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The seconds run on from the current time: picking 14:30 at 09:12:45 sets 14:30:45. The
    // result is not used, as SetClock has already shown a failure.
    SetClock(now.date(), QTime(picker.m_nHour, picker.m_nMinute, now.time().second()));
}
