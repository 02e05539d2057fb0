// The teaching dialog's camera and tool functions: live image, zoom,
// target search, automatic centring, vision and tool mode, the tool
// motion key, the pull test and the up/down view toggle.

#include "calib/DlgOrient.h"

#include "calib/CalibIds.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/base/FixedPoint.h"
#include "shell/AeroButton.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "vision/QImageLabel.h"

#include <QIcon>

namespace {

using CalibIds::kDownCamera;
using CalibIds::kUpCamera;
using ControllerIds::kCommandTable;
using ControllerIds::kPositionTable;
enum { kCameraWaitTicks = 20 };

bool UsesUpCamera(int kind)
{
    return DlgOrient::Kind(kind).upCamera;
}

// The command that brings the tool over the point the down camera looks
// at; none for the cameras and an unknown head.
const char* ToolPositionCommand(int tool)
{
    switch (tool) {
    case MotionTool::kHead1: return "CmdSetCurPosToTst1";
    case MotionTool::kHead2: return "CmdSetCurPosToTst2";
    case MotionTool::kPin: return "CmdSetCurPosToPin";
    default: return nullptr;
    }
}

// The mode switch's move; false, after its tip, when the
// controller never got it. Without a machine, or without a move for the
// tool, the switch goes on without one.
bool SendModeMove(const char* command)
{
    if (!command || !g_pMachine)
        return true;
    return MachineMoves::SendKeyMove(command);
}

} // namespace

void DlgOrient::RefreshImage()
{
    if (!g_pFormSmt)
        return;
    VisionProcessor& vision = g_pFormSmt->m_vision;
    if (UsesUpCamera(m_nKind) || m_bUpView) {
        vision.GrabFrame(kUpCamera);
        vision.DrawRulerUp(&m_frame, true);
    } else {
        vision.GrabFrame(kDownCamera);
        if (m_bTargetSearch) {
            vision.FindTarget(&m_frame, kDownCamera, false, false, true);
            m_bTargetFound = vision.m_bFound;
        } else {
            vision.DrawRulerDown(&m_frame, true);
        }
    }
    ShowFrame();
}

void DlgOrient::btnEnlargeClicked()
{
    m_bZoomed = !m_bZoomed;
    if (g_pFormSmt)
        g_pFormSmt->m_vision.m_fZoom = m_bZoomed ? 0.5f : 1.0f;
    m_pBtnZoom->setText(m_bZoomed ? tr("缩小") : tr("扩大"));
}

void DlgOrient::btnTargetClicked()
{
    m_bTargetSearch = !m_bTargetSearch;
    m_pBtnTarget->setText(m_bTargetSearch ? tr("无目标") : tr("捕获目标"));
}

void DlgOrient::btnAutoFindClicked()
{
    if (!m_bTargetSearch || !m_bTargetFound) {
        ShowOperatorTip(tr("无目标!"));
        return;
    }
    double fx = 0;
    double fy = 0;
    if (g_pFormSmt) {
        VisionProcessor& vision = g_pFormSmt->m_vision;
        vision.GrabFrame(kDownCamera);
        float dx = 0;
        float dy = 0;
        if (vision.AutoFindTarget(&m_frame, &dx, &dy) == 0) {
            fx = dx * vision.m_dFactorDown;
            fy = dy * vision.m_dFactorDown;
        } else {
            ShowOperatorTip(tr("图像采集失败"));
        }
    }
    if (!g_pMachine)
        return;
    using FixedPoint::Hundredths;
    qint32 base[2];
    g_pMachine->Tables().ReadS32s(kPositionTable, 0, base, 2);
    // The offset shown and the centring count only for a move that went
    // out: one the controller never got (tip shown) or whose block it left
    // unanswered leaves the head, and so the result, where it was.
    if (!MachineMoves::MoveTo(Hundredths(m_dCurX) + base[0] + Hundredths(fx),
                              Hundredths(m_dCurY) + base[1] + Hundredths(fy), MotionTool::kDownCamera, m_nSpeed))
        return;
    m_dCorrX += m_dCurX + fx;
    m_dCorrY += m_dCurY + fy;
}

