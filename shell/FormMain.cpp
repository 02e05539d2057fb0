/*
 * Runs the home page from its show and hide events and two timers. A show makes sure the clock
 * timer runs, takes the vision settings, deals with a pending reset and checks again which pages
 * are registered; a hide stops both timers. A pending reset passes from the confirmation dialog in
 * showEvent through a short timer to CarryOutReset, and the main window's m_bResetRequest says
 * whether it is still due. The menu slots hand over to the main window, which opens the pages;
 * without a main window they do nothing.
 */
#include "shell/FormMain.h"

#include "core/base/SmtLogging.h"
#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/DialogRegistry.h"
#include "shell/DlgResetConfirm.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormMain.h"

#include <QDateTime>
#include <QDebug>
#include <QFont>
#include <QPixmap>
#include <QTimerEvent>

namespace {

const char kVersion[] = "2.5";
enum { kClockMs = 500, kResetMs = 100 };

QFont MenuFont()
{
    return QFont(QStringLiteral("wenquanyi"), 18);
}

} // namespace

FormMain::FormMain(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormMain)
{
    ui->setupUi(this);
    // Has to come before the connects, which need the six keys to exist.
    CreateMenuButtons();
    connect(m_pBtnRun, &QAbstractButton::clicked, this, &FormMain::btnRunPageClicked);
    connect(m_pBtnDebug, &QAbstractButton::clicked, this, &FormMain::btnOperateManualClicked);
    connect(m_pBtnStatistic, &QAbstractButton::clicked, this, &FormMain::btnPageStatisticClicked);
    connect(m_pBtnHistory, &QAbstractButton::clicked, this, &FormMain::btnRecordClicked);
    connect(m_pBtnSet, &QAbstractButton::clicked, this, &FormMain::btnPageSystemSetClicked);
    connect(m_pBtnFile, &QAbstractButton::clicked, this, &FormMain::btnFileClicked);

    ui->label_Version->setText(VersionText());
    ui->label_Version->setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qCDebug(lcShell) << VersionText();
}

FormMain::~FormMain()
{
    if (m_nClockTimer > 0)
        killTimer(m_nClockTimer);
    delete m_pBtnRun;
    delete m_pBtnDebug;
    delete m_pBtnStatistic;
    delete m_pBtnFile;
    delete m_pBtnSet;
    delete m_pBtnHistory;
    delete ui;
}

QString FormMain::VersionText()
{
    return QStringLiteral("OLVY-V%1 ").arg(QLatin1String(kVersion));
}

void FormMain::CreateMenuButtons()
{
    m_pBtnRun = new AeroButton(tr("运行"));
    m_pBtnDebug = new AeroButton(tr("调试"));
    m_pBtnStatistic = new AeroButton(tr("统计"));
    m_pBtnFile = new AeroButton(tr("文件"));
    m_pBtnSet = new AeroButton(tr("设置"));
    m_pBtnHistory = new AeroButton(tr("历史"));
    for (AeroButton* b : {m_pBtnRun, m_pBtnDebug, m_pBtnStatistic, m_pBtnFile, m_pBtnSet,
                          m_pBtnHistory})
        b->setFont(MenuFont());

    ui->label_logo->setScaledContents(true);
    ui->label_logo->setPixmap(QPixmap(QStringLiteral("://image/OlvyLogo_main.png")));
    ui->label_logo->hide();

    // The layout names do not tell which key they hold: the statistics key goes into
    // verticalLayout_history and the history key into verticalLayout_stat.
    ui->verticalLayout_run->addWidget(m_pBtnRun);
    ui->verticalLayout_history->addWidget(m_pBtnStatistic);
    ui->verticalLayout_debug->addWidget(m_pBtnDebug);
    ui->verticalLayout_stat->addWidget(m_pBtnHistory);
    ui->verticalLayout_set->addWidget(m_pBtnSet);
    ui->verticalLayout_file->addWidget(m_pBtnFile);
    UpdateMenuButtons();
}

void FormMain::UpdateMenuButtons()
{
    // Each id has to be that of the page the key's slot opens, or a key could be enabled for a
    // page that is not there. The run key, for example, is checked against kPageWorkFile because
    // btnRunPageClicked calls OpenWorkFilePage.
    const struct {
        AeroButton* button;
        int pageId;
    } entries[] = {{m_pBtnRun, kPageWorkFile},     {m_pBtnStatistic, kPageStatistic},
                   {m_pBtnDebug, kPageDebug},      {m_pBtnHistory, kPageHistory},
                   {m_pBtnSet, kPageSysSet},       {m_pBtnFile, kPageFileMgr}};
    for (const auto& e : entries) {
        const bool there = PageRegistry::Has(e.pageId);
        e.button->setEnabled(there);
        e.button->setToolTip(there ? QString() : tr("该页面尚未提供"));
        e.button->update();
    }
}

