// One command's round trip through SendMachineSingleCmd against the
// simulated controller over a pseudo-terminal: the frame out, the
// acknowledgement back, the waiting sender released. And one component's,
// from the moment it is queued to the component send thread (which sleeps
// until then) to its acknowledgement. Beside it the time the
// same bytes take on a 115200-baud line (10 bits a byte), the physical floor
// of the exchange on the machine's real link. And how soon the idle
// receive loop, asleep, hands on a frame that arrives (goal: under 5 ms).
#include "bench/common/BenchMain.h"
#include "tests/core/LinkFixture.h"

#include "core/FrameHandler.h"
#include "core/MachineComm.h"
#include "core/MachineEcSendThread.h"
#include "core/base/SmtMessage.h"
#include "program/ProgramRecords.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>

#include <QDir>
#include <QTemporaryDir>

namespace {

const int kBaud = 115200;

void CommandRoundTrip(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    LinkFixture link;
    if (!dir.isValid() || !link.Open()) {
        state.SkipWithError("no link to the simulated controller");
        QDir::setCurrent(before);
        return;
    }
    const QString command = QStringLiteral("CmdStop");
    quint8 frame[64] = {};
    const int sent = link.machine->BuildNamedCmdFrame(50, command, frame, sizeof frame);
    const int answer = SimFrames::Ack(1).size();
    for (auto _ : state) {
        if (link.machine->SendMachineSingleCmd(50, command, true) <= 0) {
            state.SkipWithError("not acknowledged");
            break;
        }
    }
    state.counters["bytes"] = sent + answer;
    state.counters["floor_ms"] = (sent + answer) * 10 * 1000.0 / kBaud;
    link.Close();
    QDir::setCurrent(before);
}

void ComponentRoundTrip(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    LinkFixture link;
    if (!dir.isValid() || !link.Open()) {
        state.SkipWithError("no link to the simulated controller");
        QDir::setCurrent(before);
        return;
    }
    S_EComponent ec;
    ec.ID = 1;
    AckWaiters& answers = link.machine->Answers();
    for (auto _ : state) {
        const int received = link.sim->Tables().Components().size();
        link.machine->m_pEcSendThread->AddEc(ec);
        QElapsedTimer clock;
        clock.start();
        while (link.sim->Tables().Components().size() == received
               || answers.Outstanding(AckWaiters::Component) > 0) {
            if (clock.elapsed() > 2000) {
                state.SkipWithError("not acknowledged");
                break;
            }
            QThread::usleep(50);
        }
    }
    link.Close();
    QDir::setCurrent(before);
}

// Counts the frames the receive loop hands on.
class CountingHandler : public FrameHandler
{
public:
    void DispatchMessage(SmtMessage* msg) override
    {
        delete msg;
        ++frames;
    }
    std::atomic<int> frames{0};
};

void FrameWakeUp(benchmark::State& state)
{
    CtrlSim sim;
    if (!sim.Start()) {
        state.SkipWithError("no simulated controller");
        return;
    }
    MachineComm comm(sim.PortPath());
    comm.m_nBaud = kBaud;
    if (!comm.OpenPort()) {
        state.SkipWithError("port not opened");
        return;
    }
    CountingHandler handler;
    comm.SetFrameHandler(&handler);
    comm.Start();
    const QByteArray frame = SimFrames::Build(0x01, 2, QByteArray::fromHex("00000400") + QByteArray(4, '\0'));
    for (auto _ : state) {
        // The loop back asleep, then one frame: timed from its writing to
        // its handing on.
        state.PauseTiming();
        QThread::msleep(10);
        const int before = handler.frames;
        state.ResumeTiming();
        sim.SendRaw(frame);
        QElapsedTimer clock;
        clock.start();
        while (handler.frames == before) {
            if (clock.elapsed() > 2000) {
                state.SkipWithError("frame not handed on");
                break;
            }
            QThread::usleep(20);
        }
    }
    comm.SetFrameHandler(nullptr);
    comm.Stop();
    sim.Stop();
}

} // namespace

BENCHMARK(FrameWakeUp)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();
BENCHMARK(ComponentRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(CommandRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

SMT_BENCHMARK_QT_MAIN()
