/*
 * Runs a live camera picture from timers and tunes, per camera, the threshold, morphology and
 * scale factor held in g_pFormSmt->m_vision. Each tick grabs a frame, searches for the target,
 * derives mm per pixel from the typed real size and shows the colour or binary image. m_bUpCamera
 * selects which vision members and which controller parameter a key touches, so the three Refresh
 * methods must follow a camera change. Threshold and factor reach the vision and their key only
 * after the controller write got through. Handlers that open a dialog clear m_bLiveView meanwhile,
 * because timers keep firing inside a modal event loop.
 */
#include "calib/FormParamSetSysVisual.h"

#include "calib/DlgOrient.h"
#include "calib/CalibIds.h"
#include "calib/VisionPageSteps.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/SystemSettings.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/OrientKinds.h"
#include "shell/PageEntry.h"
#include "shell/RangeTip.h"
#include "shell/ValueKey.h"
#include "ui_FormParamSetSysVisual.h"
#include "vision/QImageLabel.h"
#include "vision/VisionProcessor.h"

#include <QTimerEvent>

#include <boost/any.hpp>

namespace {

using CalibIds::kDownCamera;
using CalibIds::kMaxThreshold;
using CalibIds::kUpCamera;
using ControllerIds::kSysTableId;
// kMaxKernel serves both the prompt and the check in btnScatterClicked. Six decimals turn a factor
// into a whole number of millionths, so 0.05 mm per pixel is sent as 50000.
enum { kMaxKernel = 50, kFactorDecimals = 6 };
const QColor kOn(78, 173, 224, 255);
// Typed factors are held to 0.01..0.08 mm per pixel, compared at two
// decimals cut toward zero: 0.085 passes, 0.09 is held at 0.08.
constexpr qint64 kFactorFloor2 = 1;
constexpr qint64 kFactorCeil2 = 8;
// Converts millionths to the hundredths in which both limits are counted: 0.08 is 80000
// millionths, and 80000 / 10000 = 8.
constexpr qint64 kMicroPerHundredth = 10000;

// Setting the colour member does not repaint by itself, so the update() call has to follow it.
void Paint(AeroButton* key, bool on)
{
    key->m_colorFill = on ? kOn : AeroButton::Grey();
    key->update();
}

} // namespace

FormParamSetSysVisual::FormParamSetSysVisual(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormParamSetSysVisual)
{
    ui->setupUi(this);
    // The page starts on the up camera, so the up camera's flag is the matching one.
    // RefreshMorphology reads it again for whichever camera is in use.
    if (g_pFormSmt)
        m_bMorphologyOn = g_pFormSmt->m_vision.m_bScatterUp;
    CreateButtons();
    ui->label_checkResult->setStyleSheet(QStringLiteral("font:13pt"));
}

FormParamSetSysVisual::~FormParamSetSysVisual()
{
    // Close works on the timer ids through pointers to members, so it runs while the page is still
    // whole. The image label is null if the page was never shown, which delete accepts. Deleting a
    // child widget also detaches it from its parent, so Qt does not delete it a second time.
    VisionPageSteps::Close(this, &m_nTimerSlow, &m_nTimerLive);
    delete m_pImageLabel;
    delete ui;
}