// FormSmt::RetranslateHomePage finds this slot by its name as text. Renamed, given a parameter or
// no longer a slot, it would still compile but would not be called after a language change.
void FormMain::RetranslateTexts()
{
    m_pBtnRun->setText(tr("运行"));
    m_pBtnDebug->setText(tr("调试"));
    m_pBtnStatistic->setText(tr("統計"));
    m_pBtnSet->setText(tr("设置"));
    m_pBtnHistory->setText(tr("历史"));
    m_pBtnFile->setText(tr("文件"));
    ui->label_proTitle->setText(tr("全自動视觉貼片機"));
    // The heading stays bold italic, as the form draws it at the start.
    QFont title(QStringLiteral("wenquanyi"), 26);
    title.setBold(true);
    title.setItalic(true);
    ui->label_proTitle->setFont(title);
}

void FormMain::btnRunPageClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenWorkFilePage();
}

void FormMain::btnOperateManualClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenDebugPage();
}

void FormMain::btnRecordClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenHistoryPage();
}

void FormMain::btnPageSystemSetClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenSysSetPage();
}

void FormMain::btnPageStatisticClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenStatisticPage();
}

void FormMain::btnFileClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenFileMgrPage();
}

void FormMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageHome, QString());
    // Qt's timer ids are positive, so 0 stands for no timer; the test keeps a second show from
    // starting another one.
    if (m_nClockTimer <= 0)
        m_nClockTimer = startTimer(kClockMs);
    if (g_pFormSmt && g_pMachine)
        TakeControllerVisionSettings(g_pFormSmt->m_vision);
    // The reset is not carried out inside this handler: the timer brings it about 100 ms after the
    // dialog has closed. The request stays set until then, so if the page is hidden first,
    // hideEvent kills the timer and the next show asks again.
    if (g_pFormSmt && g_pFormSmt->m_bResetRequest) {
        DlgResetConfirm confirm(this);
        confirm.exec();
        if (m_nResetTimer <= 0)
            m_nResetTimer = startTimer(kResetMs);
    }
    UpdateMenuButtons();
}

void FormMain::hideEvent(QHideEvent* event)
{
    if (m_nClockTimer > 0)
        killTimer(m_nClockTimer);
    if (m_nResetTimer > 0)
        killTimer(m_nResetTimer);
    m_nClockTimer = 0;
    m_nResetTimer = 0;
    QWidget::hideEvent(event);
}

void FormMain::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nResetTimer) {
        // Fires once; killed first, as the dialogs below run the event loop.
        killTimer(m_nResetTimer);
        m_nResetTimer = 0;
        CarryOutReset();
    } else if (event->timerId() == m_nClockTimer) {
        UpdateClock();
    } else {
        QWidget::timerEvent(event);
    }
}

void FormMain::CarryOutReset()
{
    // Without a machine the request stays set, so the confirmation comes up again at the next show
    // of the page.
    if (!g_pMachine || !g_pFormSmt || !g_pFormSmt->m_bResetRequest)
        return;
    g_pFormSmt->m_bResetRequest = false;
    // Offline the confirmation has been shown, as at a start without a
    // machine, and the reset is not carried out, nor is the emergency-stop
    // dialog shown for a stop last reported before the link went. The
    // request is consumed: the restart that brings the link back sets it
    // again.
    if (RefusedOffline())
        return;
    // With the stop pressed the origin move is not sent, whether or not the dialog may be shown.
    // The request is already cleared at this point, so releasing the stop does not start the move
    // from here.
    if (g_pMachine->IsEmergencyStop()) {
        if (g_pFormSmt->m_bEmergencyDlgAllowed)
            DialogRegistry::Run(kDialogEmergencyStop, this);
        return;
    }
    // No waiting dialog stands for a move never written.
    if (!MachineMoves::SendKeyMove("CmdToOrigZeroV"))
        return;
    // exec returns only when the dialog has closed, so the tick limit has to be set before it.
    DlgWaiting waiting(nullptr);
    waiting.m_nTickLimit = DlgWaiting::kOriginReturnTicks;
    waiting.exec();
}

void FormMain::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // The first arg puts the year into %1, the lowest marker; the second fills the remaining five
    // in order. Every part but the year is padded to two digits, so 9 hours, 5 minutes and 0
    // seconds give 09:05:00 and the text keeps its width.
    ui->label_time->setText(QStringLiteral("%1-%2-%3 %4:%5:%6")
                                .arg(d.year(), 4, 10, QLatin1Char('0'))
                                .arg(two(d.month()), two(d.day()), two(t.hour()),
                                     two(t.minute()), two(t.second())));
}
