#pragma once
// The default clock of the run and manual test pages' guards and of the
// placement rate: milliseconds of the process's monotonic clock.

#include <QElapsedTimer>

inline qint64 RunClockMs()
{
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}
