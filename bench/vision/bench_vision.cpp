// Time of one component measurement on a 480 x 480 up-camera frame.
#include "vision/VisionProcessor.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void MeasureComponent(benchmark::State& state)
{
    setenv("SMT_SIM_CAMERA", "1", 1);
    VisionProcessor vision;
    vision.OpenCamera();
    vision.m_pCamera->SetSwitchDelay(0);
    vision.m_pCamera->Sim()->SetFrameInterval(0);
    SimComponent component;
    component.width = 100;
    component.height = 50;
    component.offsetX = 12;
    component.offsetY = -7;
    component.angle = -30;
    vision.m_pCamera->Sim()->SetComponent(component);
    vision.m_nThresholdUp = 130;
    vision.m_dFactorUp = 0.04;
    // At 0.04 mm per pixel the 100 x 50 component measures 4.00 x 2.00 mm, so the argument 400,
    // with its half 200 as height, matches it exactly.
    const int nominal = static_cast<int>(state.range(0));   // 0.01 mm; 0: whole frame
    const int nominalHeight = nominal / 2;

    S_VisualResult meas;
    float corr[3];
    for (auto _ : state) {
        // Taking the frame is left out of the time; only the measurement counts.
        state.PauseTiming();
        vision.GrabFrame(0);
        state.ResumeTiming();
        // The angle passed is the one the simulated component was given above.
        const int result = vision.MeasureComponent(-30, &meas, corr, nominal, nominalHeight);
        if (result != VisionProcessor::kFound)
            state.SkipWithError("component not found");
        // Keeps the compiler from dropping a result that is not used otherwise.
        benchmark::DoNotOptimize(corr);
    }
}

}  // namespace

BENCHMARK(MeasureComponent)->Arg(0)->Arg(400)->ArgName("nominal")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
