// The end of a run, whichever way it comes: a stop, the run page seeing the
// controller stopped, the last board, the lost link, leaving the run page.
// Each way has its rule below; a way added later fills in every field of
// one, so nothing a run's end owes is left to a hand-written list.

#include "core/Machine.h"

#include "program/ProgramFileLoadMgr.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace {

enum class RunTime { Zeroed, Kept };
enum class RunLatch { ForThePage, TakenAlready, Dropped };
enum class PlacePosition { Kept, AtTheStart };
enum class ResumePoint { Kept, KeptIfOwed, AtTheStart };
enum class Record { Owed, QueuedIfOwed };

struct RunEndRule
{
    RunTime time;
    // The run latch tells the run page a run has ended since it last looked.
    RunLatch latch;
    PlacePosition place;
    ResumePoint resume;
    Record record;
};

// The rule of each way. The switch names every way with no default, and a
// way missing from it stops the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
RunEndRule RuleOf(Machine::RunEnd way)
{
    switch (way) {
    case Machine::RunEnd::StopKey:
        // The page takes the end in again once the stopped block, with its
        // placement counted, is published.
        return {RunTime::Zeroed, RunLatch::ForThePage, PlacePosition::Kept, ResumePoint::Kept, Record::Owed};
    case Machine::RunEnd::SeenStopped:
        return {RunTime::Zeroed, RunLatch::TakenAlready, PlacePosition::Kept, ResumePoint::Kept, Record::Owed};
    case Machine::RunEnd::LastBoard:
        // The next run starts at the program's start.
        return {RunTime::Zeroed, RunLatch::ForThePage, PlacePosition::AtTheStart, ResumePoint::AtTheStart,
                Record::Owed};
    case Machine::RunEnd::LinkLost:
        // The counts and the time stay as the loss found them. A record
        // already queued (by an unload the loss overtook) has its resume
        // point already kept, from counters cleared since.
        return {RunTime::Kept, RunLatch::ForThePage, PlacePosition::Kept, ResumePoint::KeptIfOwed,
                Record::QueuedIfOwed};
    case Machine::RunEnd::Leaving:
        // The next run page starts with no run behind it.
        return {RunTime::Zeroed, RunLatch::Dropped, PlacePosition::Kept, ResumePoint::Kept, Record::QueuedIfOwed};
    }
    // Only a value cast from outside the enum comes here: it ends the run
    // as the stop key does (the run time zeroed, the place position and the
    // resume point kept, the record owed).
    return RuleOf(Machine::RunEnd::StopKey);
}
#pragma GCC diagnostic pop

} // namespace

void Machine::EndRun(RunEnd way)
{
    QMutexLocker lock(&m_runLock);
    EndRunLocked(way, RunFileLocked());
}

QString Machine::RunFileLocked() const
{
    return m_pLoadMgr ? m_pLoadMgr->GetProgramFileName() : m_strResumeFile;
}

void Machine::EndRunLocked(RunEnd way, const QString& workFile)
{
    const RunEndRule rule = RuleOf(way);
    const bool owed = m_nRunStarted == 1;

    m_bStepping = false;
    // The run timer belongs to the GUI thread. A tick it already had
    // queued may still write the run time: the queued stop zeroes it again.
    const bool zeroTime = rule.time == RunTime::Zeroed;
    if (QThread::currentThread() == thread()) {
        StopRunTimer();
    } else {
        QMetaObject::invokeMethod(this, [this, zeroTime]() {
            StopRunTimer();
            if (zeroTime)
                m_nRunTime = 0;
        }, Qt::QueuedConnection);
    }
    if (zeroTime) {
        m_nRunTimeAcc = 0;
        m_nRunTime = 0;
    } else {
        m_nRunTimeAcc = m_nRunTime.load();
    }

    if (rule.latch == RunLatch::Dropped)
        m_status.DropRunLatch();

    if (rule.place == PlacePosition::AtTheStart) {
        m_nRunEcDone = 0;
        m_nNextEc = 0;
        m_nCurBoard = 0;
        m_nSendBoard = 0;
    }

    switch (rule.resume) {
    case ResumePoint::AtTheStart:
        m_nResumeEc = 0;
        m_nResumeBoard = 0;
        break;
    case ResumePoint::KeptIfOwed:
        if (!owed)
            break;
        [[fallthrough]];
    case ResumePoint::Kept:
        if (workFile.isEmpty())
            break; // no program: nothing to resume
        m_strResumeFile = workFile;
        KeepResumePointLocked();
        break;
    }

    if (rule.record == Record::QueuedIfOwed)
        QueueRunRecord(workFile); // queues only what is owed, once
}
