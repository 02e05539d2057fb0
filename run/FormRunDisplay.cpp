// What the run page shows and how it keeps it current: its keys and
// captions, the show and hide events, the three timers (picture 50 ms,
// state 500 ms, calibration 1000 ms) with the capture thread, and the
// controller's progress reports.

#include "run/FormRun.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/DialogRegistry.h"
#include "shell/FormSmt.h"
#include "ui_FormRun.h"
#include "vision/CameraCaptureThread.h"

#include <QDebug>
#include <QPixmap>
#include <QShowEvent>
#include <QTimerEvent>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);
const int kPagingKeyWidth = 64;

// What the state display drew last, across run pages.
bool s_bLampDrawn = false;
bool s_bStepDrawn = false;

// The key is created without a parent; it gets one when CreateKeys adds it to a layout. An empty
// icon path selects the text-only constructor, and an empty tip leaves the tooltip unset.
AeroButton* MakeKey(const QString& icon, const QString& text, const QString& tip = QString())
{
    auto* key = icon.isEmpty() ? new AeroButton(text) : new AeroButton(QIcon(icon), text);
    if (!tip.isEmpty())
        key->setToolTip(tip);
    return key;
}

// Assigning the colour does not redraw anything by itself; update() asks Qt for the repaint.
void Paint(AeroButton* key, const QColor& colour)
{
    key->m_colorFill = colour;
    key->update();
}

} // namespace

