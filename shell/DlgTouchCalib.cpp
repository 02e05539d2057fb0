/*
 * Waits on a blank window for either enough presses or enough timer ticks. The ticks run from
 * showEvent to timerEvent and end in close(); the presses arrive through the event filter and lead
 * to Calibrate(), which stops the ticks first. Both counts are static and are not reset here, so
 * once the tick count has passed its limit a later window closes at its first tick.
 */
#include "shell/DlgTouchCalib.h"

#include "shell/DlgTip.h"
#include "shell/ProgramRunner.h"
#include "ui_DlgTouchCalib.h"

#include <QEvent>

qint32 DlgTouchCalib::s_nTickCount = 0;
qint32 DlgTouchCalib::s_nPressCount = 0;

namespace {
constexpr int kTicksShown = 3; // closes at the tick after these
constexpr int kPressesToCalibrate = 3;
} // namespace

DlgTouchCalib::DlgTouchCalib(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgTouchCalib)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_QuitOnClose);
    // Shows the window from inside the constructor, so showEvent has already started the timer
    // when the constructor returns.
    showMaximized();
    installEventFilter(this);
}

DlgTouchCalib::~DlgTouchCalib()
{
    StopTimer();
    delete ui;
}

void DlgTouchCalib::StopTimer()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Zero means no timer, so a second call, such as the destructor's after close, does nothing.
    m_nTimerId = 0;
}

void DlgTouchCalib::showEvent(QShowEvent* event)
{
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(500);
    QDialog::showEvent(event);
}

void DlgTouchCalib::timerEvent(QTimerEvent*)
{
    if (++s_nTickCount > kTicksShown) {
        StopTimer();
        close();
    }
}

bool DlgTouchCalib::eventFilter(QObject* watched, QEvent* event)
{
    // The && counts press events only, and the == starts the tool at the third press of the run,
    // not at the fourth or later.
    if (event->type() == QEvent::MouseButtonPress && ++s_nPressCount == kPressesToCalibrate)
        Calibrate();
    return QDialog::eventFilter(watched, event);
}

void DlgTouchCalib::Calibrate()
{
    // No closing tick while the tool runs or its failure is shown.
    StopTimer();
    const QString tool = QStringLiteral("./ts_calibrate");
    const S_ProgramResult calibrated = ProgramRunner::Run(tool);
    if (calibrated.Succeeded()) {
        const QString reboot = QStringLiteral("reboot");
        const S_ProgramResult restarted = ProgramRunner::Run(reboot);
        if (!restarted.Succeeded()) {
            DlgTip tip(this);
            tip.m_strText = ProgramRunner::FailureText(reboot, restarted);
            tip.exec();
        }
    } else {
        DlgTip tip(this);
        tip.m_strText = ProgramRunner::FailureText(tool, calibrated);
        tip.exec();
    }
    close();
}
