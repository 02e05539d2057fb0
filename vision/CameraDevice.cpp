/*
 * Serves 640 x 480 BGR frames from either a synthetic camera, chosen once at construction, or a
 * plugin-backed capture device. QueryFrame waits for a frame and keeps it in m_frame; CopyFrame
 * only copies that frame out, so it needs a successful QueryFrame before it. The selected channel
 * is sent to the controller as a command and remembered here, where the synthetic camera uses it
 * to pick its scene.
 */
#include "vision/CameraDevice.h"

#include "vision/VideoSourcePlugin.h"
#include "vision/VisionHost.h"

#include <QDebug>
#include <QThread>
#include <QtGlobal>
#include <cstring>
#include <opencv2/imgproc.hpp>

CameraDevice::CameraDevice()
{
    if (qEnvironmentVariableIsSet("SMT_SIM_CAMERA"))
        m_pSim = std::make_unique<SimCamera>();
}

CameraDevice::~CameraDevice()
{
    Close();
}

bool CameraDevice::Open()
{
    if (m_pSim) {
        m_bSimOpen = true;
        m_bOpened = true;
        return true;
    }
    QString error;
    m_pCapture = OpenVideoSource(0, CameraFrame::kWidth, CameraFrame::kHeight, &error);
    if (!m_pCapture) {
        qWarning().noquote() << "camera:" << error;
        return false;
    }
    m_bOpened = true;
    return true;
}

void CameraDevice::Close()
{
    m_pCapture.reset();
    m_bSimOpen = false;
}

int CameraDevice::QueryFrame()
{
    if (m_pSim) {
        if (!m_bSimOpen)
            return -1;
        return m_pSim->Render(m_nCurCamera, m_frame) ? 0 : -2;
    }
    if (!m_pCapture)
        return -1;
    cv::Mat raw;
    if (!m_pCapture->Read(raw) || raw.empty())
        return -2;
    // The buffer holds one 640 x 480 BGR frame; other formats are converted.
    if (raw.type() == CV_8UC1)
        cv::cvtColor(raw, raw, cv::COLOR_GRAY2BGR);
    else if (raw.type() == CV_8UC4)
        cv::cvtColor(raw, raw, cv::COLOR_BGRA2BGR);
    else if (raw.type() != CV_8UC3)
        return -2;
    // CopyFrame reads exactly 480 rows of 1920 bytes, so a frame of another size has to be resized
    // before it is kept.
    if (raw.cols != CameraFrame::kWidth || raw.rows != CameraFrame::kHeight)
        cv::resize(raw, raw, cv::Size(CameraFrame::kWidth, CameraFrame::kHeight), 0, 0, cv::INTER_LINEAR);
    m_frame = raw;
    return 0;
}

void CameraDevice::CopyFrame(unsigned char* buffer, int* length) const
{
    const int rowBytes = CameraFrame::kWidth * 3;
    // Copied row by row, because a cv::Mat may pad its rows while the buffer is packed.
    for (int y = 0; y < CameraFrame::kHeight; ++y)
        std::memcpy(buffer + y * rowBytes, m_frame.ptr(y), rowBytes);
    if (length)
        *length = CameraFrame::kBytes;
}

int CameraDevice::ReadFrame(unsigned char* buffer, int* length)
{
    const int result = QueryFrame();
    if (result == 0)
        CopyFrame(buffer, length);
    return result;
}

bool CameraDevice::SelectCamera(int n)
{
    // The channel starts at -1, so the first selection of 0 or 1 sends its command and waits.
    if (n == m_nCurCamera)
        return true;
    m_nCurCamera = n;
    SendCameraCommand(n == 0 ? QStringLiteral("CmdOpenCameraUp") : QStringLiteral("CmdOpenCameraDown"));
    QThread::msleep(static_cast<unsigned long>(m_nSwitchDelayMs));
    return true;
}
