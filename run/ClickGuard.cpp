#include "run/ClickGuard.h"

#include "run/RunClock.h"

ClickGuard::ClickGuard()
    : ClickGuard(&ClickGuard::SteadyMs)
{
}

ClickGuard::ClickGuard(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(&ClickGuard::SteadyMs))
{
}

void ClickGuard::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&ClickGuard::SteadyMs);
    m_bStarted = false;
    m_nStartMs = 0;
}

void ClickGuard::Start()
{
    m_nStartMs = m_clock();
    m_bStarted = true;
}

qint64 ClickGuard::Elapsed() const
{
    return m_bStarted ? m_clock() - m_nStartMs : 0;
}

bool ClickGuard::HasPassed() const
{
    return m_bStarted && Elapsed() > kMinIntervalMs;
}

bool ClickGuard::Accept()
{
    if (!HasPassed())
        return false;
    Start();
    return true;
}

qint64 ClickGuard::SteadyMs()
{
    return RunClockMs();
}
