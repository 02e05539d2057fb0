// A controller's measure request answered end to end: the request frame
// from the simulated controller over a pseudo-terminal, the receive loop's
// dispatch, the main window's handler on the GUI thread taking a fresh
// frame of the synthetic camera from the capture thread, measuring it and
// writing the answer, until the controller has received the answer frame.
// The frame measured is one taken after the request, so the wait depends on
// where in the camera's frame period the request falls: each request is sent
// at a random moment of it, as a controller's requests fall, and the figure
// is given beside the frame period.
#include "bench/common/BenchMain.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/VisionRequest.h"
#include "tests/core/FakeShell.h"
#include "tests/core/LinkFixture.h"
#include "tools/ctrlsim/SimMachine.h"
#include "vision/CameraCaptureThread.h"
#include "vision/CameraDevice.h"
#include "vision/FrameHandOver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

namespace {

// The main window's part of the request: the run page on top, and the
// correction the answer frame reads.
class Window : public FakeShell
{
public:
    Window() { pageId = 3; }
    VisualResult CurrentVisualResult() const override
    {
        VisualResult r;
        r.x = correction.x;
        r.y = correction.y;
        r.angle = correction.angle;
        return r;
    }
    S_VisualResult correction;
    S_VisualResult measured;
};

void VisionRequestToAnswer(benchmark::State& state)
{
    setenv("SMT_SIM_CAMERA", "1", 1);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    auto window = std::make_unique<Window>();
    LinkFixture link;
    if (!dir.isValid() || !link.Open()) {
        state.SkipWithError("no link to the simulated controller");
        QDir::setCurrent(before);
        return;
    }
    SimMachine controller(*link.sim);
    Machine* machine = link.machine.get();
    machine->InstallWorkFile(new ProgramFileLoadMgr);

    VisionProcessor vision;
    vision.OpenCamera();
    vision.m_pCamera->SetSwitchDelay(0);
    vision.m_nThresholdUp = 130;
    vision.m_dFactorUp = 0.04;
    FrameHandOver handOver;
    CameraCaptureThread capture(&vision, &handOver);
    capture.start();

    VisionRequestHandler handler(window->correction, window->measured);
    handler.m_hooks.takeFrame = [&handOver] { return handOver.RequestFrame() && handOver.m_bFrameOk; };
    handler.m_hooks.endFrame = [&handOver] { handOver.EndRequest(); };
    handler.m_hooks.measure = [&vision](float angle, S_VisualResult* measured, float corr[3], int width,
                                        int height) {
        return vision.MeasureComponent(angle, measured, corr, width, height);
    };
    handler.m_hooks.mmPerPixel = [&vision] { return vision.m_dFactorUp; };
    // The handler runs on the GUI thread, as the main window's slot does.
    QObject gui;
    int handled = 0;
    QObject::connect(machine, &Machine::VisualEcCalib, &gui, [&] {
        handler.Handle(window->visualAngle, window->visualStack);
        ++handled;
    });

    // Wakes the wait below now and then, so a request never handled ends it.
    QTimer wake;
    wake.start(100);
    int answers = 0;
    const int periodMs = vision.m_pCamera->Sim()->FrameInterval();
    std::mt19937 random(24);
    std::uniform_int_distribution<int> phaseUs(0, periodMs * 1000 - 1);
    // The moment the controller receives an answer, on its own reader thread.
    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::rep> answerArrived{0};
    link.sim->SetObserver([&answerArrived](const ReceivedFrame& frame) {
        if (SimVisionAnswer::IsVisionAnswer(frame))
            answerArrived = Clock::now().time_since_epoch().count();
    });
    double totalSeconds = 0;
    for (auto _ : state) {
        // Back to back, every request would fall on the same moment of the
        // frame period as the answer before it.
        std::this_thread::sleep_for(std::chrono::microseconds(phaseUs(random)));
        answerArrived = 0;
        const Clock::time_point begin = Clock::now();
        const int handledBefore = handled;
        if (!controller.RequestMeasure(-1200, 1)) {
            state.SkipWithError("request not sent");
            break;
        }
        const QDeadlineTimer deadline(2000);
        while (handled == handledBefore && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!controller.WaitForVisionAnswers(++answers, 2000) || controller.VisionAnswers().last().failed) {
            state.SkipWithError("no measured answer");
            break;
        }
        // The reader records the frame before it calls the observer.
        const QDeadlineTimer observed(1000);
        while (answerArrived.load() == 0 && !observed.hasExpired())
            std::this_thread::yield();
        if (answerArrived.load() == 0) {
            state.SkipWithError("answer not observed");
            break;
        }
        const Clock::time_point arrived{Clock::duration(answerArrived.load())};
        const double seconds = std::chrono::duration<double>(arrived - begin).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
    }
    state.counters["frame_period_ms"] = periodMs;
    if (answers > 0 && periodMs > 0)
        state.counters["frame_periods"] = totalSeconds * 1000 / answers / periodMs;

    capture.m_bStop = true;
    capture.wait();
    link.sim->SetObserver(nullptr);
    link.Close();
    window.reset();
    QDir::setCurrent(before);
}

} // namespace

BENCHMARK(VisionRequestToAnswer)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

SMT_BENCHMARK_QT_MAIN()
