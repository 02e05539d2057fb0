#include "calib/DlgXYRateCalib.h"

#include "calib/CalibIds.h"
#include "calib/PositionReadout.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "ui_DlgXYRateCalib.h"
#include "vision/QImageLabel.h"

#include <QEvent>
#include <QIcon>
#include <QTimerEvent>

namespace {

using CalibIds::kDownCamera;
enum { kRatePositionMs = 500, kRateImageMs = 50 };

// An axis point changes nothing here: the controller takes the point and
// reports the coefficients. One it never got says so.
void SendAxisPoint(const char* command)
{
    if (g_pMachine)
        MachineMoves::SendKeyCommand(command);
}

} // namespace

DlgXYRateCalib::DlgXYRateCalib(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgXYRateCalib)
{
    ui->setupUi(this);
    setWindowTitle(tr("X/Y轴系数校准"));
    m_pBtnXZero = ui->pBtn_XZero;
    m_pBtnXFull = ui->pBtn_XFull;
    m_pBtnYZero = ui->pBtn_YZero;
    m_pBtnYFull = ui->pBtn_YFull;
    m_pBtnPcb = ui->pBtn_pcb;
    m_pBtnClose = ui->pBtn_Close;
    m_pBtnSpeed = ui->pBtn_Speed;
    m_pBtnLeft = ui->pBtn_Left;
    m_pBtnTop = ui->pBtn_Top;
    m_pBtnDown = ui->pBtn_Down;
    m_pBtnRight = ui->pBtn_Right;
    m_pBtnTop->setIcon(QIcon(QStringLiteral("://image/up_32.png")));
    m_pBtnLeft->setIcon(QIcon(QStringLiteral("://image/lift_32.png")));
    m_pBtnRight->setIcon(QIcon(QStringLiteral("://image/right_32.png")));
    m_pBtnDown->setIcon(QIcon(QStringLiteral("://image/down_32.png")));
    m_pBtnSpeed->setText(tr("L"));
    m_pBtnXZero->setText(tr("X轴零位"));
    m_pBtnXFull->setText(tr("X轴满度"));
    m_pBtnPcb->setText(tr("Pcb原点"));
    m_pBtnYZero->setText(tr("Y轴零位"));
    m_pBtnYFull->setText(tr("Y轴满度"));
    m_pBtnClose->setText(tr("关闭"));
    ReadPosition();

    connect(m_pBtnXZero, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnXAxisZeroClicked);
    connect(m_pBtnXFull, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnXAxisFullClicked);
    connect(m_pBtnYZero, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnYAxisZeroClicked);
    connect(m_pBtnYFull, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnYAxisFullClicked);
    connect(m_pBtnPcb, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnPCBOriginClicked);
    connect(m_pBtnClose, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnCloseClicked);
    connect(m_pBtnSpeed, &QAbstractButton::clicked, this, &DlgXYRateCalib::btnSpeedClicked);
    for (AeroButton* key : {m_pBtnLeft, m_pBtnTop, m_pBtnDown, m_pBtnRight})
        key->installEventFilter(this);
    m_jog.Bind(m_pBtnTop, m_pBtnDown, m_pBtnLeft, m_pBtnRight);
    if (g_pMachine)
        connect(g_pMachine, &Machine::EmergencyStop, this, &DlgXYRateCalib::OnEmergencyStop);
}

DlgXYRateCalib::~DlgXYRateCalib()
{
    delete m_pImageLabel;
    delete ui;
}

void DlgXYRateCalib::ReadPosition()
{
    PositionReadout::Read(ui->label_X, ui->label_Y, &m_dCurX, &m_dCurY);
}

void DlgXYRateCalib::RefreshImage()
{
    if (!g_pFormSmt)
        return;
    VisionProcessor& vision = g_pFormSmt->m_vision;
    vision.GrabFrame(kDownCamera);
    vision.DrawRulerDown(&m_frame, true);
    if (m_pImageLabel) {
        m_pImageLabel->SetImage(m_frame);
        m_pImageLabel->update();
    }
}

void DlgXYRateCalib::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!g_pFormSmt)
        return;
    delete m_pImageLabel;
    m_pImageLabel = new QImageLabel;
    ui->verticalLayout_image->addWidget(m_pImageLabel);
    if (m_nPosTimerId <= 0)
        m_nPosTimerId = startTimer(kRatePositionMs);
    if (g_pMachine)
        g_pMachine->ClearCurPos();
    JogKeys::SendSpeed(m_nSpeed);
    if (m_nImageTimerId <= 0)
        m_nImageTimerId = startTimer(kRateImageMs);
}

void DlgXYRateCalib::hideEvent(QHideEvent* event)
{
    m_jog.StopHeld();
    if (m_nPosTimerId > 0)
        killTimer(m_nPosTimerId);
    if (m_nImageTimerId > 0)
        killTimer(m_nImageTimerId);
    m_nPosTimerId = 0;
    m_nImageTimerId = 0;
    QDialog::hideEvent(event);
}

void DlgXYRateCalib::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nPosTimerId)
        ReadPosition();
    else if (event->timerId() == m_nImageTimerId)
        RefreshImage();
}

bool DlgXYRateCalib::eventFilter(QObject* watched, QEvent* event)
{
    if (m_jog.Handle(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void DlgXYRateCalib::OnEmergencyStop()
{
    m_jog.StopHeld();
}

void DlgXYRateCalib::btnXAxisZeroClicked()
{
    SendAxisPoint("CmdXAxisZero");
}

void DlgXYRateCalib::btnXAxisFullClicked()
{
    SendAxisPoint("CmdXAxisFull");
}

void DlgXYRateCalib::btnYAxisZeroClicked()
{
    SendAxisPoint("CmdYAxisZero");
}

void DlgXYRateCalib::btnYAxisFullClicked()
{
    SendAxisPoint("CmdYAxisFull");
}

void DlgXYRateCalib::btnPCBOriginClicked()
{
    if (!g_pMachine)
        return;
    qint32 origin[2];
    // Nothing waits for the move or follows it; one never written, or an
    // origin that could not be read, has shown its tip already.
    MachineMoves::MoveToHeldPlace(g_pMachine->PcbOriginAt(), MotionTool::kDownCamera, origin);
}

void DlgXYRateCalib::btnCloseClicked()
{
    reject();
}

void DlgXYRateCalib::btnSpeedClicked()
{
    // A speed the controller never got leaves the key as it was.
    if (!JogKeys::ChangeSpeed(&m_nSpeed))
        return;
    m_pBtnSpeed->setText(m_nSpeed == 5 ? tr("H") : tr("L"));
}

int RunXYRateCalib(QWidget* parent)
{
    DlgXYRateCalib dialog(parent);
    return dialog.exec();
}
