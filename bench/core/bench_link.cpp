// One command's round trip through SendMachineSingleCmd against the
// simulated controller over a pseudo-terminal: the frame out, the
// acknowledgement back, the waiting sender released. Beside it the time the
// same bytes take on a 115200-baud line (10 bits a byte), the physical floor
// of the exchange on the machine's real link.
#include "bench/common/BenchMain.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QTemporaryDir>

#include <memory>

namespace {

const int kBaud = 115200;

void CommandRoundTrip(benchmark::State& state)
{
    QTemporaryDir dir;
    CtrlSim sim;
    if (!dir.isValid() || !sim.Start(dir.filePath(QStringLiteral("ctrl.tty")))) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    auto comm = std::make_unique<MachineComm>(sim.PortPath());
    comm->m_nBaud = kBaud;
    if (!comm->OpenPort()) {
        state.SkipWithError("link not opened");
        return;
    }
    g_pMachineComm = comm.get();
    auto machine = std::make_unique<Machine>();
    if (machine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")) != 0) {
        state.SkipWithError("no parameter database");
        return;
    }
    sim.Tables().SizeFrom(machine->Dictionary());
    comm->Start();
    g_pMachine = machine.get();
    g_bOnline = true;

    const QString command = QStringLiteral("CmdStop");
    quint8 frame[64] = {};
    const int sent = machine->BuildNamedCmdFrame(50, command, frame, sizeof frame);
    const int answer = SimFrames::Ack(1).size();
    for (auto _ : state) {
        if (machine->SendMachineSingleCmd(50, command, true) <= 0) {
            state.SkipWithError("not acknowledged");
            break;
        }
    }
    state.counters["bytes"] = sent + answer;
    state.counters["floor_ms"] = (sent + answer) * 10 * 1000.0 / kBaud;

    g_bOnline = false;
    g_pMachine = nullptr;
    machine.reset();
    g_pMachineComm = nullptr;
    comm.reset();
    sim.Stop();
}

} // namespace

BENCHMARK(CommandRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

SMT_BENCHMARK_QT_MAIN()
