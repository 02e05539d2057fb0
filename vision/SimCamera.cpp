/*
 * Draws a known scene as camera frames paced by a steady clock. The setters change the scene under
 * m_mutex and Render draws under the same lock, so a frame never mixes two states of one setting.
 * For channel 1 Render first takes the head position from a file, if one is named; it then claims
 * a clock tick, draws, and sleeps until that tick with the lock released, so the setters are not
 * held up by the wait.
 */
#include "vision/SimCamera.h"

#include <algorithm>
#include <chrono>
#include <QFile>
#include <opencv2/imgproc.hpp>
#include <thread>

namespace {
// Shapes are drawn in fixed point with 4 fraction bits, steps of 1/16 pixel: 320.5 is passed as
// 5128.
constexpr int kSubPixelBits = 4;
constexpr double kSubPixel = 1 << kSubPixelBits;

qint64 SteadyNowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void SimCamera::SetComponent(const SimComponent& component)
{
    QMutexLocker lock(&m_mutex);
    m_component = component;
}

SimComponent SimCamera::Component() const
{
    QMutexLocker lock(&m_mutex);
    return m_component;
}

void SimCamera::ShowComponent(int nominalWidth, int nominalHeight, double mmPerPixel)
{
    QMutexLocker lock(&m_mutex);
    // Written as a negation so that a NaN scale takes this branch too.
    if (!(mmPerPixel > 0) || nominalWidth <= 0 || nominalHeight <= 0) {
        const SimComponent unsized;
        m_component.width = unsized.width;
        m_component.height = unsized.height;
        return;
    }
    // Sizes come in 0.01 mm: 200 is 2 mm, which at 0.05 mm per pixel makes 40 pixels.
    m_component.width = static_cast<float>(nominalWidth / 100.0 / mmPerPixel);
    m_component.height = static_cast<float>(nominalHeight / 100.0 / mmPerPixel);
}

void SimCamera::SetHeadPosition(int x, int y)
{
    QMutexLocker lock(&m_mutex);
    m_nHeadX = x;
    m_nHeadY = y;
}

void SimCamera::SetMarks(const QVector<SimMark>& marks)
{
    QMutexLocker lock(&m_mutex);
    m_marks = marks;
}

void SimCamera::SetFactorDown(double mmPerPixel)
{
    QMutexLocker lock(&m_mutex);
    m_dFactorDown = mmPerPixel;
}

void SimCamera::SetReadFails(bool fails)
{
    QMutexLocker lock(&m_mutex);
    m_bReadFails = fails;
}

void SimCamera::SetFrameInterval(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_nFrameInterval = ms;
    // The next Render restarts the clock at its own time, so ticks counted at the old period are
    // not mixed with the new one.
    m_nClockStartUs = -1;
}

int SimCamera::FrameInterval() const
{
    QMutexLocker lock(&m_mutex);
    return m_nFrameInterval;
}

int SimCamera::FramesServed() const
{
    QMutexLocker lock(&m_mutex);
    return m_nServed;
}

bool SimCamera::Render(int channel, cv::Mat& frame)
{
    // The camera's frame clock: a frame is ready on each tick. A read takes
    // the frame after the one it took last, or the latest one when it fell
    // behind. The scene is drawn as the read begins, as the frame is exposed
    // before it is ready, and the read waits outside the lock until then.
    qint64 readyUs;
    bool drawn = false;
    // Runs before the lock is taken, since it ends in SetHeadPosition, which locks the same
    // non-recursive mutex and would deadlock.
    if (channel == 1)
        FollowHeadFile(); // where the simulated controller has the head now
    {
        QMutexLocker lock(&m_mutex);
        const qint64 now = SteadyNowUs();
        const qint64 interval = qint64(m_nFrameInterval) * 1000;
        if (m_nClockStartUs < 0 || interval <= 0) {
            m_nClockStartUs = now;
            m_nLastTick = 0;
            readyUs = now;
        } else {
            // With a 10 ms period and last tick 3, a read at 35 ms waits for tick 4 at 40 ms; a
            // read at 72 ms takes tick 7, whose time has passed, and does not wait.
            m_nLastTick = std::max(m_nLastTick + 1, (now - m_nClockStartUs) / interval);
            readyUs = m_nClockStartUs + m_nLastTick * interval;
        }
        // A read set to fail still uses up its tick and waits for it below, but it leaves frame
        // untouched and is not counted.
        if (!m_bReadFails) {
            frame.create(CameraFrame::kHeight, CameraFrame::kWidth, CV_8UC3);
            frame.setTo(cv::Scalar::all(kDark));
            if (channel == 1)
                DrawDown(frame);
            else
                DrawUp(frame, m_component);
            ++m_nServed;
            drawn = true;
        }
    }
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(readyUs)));
    return drawn;
}

void SimCamera::DrawUp(cv::Mat& frame, const SimComponent& c) const
{
    // Image y runs down while offsetY counts upward, hence the minus: the default offset (6, -4)
    // puts the centre at (326, 244).
    const cv::RotatedRect body(cv::Point2f(CameraFrame::kWidth / 2 + c.offsetX, CameraFrame::kHeight / 2 - c.offsetY),
                               cv::Size2f(c.width, c.height), c.angle);
    cv::Point2f corners[4];
    body.points(corners);
    cv::Point fixed[4];
    for (int i = 0; i < 4; ++i)
        fixed[i] = cv::Point(cvRound(corners[i].x * kSubPixel), cvRound(corners[i].y * kSubPixel));
    cv::fillConvexPoly(frame, fixed, 4, cv::Scalar::all(kBright), cv::LINE_8, kSubPixelBits);
}

void SimCamera::DrawDown(cv::Mat& frame) const
{
    if (m_dFactorDown <= 0)
        return;
    // At 0.05 mm per pixel this is 0.2, so a mark of diameter 100 is drawn 20 pixels wide, and one
    // lying 50 units right of the head appears 10 pixels right of the centre.
    const double pxPerUnit = 0.01 / m_dFactorDown;   // units are 0.01 mm
    for (const SimMark& m : m_marks) {
        const double x = CameraFrame::kWidth / 2 + (m.x - m_nHeadX) * pxPerUnit;
        const double y = CameraFrame::kHeight / 2 - (m.y - m_nHeadY) * pxPerUnit;
        const double r = m.diameter * pxPerUnit / 2;
        if (x + r < 0 || y + r < 0 || x - r > CameraFrame::kWidth || y - r > CameraFrame::kHeight)
            continue;
        cv::circle(frame, cv::Point(cvRound(x * kSubPixel), cvRound(y * kSubPixel)),
                   cvRound(r * kSubPixel), cv::Scalar::all(kBright), cv::FILLED, cv::LINE_8,
                   kSubPixelBits);
    }
}

void SimCamera::FollowHeadFile()
{
    const QString path = qEnvironmentVariable("SMT_SIM_HEAD_FILE");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> words = file.readLine(64).simplified().split(' ');
    bool okX = false;
    bool okY = false;
    // A missing word reads as an empty array, which toInt rejects, so a line without two numbers
    // leaves the last head position in place.
    const int x = words.value(0).toInt(&okX);
    const int y = words.value(1).toInt(&okY);
    if (okX && okY)
        SetHeadPosition(x, y);
}
