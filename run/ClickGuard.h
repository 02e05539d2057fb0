#pragma once
// The click guard of the run and manual test pages: a guarded key acts only
// when more than 200 ms have passed since the guard was started (the page
// was shown) or since the last accepted action. Exactly 200 ms is too early.
// Nothing else restarts it: a touch after a quiet spell is never refused.
// A guard never started has no show or action to be too close to: its
// first action is accepted and starts it, so a page that was never shown
// keeps its keys. Time comes from a monotonic clock, so setting the system
// clock neither blocks nor opens the guard; tests put in a clock of their
// own.

#include <QtGlobal>

#include <functional>

class ClickGuard
{
public:
    // Milliseconds of any monotonic time base.
    using Clock = std::function<qint64()>;

    enum { kMinIntervalMs = 200 };

    // Without a clock the process's monotonic clock is used.
    explicit ClickGuard(Clock clock = Clock());

    // Replaces the clock; the guard is not started afterwards.
    void SetClock(Clock clock);

    // (Re)starts the interval from now: at every show of the page.
    void Start();
    bool IsStarted() const { return m_bStarted; }
    // True when an action now would be accepted: never started, or more
    // than 200 ms since the last start.
    bool HasPassed() const;
    // When HasPassed(): restarts and returns true; otherwise false, nothing
    // changed.
    bool Accept();

private:
    qint64 Now() const;

    Clock m_clock;
    qint64 m_nStartMs = 0;
    bool m_bStarted = false;
};