// Builds the keys from one table, where each row ties a member pointer to its caption, layout and
// slot. A new key needs a row here besides its member and slot. Rows with an empty caption get
// their text later, from showEvent, btnCameraSelect or the Refresh and Show methods.
void FormParamSetSysVisual::CreateButtons()
{
    struct Key
    {
        AeroButton** member;
        QString caption;
        QLayout* layout;
        void (FormParamSetSysVisual::*slot)();
    };
    const Key keys[] = {
        {&m_pBtnCamera, QString(), ui->verticalLayout_camera, &FormParamSetSysVisual::btnCameraSelect},
        {&m_pBtnThresholdStep, tr("阈值"), ui->verticalLayout_threshold,
         &FormParamSetSysVisual::btnThresholdSpeedClicked},
        {&m_pBtnMinus, QStringLiteral("-"), ui->verticalLayout_threshold_minus,
         &FormParamSetSysVisual::btnThresholdMinusClicked},
        {&m_pBtnPlus, QStringLiteral("+"), ui->verticalLayout_threshold_add,
         &FormParamSetSysVisual::btnThresholdAddClicked},
        {&m_pBtnThreshold, QString(), ui->verticalLayout_threshold_val, &FormParamSetSysVisual::btnThresholdClicked},
        {&m_pBtnBinary, tr("二值图"), ui->verticalLayout_twoVal, &FormParamSetSysVisual::btnTwoValSelect},
        {&m_pBtnMorphology, tr("闭包"), ui->verticalLayout_bibao, &FormParamSetSysVisual::btnScatterSelect},
        {&m_pBtnKernel, QString(), ui->verticalLayout_bibao_val, &FormParamSetSysVisual::btnScatterClicked},
        {&m_pBtnFactor, QString(), ui->verticalLayout_yinzi_val, &FormParamSetSysVisual::btnFactorClicked},
        {&m_pBtnUpdate, tr("更新"), ui->verticalLayout_yinzi_update, &FormParamSetSysVisual::btnUpdateClicked},
        {&m_pBtnSizeX, QString(), ui->verticalLayout_size_X, &FormParamSetSysVisual::btnRSizeXClicked},
        {&m_pBtnSizeY, QString(), ui->verticalLayout_size_Y, &FormParamSetSysVisual::btnRSizeYClicked},
        {&m_pBtnCalib, tr("校准"), ui->verticalLayout_calib, &FormParamSetSysVisual::btnCalibClicked},
        {&m_pBtnOrient, tr("定位"), ui->verticalLayout_orient, &FormParamSetSysVisual::btnOrientClicked},
    };
    // The row holds the address of the member, so the new button is stored in the page itself and
    // the other methods can reach it. Adding it to the layout gives it a parent widget, which then
    // owns it; the destructor therefore deletes no buttons.
    for (const Key& k : keys) {
        *k.member = new AeroButton(k.caption);
        k.layout->addWidget(*k.member);
        connect(*k.member, &QAbstractButton::clicked, this, k.slot);
    }
}

// Prepares the page each time it appears. The order matters: timers and image label first, then
// the camera, then the controller's settings, and only then the read-outs that display them.
void FormParamSetSysVisual::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysVisual);
    VisionPageSteps::StartTimers(this, &m_nTimerSlow, &m_nTimerLive);
    // The label is made on the first show and kept for later ones. Until then RefreshImage finds a
    // null pointer and does nothing.
    if (!m_pImageLabel) {
        m_pImageLabel = new QImageLabel;
        ui->verticalLayout_image->addWidget(m_pImageLabel);
    }
    ui->label_checkResult->clear();
    m_pBtnSizeX->setText(Tool::DoubleToText(m_dRealSizeX, 2));
    m_pBtnSizeY->setText(Tool::DoubleToText(m_dRealSizeY, 2));
    // Without a machine only the timers, the image and the real sizes are set up; the steps below
    // select the camera and read the controller.
    if (!g_pMachine)
        return;
    // The caption names the view the key switches to, not the one in use: while the up camera is
    // active it reads 下视 (down view).
    m_pBtnCamera->setText(m_bUpCamera ? tr("下视") : tr("上视"));
    VisionPageSteps::LampOn();
    if (g_pFormSmt)
        g_pFormSmt->SelectCamera(m_bUpCamera ? kUpCamera : kDownCamera);
    m_pBtnMinus->setText(QStringLiteral("-%1").arg(m_nThresholdStep));
    m_pBtnPlus->setText(QStringLiteral("+%1").arg(m_nThresholdStep));
    // What the controller holds, read first where the copy does not hold it.
    if (g_pFormSmt)
        TakeControllerVisionSettings(g_pFormSmt->m_vision);
    // These read the vision object, so they must come after TakeControllerVisionSettings has had
    // its chance to fill it.
    RefreshThreshold();
    RefreshMorphology();
    RefreshFactor();
    VisionPageSteps::PumpAndVacuum();
}

void FormParamSetSysVisual::hideEvent(QHideEvent* event)
{
    VisionPageSteps::Hide(this, &m_nTimerSlow, &m_nTimerLive);
    QWidget::hideEvent(event);
}