void DlgOrient::btnVisualClicked()
{
    const bool toVision = !m_bVisionMode;
    // The move goes first: one the controller never got leaves the dialog
    // in its mode, with no wait for an arrival that cannot come.
    if (!SendModeMove(toVision ? "CmdSetCurPosToDCamer" : ToolPositionCommand(m_nTool)))
        return;
    m_bVisionMode = toVision;
    if (m_bVisionMode) {
        m_pBtnVisual->setText(tr("贴头"));
        m_pBtnVisual->setIcon(QIcon(QStringLiteral("://image/btn_LaserUpD.png")));
        RefreshImage();
        RefreshImage();
        StartImageTimer();
        m_pBtnDevice->hide();
        m_pBtnZoom->show();
        m_pBtnTarget->show();
        m_pBtnAuto->show();
        m_pBtnPullFilm->setVisible(Kind(m_nKind).upDownToggle);
    } else {
        m_pBtnVisual->setText(tr("视觉"));
        m_pBtnVisual->setIcon(QIcon(QStringLiteral("://image/btn_FocusUp.png")));
        StopImageTimer();
        m_pBtnDevice->show();
        m_pBtnZoom->hide();
        m_pBtnTarget->hide();
        m_pBtnAuto->hide();
        if (Kind(m_nKind).pullTest) {
            m_pBtnPullFilm->setIcon(QIcon(QStringLiteral("://image/pin.png")));
            m_pBtnPullFilm->setText(QString());
            m_pBtnPullFilm->show();
        } else {
            m_pBtnPullFilm->hide();
        }
    }
    ApplyGeometry();
    DlgWaiting waiting(this);
    waiting.m_strText = QString();
    waiting.m_nTickLimit = kCameraWaitTicks;
    waiting.exec();
}

bool DlgOrient::SendToolMotion(bool press)
{
    const char* command = nullptr;
    switch (m_nTool) {
    case MotionTool::kHead1: command = press ? "CmdTst1DMotion" : "CmdTst1DMotionReset"; break;
    case MotionTool::kHead2: command = press ? "CmdTst2DMotion" : "CmdTst2DMotionReset"; break;
    case MotionTool::kPin: command = press ? "CmdPinDMotion" : "CmdPinReset"; break;
    default: break; // the cameras and an unknown head have no tool to move
    }
    if (!command || !g_pMachine)
        return true;
    if (press)
        return !m_toolRefusedPress.Refuse(m_pBtnDevice, MachineMoves::SendWaited(command));
    // A press the controller never got left the tool up: its release has
    // nothing to undo, and the press told the operator so. Without this the
    // release would send the reset. (A release made while the press's
    // modal tip is open never comes here: Qt drops it at the dialog's
    // blocked window.)
    if (m_toolRefusedPress.EndsRefused(m_pBtnDevice))
        return false;
    MachineMoves::SendKeyCommand(command);
    return true;
}

void DlgOrient::btnFilmPullClicked()
{
    if (!g_pMachine)
        return;
    if (Kind(m_nKind).upDownToggle) {
        // The lamp command goes first: one the controller never got leaves
        // the view, the shared lamp flag and the camera as they were.
        const bool up = !s_bULampOn;
        if (!MachineMoves::SendKeyCommand(up ? "CmdULampOn" : "CmdULampOff"))
            return;
        m_bUpView = up;
        s_bULampOn = up;
        if (g_pFormSmt)
            g_pFormSmt->SelectCamera(up ? kUpCamera : kDownCamera);
        return;
    }
    // Offline the stack's data is not even put into the system table. A
    // record the port refused counts as not the controller's (read again
    // before it is sent), and no pull follows it.
    if (RefusedOffline())
        return;
    const QString n = QString::number(m_nStationNo);
    g_pMachine->SetSysParamVal(QStringLiteral("StationDevX_%1").arg(n), m_nDevX / 100.0);
    g_pMachine->SetSysParamVal(QStringLiteral("StationDevY_%1").arg(n), m_nDevY / 100.0);
    g_pMachine->SetSysParamVal(QStringLiteral("StationStep_%1").arg(n), m_nStationStep);
    g_pMachine->SetSysParamVal(QStringLiteral("StationType_%1").arg(n), m_nStationType);
    if (RefusedNotWritten(g_pMachine->SendWMachineStationType(m_nStationNo)))
        return;
    RefusedNotWritten(g_pMachine->SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdPinPull"),
                                                       quint8(m_nStationNo), true));
}