// Called from the constructor only after its machine check, because the vacuum and lamp icons read
// g_pMachine without testing it. The keys must exist before ConnectKeys and before any caption is
// set.
void FormRun::CreateKeys()
{
    m_pBtnRun = MakeKey(QStringLiteral("://image/start.png"), tr("运行"));
    m_pBtnRun->setMinimumHeight(48);
    m_pBtnStep = MakeKey(QString(), tr("单步"));
    m_pBtnStop = MakeKey(QStringLiteral("://image/stop.png"), tr("停止"));
    m_pBtnEcFirst = MakeKey(QString(), tr("器件序号"));
    m_pBtnPinBanFirst = MakeKey(QString(), tr("拼板序号"));
    m_pBtnTimeCount = MakeKey(QString(), tr("运行计时"));
    m_pBtnAvgSpeed = MakeKey(QString(), tr("平均速度"));
    m_pBtnEcCount = MakeKey(QString(), tr("器件计数"));
    m_pBtnPcbCount = MakeKey(QString(), tr("PCB计数"));
    m_pBtnICStart = MakeKey(QString(), tr("托盘起始"));
    m_pBtnVisual = MakeKey(QStringLiteral("://image/cameraNormal.png"), QString(), tr("视觉开关"));
    m_pBtnDLamp = MakeKey(QString(), QString(), tr("是否打开下视灯"));
    m_pBtnVacuumCheck = MakeKey(QString(), QString(), tr("是否打开真空检测开关"));
    m_pBtnCalib = MakeKey(QStringLiteral("://image/crossUpNormal.png"), QString(), tr("PCB校准"));
    m_pBtnFar = MakeKey(QStringLiteral("://image/backToOriginNormal.png"), QString(), tr("回到最远处"));
    m_pBtnPageUp = MakeKey(QStringLiteral("://image/allow_page_up.png"), QString());
    m_pBtnUp = MakeKey(QStringLiteral("://image/allow_up.png"), QString());
    m_pBtnDown = MakeKey(QStringLiteral("://image/allow_down.png"), QString());
    m_pBtnPageDown = MakeKey(QStringLiteral("://image/allow_page_down.png"), QString());
    // A key with only an icon draws it as a square of 3/5 of its height:
    // the paging keys are wide enough for it.
    for (AeroButton* key : {m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
        key->setMinimumWidth(kPagingKeyWidth);

    const QFont small(QStringLiteral("wenquanyi"), 10);
    for (AeroButton* key : {m_pBtnEcFirst, m_pBtnPinBanFirst, m_pBtnICStart, m_pBtnTimeCount,
                            m_pBtnAvgSpeed, m_pBtnEcCount, m_pBtnPcbCount})
        key->setFont(small);
    // These four only display figures: ConnectKeys gives them no slot, and RefreshCounters
    // rewrites their text.
    for (AeroButton* counter : {m_pBtnTimeCount, m_pBtnAvgSpeed, m_pBtnEcCount, m_pBtnPcbCount})
        counter->m_colorFill = kWhite;

    const QChar zero(QLatin1Char('0'));
    // Each arg(0, 2, 10, zero) is a value, a field width, a number base and a fill character, so
    // the time starts as 00:00:00.
    m_pBtnTimeCount->setText(QStringLiteral("%1\r\n%2:%3:%4")
                                 .arg(tr("时间计数"))
                                 .arg(0, 2, 10, zero)
                                 .arg(0, 2, 10, zero)
                                 .arg(0, 2, 10, zero));
    m_pBtnAvgSpeed->setText(QStringLiteral("%1\r\n%2").arg(tr("平均速度")).arg(0));
    m_pBtnEcCount->setText(QStringLiteral("%1\r\n%2").arg(tr("器件计数")).arg(0));
    m_pBtnPcbCount->setText(QStringLiteral("%1\r\n%2").arg(tr("PCB计数")).arg(0));

    SetVacuumIcon(g_pMachine->IsVacuumCheckOpen());
    // The status tick redraws the lamp only when its state differs from the last one drawn,
    // possibly by an earlier page. A new key whose lamp state matches that one would otherwise
    // stay without an icon.
    SetLampIcon(g_pMachine->IsDLampOn());

    // Adding a key to a layout makes it a child of the widget that holds the layout, which then
    // deletes it; the page never deletes its keys itself.
    ui->verticalLayout->addWidget(m_pBtnEcFirst);
    ui->verticalLayout_2->addWidget(m_pBtnPinBanFirst);
    ui->verticalLayout_3->addWidget(m_pBtnEcCount);
    ui->verticalLayout_4->addWidget(m_pBtnPcbCount);
    ui->verticalLayout_5->addWidget(m_pBtnAvgSpeed);
    ui->verticalLayout_6->addWidget(m_pBtnTimeCount);
    ui->verticalLayout_7->addWidget(m_pBtnICStart);
    ui->verticalLayout_8->addWidget(m_pBtnPageUp);
    ui->verticalLayout_9->addWidget(m_pBtnUp);
    ui->verticalLayout_10->addWidget(m_pBtnDown);
    ui->verticalLayout_11->addWidget(m_pBtnPageDown);
    ui->verticalLayout_12->addWidget(m_pBtnStep);
    ui->verticalLayout_13->addWidget(m_pBtnRun);
    ui->verticalLayout_14->addWidget(m_pBtnStop);
    ui->verticalLayout_15->addWidget(m_pBtnVisual);
    ui->verticalLayout_16->addWidget(m_pBtnDLamp);
    ui->verticalLayout_17->addWidget(m_pBtnCalib);
    ui->verticalLayout_18->addWidget(m_pBtnVacuumCheck);
    ui->verticalLayout_19->addWidget(m_pBtnFar);

    // Dialogs another folder provides: their keys work once registered,
    // and say why they do nothing until then.
    const bool calibThere = DialogRegistry::Has(kDialogPcbCalib);
    m_pBtnCalib->setEnabled(calibThere);
    m_pBtnCalib->setToolTip(calibThere ? QString() : tr("PCB校准对话框尚不可用"));
}

void FormRun::ConnectKeys()
{
    connect(m_pBtnRun, &QPushButton::clicked, this, &FormRun::btnRunClicked);
    connect(m_pBtnStep, &QPushButton::clicked, this, &FormRun::btnStepClicked);
    connect(m_pBtnStop, &QPushButton::clicked, this, &FormRun::btnStopClicked);
    connect(m_pBtnPinBanFirst, &QPushButton::clicked, this, &FormRun::btnPinBanFirstClicked);
    connect(m_pBtnEcFirst, &QPushButton::clicked, this, &FormRun::btnEcFirstClicked);
    connect(m_pBtnICStart, &QPushButton::clicked, this, &FormRun::btnICStartCLicked);
    connect(m_pBtnFar, &QPushButton::clicked, this, &FormRun::btnFarClicked);
    connect(m_pBtnVisual, &QPushButton::clicked, this, &FormRun::btnVisualClicked);
    connect(m_pBtnVacuumCheck, &QPushButton::clicked, this, &FormRun::btnVacuumCheckClicked);
    connect(m_pBtnDLamp, &QPushButton::clicked, this, &FormRun::btnDLampClicked);
    connect(m_pBtnCalib, &QPushButton::clicked, this, &FormRun::btnCalibClicked);
    connect(m_pBtnPageUp, &QPushButton::clicked, this, &FormRun::btnPageUpClicked);
    connect(m_pBtnUp, &QPushButton::clicked, this, &FormRun::btnUpClicked);
    connect(m_pBtnDown, &QPushButton::clicked, this, &FormRun::btnDownClicked);
    connect(m_pBtnPageDown, &QPushButton::clicked, this, &FormRun::btnPageDownClicked);
    // The machine is a separate object from the page. Qt drops these two connections when the page
    // is destroyed, so later progress signals do not reach a deleted page.
    connect(g_pMachine, &Machine::RefreshRunEcInfo, this, &FormRun::OnRefreshRunEcInfo);
    connect(g_pMachine, &Machine::RefreshRunPinBanInfo, this, &FormRun::OnRefreshRunPinBanInfo);
}

// --- captions and counters -------------------------------------------------

void FormRun::ShowEcCaption()
{
    // The key is null on a page built without a machine, yet showEvent still calls this. The index
    // is shown as stored, counted from 0: at the start of a 40-component program the caption reads
    // 0/40.
    if (!m_pBtnEcFirst || !g_pMachine)
        return;
    m_pBtnEcFirst->setText(QStringLiteral("%1\r\n%2/%3")
                               .arg(tr("器件序号"))
                               .arg(int(g_pMachine->m_nNextEc))
                               .arg(m_nEcCount));
}

// The board comes from the caller because a progress report brings its own number, while the
// constructor and RefreshCounters pass the machine's current board. It needs no machine, only the
// key.
void FormRun::ShowBoardCaption(int board)
{
    if (!m_pBtnPinBanFirst)
        return;
    m_pBtnPinBanFirst->setText(tr("拼板序号") + QStringLiteral("\r\n")
                               + QStringLiteral("%1/%2").arg(board).arg(m_nBoardCount));
}

// Runs on each status tick of a run, on each component progress report and once when a run's end
// is taken in. Between runs nothing on the tick calls it, so the last figures stay readable.
void FormRun::RefreshCounters()
{
    if (!m_pBtnTimeCount || !g_pMachine)
        return;
    ShowBoardCaption(g_pMachine->m_nCurBoard);
    m_pBtnTimeCount->setText(
        QStringLiteral("%1\r\n%2").arg(tr("时间计数"), g_pMachine->GetRunTimeText()));
    m_pBtnAvgSpeed->setText(QStringLiteral("%1\r\n%2 cph").arg(tr("平均速度")).arg(m_rate.Cph()));
    m_pBtnEcCount->setText(
        QStringLiteral("%1\r\n%2").arg(tr("器件计数")).arg(quint32(g_pMachine->m_nRunEcDone.load())));
    m_pBtnPcbCount->setText(
        QStringLiteral("%1\r\n%2").arg(tr("PCB计数")).arg(quint32(g_pMachine->RunRecord().numPCB)));
}

// Needs a machine. The grey pictures go with the states in which RefreshStateDisplay disables this
// key: with the check on and the run paused, the icon is vSwitchOpenGray.
void FormRun::SetVacuumIcon(bool checkOn)
{
    const bool active = g_pMachine->IsRunContinue() || g_pMachine->IsPaused() || g_pMachine->IsRunStep();
    QString icon;
    if (checkOn)
        icon = active ? QStringLiteral("://image/vSwitchOpenGray.png") : QStringLiteral("://image/vSwitchOpenNormal.png");
    else
        icon = active ? QStringLiteral("://image/vSwitchCloseGray.png") : QStringLiteral("://image/vSwitchCloseNormal.png");
    m_pBtnVacuumCheck->setIcon(QIcon(icon));
    m_pBtnVacuumCheck->update();
}

// There is no grey form here, since RefreshStateDisplay leaves the lamp key enabled during a run.
void FormRun::SetLampIcon(bool lampOn)
{
    m_pBtnDLamp->setIcon(QIcon(lampOn ? QStringLiteral("://image/downLightOnNormal.png")
                                      : QStringLiteral("://image/downlightCloseNormal.png")));
    m_pBtnDLamp->update();
}

void FormRun::RefreshStateDisplay()
{
    if (!g_pMachine || !m_pBtnRun)
        return;
    Machine* m = g_pMachine;
    const bool running = m->IsRunContinue();
    const bool paused = m->IsPaused();
    const bool stepping = m->IsRunStep();
    // Paused counts as not stopped, so the keys that change the start point or move the head stay
    // locked until the run has really ended.
    const bool stopped = !running && !paused && !stepping;

    for (AeroButton* key : {m_pBtnFar, m_pBtnVacuumCheck, m_pBtnEcFirst})
        key->setEnabled(stopped);
    m_pBtnCalib->setEnabled(stopped && DialogRegistry::Has(kDialogPcbCalib));
    m_pBtnICStart->setEnabled(stopped);
    // With a single board there is no other board to start from, so the key stays disabled even
    // when stopped.
    m_pBtnPinBanFirst->setEnabled(stopped && m_nBoardCount > 1);
    // During a continuous run the table follows the machine and paging is locked. A step leaves
    // the paging keys as they were; paused or stopped, RefreshPagingKeys decides from the table
    // position.
    if (running) {
        for (AeroButton* key : {m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
            key->setEnabled(false);
    } else if (!stepping) {
        RefreshPagingKeys();
    }
    // The main window's key for going back follows the same state, so it is enabled only while the
    // machine is stopped.
    if (g_pFormSmt) {
        if (stopped)
            g_pFormSmt->EnableBtnBefore();
        else
            g_pFormSmt->DisableBtnBefore();
    }

    // Set on every tick, unlike the lamp icon, because the picture depends on the run state as
    // well as on the switch.
    SetVacuumIcon(m->IsVacuumCheckOpen());
    if (m->IsDLampOn() != s_bLampDrawn) {
        s_bLampDrawn = m->IsDLampOn();
        SetLampIcon(s_bLampDrawn);
    }
    // Running is tested before paused. During a step the Run key is grey and the Step key carries
    // the green instead.
    Paint(m_pBtnRun, running ? kGreen : paused ? kYellow : AeroButton::Grey());
    // Only the caption changes between pause and stop; btnStopClicked calls StopRun in both cases.
    m_pBtnStop->setText(running ? tr("暂停") : tr("停止"));
    if (stepping != s_bStepDrawn) {
        s_bStepDrawn = stepping;
        Paint(m_pBtnStep, stepping ? kGreen : AeroButton::Grey());
    }
}

// --- show, hide, timers --------------------------------------------------------

void FormRun::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt) {
        g_pFormSmt->SetPageTitle(kPageRun, QString());
        g_pFormSmt->SelectCamera(0);
    }
    // A page can be shown many times but its table is set up once, and that has to come before
    // FillTable and SelectRow below.
    if (!m_bFirstShown) {
        m_bFirstShown = true;
        SetUpTable();
    }
    RefreshPagingKeys();
    FillTable();
    ShowEcCaption();
    // Selects the row worked out by ResumeOrReset or by the latest progress report, after the
    // table has been filled for its page.
    SelectRow(m_nPageRow);
    ui->tableWidget->setFocus();
    StartTimers();
    if (!g_pMachine)
        return;
    // The settings go into the main window's vision object before StartCapture hands that same
    // object to the capture thread.
    ApplyVisionSettings();
    if (m_pBtnVisual)
        m_pBtnVisual->setEnabled(g_pMachine->IsVisuCalibOpen());
    // Run, Step and Stop all ask this one guard, which is started afresh at each show.
    m_tClick.Start();
    StartCapture();
}

// The counterpart of showEvent: timers and capture live only while the page is visible. Hiding
// sends the machine nothing, so a run is not ended here.
void FormRun::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    StopTimers();
    StopCapture();
    qCDebug(lcRun) << "FormRun::hideEvent";
}

void FormRun::ApplyVisionSettings()
{
    if (!g_pFormSmt)
        return;
    TakeControllerVisionSettings(g_pFormSmt->m_vision);
}

void FormRun::StartTimers()
{
    // A second show without a hide between would otherwise overwrite the ids and leave the old
    // timers ticking with no way to kill them.
    StopTimers();
    m_nPictureTimer = startTimer(50);
    m_nStatusTimer = startTimer(500);
    m_nCalibTimer = startTimer(1000);
}

void FormRun::StopTimers()
{
    // The loop takes the addresses of the members so that each id is really zeroed. Zero means no
    // timer, which makes repeated calls harmless, as from hideEvent and then the destructor.
    for (qint32* id : {&m_nPictureTimer, &m_nStatusTimer, &m_nCalibTimer}) {
        if (*id)
            killTimer(*id);
        *id = 0;
    }
}

// At most one thread exists per page: a non-null pointer means it is already there. The thread is
// given addresses inside the main window, so it must have ended before that window goes.
void FormRun::StartCapture()
{
    if (m_pCaptureThread || !g_pFormSmt)
        return;
    m_pCaptureThread = new CameraCaptureThread(&g_pFormSmt->m_vision, &g_pFormSmt->m_frameHandOver);
    m_pCaptureThread->m_bStop = false;
    m_pCaptureThread->start(QThread::InheritPriority);
}

// The order matters: raise the flag, wait until the thread has returned, then delete, because
// destroying a running QThread brings the program down. wait() blocks the interface until the
// thread notices the flag. The null pointer lets StartCapture make a new one.
void FormRun::StopCapture()
{
    if (!m_pCaptureThread)
        return;
    m_pCaptureThread->m_bStop = true;
    m_pCaptureThread->wait();
    delete m_pCaptureThread;
    m_pCaptureThread = nullptr;
}

void FormRun::timerEvent(QTimerEvent* event)
{
    // The ticks rely on this test: StatusTick uses g_pMachine without checking it again.
    if (!g_pMachine)
        return;
    const int id = event->timerId();
    if (id == m_nPictureTimer)
        PictureTick();
    else if (id == m_nStatusTimer)
        StatusTick();
    else if (id == m_nCalibTimer)
        CalibTick();
}

void FormRun::PictureTick()
{
    if (!g_pFormSmt || g_pFormSmt->m_image.isNull())
        return;
    // The picture changes only when the main window measured a component.
    const qint64 key = g_pFormSmt->m_image.cacheKey();
    // The key of the image last shown is kept as a property on the label, which saves converting
    // the same picture twenty times a second. The pixmap test covers a label that has shown
    // nothing yet, whose missing property would read as 0.
    if (!ui->label_Image->pixmap(Qt::ReturnByValue).isNull() && ui->label_Image->property("imageKey").toLongLong() == key)
        return;
    ui->label_Image->setPixmap(QPixmap::fromImage(g_pFormSmt->m_image));
    ui->label_Image->setProperty("imageKey", key);
}

// Raises the alarm again every second while the page is shown, until g_bPcbCalibrated becomes
// true. It does not stop a run.
void FormRun::CalibTick()
{
    if (!g_bPcbCalibrated && g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmNotCalibrated);
}

void FormRun::StatusTick()
{
    Machine* m = g_pMachine;
    // The rate covers continuous running only, so a pause or a step clears it. This precedes
    // TakeRunEndIn, whose counter refresh then already uses the cleared rate.
    if (!m->IsRunContinue())
        m_rate.Reset();
    if (m->IsRunning())
        RefreshCounters();
    else
        TakeRunEndIn();
    // Comes last so that keys and colours show the state after a finished run has been taken in,
    // not the one before.
    RefreshStateDisplay();
}

// --- the controller's progress ---------------------------------------------------

void FormRun::OnRefreshRunEcInfo(int n)
{
    if (!g_pMachine)
        return;
    // A value from 0 up is a component index, and -2 sends the table back to component 0. Other
    // negative values leave the table alone and only refresh the counters.
    if (n >= 0 || n == -2) {
        int next = 0;
        if (n >= 0) {
            // Placements made by single steps do not enter the rate.
            if (g_pMachine->IsRunContinue())
                m_rate.OnPlacement();
            const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
            // The selection goes to the component that comes next, not to the reported one;
            // without a program it falls back to 0.
            next = program ? program->GetNextEnabledEcIndex(qint16(n)) : 0;
        } else {
            m_rate.Reset();
        }
        // If next is 12, the page starts at 10 and the row is 2. Coming from page 0 the table is
        // refilled; going on to 13 only moves the selection.
        const int start = (next / kRows) * kRows;
        m_nPageRow = next % kRows;
        if (start != m_nPageStart) {
            m_nPageStart = start;
            FillTable();
        }
        SelectRow(m_nPageRow);
        // The caption reads the machine's own m_nNextEc, not the local index used for the row.
        ShowEcCaption();
    }
    RefreshCounters();
}

void FormRun::OnRefreshRunPinBanInfo(int n)
{
    // Shows the number as reported; the next RefreshCounters writes the machine's m_nCurBoard over
    // it.
    ShowBoardCaption(n);
}