// Both timers run the same live step, and a foreign timer id goes on to QWidget. While m_bLiveView
// is false a tick is dropped, so the last image and result stay as they are behind an open dialog.
void FormParamSetSysVisual::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerSlow && event->timerId() != m_nTimerLive)
        return QWidget::timerEvent(event);
    if (!m_bLiveView)
        return;
    CaptureTarget();
    RefreshImage();
}

// Searches the camera in use and turns the target's pixel size into mm per pixel. The result is
// kept in m_dFactorX and m_dFactorY, and m_bTargetFound tells btnUpdateClicked whether they may be
// used. Nothing is stored in the vision or the controller here.
void FormParamSetSysVisual::CaptureTarget()
{
    if (!g_pFormSmt)
        return;
    VisionProcessor& vision = g_pFormSmt->m_vision;
    int r;
    if (m_bUpCamera) {
        vision.GrabFrame(kUpCamera);
        r = vision.FindTarget(&m_colourImage, kUpCamera, true, true, false);
    } else {
        vision.GrabFrame(kDownCamera);
        r = vision.FindTarget(&m_colourImage, kDownCamera, false, false, true);
    }
    if (r != 0) {
        // Only the flag is cleared; the factors of the last successful search stay in their
        // members, so m_bTargetFound has to be checked before they are used.
        m_bTargetFound = false;
        // Not the success text without its numbers: a failure of its own.
        ui->label_checkResult->setText(m_bUpCamera ? tr("搜寻上视目标失败") : tr("搜寻下视目标失败"));
    } else {
        // A size of zero or less is replaced by 1 pixel to avoid dividing by zero. With the real
        // width at least 1 mm, the X factor is then at least 1, which the 0.08 limit in
        // btnUpdateClicked refuses.
        m_fTargetWidthPx = vision.m_fTargetWidth > 0 ? vision.m_fTargetWidth : 1.0f;
        m_fTargetHeightPx = vision.m_fTargetHeight > 0 ? vision.m_fTargetHeight : 1.0f;
        // Real size over pixel size: a 20.00 mm target that measures 400 pixels gives 20 / 400 =
        // 0.05 mm per pixel.
        m_dFactorX = m_dRealSizeX / m_fTargetWidthPx;
        m_dFactorY = m_dRealSizeY / m_fTargetHeightPx;
        ui->label_checkResult->setText(
            tr("捕获目标:")
            + QStringLiteral("(%1,%2) (%3,%4)--(%5,%6)")
                  .arg(m_dRealSizeX, 0, 'f', 2)
                  .arg(m_dRealSizeY, 0, 'f', 2)
                  .arg(double(m_fTargetWidthPx), 0, 'f', 2)
                  .arg(double(m_fTargetHeightPx), 0, 'f', 2)
                  .arg(m_dFactorX, 0, 'f', 6)
                  .arg(m_dFactorY, 0, 'f', 6));
        m_bTargetFound = true;
    }
    // Done after a failed search as well, so the operator can look at the binary image to see why
    // a threshold finds no target.
    VisionProcessor::MatToLabel(vision.m_matBin, &m_binaryImage);
}

void FormParamSetSysVisual::RefreshImage()
{
    if (!m_pImageLabel)
        return;
    // CaptureTarget refreshes both images on each step, so changing the view needs no new grab.
    m_pImageLabel->SetImage(m_bBinaryView ? m_binaryImage : m_colourImage);
    m_pImageLabel->update();
}

void FormParamSetSysVisual::RefreshThreshold()
{
    if (!g_pFormSmt)
        return;
    const VisionProcessor& v = g_pFormSmt->m_vision;
    m_pBtnThreshold->setText(QStringLiteral("%1").arg(m_bUpCamera ? v.m_nThresholdUp : v.m_nThresholdDown));
}

// Takes the flag of the camera in use into m_bMorphologyOn, which btnScatterSelect then toggles.
// The kernel key can be pressed only while the morphology is on.
void FormParamSetSysVisual::RefreshMorphology()
{
    if (!g_pFormSmt)
        return;
    const VisionProcessor& v = g_pFormSmt->m_vision;
    m_bMorphologyOn = m_bUpCamera ? v.m_bScatterUp : v.m_bScatterDown;
    Paint(m_pBtnMorphology, m_bMorphologyOn);
    m_pBtnKernel->setEnabled(m_bMorphologyOn);
    m_pBtnKernel->setText(QStringLiteral("%1").arg(m_bUpCamera ? v.m_nScatterUp : v.m_nScatterDown));
}

