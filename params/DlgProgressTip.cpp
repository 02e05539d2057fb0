/*
 * Ties a modal dialog to one worker thread. Showing the dialog hands the worker its mode and
 * starts it, its progress reports are folded into m_nFailure and m_bDone, and its finished signal
 * turns those two into accept or reject. The bar runs on a timer of its own and does not measure
 * the work. Callers set m_strText and m_nMode before exec(), since showEvent reads them, and can
 * ask Failure() afterwards.
 */
#include "params/DlgProgressTip.h"

#include "params/ParamBkRestoreThread.h"
#include "ui_DlgProgressTip.h"

#include <QPainter>
#include <QTimerEvent>

DlgProgressTip::DlgProgressTip(QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint)
    , ui(new Ui::DlgProgressTip)
{
    ui->setupUi(this);
    m_pWorker = new ParamBkRestoreThread(this);
    connect(m_pWorker, &ParamBkRestoreThread::RefreshProgress, this, &DlgProgressTip::OnRefreshProgress);
    // Queued, so the slot runs in the dialog's thread, after the reports the worker's thread
    // emitted earlier.
    connect(m_pWorker, &QThread::finished, this, &DlgProgressTip::OnWorkerFinished, Qt::QueuedConnection);
}

DlgProgressTip::~DlgProgressTip()
{
    // The worker is a child: its destructor waits for it.
    delete m_pWorker;
    delete ui;
}

void DlgProgressTip::OnRefreshProgress(bool, int progress)
{
    // The first failure is kept; a later negative report does not replace it.
    if (progress < 0 && m_nFailure == 0)
        m_nFailure = progress;
    if (progress == ParamBkRestoreThread::Done)
        m_bDone = true;
}

void DlgProgressTip::OnWorkerFinished()
{
    if (!isVisible())
        return;
    // A worker that ended without its end report (no machine) did nothing.
    if (!m_bDone && m_nFailure == 0)
        m_nFailure = ParamBkRestoreThread::NoMachine;
    if (m_nFailure < 0)
        reject();
    else
        accept();
}

void DlgProgressTip::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_pWorker->SetMode(m_nMode);
    m_pWorker->start(QThread::NormalPriority);
    ui->progressBar->setRange(0, kBarTicks);
    ui->label->setText(m_strText);
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = startTimer(kTickMs);
}

void DlgProgressTip::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
    QDialog::hideEvent(event);
}

void DlgProgressTip::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId) {
        QDialog::timerEvent(event);
        return;
    }
    ++m_nTicks;
    // At 50 ms a tick the bar reaches 69 of 70 after about 3.5 s, then stands there until the
    // worker ends.
    if (m_nTicks < kBarTicks)
        ui->progressBar->setValue(m_nTicks);
}

void DlgProgressTip::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 166, 255), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(2, 2, width() - 3, height() - 3);
}
