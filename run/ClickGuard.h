#pragma once
// The click guard of the run and manual test pages: a guarded key acts only
// when more than 200 ms have passed since the guard was started (the page
// was shown) or since the last accepted action. Exactly 200 ms is too early;
// a guard never started lets nothing through. Time comes from a monotonic
// clock, so setting the system clock neither blocks nor opens the guard;
// tests put in a clock of their own.

#include <QtGlobal>

#include <functional>

class ClickGuard
{
public:
    // Milliseconds of any monotonic time base.
    using Clock = std::function<qint64()>;

    enum { kMinIntervalMs = 200 };

    ClickGuard();
    explicit ClickGuard(Clock clock);

    // Replaces the clock; the guard is not started afterwards.
    void SetClock(Clock clock);

    // (Re)starts the interval from now.
    void Start();
    bool IsStarted() const { return m_bStarted; }
    // Milliseconds since the last start; 0 while never started.
    qint64 Elapsed() const;
    // More than 200 ms since the last start.
    bool HasPassed() const;
    // When HasPassed(): restarts and returns true; otherwise false.
    bool Accept();

    // The steady clock of the process.
    static qint64 SteadyMs();

private:
    Clock m_clock;
    qint64 m_nStartMs = 0;
    bool m_bStarted = false;
};
