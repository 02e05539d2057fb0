/*
 * Keeps the latest intervals in a ring and recomputes the rate at each report after the first.
 */
#include "run/PlacementRate.h"

#include "run/RunClock.h"

PlacementRate::PlacementRate(Clock clock)
    : m_clock(std::move(clock))
{
}

qint64 PlacementRate::Now() const
{
    return m_clock ? m_clock() : RunClockMs();
}

void PlacementRate::Reset()
{
    m_nRateEvents = 0;
    m_nCph = 0;
    m_nIntervalIndex = 0;
    for (qint32& i : m_nIntervals)
        i = 0;
}

void PlacementRate::OnPlacement()
{
    const qint64 now = Now();
    ++m_nRateEvents;
    if (m_nRateEvents == 1) {
        m_nLast = now;
        return;
    }
    // Clamped so that a very long pause still fits the 32-bit slot.
    m_nIntervals[m_nIntervalIndex] = qint32(qBound<qint64>(0, now - m_nLast, 0x7FFFFFFF));
    m_nLast = now;
    m_nIntervalIndex = (m_nIntervalIndex + 1) % kIntervals;

    const int measured = qMin(m_nRateEvents - 1, int(kIntervals));
    qint64 sum = 0;
    for (int i = 0; i < measured; ++i)
        sum += m_nIntervals[i];
    // Four intervals of 500 ms give 4 * 3600000 / 2000 = 7200; a zero sum keeps the previous rate.
    if (sum > 0)
        m_nCph = int(qint64(measured) * 3600000 / sum);
}
