#pragma once
// The guard that Run, Step and Stop of the run page share: a click counts
// only when more than 200 ms have passed since the page was shown or since
// the last click that counted. Nothing else restarts it: the page's tick
// leaves it alone, so a touch after a quiet spell is never refused (the
// clock is monotonic and never wraps, so there is nothing to renew). The
// clock is injectable for tests.

#include <QtGlobal>

#include <functional>

class RunClickGuard
{
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    enum { kGuardMs = 200 };

    // Without a clock the process's monotonic clock is used.
    explicit RunClickGuard(Clock clock = Clock());

    // (Re)starts the guard: at every show of the page.
    void Start();
    // A click: true (and the guard restarts) when more than 200 ms have
    // passed since the last start; false, nothing changed, otherwise. A
    // guard never started lets the click through.
    bool Accept();
    bool IsStarted() const { return m_bStarted; }

private:
    qint64 Now() const;

    Clock m_clock;
    qint64 m_nStart = 0;
    bool m_bStarted = false;
};
