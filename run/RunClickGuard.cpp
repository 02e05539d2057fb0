#include "run/RunClickGuard.h"

#include <QElapsedTimer>

RunClickGuard::RunClickGuard(Clock clock)
    : m_clock(std::move(clock))
{
}

qint64 RunClickGuard::Now() const
{
    if (m_clock)
        return m_clock();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

void RunClickGuard::Start()
{
    m_nStart = Now();
    m_bStarted = true;
}

bool RunClickGuard::Accept()
{
    if (m_bStarted && Now() - m_nStart <= kGuardMs)
        return false;
    Start();
    return true;
}

void RunClickGuard::Refresh()
{
    if (m_bStarted && Now() - m_nStart > kRefreshMs)
        Start();
}
