#include "run/DlgEmergencyStop.h"

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "shell/AeroButton.h"
#include "shell/DialogHost.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/FramedDialog.h"
#include "shell/MachineMoves.h"
#include "ui_DlgEmergencyStop.h"

#include <QPainter>
#include <QTimerEvent>

namespace {

enum { kPollMs = 500 };

void SetEmergencyDlgAllowed(bool allowed)
{
    if (g_pFormSmt)
        g_pFormSmt->m_bEmergencyDlgAllowed = allowed;
}

// Where the dialog lies over the main window, before the form's size bound.
QRect AskedGeometry(const QRect& host)
{
    return QRect(host.x() + 160, host.y() + 160, host.width() - 300, host.height() - 330);
}

} // namespace

DlgEmergencyStop::DlgEmergencyStop(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgEmergencyStop)
{
    ui->setupUi(this);
    m_pBtnOrigin = new AeroButton(tr("机器原点"));
    m_pBtnOrigin->m_colorFill = QColor(240, 175, 115, 255);
    ui->verticalLayout_btn->addWidget(m_pBtnOrigin);
    m_pBtnOrigin->setEnabled(false);
    connect(m_pBtnOrigin, &QAbstractButton::clicked, this, &DlgEmergencyStop::btnMOriginClicked);

    setWindowFlags(FramedDialog::kFlags);
    update();
    m_bLastEStop = true;
    SetEmergencyDlgAllowed(false);
    LogHandled(0.0);
    m_nTimerId = startTimer(kPollMs);
}

DlgEmergencyStop::~DlgEmergencyStop()
{
    delete m_pBtnOrigin;
    delete ui;
}

void DlgEmergencyStop::LogHandled(double value)
{
    LogEvent(EventKind::RunState, EventCode::EmergencyStopHandled, value);
}

void DlgEmergencyStop::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId)
        return QDialog::timerEvent(event);
    if (!g_pMachine)
        return;
    const bool stopped = g_pMachine->IsEmergencyStop();
    if (stopped != m_bLastEStop) {
        m_bLastEStop = stopped;
        m_pBtnOrigin->setEnabled(!stopped);
    }
}

void DlgEmergencyStop::btnMOriginClicked()
{
    if (!g_pMachine)
        return;
    // A move never written (offline, or the port refusing it): nothing
    // moves or is zeroed, and the dialog closes as after a move that did
    // not arrive, the stop unhandled, so the operator is not held in it.
    if (!MachineMoves::SendKeyMove("CmdToOrigZeroV")) {
        SetEmergencyDlgAllowed(true);
        reject();
        return;
    }
    g_pMachine->ClearCurPos();

    DlgWaiting waiting(this);
    waiting.m_nTickLimit = DlgWaiting::kOriginReturnTicks;
    waiting.m_strText.clear();
    waiting.exec();
    const bool reached = waiting.Arrived();

    SetEmergencyDlgAllowed(true);
    // Handled only when the machine is back at its origin; after a move
    // that did not arrive the stop stays unhandled in the history.
    if (reached) {
        LogHandled(1.0);
        accept();
    } else {
        reject();
    }
}

void DlgEmergencyStop::resizeEvent(QResizeEvent* event)
{
    if (QWidget* host = DialogHostWindow()) {
        QRect target = AskedGeometry(host->geometry());
        target.setSize(target.size().boundedTo(maximumSize()));
        if (geometry() != target)
            setGeometry(target);
    }
    QDialog::resizeEvent(event);
}

void DlgEmergencyStop::paintEvent(QPaintEvent* event)
{
    // The outline runs 2 pixels inside the dialog's own edges. The asked
    // geometry is larger than the form allows (724 x 246 against 460 x
    // 190); an outline drawn for it would lose its right and bottom sides.
    QPainter p(this);
    p.setPen(QPen(QColor(128, 166, 255), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3)));
    QDialog::paintEvent(event);
}
