/*
 * Runs the common life of a teaching dialog around two timers and one JogKeys. The derived dialog
 * binds its widgets once; at each show BeginShow() makes the label that ShowFrame() needs, and
 * StartImageTimer() sets the live image going. timerEvent() then passes one timer's ticks to
 * ReadPosition() and the other's to the derived RefreshImage(). hideEvent() undoes the show, and
 * the timer ids, 0 when idle, keep a repeated start from adding a second timer.
 */
#include "calib/TeachingDialog.h"

#include "calib/PositionReadout.h"
#include "core/Machine.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "vision/QImageLabel.h"

#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QTimerEvent>

namespace {

enum { kPositionMs = 500, kImageMs = 50 };

} // namespace

TeachingDialog::TeachingDialog(QWidget* parent)
    : QDialog(parent)
{
}

TeachingDialog::~TeachingDialog()
{
    // Deleted before the base destructor runs, the label takes itself out of its parent's
    // children, so it is not deleted twice.
    delete m_pImageLabel;
}

void TeachingDialog::BindTeachingKeys(AeroButton* top, AeroButton* down, AeroButton* left, AeroButton* right,
                                      AeroButton* speed, QLabel* labelX, QLabel* labelY)
{
    m_pBtnTop = top;
    m_pBtnDown = down;
    m_pBtnLeft = left;
    m_pBtnRight = right;
    m_pBtnSpeed = speed;
    m_pLabelX = labelX;
    m_pLabelY = labelY;
    m_pBtnTop->setIcon(QIcon(QStringLiteral("://image/up_32.png")));
    m_pBtnLeft->setIcon(QIcon(QStringLiteral("://image/lift_32.png")));
    m_pBtnRight->setIcon(QIcon(QStringLiteral("://image/right_32.png")));
    m_pBtnDown->setIcon(QIcon(QStringLiteral("://image/down_32.png")));
    m_pBtnSpeed->setText(tr("L"));
    connect(m_pBtnSpeed, &QAbstractButton::clicked, this, &TeachingDialog::btnSpeedClicked);
    for (AeroButton* key : {m_pBtnLeft, m_pBtnTop, m_pBtnRight, m_pBtnDown})
        key->installEventFilter(this);
    // The order must match JogKeys' step commands (Y+, Y-, X-, X+); two keys swapped here would
    // jog the wrong way.
    m_jog.Bind(m_pBtnTop, m_pBtnDown, m_pBtnLeft, m_pBtnRight);
    if (g_pMachine)
        connect(g_pMachine, &Machine::EmergencyStop, this, &TeachingDialog::OnEmergencyStop);
}

void TeachingDialog::ReadPosition()
{
    // Both labels are null until BindTeachingKeys() has run.
    if (m_pLabelX && m_pLabelY)
        PositionReadout::Read(m_pLabelX, m_pLabelY, &m_dCurX, &m_dCurY);
}

bool TeachingDialog::BeginShow(QLayout* imageLayout)
{
    if (!g_pFormSmt)
        return false;
    // Deleting the old label also takes it out of its layout, so labels do not pile up from show
    // to show.
    delete m_pImageLabel;
    m_pImageLabel = new QImageLabel;
    imageLayout->addWidget(m_pImageLabel);
    if (m_nPosTimerId <= 0)
        m_nPosTimerId = startTimer(kPositionMs);
    return true;
}

void TeachingDialog::StartImageTimer()
{
    if (m_nImageTimerId <= 0)
        m_nImageTimerId = startTimer(kImageMs);
}

void TeachingDialog::StopImageTimer()
{
    if (m_nImageTimerId > 0)
        killTimer(m_nImageTimerId);
    // Without the reset StartImageTimer() would take the dead id for a running timer, and the next
    // show would have no live image.
    m_nImageTimerId = 0;
}

void TeachingDialog::ShowFrame()
{
    if (!m_pImageLabel)
        return;
    m_pImageLabel->SetImage(m_frame);
    m_pImageLabel->update();
}

void TeachingDialog::SendSpeed()
{
    // m_nSpeed outlasts a hide, so the controller is sent the speed that the key's caption still
    // names.
    JogKeys::SendSpeed(m_nSpeed);
}

bool TeachingDialog::eventFilter(QObject* watched, QEvent* event)
{
    // True keeps a refused press and its release from the key; other events go on to it.
    if (m_jog.Handle(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TeachingDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nPosTimerId)
        ReadPosition();
    else if (event->timerId() == m_nImageTimerId)
        RefreshImage();
}

void TeachingDialog::hideEvent(QHideEvent* event)
{
    // A jog key held while the dialog goes is stopped with it.
    m_jog.StopHeld();
    if (m_nPosTimerId > 0)
        killTimer(m_nPosTimerId);
    m_nPosTimerId = 0;
    StopImageTimer();
    QDialog::hideEvent(event);
}

void TeachingDialog::OnEmergencyStop()
{
    // This clears the held state too, so letting go of the key afterwards sends no second stop.
    m_jog.StopHeld();
}

void TeachingDialog::btnSpeedClicked()
{
    // A speed the controller never got leaves the key as it was.
    if (!JogKeys::ChangeSpeed(&m_nSpeed))
        return;
    m_pBtnSpeed->setText(m_nSpeed == 5 ? tr("H") : tr("L"));
}
