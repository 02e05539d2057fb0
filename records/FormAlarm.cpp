/*
 * Shows the active alarms through a window of six buttons over a longer list. m_nScrollIndex is
 * the list position of the top button, and scrolling, drawing and opening an alarm all count from
 * it. RefreshAlarmButtons redraws everything from the event log, on a timer while the page is
 * visible and directly after each action. The log can change between two redraws, so the index is
 * brought back into range there and not trusted from one call to the next.
 */
#include "records/FormAlarm.h"

#include "core/EventLogInfo.h"
#include "core/OperatorDialogs.h"
#include "core/base/Tool.h"
#include "core/base/UserRights.h"
#include "records/AlarmClearLog.h"
#include "records/DlgAlarmDetail.h"
#include "records/FormAlarmHistory.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "ui_FormAlarm.h"

#include <QIcon>
#include <QTimerEvent>

#include <algorithm>

namespace {
// The longest a new or cleared alarm waits to be drawn is about this half second.
constexpr int kRefreshMs = 500;
} // namespace

FormAlarm::FormAlarm(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormAlarm)
{
    ui->setupUi(this);
    for (AeroButton*& b : m_pBtnAlarms) {
        b = new AeroButton(QString());
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        ui->verticalLayout_alarms->addWidget(b);
    }
    m_pBtnAlarmHistory = new AeroButton(tr("报警历史"));
    m_pBtnClearAll = new AeroButton(tr("清除所有报警"));
    m_pBtnUp = new AeroButton(QIcon(QStringLiteral("://image/allow_up.png")), QString());
    m_pBtnDown = new AeroButton(QIcon(QStringLiteral("://image/allow_down.png")), QString());
    for (AeroButton* b : {m_pBtnAlarmHistory, m_pBtnClearAll, m_pBtnUp, m_pBtnDown})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui->verticalLayout_history->addWidget(m_pBtnAlarmHistory);
    ui->verticalLayout_clearAll->addWidget(m_pBtnClearAll);
    ui->verticalLayout_up->addWidget(m_pBtnUp);
    ui->verticalLayout_down->addWidget(m_pBtnDown);

    // The first button carries the oldest alarm shown: red.
    QPalette red = m_pBtnAlarms[0]->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(g, QPalette::Button, QColor(255, 0, 0));
    m_pBtnAlarms[0]->setPalette(red);
    m_pBtnAlarms[0]->m_colorFill = QColor(255, 0, 0);

    connect(m_pBtnAlarmHistory, &QAbstractButton::clicked, this, &FormAlarm::btnAlarmHistoryClicked);
    connect(m_pBtnClearAll, &QAbstractButton::clicked, this, &FormAlarm::btnClearAllAlarnClicked);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &FormAlarm::btnBrowsUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &FormAlarm::btnBrowsDownClicked);
    // Each button has its own slot because clicked does not say which one was pressed; the slot
    // passes the fixed position on to OpenAlarmDetail.
    connect(m_pBtnAlarms[0], &QAbstractButton::clicked, this, &FormAlarm::btnClick_0);
    connect(m_pBtnAlarms[1], &QAbstractButton::clicked, this, &FormAlarm::btnClick_1);
    connect(m_pBtnAlarms[2], &QAbstractButton::clicked, this, &FormAlarm::btnClick_2);
    connect(m_pBtnAlarms[3], &QAbstractButton::clicked, this, &FormAlarm::btnClick_3);
    connect(m_pBtnAlarms[4], &QAbstractButton::clicked, this, &FormAlarm::btnClick_4);
    connect(m_pBtnAlarms[5], &QAbstractButton::clicked, this, &FormAlarm::btnClick_5);
}

FormAlarm::~FormAlarm()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    for (AeroButton* b : m_pBtnAlarms)
        delete b;
    delete m_pBtnAlarmHistory;
    delete m_pBtnClearAll;
    delete m_pBtnUp;
    delete m_pBtnDown;
    delete ui;
}

// Without an event log the count is 0, so callers need no null check of their own.
int FormAlarm::AlarmCount()
{
    return g_pEventLogInfo ? g_pEventLogInfo->ActiveAlarms().size() : 0;
}

void FormAlarm::RefreshAlarmButtons()
{
    if (!g_pEventLogInfo)
        return;
    // One copy of the list serves the whole redraw, so the count and the codes belong together.
    const QList<S_AlarmInfo> alarms = g_pEventLogInfo->ActiveAlarms();
    const int count = alarms.size();
    // After clears the list may end above the window: show its last six.
    m_nScrollIndex = std::min(m_nScrollIndex, std::max(0, count - kAlarmButtons));
    for (int i = 0; i < kAlarmButtons; ++i) {
        // Button i shows alarm m_nScrollIndex + i. With 9 alarms and index 3 the buttons show 3 to
        // 8; if clears leave 7, the line above lowers the index to 1 and they show 1 to 6. With
        // fewer than six alarms the index is 0 and the buttons left over are blank and disabled.
        const int n = m_nScrollIndex + i;
        const bool filled = n < count;
        m_pBtnAlarms[i]->setText(filled ? Tool::GetAlarmTitleText(alarms.at(n).code) : QString());
        // A button that an alarm fills again can be pressed again.
        m_pBtnAlarms[i]->setEnabled(filled);
    }
    m_pBtnClearAll->setEnabled(count > 0);
    // New alarms below the window can be scrolled to.
    m_pBtnUp->setEnabled(m_nScrollIndex > 0);
    m_pBtnDown->setEnabled(m_nScrollIndex < count - kAlarmButtons);
}

