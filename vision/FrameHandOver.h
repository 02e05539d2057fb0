#pragma once
// The hand-over of one up-camera frame from the capture thread to the main
// window for a controller vision request. The main window owns one and
// raises a request; the capture thread sees it, captures one frame into the
// vision object's up-camera image and releases the semaphore.
//
// Each request carries its own number, so a frame captured for an earlier
// request (one the main window stopped waiting for) is never taken for a
// later one, and a request raised right after the previous one ended still
// gets its own frame. The semaphore never holds more than one permit.

#include <QSemaphore>
#include <QtGlobal>
#include <atomic>

class FrameHandOver
{
public:
    static constexpr int kWaitMs = 500;

    // --- main window ---
    // Raises a request and waits at most timeoutMs for a frame captured for
    // it. True when one came; m_bFrameOk then tells whether it is good. On
    // false the up-camera image is whatever the last capture left.
    bool RequestFrame(int timeoutMs = kWaitMs);
    // Lowers the request once the frame has been measured and shown; until
    // then the capture thread leaves the frame buffer alone.
    void EndRequest();

    // --- capture thread ---
    enum class Step {
        Idle,      // no request: keep reading frames without keeping them
        Wait,      // the frame of this request was delivered: pause
        Capture,   // capture one frame now, then Deliver
    };
    Step NextStep();
    void Deliver(bool frameOk);

    std::atomic<bool> m_bFrameRequest{false};
    std::atomic<bool> m_bFrameOk{true};
    QSemaphore m_semFrame;

private:
    std::atomic<quint64> m_nRequest{0};     // number of the latest request
    std::atomic<quint64> m_nDelivered{0};   // request the last frame was captured for
    quint64 m_nCapturing = 0;               // capture thread only
};
