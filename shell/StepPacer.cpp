/*
 * Counts steps from one start time and sleeps only while the clock is short of the next deadline;
 * by default it reads the steady clock, which wall-clock changes do not move.
 */
#include "shell/StepPacer.h"

#include <chrono>
#include <thread>

namespace {

qint64 SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadySleepUntil(qint64 ns)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns)));
}

} // namespace

StepPacer::StepPacer(qint64 stepNs)
    : StepPacer(stepNs, &SteadyNow, &SteadySleepUntil)
{
}

// m_nStart calls m_clock, so m_clock must stay declared before it.
StepPacer::StepPacer(qint64 stepNs, Clock clock, SleepUntil sleepUntil)
    : m_nStepNs(stepNs)
    , m_clock(std::move(clock))
    , m_sleepUntil(std::move(sleepUntil))
    , m_nStart(m_clock())
{
}

void StepPacer::Next()
{
    // With start 100 and step 10, the third call waits for 130 even if the second returned at 124.
    const qint64 deadline = m_nStart + ++m_nSteps * m_nStepNs;
    if (m_clock() < deadline)
        m_sleepUntil(deadline);
}
