// Frames per second through the frame builder and the frame reader: a
// command frame (4-byte payload) and a status block packed one at a time,
// and a stream of status blocks cut into frames as the receive loop does.
#include "core/FramePacker.h"
#include "core/base/SmtMessage.h"

#include <benchmark/benchmark.h>

namespace {

const quint8 kCommand[4] = {4, 0, 1, 1};
const quint8 kStatus[8] = {0x02, 0x00, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00};

void PackFrame(benchmark::State& state)
{
    const int payload = int(state.range(0));
    const quint8* bytes = payload == int(sizeof kCommand) ? kCommand : kStatus;
    quint8 out[64];
    for (auto _ : state) {
        const int n = FramePacker::Pack(0x11, 50, 0, bytes, payload, out, sizeof out);
        if (n <= 0)
            state.SkipWithError("not packed");
        benchmark::DoNotOptimize(out);
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void ReadFrames(benchmark::State& state)
{
    const int frames = int(state.range(0));
    quint8 one[64];
    const int n = FramePacker::Pack(0x08, 2, 0, kStatus, sizeof kStatus, one, sizeof one);
    QByteArray stream;
    for (int i = 0; i < frames; ++i)
        stream.append(reinterpret_cast<const char*>(one), n);
    for (auto _ : state) {
        QByteArray buffer = stream;
        int taken = 0;
        SmtFrameReader::Read(buffer, [&taken](SmtMessage* msg) {
            ++taken;
            delete msg;
            return true;
        });
        if (taken != frames)
            state.SkipWithError("frames lost");
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(PackFrame)->Arg(4)->Arg(8)->ArgName("payload");
BENCHMARK(ReadFrames)->Arg(1000)->ArgName("frames")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
