// A controller's measure request answered end to end: the request frame
// from the simulated controller over a pseudo-terminal, the link thread's
// dispatch, the main window's handler on the GUI thread taking a fresh
// frame of the synthetic camera from the capture thread, measuring it and
// writing the answer, until the controller has received the answer frame.
#include "bench/common/BenchMain.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/ShellState.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/VisionRequest.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "vision/CameraCaptureThread.h"
#include "vision/CameraDevice.h"
#include "vision/FrameHandOver.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

// The main window's part of the request: where it is stored and the
// correction the answer frame reads.
class Window : public ShellState
{
public:
    Window() { ShellAccess::Register(this); }
    ~Window() override { ShellAccess::Register(nullptr); }
    int CurrentPageId() const override { return 3; }
    void SetVisualRequest(float angleDegrees, int stack) override
    {
        angle = angleDegrees;
        this->stack = stack;
    }
    void SetAtTarget(bool) override {}
    VisualResult CurrentVisualResult() const override
    {
        VisualResult r;
        r.x = correction.x;
        r.y = correction.y;
        r.angle = correction.angle;
        return r;
    }
    void Words(qint32& a, qint32& b) const override { a = b = 0; }

    std::atomic<float> angle{0};
    std::atomic<int> stack{-1};
    S_VisualResult correction;
    S_VisualResult measured;
};

void VisionRequestToAnswer(benchmark::State& state)
{
    setenv("SMT_SIM_CAMERA", "1", 1);
    QTemporaryDir dir;
    CtrlSim sim;
    if (!dir.isValid() || !sim.Start(dir.filePath(QStringLiteral("ctrl.tty")))) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    SimMachine controller(sim);
    auto comm = std::make_unique<MachineComm>(sim.PortPath());
    comm->m_nBaud = 115200;
    if (!comm->OpenPort()) {
        state.SkipWithError("link not opened");
        return;
    }
    comm->Start();
    g_pMachineComm = comm.get();
    auto window = std::make_unique<Window>();
    auto machine = std::make_unique<Machine>();
    if (machine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")) != 0) {
        state.SkipWithError("no parameter database");
        return;
    }
    g_pMachine = machine.get();
    g_bOnline = true;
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
    QObject::connect(machine.get(), &Machine::VisualEcCalib, &gui, [&] {
        handler.Handle(window->angle, window->stack);
        ++handled;
    });

    // Wakes the wait below now and then, so a request never handled ends it.
    QTimer wake;
    wake.start(100);
    int answers = 0;
    for (auto _ : state) {
        const int before = handled;
        if (!controller.RequestMeasure(-1200, 1)) {
            state.SkipWithError("request not sent");
            break;
        }
        const QDeadlineTimer deadline(2000);
        while (handled == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!controller.WaitForVisionAnswers(++answers, 2000) || controller.VisionAnswers().last().failed) {
            state.SkipWithError("no measured answer");
            break;
        }
    }

    capture.m_bStop = true;
    capture.wait();
    g_bOnline = false;
    g_pMachine = nullptr;
    machine.reset();
    window.reset();
    g_pMachineComm = nullptr;
    comm.reset();
    sim.Stop();
}

} // namespace

BENCHMARK(VisionRequestToAnswer)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

SMT_BENCHMARK_QT_MAIN()
