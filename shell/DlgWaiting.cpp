/*
 * Waits for the machine's arrival or a tick limit, whichever comes first. An arrival can come in
 * two ways: as a signal to OnMachineAtTargetPos, or as a flag that timerEvent takes from the
 * WaitingLink. Both end in Finish(), which clears the flag, records the outcome and closes the
 * dialog. The link is fetched anew at each use and may be null; the dialog then runs until its
 * time-out.
 */
#include "shell/DlgWaiting.h"

#include "core/base/FixedPoint.h"
#include "shell/FramedDialog.h"
#include "shell/WaitingLink.h"
#include "ui_DlgWaiting.h"

#include <QTimerEvent>

DlgWaiting::DlgWaiting(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgWaiting)
{
    ui->setupUi(this);
    m_nTicks = 0;
    m_nTickLimit = 50;
    m_nMode = ModeShowPosition;
    setWindowFlags(FramedDialog::kFlags);
    // The source is held as a plain QObject, so signal and slot are connected by name, which is
    // checked only at run time.
    if (WaitingLink* link = CurrentWaitingLink()) {
        if (QObject* machine = link->ArrivalSource())
            connect(machine, SIGNAL(MachineAtTargetPos()), this, SLOT(OnMachineAtTargetPos()));
    }
}

void DlgWaiting::ForgetArrival()
{
    if (WaitingLink* link = CurrentWaitingLink())
        link->ClearAtTarget();
}

DlgWaiting::~DlgWaiting()
{
    if (WaitingLink* link = CurrentWaitingLink())
        link->ClearAtTarget();
    delete ui;
}

void DlgWaiting::Finish(bool arrived)
{
    if (WaitingLink* link = CurrentWaitingLink())
        link->ClearAtTarget();
    // Once the dialog has closed, a further signal changes neither m_bArrived nor the result.
    if (!isVisible())
        return;
    m_bArrived = arrived;
    done(QDialog::Rejected);
}

void DlgWaiting::OnMachineAtTargetPos()
{
    Finish(true);
}

bool DlgWaiting::FormatPosition(QString* text)
{
    WaitingLink* link = CurrentWaitingLink();
    qint32 w[4] = {0, 0, 0, 0};
    if (!link || !link->PositionWords(w))
        return false;
    // Each axis is the sum of two words, widened first: 2000000000 + 2000000000 would overflow 32
    // bits.
    const qint64 x = qint64(w[2]) + w[0];
    const qint64 y = qint64(w[3]) + w[1];
    *text = QStringLiteral("(%1,%2)").arg(FixedPoint::FormatUnits(x, 2), FixedPoint::FormatUnits(y, 2));
    return true;
}

void DlgWaiting::ShowMachinePos()
{
    QString text;
    if (FormatPosition(&text))
        ui->label->setText(text);
}

void DlgWaiting::showEvent(QShowEvent* event)
{
    m_nTimerId = startTimer(100);
    ui->progressBar->reset();
    ui->progressBar->setMaximum(100);
    setWindowTitle(m_strText);
    ui->label->setText(m_strText);
    QDialog::showEvent(event);
}

void DlgWaiting::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    QDialog::hideEvent(event);
}

void DlgWaiting::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId)
        return QDialog::timerEvent(event);
    ++m_nTicks;
    bool finished = false;
    bool arrived = false;
    // The limit is tested before the flag: with 50, ticks 1 to 50 look for an arrival and tick 51,
    // after about 5.1 seconds, closes as a time-out.
    if (m_nTicks > m_nTickLimit) {
        finished = true;
    } else if (WaitingLink* link = CurrentWaitingLink(); link && link->TakeAtTarget()) {
        finished = arrived = true;
    } else if (m_nTicks <= 99) {
        // The bar stops at 99 of 100, so it does not look complete during a longer wait such as
        // 150 ticks.
        ui->progressBar->setValue(m_nTicks);
    }
    if (m_nMode == ModeShowPosition)
        ShowMachinePos();
    if (finished)
        Finish(arrived);
}

void DlgWaiting::paintEvent(QPaintEvent* event)
{
    FramedDialog::PaintFrame(this);
    QDialog::paintEvent(event);
}
