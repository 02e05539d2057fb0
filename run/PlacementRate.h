#pragma once
// The placement rate the run page shows, in components per hour, from the
// times between the controller's placement reports: over the last four
// intervals at most. The first report only starts the clock, so the rate
// counts from the first placement; each reading is the number of intervals
// measured over their sum.

#include <QtGlobal>

#include <functional>

class PlacementRate
{
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic
    enum { kIntervals = 4 };

    explicit PlacementRate(Clock clock = Clock());

    // Starts over: no reports, 0 cph.
    void Reset();
    // A placement report at the clock's present time.
    void OnPlacement();
    int Cph() const { return m_nCph; }
    int Events() const { return m_nRateEvents; }

private:
    qint64 Now() const;

    Clock m_clock;
    qint64 m_nLast = 0;
    int m_nRateEvents = 0;
    int m_nCph = 0;
    qint32 m_nIntervals[kIntervals] = {};
    int m_nIntervalIndex = 0;
};