void FormParamSetSysVisual::RefreshFactor()
{
    if (!g_pFormSmt)
        return;
    const VisionProcessor& v = g_pFormSmt->m_vision;
    m_pBtnFactor->setText(Tool::DoubleToText(m_bUpCamera ? v.m_dFactorUp : v.m_dFactorDown, kFactorDecimals));
}

void FormParamSetSysVisual::btnCameraSelect()
{
    if (!g_pMachine)
        return;
    // The lamp command goes first: one the controller never got leaves the
    // camera in use, the key's caption and the read-outs as they were.
    if (!MachineMoves::SendKeyCommand(m_bUpCamera ? "CmdULampOff" : "CmdULampOn"))
        return;
    // The flag flips before anything below runs, since the caption, SelectCamera and the Refresh
    // methods all choose by it.
    m_bUpCamera = !m_bUpCamera;
    m_pBtnCamera->setText(m_bUpCamera ? tr("下视") : tr("上视"));
    if (g_pFormSmt)
        g_pFormSmt->SelectCamera(m_bUpCamera ? kUpCamera : kDownCamera);
    RefreshThreshold();
    RefreshMorphology();
    RefreshFactor();
}

void FormParamSetSysVisual::btnThresholdSpeedClicked()
{
    // The step runs 1, 3, 5, 10 and back to 1; any other value would also return to 1.
    m_nThresholdStep = m_nThresholdStep == 1 ? 3 : m_nThresholdStep == 3 ? 5 : m_nThresholdStep == 5 ? 10 : 1;
    m_pBtnMinus->setText(QStringLiteral("-%1").arg(m_nThresholdStep));
    m_pBtnPlus->setText(QStringLiteral("+%1").arg(m_nThresholdStep));
}

// The camera in use picks one of the two parameter names. With no machine the || stops before
// ValueKey::Write, so no write is tried and the result is true.
bool FormParamSetSysVisual::TypedValueWritten(const char* upKey, const char* downKey, const boost::any& value)
{
    // Without a machine the page keeps the value for the vision alone.
    return !g_pMachine
           || !Machine::NothingWritten(
               ValueKey::Write(QString::fromLatin1(m_bUpCamera ? upKey : downKey), kSysTableId, value));
}

// Narrows the value to unsigned char for the vision, so callers must pass a value already held
// between 0 and kMaxThreshold.
void FormParamSetSysVisual::ShowThreshold(int value)
{
    m_pBtnThreshold->setText(QStringLiteral("%1").arg(value));
    if (g_pFormSmt)
        (m_bUpCamera ? g_pFormSmt->m_vision.m_nThresholdUp : g_pFormSmt->m_vision.m_nThresholdDown) =
            static_cast<unsigned char>(value);
}

void FormParamSetSysVisual::SetThreshold(int value)
{
    // boost::any keeps the exact type it is given, so the cast decides that the parameter is
    // passed as an unsigned short, while the vision member takes an unsigned char.
    if (TypedValueWritten("ThresholdUp", "ThresholdDown", boost::any(static_cast<unsigned short>(value))))
        ShowThreshold(value);
}

void FormParamSetSysVisual::btnThresholdMinusClicked()
{
    if (!g_pFormSmt)
        return;
    const VisionProcessor& v = g_pFormSmt->m_vision;
    // Held at 0, so threshold 2 with step 5 gives 0, not -3. The conversion to int comes before
    // the subtraction, which lets the result go below zero and be caught.
    SetThreshold(qMax(0, int(m_bUpCamera ? v.m_nThresholdUp : v.m_nThresholdDown) - m_nThresholdStep));
}

void FormParamSetSysVisual::btnThresholdAddClicked()
{
    if (!g_pFormSmt)
        return;
    const VisionProcessor& v = g_pFormSmt->m_vision;
    SetThreshold(qMin(int(kMaxThreshold), int(m_bUpCamera ? v.m_nThresholdUp : v.m_nThresholdDown) + m_nThresholdStep));
}

