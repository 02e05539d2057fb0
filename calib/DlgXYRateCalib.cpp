/*
 * Lets the operator jog the machine under the live down camera image and tell the controller that
 * the present place is the zero or full point of an axis. The jog keys, position labels, speed and
 * image timer come from TeachingDialog; this class binds its widgets to them and adds the point
 * keys. Each key sends its own command at once, so nothing is collected or stored here and the
 * order of the keys is not checked.
 */
#include "calib/DlgXYRateCalib.h"

#include "calib/CalibIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "ui_DlgXYRateCalib.h"

namespace {

using CalibIds::kDownCamera;

// An axis point changes nothing here: the controller takes the point and
// reports the coefficients. One it never got says so.
void SendAxisPoint(const char* command)
{
    if (g_pMachine)
        MachineMoves::SendKeyCommand(command);
}

} // namespace

DlgXYRateCalib::DlgXYRateCalib(QWidget* parent)
    : TeachingDialog(parent)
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
    BindTeachingKeys(ui->pBtn_Top, ui->pBtn_Down, ui->pBtn_Left, ui->pBtn_Right, ui->pBtn_Speed, ui->label_X,
                     ui->label_Y);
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
}

DlgXYRateCalib::~DlgXYRateCalib()
{
    delete ui;
}

// The ruler is drawn into m_frame after the grab and before ShowFrame(), so that it appears over
// the new image. Without the main form there is no vision processor, and the picture stays as it
// is.
void DlgXYRateCalib::RefreshImage()
{
    if (!g_pFormSmt)
        return;
    VisionProcessor& vision = g_pFormSmt->m_vision;
    vision.GrabFrame(kDownCamera);
    vision.DrawRulerDown(&m_frame, true);
    ShowFrame();
}

void DlgXYRateCalib::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // When BeginShow() declines, neither the speed is sent nor the image timer started.
    if (!BeginShow(ui->verticalLayout_image))
        return;
    if (g_pMachine)
        g_pMachine->ClearCurPos();
    SendSpeed();
    StartImageTimer();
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
    // Filled by the call below; nothing here uses it afterwards.
    qint32 origin[2];
    // Nothing waits for the move or follows it; one never written, or an
    // origin that could not be read, has shown its tip already.
    MachineMoves::MoveToHeldPlace(g_pMachine->PcbOriginAt(), MotionTool::kDownCamera, origin);
}

void DlgXYRateCalib::btnCloseClicked()
{
    // Closing rejects even after points were sent, since they went out as their keys were pressed.
    // The result of RunXYRateCalib() therefore doesn't tell whether any point was taken.
    reject();
}

int RunXYRateCalib(QWidget* parent)
{
    DlgXYRateCalib dialog(parent);
    return dialog.exec();
}
