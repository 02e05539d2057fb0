// Camera and frame operations of the vision object.
#include "core/ControllerIds.h"
#include "core/SystemSettings.h"
#include "vision/VisionHost.h"
#include "vision/VisionProcessor.h"


VisionProcessor::VisionProcessor()
{
    ReadSettings();
}

VisionProcessor::~VisionProcessor()
{
    CloseCamera();
}

QString VisionProcessor::ScatterKey(bool upCamera)
{
    return upCamera ? QStringLiteral("VisualFactor/scatter_up") : QStringLiteral("VisualFactor/scatter_down");
}

QString VisionProcessor::ScatterOnKey(bool upCamera)
{
    return upCamera ? QStringLiteral("VisualFactor/bscatter_up") : QStringLiteral("VisualFactor/bscatter_down");
}

void VisionProcessor::ReadSettings()
{
    SettingsFile ini;
    m_nScatterUp = static_cast<unsigned char>(ini.value(ScatterKey(true), 0).toInt());
    m_nScatterDown = static_cast<unsigned char>(ini.value(ScatterKey(false), 0).toInt());
    m_bScatterUp = ini.value(ScatterOnKey(true), false).toBool();
    m_bScatterDown = ini.value(ScatterOnKey(false), false).toBool();
}

bool VisionProcessor::OpenCamera()
{
    if (m_pCamera->IsOpened())
        return true;
    return m_pCamera->Open();
}

void VisionProcessor::CloseCamera()
{
    if (m_pCamera->IsOpened())
        m_pCamera->Close();
}

void VisionProcessor::SelectCamera(int n)
{
    m_pCamera->SelectCamera(n);
}

// The caller holds m_mutex, since the shared buffer is overwritten here. The image becomes a view
// into that buffer, not a copy, so the next frame stored from either camera changes its pixels.
bool VisionProcessor::StoreFrame(cv::Mat& image)
{
    m_pCamera->CopyFrame(m_pFrameBuf.get(), &m_nFrameLen);
    cv::Mat frame(CameraFrame::kHeight, CameraFrame::kWidth, CV_8UC3, m_pFrameBuf.get(),
                  CameraFrame::kWidth * 3);
    // Cuts out the centred square: 640 x 480 gives x = (640 - 480) / 2 = 80 and a 480 x 480 view.
    if (frame.cols > frame.rows)
        frame = frame(cv::Rect((frame.cols - frame.rows) / 2, 0, frame.rows, frame.rows));
    else if (frame.rows > frame.cols)
        frame = frame(cv::Rect(0, (frame.rows - frame.cols) / 2, frame.cols, frame.cols));
    image = frame;
    return true;
}

bool VisionProcessor::GrabInto(cv::Mat& image)
{
    // Wait for the frame outside the lock; only the copy into the buffer
    // excludes readers of the up-camera frame.
    if (m_pCamera->QueryFrame() < 0)
        return false;
    QMutexLocker lock(&m_mutex);
    return StoreFrame(image);
}

void VisionProcessor::ZoomCrop(cv::Mat& image, float zoom)
{
    if (image.empty() || !(zoom > 0.0f && zoom < 1.0f))
        return;
    // The crop keeps the centre: zoom 0.5 on 480 x 480 gives x = y = 120 and a 240 x 240 view.
    const int x = static_cast<int>(image.cols * (1 - zoom)) / 2;
    const int y = static_cast<int>(image.rows * (1 - zoom)) / 2;
    const int w = static_cast<int>(image.cols * zoom);
    const int h = static_cast<int>(image.rows * zoom);
    if (w <= 0 || h <= 0)
        return;
    // Narrows the view without moving pixels. StoreFrame sets a fresh square on each successful
    // grab, so the zoom does not build up from frame to frame.
    image = image(cv::Rect(x, y, w, h));
}

int VisionProcessor::GrabFrame(int camera)
{
    m_pCamera->SelectCamera(camera);
    if (camera != 0 && camera != 1)
        return 0;
    cv::Mat& image = camera == 0 ? m_matUp : m_matDown;
    if (!GrabInto(image))
        return 0;
    QMutexLocker lock(&m_mutex);
    ZoomCrop(image, m_fZoom);
    // Both images look into the one buffer: only a grab of the up camera
    // leaves a new up-camera frame.
    m_bUpFrameNew = camera == 0;
    return 0;
}

// Selects no channel itself: the frame comes from whichever camera is current, so the up camera
// must have been selected before.
int VisionProcessor::CaptureFrame()
{
    if (!GrabInto(m_matUp)) {
        {
            // After a failed capture the previous image must not pass for a new one. The inner
            // block releases the mutex before the alarm is raised, so the alarm call does not run
            // under it.
            QMutexLocker lock(&m_mutex);
            m_bUpFrameNew = false;
        }
        RaiseVisionAlarm(ControllerIds::kAlarmFrameRead);
        return -1;
    }
    QMutexLocker lock(&m_mutex);
    ZoomCrop(m_matUp, m_fZoom);
    m_bUpFrameNew = true;
    return 0;
}

int VisionProcessor::ReadRawFrame()
{
    const int result = m_pCamera->QueryFrame();
    if (result < 0)
        return result;
    // Images set by StoreFrame look into this buffer, so their pixels change here while their crop
    // and m_bUpFrameNew stay as they were. This is why FrameHandOver allows no idle reads between
    // a request and its EndRequest.
    QMutexLocker lock(&m_mutex);
    m_pCamera->CopyFrame(m_pFrameBuf.get(), &m_nFrameLen);
    return 0;
}

void VisionProcessor::ApplyControllerSettings(int thresholdUp, int thresholdDown, int factorUp,
                                              int factorDown)
{
    const int up = thresholdUp & 0xFF;
    // Only 100 to 150 is accepted after masking to a byte: 90 becomes 130, while 400 is masked to
    // 144 and kept.
    m_nThresholdUp = static_cast<unsigned char>(up < 100 || up > 150 ? 130 : up);
    m_nThresholdDown = static_cast<unsigned char>(thresholdDown & 0xFF);
    const double scaleUp = factorUp / 1000000.0;
    // Factors arrive in millionths, so 44000 means 0.044. An up factor outside 0.03 to 0.06, such
    // as 0, falls back to 0.044; the down factor is taken as given.
    m_dFactorUp = (scaleUp < 0.03 || scaleUp > 0.06) ? 0.044 : scaleUp;
    m_dFactorDown = factorDown / 1000000.0;
}
