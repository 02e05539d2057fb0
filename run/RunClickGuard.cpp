/*
 * Measures clicks against the last start; a refused click leaves that start alone.
 */
#include "run/RunClickGuard.h"

#include "run/RunClock.h"

RunClickGuard::RunClickGuard(Clock clock)
    : m_clock(std::move(clock))
{
}

qint64 RunClickGuard::Now() const
{
    return m_clock ? m_clock() : RunClockMs();
}

void RunClickGuard::Start()
{
    m_nStart = Now();
    m_bStarted = true;
}

bool RunClickGuard::Accept()
{
    // Exactly 200 ms is still refused.
    if (m_bStarted && Now() - m_nStart <= kGuardMs)
        return false;
    Start();
    return true;
}