void FormParamSetSysVisual::btnThresholdClicked()
{
    // Asked before the keypad opens, so the operator does not type a value that would then be
    // refused.
    if (g_pMachine && ValueKey::RefusedBeforeKeypad())
        return;
    // exec() runs its own event loop in which the timers still fire; clearing the flag stops the
    // captures until the keypad is closed.
    m_bLiveView = false;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("阈值") + QStringLiteral("(1-255)");
    pad.SetValue(Tool::FilterNumberText(m_pBtnThreshold->text()));
    if (pad.exec() == 1) {
        bool ok = false;
        // Text that is no integer, including an empty entry, counts as 0 and is written as such. A
        // number outside the range gets the tip and changes nothing.
        int n = pad.m_strValue.toInt(&ok, 10);
        if (!ok)
            n = 0;
        if (n >= 0 && n <= kMaxThreshold) {
            SetThreshold(n);
        } else {
            ShowRangeTip();
        }
    }
    m_bLiveView = true;
}

void FormParamSetSysVisual::btnTwoValSelect()
{
    // The picture follows with the next live step, when RefreshImage reads the flag.
    m_bBinaryView = !m_bBinaryView;
    Paint(m_pBtnBinary, m_bBinaryView);
}

// Works on the camera in use and needs no controller: the flag goes to the vision and to
// SettingsFile, under a key of its own per camera.
void FormParamSetSysVisual::btnScatterSelect()
{
    m_bMorphologyOn = !m_bMorphologyOn;
    Paint(m_pBtnMorphology, m_bMorphologyOn);
    m_pBtnKernel->setEnabled(m_bMorphologyOn);
    if (g_pFormSmt)
        (m_bUpCamera ? g_pFormSmt->m_vision.m_bScatterUp : g_pFormSmt->m_vision.m_bScatterDown) = m_bMorphologyOn;
    SettingsFile().setValue(VisionProcessor::ScatterOnKey(m_bUpCamera), m_bMorphologyOn);
}

void FormParamSetSysVisual::btnScatterClicked()
{
    m_bLiveView = false;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)").arg(tr("离散值")).arg(0).arg(int(kMaxKernel));
    pad.SetValue(Tool::FilterNumberText(m_pBtnKernel->text()));
    if (pad.exec() == 1) {
        bool ok = false;
        const int n = pad.m_strValue.toInt(&ok, 10);
        // Unlike the threshold keypad, an entry that is no number is refused here with the tip
        // instead of counting as 0. The limit of 50 also keeps the narrowing to unsigned char
        // exact.
        if (ok && n >= 0 && n <= kMaxKernel) {
            m_pBtnKernel->setText(pad.m_strValue);
            if (g_pFormSmt)
                (m_bUpCamera ? g_pFormSmt->m_vision.m_nScatterUp : g_pFormSmt->m_vision.m_nScatterDown) =
                    static_cast<unsigned char>(n);
            SettingsFile().setValue(VisionProcessor::ScatterKey(m_bUpCamera), n);
        } else {
            ShowRangeTip();
        }
    }
    m_bLiveView = true;
}

// Shared by the X and Y size keys. The size lives only in this page; the next CaptureTarget
// divides it by the measured pixels, so a new size changes the factors without further calls.
void FormParamSetSysVisual::EditRealSize(AeroButton* key, const QString& name, double* size)
{
    m_bLiveView = false;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = name + QStringLiteral("(1.00-100.00)");
    pad.m_strValue = key->text();
    if (pad.exec() == 1) {
        bool ok = false;
        const double v = pad.m_strValue.toDouble(&ok);
        if (ok && v >= 1.0 && v <= 100.0) {
            *size = v;
            // The key shows two decimals, while the member keeps the value as typed.
            key->setText(Tool::DoubleToText(v, 2));
        } else {
            ShowRangeTip();
        }
    }
    m_bLiveView = true;
}

void FormParamSetSysVisual::btnRSizeXClicked()
{
    EditRealSize(m_pBtnSizeX, ui->label->text(), &m_dRealSizeX);
}

void FormParamSetSysVisual::btnRSizeYClicked()
{
    EditRealSize(m_pBtnSizeY, ui->label_2->text(), &m_dRealSizeY);
}

