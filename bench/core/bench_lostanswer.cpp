// What one lost acknowledgement costs end to end, against the simulated
// controller over a pseudo-terminal: each iteration plays the same stream
// twice, every acknowledgement answered and then with one lost, and reports
// what the loss added.
// - 300 components queued to the component thread back to back, as a run
//   feeds it; the 150th one's acknowledgement lost: alarm-90 rows raised
//   and seconds more (goal: 1 row, under 1 s).
// - 30 stack records written one after the other, as a program's load does,
//   each after reading what of it the machine never read; the first
//   write's acknowledgement lost: frames sent more than once and
//   milliseconds more (goal: 1 frame, under 1 s).
#include "bench/common/BenchMain.h"
#include "tests/core/LinkFixture.h"

#include "core/EventLogInfo.h"
#include "core/MachineEcSendThread.h"
#include "program/ProgramRecords.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

namespace {

enum { kComponents = 300, kLostComponent = 150, kStacks = 30 };

// A linked machine in a directory of its own, with an event log whose
// alarm-90 rows are counted as they are raised.
class LostAnswerLink
{
public:
    LostAnswerLink()
    {
        m_before = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        g_pEventLogInfo = &m_log;
        QObject::connect(
            &m_log, &EventLogInfo::RecAlarmLogNew, &m_log,
            [this](const S_EventLog& alarm) { m_alarms += alarm.content == 90; }, Qt::DirectConnection);
        m_open = m_dir.isValid() && m_link.Open();
    }
    ~LostAnswerLink()
    {
        m_link.Close();
        g_pEventLogInfo = nullptr;
        QDir::setCurrent(m_before);
    }
    bool IsOpen() const { return m_open; }
    LinkFixture& Link() { return m_link; }
    int Alarms() const { return m_alarms; }

private:
    QTemporaryDir m_dir;
    QString m_before;
    std::atomic<int> m_alarms{0}; // outlives the log that counts into it
    EventLogInfo m_log;
    LinkFixture m_link;
    bool m_open = false;
};

// Seconds the stream of components takes, `lost` the n-th one's answer
// lost (0: none); `alarms` the alarm-90 rows it raised. -1 when it stalled.
double ComponentStream(int lost, int* alarms)
{
    LostAnswerLink link;
    if (!link.IsOpen())
        return -1;
    LinkFixture& l = link.Link();
    l.sim->DropAckOf(SimAckKind::Component, lost);
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= kComponents; ++i) {
        S_EComponent ec;
        ec.ID = quint16(i);
        l.machine->m_pEcSendThread->AddEc(ec);
    }
    while (l.sim->Tables().Components().size() < kComponents
           || l.machine->Answers().Outstanding(AckWaiters::Component) > 0) {
        if (clock.elapsed() > 60000)
            return -1;
        QThread::usleep(200);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    *alarms = link.Alarms();
    return seconds;
}

// Milliseconds the writes of the stack records take, `lost` the n-th
// write's answer lost (0: none); `resent` the write frames sent more than
// once. -1 when one was not acknowledged.
double StackLoad(int lost, int* resent)
{
    LostAnswerLink link;
    if (!link.IsOpen())
        return -1;
    LinkFixture& l = link.Link();
    l.sim->DropAckOf(SimAckKind::Write, lost);
    QElapsedTimer clock;
    clock.start();
    for (int stack = 1; stack <= kStacks; ++stack) {
        if (l.machine->SendWMachineStationType(stack) <= 0)
            return -1;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    QSet<QByteArray> distinct;
    int writes = 0;
    for (const ReceivedFrame& f : l.sim->Received()) {
        if (CtrlSim::AckKindOf(f) == SimAckKind::Write) {
            distinct << f.bytes;
            ++writes;
        }
    }
    *resent = writes - distinct.size();
    return ms;
}

void OneLostComponentAnswer(benchmark::State& state)
{
    for (auto _ : state) {
        int cleanAlarms = 0, alarms = 0;
        const double clean = ComponentStream(0, &cleanAlarms);
        const double faulty = ComponentStream(kLostComponent, &alarms);
        if (clean < 0 || faulty < 0) {
            state.SkipWithError("the stream stalled");
            break;
        }
        state.SetIterationTime(faulty);
        state.counters["alarm_rows"] = alarms - cleanAlarms;
        state.counters["seconds_more"] = faulty - clean;
    }
}

void OneLostWriteAnswer(benchmark::State& state)
{
    for (auto _ : state) {
        int cleanResent = 0, resent = 0;
        const double clean = StackLoad(0, &cleanResent);
        const double faulty = StackLoad(1, &resent);
        if (clean < 0 || faulty < 0) {
            state.SkipWithError("a write was not acknowledged");
            break;
        }
        state.SetIterationTime(faulty / 1000);
        state.counters["frames_resent"] = resent - cleanResent;
        state.counters["ms_more"] = faulty - clean;
    }
}

} // namespace

BENCHMARK(OneLostComponentAnswer)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(OneLostWriteAnswer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

SMT_BENCHMARK_QT_MAIN()
