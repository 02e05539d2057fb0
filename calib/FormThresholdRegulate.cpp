/*
 * Shows the live camera picture while the operator sets the threshold of the up or down camera by
 * slider or keypad. Both inputs end in StoreThreshold, which writes to the controller, updates the
 * vision object if that got through, and then calls RefreshThreshold to set slider and key from
 * the vision. The vision's value is thus the one the page trusts, and a failed write puts the
 * controls back. m_bUpCamera selects camera and parameter; m_bLive holds back the timer's captures
 * while a dialog is open.
 */
#include "calib/FormThresholdRegulate.h"

#include "calib/DlgOrient.h"
#include "calib/CalibIds.h"
#include "calib/VisionPageSteps.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/OrientKinds.h"
#include "shell/PageEntry.h"
#include "shell/ValueKey.h"
#include "ui_FormThresholdRegulate.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QTimerEvent>

#include <boost/any.hpp>

FormThresholdRegulate::FormThresholdRegulate(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormThresholdRegulate)
{
    ui->setupUi(this);
    m_pBtnThreshold = new AeroButton;
    m_pBtnOrient = new AeroButton(tr("定位"));
    ui->verticalLayout->addWidget(m_pBtnThreshold);
    ui->verticalLayout_6->addWidget(m_pBtnOrient);
    connect(m_pBtnThreshold, &QAbstractButton::clicked, this, &FormThresholdRegulate::btnThresholdClicked);
    connect(m_pBtnOrient, &QAbstractButton::clicked, this, &FormThresholdRegulate::btnOrientClicked);
    // The radio buttons are connected by clicked, which setChecked() does not emit, so the code
    // can set them without sending a lamp command.
    connect(ui->radioBtn_UpV, &QAbstractButton::clicked, this, &FormThresholdRegulate::btnRadioUpCameraClicked);
    connect(ui->radioBtn_DownV, &QAbstractButton::clicked, this,
            &FormThresholdRegulate::btnRadioDownCameraClicked);
    // valueChanged is emitted for setValue() as well as for the operator's moves, which is why
    // RefreshThreshold blocks the slider's signals.
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &FormThresholdRegulate::SliderMove);
}

FormThresholdRegulate::~FormThresholdRegulate()
{
    // Close works on the timer ids through pointers to members, so it comes before the widgets are
    // deleted.
    VisionPageSteps::Close(this, &m_nSlowTimer, &m_nFastTimer);
    delete m_pBtnThreshold;
    delete m_pBtnOrient;
    delete ui;
}

void FormThresholdRegulate::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageThreshold);
    // Without a machine the timers are not started here, so no live picture runs.
    if (!g_pMachine)
        return;
    VisionPageSteps::StartTimers(this, &m_nSlowTimer, &m_nFastTimer);
    // The range must be set before RefreshThreshold places the value, because a slider forces its
    // value into the current range.
    ui->horizontalSlider->setRange(0, CalibIds::kMaxThreshold);
    ui->radioBtn_UpV->setChecked(true);
    ui->radioBtn_DownV->setChecked(false);
    if (m_bUpCamera) {
        ui->radioBtn_UpV->setChecked(true);
        ui->radioBtn_DownV->setChecked(false);
        VisionPageSteps::LampOn();
    } else {
        ui->radioBtn_UpV->setChecked(false);
        ui->radioBtn_DownV->setChecked(true);
    }
    // What the controller holds, read first where the copy does not hold it.
    if (g_pFormSmt)
        TakeControllerVisionSettings(g_pFormSmt->m_vision);
    RefreshThreshold();
    VisionPageSteps::LampOn();
    VisionPageSteps::PumpAndVacuum();
}

void FormThresholdRegulate::hideEvent(QHideEvent* event)
{
    VisionPageSteps::Hide(this, &m_nSlowTimer, &m_nFastTimer);
    QWidget::hideEvent(event);
}

// Both timers run the same grab and search. The search result is not looked at: the picture is
// shown whether or not a target was found.
void FormThresholdRegulate::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nSlowTimer && event->timerId() != m_nFastTimer)
        return QWidget::timerEvent(event);
    if (!m_bLive || !g_pFormSmt)
        return;
    VisionProcessor& vision = g_pFormSmt->m_vision;
    if (m_bUpCamera) {
        vision.GrabFrame(CalibIds::kUpCamera);
        vision.FindTarget(&m_image, CalibIds::kUpCamera, true, true, false);
    } else {
        vision.GrabFrame(CalibIds::kDownCamera);
        vision.FindTarget(&m_image, CalibIds::kDownCamera, false, false, true);
    }
    ui->label_Image->setPixmap(QPixmap::fromImage(m_image));
}