void FormParamSetSysVisual::ShowFactor(double mmPerPixel)
{
    if (g_pFormSmt)
        (m_bUpCamera ? g_pFormSmt->m_vision.m_dFactorUp : g_pFormSmt->m_vision.m_dFactorDown) = mmPerPixel;
    m_pBtnFactor->setText(Tool::DoubleToText(mmPerPixel, kFactorDecimals));
}

void FormParamSetSysVisual::StoreFactor(double mmPerPixel, qint64 micro)
{
    // A measured factor the port never took gets the tip, and the page and
    // the vision keep the factor the controller has.
    if (TypedValueWritten("FactorUp", "FactorDown", boost::any(int(micro))))
        ShowFactor(mmPerPixel);
}

void FormParamSetSysVisual::btnFactorClicked()
{
    if (g_pMachine && ValueKey::RefusedBeforeKeypad())
        return;
    m_bLiveView = false;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = tr("比例因子") + QStringLiteral("(0.010000-0.080000)");
    pad.m_strValue = m_pBtnFactor->text();
    if (pad.exec() == 1) {
        // Taken exactly in millionths; a text that is no number gives 0.
        qint64 micro = 0;
        // Parsing to whole millionths avoids binary rounding, so the limits and the controller see
        // exactly the digits typed.
        if (!FixedPoint::ParseUnits(pad.m_strValue, kFactorDecimals, &micro))
            micro = 0;
        // Integer division drops the digits after the second decimal: 0.009 is 9000 millionths,
        // gives 0 hundredths and is raised to 0.01. Text that is no number and negative entries
        // end at 0.01 too. A factor that passes keeps all its decimals.
        const qint64 hundredths = micro / kMicroPerHundredth;
        if (hundredths < kFactorFloor2)
            micro = kFactorFloor2 * kMicroPerHundredth;
        else if (hundredths > kFactorCeil2)
            micro = kFactorCeil2 * kMicroPerHundredth;
        // The value shown is made from the same millionths that were written, so page, vision and
        // controller agree after a correction to a limit.
        if (TypedValueWritten("FactorUp", "FactorDown", boost::any(int(micro))))
            ShowFactor(FixedPoint::FromUnits(micro, kFactorDecimals));
    }
    m_bLiveView = true;
}

// Takes the factor measured by the last live step. Only the X factor is checked and stored; the Y
// factor appears just in the result text.
void FormParamSetSysVisual::btnUpdateClicked()
{
    if (!m_bTargetFound) {
        m_bLiveView = false;
        ShowOperatorTip(tr("无目标"));
        m_bLiveView = true;
        return;
    }
    // A measured factor outside the limits is refused, not moved to the nearest one as a typed
    // factor is. The comparison uses the full value, so a measured 0.085 is refused.
    if (m_dFactorX < 0.01 || m_dFactorX > 0.08) {
        m_bLiveView = false;
        ShowOperatorTip(tr("因子范围错误"));
        m_bLiveView = true;
        return;
    }
    StoreFactor(m_dFactorX, FixedPoint::ToUnits(m_dFactorX, kFactorDecimals));
}

void FormParamSetSysVisual::btnCalibClicked()
{
    if (!g_pMachine)
        return;
    m_bLiveView = false;
    // The down camera follows only a head the controller was told to move;
    // a command never written says so once and ends the key.
    if (MachineMoves::SendKeyCommand("CmdPst1ToUCamrPos") && !m_bUpCamera)
        MachineMoves::SendKeyCommand("CmdSetCurPosToDCamer");
    m_bLiveView = true;
}

void FormParamSetSysVisual::btnOrientClicked()
{
    if (!g_pMachine)
        return;
    qint32 origin[2];
    // The dialog opens only once the move to the PCB origin was accepted; otherwise the key ends
    // here.
    if (!MachineMoves::MoveToHeldPlace(g_pMachine->PcbOriginAt(), MotionTool::kDownCamera, origin))
        return;
    m_bLiveView = false;
    DlgOrient orient(this);
    // Kind and tool are set before exec(), which does not return until the dialog is closed.
    orient.m_nKind = OrientKind::kPcbOriginView;
    orient.m_nTool = MotionTool::kHead1;
    orient.exec();
    m_bLiveView = true;
}
