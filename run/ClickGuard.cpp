/*
 * Measures the time since the last start, with Accept testing and restarting in one call.
 */
#include "run/ClickGuard.h"

#include "run/RunClock.h"

ClickGuard::ClickGuard(Clock clock)
    : m_clock(std::move(clock))
{
}

void ClickGuard::SetClock(Clock clock)
{
    m_clock = std::move(clock);
    // A start time taken from the old clock cannot be compared with the new one.
    m_bStarted = false;
    m_nStartMs = 0;
}

qint64 ClickGuard::Now() const
{
    return m_clock ? m_clock() : RunClockMs();
}

void ClickGuard::Start()
{
    m_nStartMs = Now();
    m_bStarted = true;
}

bool ClickGuard::HasPassed() const
{
    return !m_bStarted || Now() - m_nStartMs > kMinIntervalMs;
}

bool ClickGuard::Accept()
{
    if (!HasPassed())
        return false;
    Start();
    return true;
}
