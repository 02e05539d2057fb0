#pragma once
// What a send-and-wait of the GUI thread tells the shell. While a sender
// waits for the controller's acknowledgement the GUI thread delivers
// nothing: presses made meanwhile would land afterwards on whatever the
// screen shows then. The shell registers a hook at start-up that drops
// them and shows that the program is busy; core only reports the waits.
//
// Only waits on the application's main thread are reported; workers'
// waits hold no screen.

#include <QElapsedTimer>

class SendWaitHook
{
public:
    // A wait counts as long (busy shown) once it has lasted this long.
    static constexpr int kLongWaitMs = 300;

    virtual ~SendWaitHook();
    virtual void SendWaitBegins() = 0;
    // Once per send, when its waits together reach kLongWaitMs.
    virtual void SendWaitIsLong() = 0;
    virtual void SendWaitEnds() = 0;
};

void SetSendWaitHook(SendWaitHook* hook);
SendWaitHook* CurrentSendWaitHook();

// One send with its tries: reports its beginning and end to the hook when
// it runs on the main thread, and splits a wait that crosses the long mark
// so the hook learns of it while the wait goes on.
class SendWaitScope
{
public:
    SendWaitScope();
    ~SendWaitScope();
    SendWaitScope(const SendWaitScope&) = delete;
    SendWaitScope& operator=(const SendWaitScope&) = delete;

    // wait(ms) -> bool takes the acknowledgement within ms; this waits at
    // most timeoutMs in all, as one call would.
    template <typename WaitFor>
    bool Wait(WaitFor wait, int timeoutMs)
    {
        if (!m_pHook || m_bLong)
            return wait(timeoutMs);
        const qint64 untilLong = SendWaitHook::kLongWaitMs - m_clock.elapsed();
        if (untilLong >= timeoutMs)
            return wait(timeoutMs);
        const int first = untilLong > 0 ? int(untilLong) : 0;
        if (first > 0 && wait(first))
            return true;
        m_bLong = true;
        m_pHook->SendWaitIsLong();
        return wait(timeoutMs - first);
    }

private:
    SendWaitHook* m_pHook = nullptr;
    QElapsedTimer m_clock;
    bool m_bLong = false;
};