void FormThresholdRegulate::btnRadioUpCameraClicked()
{
    SelectCamera(true);
}

void FormThresholdRegulate::btnRadioDownCameraClicked()
{
    SelectCamera(false);
}

void FormThresholdRegulate::SelectCamera(bool up)
{
    // The lamp command goes first: one the controller never got leaves the
    // camera, the slider and the caption as they were, and puts the radio
    // buttons back on the camera still in use.
    const bool written = !g_pMachine || MachineMoves::SendKeyCommand(up ? "CmdULampOn" : "CmdULampOff");
    if (written)
        m_bUpCamera = up;
    // Qt has already moved the check mark when the click arrives, so a refused change must be
    // undone here. In an exclusive pair Qt ignores unchecking the checked button, but checking the
    // other one clears it, so the order of these two calls does not matter.
    ui->radioBtn_UpV->setChecked(m_bUpCamera);
    ui->radioBtn_DownV->setChecked(!m_bUpCamera);
    if (g_pMachine && written)
        RefreshThreshold();
}

// Copies the vision's threshold for the camera in use to the slider and the key. StoreThreshold
// relies on it to undo a failed change.
void FormThresholdRegulate::RefreshThreshold()
{
    if (!g_pFormSmt)
        return;
    const VisionProcessor& vision = g_pFormSmt->m_vision;
    const int t = m_bUpCamera ? vision.m_nThresholdUp : vision.m_nThresholdDown;
    // Showing the threshold in use writes nothing.
    const QSignalBlocker quiet(ui->horizontalSlider);
    // With signals blocked this does not reach SliderMove, which would write the value straight
    // back to the controller. The block ends when the function returns.
    ui->horizontalSlider->setValue(t);
    m_pBtnThreshold->setText(QStringLiteral("%1").arg(t));
}

// Expects a value between 0 and kMaxThreshold, since the vision takes it as an unsigned char; the
// slider's range and the keypad handler's qBound see to that.
void FormThresholdRegulate::StoreThreshold(int t)
{
    // Without a machine the threshold is the vision's alone. A value the
    // port never took gets the tip and changes nothing.
    const bool written =
        !g_pMachine
        || !Machine::NothingWritten(ValueKey::Write(m_bUpCamera ? QStringLiteral("ThresholdUp")
                                                                : QStringLiteral("ThresholdDown"),
                                                    ControllerIds::kSysTableId,
                                                    boost::any(static_cast<unsigned short>(t))));
    if (written && g_pFormSmt)
        (m_bUpCamera ? g_pFormSmt->m_vision.m_nThresholdUp : g_pFormSmt->m_vision.m_nThresholdDown) =
            static_cast<unsigned char>(t);
    // Runs after a failed write too: if the slider goes from 120 to 140 and the write fails, the
    // vision still holds 120 and the slider returns there.
    RefreshThreshold();
}

void FormThresholdRegulate::SliderMove()
{
    StoreThreshold(ui->horizontalSlider->value());
}

void FormThresholdRegulate::btnThresholdClicked()
{
    if (g_pMachine && ValueKey::RefusedBeforeKeypad())
        return;
    // The timers keep firing in the keypad's event loop, so captures are held back until it
    // closes.
    m_bLive = false;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("阈值(1-255)");
    pad.SetValue(Tool::FilterNumberText(m_pBtnThreshold->text()));
    if (pad.exec() == 1) {
        bool ok = false;
        // Text that toInt cannot read counts as 0; that includes an empty entry and a number too
        // large for an int.
        int t = pad.m_strValue.toInt(&ok, 10);
        if (!ok)
            t = 0;
        // An entry outside the range is moved to the nearest limit without a tip, so -5 is stored
        // as 0.
        StoreThreshold(qBound(0, t, int(CalibIds::kMaxThreshold)));
    }
    m_bLive = true;
}

// What the key does depends on the camera: with the up camera it only sends a move, with the down
// camera it moves to the PCB origin and opens the teaching dialog there.
void FormThresholdRegulate::btnOrientClicked()
{
    if (!g_pMachine)
        return;
    if (m_bUpCamera) {
        // Head 1 over the up camera; one never written says so.
        MachineMoves::SendKeyCommand("CmdPst1ToUCamrPos");
        return;
    }
    qint32 origin[2];
    // If the move is refused, the dialog does not open and the live view was never paused.
    if (!MachineMoves::MoveToHeldPlace(g_pMachine->PcbOriginAt(), MotionTool::kDownCamera, origin))
        return;
    m_bLive = false;
    DlgOrient orient(this);
    orient.m_nKind = OrientKind::kPcbOriginView;
    orient.m_nTool = MotionTool::kHead1;
    orient.exec();
    m_bLive = true;
}
