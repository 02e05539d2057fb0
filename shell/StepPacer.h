#pragma once
// Paces a loop of short steps on absolute deadlines: step n ends at
// start + n x step, however long each wait overslept, so the loop takes
// its steps' total and not their sum of wake-up delays. A step that is
// already late does not wait at all.

#include <QtGlobal>
#include <functional>

class StepPacer
{
public:
    // Monotonic time in nanoseconds, and a wait until such a time.
    using Clock = std::function<qint64()>;
    using SleepUntil = std::function<void(qint64)>;

    explicit StepPacer(qint64 stepNs);
    StepPacer(qint64 stepNs, Clock clock, SleepUntil sleepUntil);

    // Waits until the end of the next step; the first step starts at
    // construction.
    void Next();

private:
    qint64 m_nStepNs;
    Clock m_clock;
    SleepUntil m_sleepUntil;
    qint64 m_nStart;
    qint64 m_nSteps = 0;
};