void FormAlarm::DisableEmptyAlarmButtons()
{
    const int count = AlarmCount();
    for (int i = 0; i < kAlarmButtons; ++i) {
        if (m_nScrollIndex + i >= count)
            m_pBtnAlarms[i]->setEnabled(false);
    }
}

// The arrows are disabled first because RefreshAlarmButtons returns early without an event log and
// would leave them as they were.
void FormAlarm::showEvent(QShowEvent* event)
{
    if (m_nScrollIndex <= 0)
        m_pBtnUp->setEnabled(false);
    if (AlarmCount() <= kAlarmButtons) {
        m_pBtnUp->setEnabled(false);
        m_pBtnDown->setEnabled(false);
    }
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageAlarm);
    RefreshAlarmButtons();
    // A second show without a hide between must not start another timer, as only one id is kept
    // and the first could no longer be stopped.
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(kRefreshMs);
    QWidget::showEvent(event);
}

// A hidden page does no redraws. The id must go back to 0, or the next show would take the timer
// as still running.
void FormAlarm::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    QWidget::hideEvent(event);
}

void FormAlarm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void FormAlarm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerId)
        RefreshAlarmButtons();
}

// Stops at the top of the list. The refresh at the end sets the buttons again from the current
// alarms.
void FormAlarm::btnBrowsUpClicked()
{
    m_nScrollIndex = std::max(0, m_nScrollIndex - 1);
    m_pBtnUp->setEnabled(m_nScrollIndex > 0);
    if (g_pEventLogInfo && m_nScrollIndex < AlarmCount() - kAlarmButtons)
        m_pBtnDown->setEnabled(true);
    DisableEmptyAlarmButtons();
    RefreshAlarmButtons();
}

void FormAlarm::btnBrowsDownClicked()
{
    if (!g_pEventLogInfo)
        return;
    // The step may pass the end if the list has shrunk since the last redraw; RefreshAlarmButtons
    // pulls the index back. With six alarms, index 1 returns to 0.
    ++m_nScrollIndex;
    m_pBtnDown->setEnabled(m_nScrollIndex < AlarmCount() - kAlarmButtons);
    if (m_nScrollIndex > 0)
        m_pBtnUp->setEnabled(true);
    DisableEmptyAlarmButtons();
    RefreshAlarmButtons();
}

void FormAlarm::btnClick_0() { OpenAlarmDetail(0); }
void FormAlarm::btnClick_1() { OpenAlarmDetail(1); }
void FormAlarm::btnClick_2() { OpenAlarmDetail(2); }
void FormAlarm::btnClick_3() { OpenAlarmDetail(3); }
void FormAlarm::btnClick_4() { OpenAlarmDetail(4); }
void FormAlarm::btnClick_5() { OpenAlarmDetail(5); }

// An empty text marks a button with no alarm behind it. With index 3, button 2 opens alarm 5 of
// the list.
void FormAlarm::OpenAlarmDetail(int button)
{
    if (button < 0 || button >= kAlarmButtons || m_pBtnAlarms[button]->text().isEmpty())
        return;
    DlgAlarmDetail dlg(this);
    dlg.SetAlarmIndex(m_nScrollIndex + button);
    dlg.exec();
    // Redraws at once after the dialog closes instead of waiting for the next tick.
    RefreshAlarmButtons();
}

void FormAlarm::btnAlarmHistoryClicked()
{
    if (!g_pFormSmt)
        return;
    g_pFormSmt->HideCurrentPage();
    g_pFormSmt->ShowPage(MakePageEntry(new FormAlarmHistory(nullptr), kPageAlarmHistory));
}

void FormAlarm::btnClearAllAlarnClicked()
{
    if (!g_pFormSmt || !g_pEventLogInfo)
        return;
    // The right is checked before the question, so an operator without it is not asked to confirm
    // something that would be refused.
    if (!g_UserRights.CanDo(g_UserRights.m_RightsItems[UserRights::AlarmDelItem])) {
        ShowOperatorTip(tr("没有权限"));
        return;
    }
    if (!AskOperatorConfirm(tr("清除所有报警,请确认.")))
        return;
    S_AlarmInfo alarm;
    // Alarms are taken one at a time so that each gets its own log entry with its code. The loop
    // works on the list as it stands after the answer, not on the one shown when the question was
    // asked.
    while (g_pEventLogInfo->TakeFirstAlarm(&alarm))
        LogAlarmCleared(alarm.code);
    RefreshAlarmButtons();
}
