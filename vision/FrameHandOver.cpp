#include "vision/FrameHandOver.h"

#include <QDeadlineTimer>

bool FrameHandOver::RequestFrame(int timeoutMs)
{
    const quint64 request = ++m_nRequest;
    m_bFrameRequest = true;
    // A permit left from a request that timed out belongs to no one now.
    while (m_semFrame.tryAcquire(1)) {
    }
    QDeadlineTimer deadline(timeoutMs);
    while (m_semFrame.tryAcquire(1, static_cast<int>(deadline.remainingTime()))) {
        if (m_nDelivered == request)
            return true;
        if (deadline.hasExpired())
            break;
    }
    return false;
}

void FrameHandOver::EndRequest()
{
    m_bFrameRequest = false;
}

FrameHandOver::Step FrameHandOver::NextStep()
{
    if (!m_bFrameRequest)
        return Step::Idle;
    const quint64 request = m_nRequest;
    if (m_nDelivered == request)
        return Step::Wait;
    m_nCapturing = request;
    return Step::Capture;
}

void FrameHandOver::Deliver(bool frameOk)
{
    m_bFrameOk = frameOk;
    m_nDelivered = m_nCapturing;
    // Only this thread releases, so the test and the release cannot race.
    if (m_semFrame.available() == 0)
        m_semFrame.release(1);
}
