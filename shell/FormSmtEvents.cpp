// What the main window answers without a page: the controller's measure
// requests and emergency stop, the camera of the first show, the removable
// disks and the settings gate's challenge.

#include "shell/FormSmt.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/OperatorDialogs.h"
#include "shell/AccessChallenge.h"
#include "shell/DialogRegistry.h"
#include "vision/VisionHost.h"

#include <QDebug>
#include <QFileInfo>

void FormSmt::OpenCameraOrAlarm()
{
    if (!m_vision.OpenCamera() && g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmCameraOpen);
}

void FormSmt::SetUpVisionRequest()
{
    VisionRequestHandler::Hooks& hooks = m_visionRequest.m_hooks;
    hooks.showComponent = [this](int width, int height) {
        if (SimCamera* sim = m_vision.m_pCamera->Sim())
            sim->ShowComponent(width, height, m_vision.m_dFactorUp);
    };
    // After a wait that timed out the buffer is measured as it is; only a
    // failed capture counts as a bad frame.
    hooks.takeFrame = [this] {
        m_frameHandOver.RequestFrame();
        return m_frameHandOver.m_bFrameOk.load();
    };
    hooks.endFrame = [this] { m_frameHandOver.EndRequest(); };
    hooks.measure = [this](float angle, S_VisualResult* measured, float corr[3], int width,
                           int height) {
        return m_vision.MeasureComponent(angle, measured, corr, width, height);
    };
    hooks.showFrame = [this] { m_vision.CopyFrameToImage(&m_image); };
    hooks.showCameraTip = [this] {
        ShowOperatorTip(tr("图像获取失败,检查摄像头接口,之后关闭本程序重新启动。"));
    };
    hooks.mmPerPixel = [this] { return m_vision.m_dFactorUp; };
}

void FormSmt::OnVisualMachineOrientCalib() {}

void FormSmt::OnVisualEcCalib()
{
    m_visionRequest.Handle(m_fVisualValue, m_nVisualStackId);
}

void FormSmt::OnEmergencyStop()
{
    // The dialog clears the flag while it is open, so further stops queued
    // meanwhile open no second one.
    if (!m_bEmergencyDlgAllowed)
        return;
    DialogRegistry::Run(kDialogEmergencyStop, this);
}

void FormSmt::OnUsbDiskChanged()
{
    const bool had = m_bUsbDisk;
    const QString before = m_strUsbDiskPath;
    m_bUsbDisk = m_usbDiskWatcher.HasDisk();
    m_strUsbDiskPath = m_usbDiskWatcher.DiskPath();
    if (m_bUsbDisk && m_strUsbDiskPath != before)
        qCDebug(lcShell) << "USB_Arrived and The USBDisk is: " << m_strUsbDiskPath;
    else if (had && !m_bUsbDisk)
        qCDebug(lcShell) << "USB_Removed";
}

QString FormSmt::MakeAccessChallenge()
{
    return AccessChallenge::Make();
}

QString FormSmt::AccessAnswer(int which) const
{
    bool damaged = false;
    const QString answer = AccessChallenge::Answer(m_strChallenge, which, AccessChallenge::DefaultSettingsPath(),
                                                   &damaged);
    if (answer.isEmpty() && AccessChallenge::IsChallenge(m_strChallenge))
        qWarning(damaged ? "access settings: %s is damaged (a line that is no setting) and lacks the challenge's "
                           "numbers; it is never written"
                         : "access settings: cannot read or write %s",
                 qPrintable(QFileInfo(AccessChallenge::DefaultSettingsPath()).absoluteFilePath()));
    return answer;
}
