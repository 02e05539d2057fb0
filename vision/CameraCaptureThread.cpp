/*
 * Loops until stopped, asking the hand-over object on each pass whether to read and drop a frame,
 * pause, or capture and deliver one.
 */
#include "vision/CameraCaptureThread.h"

#include "vision/FrameHandOver.h"
#include "vision/VisionProcessor.h"

namespace {
// Pause after a failed idle read, so a missing camera does not spin.
constexpr unsigned long kNoCameraPauseMs = 10;
}

CameraCaptureThread::CameraCaptureThread(VisionProcessor* vision, FrameHandOver* handOver,
                                         QObject* parent)
    : QThread(parent), m_pVision(vision), m_pHandOver(handOver)
{
}

void CameraCaptureThread::run()
{
    while (!m_bStop) {
        switch (m_pHandOver->NextStep()) {
        case FrameHandOver::Step::Idle:
            if (m_pVision->ReadRawFrame() < 0)
                msleep(kNoCameraPauseMs);
            break;
        case FrameHandOver::Step::Wait:
            msleep(1);
            break;
        case FrameHandOver::Step::Capture:
            // Deliver runs after a failed capture too, so the waiting side wakes at once with a
            // false flag instead of sitting out its timeout.
            m_pHandOver->Deliver(m_pVision->CaptureFrame() >= 0);
            break;
        }
    }
}
