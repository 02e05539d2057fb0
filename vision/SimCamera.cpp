#include "vision/SimCamera.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <opencv2/imgproc.hpp>

namespace {
constexpr int kSubPixelBits = 4;
constexpr double kSubPixel = 1 << kSubPixelBits;
}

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
    if (!(mmPerPixel > 0) || nominalWidth <= 0 || nominalHeight <= 0)
        return;
    QMutexLocker lock(&m_mutex);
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
}

int SimCamera::FramesServed() const
{
    QMutexLocker lock(&m_mutex);
    return m_nServed;
}

bool SimCamera::Render(int channel, cv::Mat& frame)
{
    // Pace the frames like a camera does, outside the lock.
    int interval;
    qint64 last;
    {
        QMutexLocker lock(&m_mutex);
        interval = m_nFrameInterval;
        last = m_nLastFrameMs;
    }
    if (last >= 0) {
        const qint64 wait = last + interval - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
    }

    if (channel == 1)
        FollowHeadFile();
    QMutexLocker lock(&m_mutex);
    m_nLastFrameMs = QDateTime::currentMSecsSinceEpoch();
    if (m_bReadFails)
        return false;
    frame.create(kHeight, kWidth, CV_8UC3);
    frame.setTo(cv::Scalar::all(kDark));
    if (channel == 1)
        DrawDown(frame);
    else
        DrawUp(frame, m_component);
    ++m_nServed;
    return true;
}

void SimCamera::DrawUp(cv::Mat& frame, const SimComponent& c) const
{
    const cv::RotatedRect body(cv::Point2f(kWidth / 2 + c.offsetX, kHeight / 2 - c.offsetY),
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
    const double pxPerUnit = 0.01 / m_dFactorDown;   // units are 0.01 mm
    for (const SimMark& m : m_marks) {
        const double x = kWidth / 2 + (m.x - m_nHeadX) * pxPerUnit;
        const double y = kHeight / 2 - (m.y - m_nHeadY) * pxPerUnit;
        const double r = m.diameter * pxPerUnit / 2;
        if (x + r < 0 || y + r < 0 || x - r > kWidth || y - r > kHeight)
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
    const int x = words.value(0).toInt(&okX);
    const int y = words.value(1).toInt(&okY);
    if (okX && okY)
        SetHeadPosition(x, y);
}
