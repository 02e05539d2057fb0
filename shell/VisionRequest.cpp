/*
 * Answers a request to measure a component. Handle looks up its nominal size, takes a frame
 * through the hooks and passes it to Answer, which measures, stores the results and sends the
 * reply; DecideVisionAnswer turns the measurement into the kind of reply. The correction and the
 * measured result live in objects the caller owns, which must outlive the handler.
 */
#include "shell/VisionRequest.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "program/ProgramFileLoadMgr.h"

#include <QDebug>

namespace {

enum { kAnswerBuffer = 50 };

// Clears the busy flag on every way out of a request.
class BusyGuard
{
public:
    explicit BusyGuard(bool& busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~BusyGuard() { m_busy = false; }

private:
    bool& m_busy;
};

} // namespace

S_VisionAnswer DecideVisionAnswer(int measureResult, const S_VisualResult& correctionPx,
                                  double mmPerPixel, bool detectOn)
{
    S_VisionAnswer answer;
    if (measureResult == VisionProcessor::kFound) {
        answer.kind = S_VisionAnswer::Result;
        // Only the offsets are scaled: 12 px at 0.05 mm per pixel gives 0.6 mm, while the angle
        // passes unchanged.
        answer.correction.x = float(correctionPx.x * mmPerPixel);
        answer.correction.y = float(correctionPx.y * mmPerPixel);
        answer.correction.angle = correctionPx.angle;
        return answer;
    }
    // With detection off, a failed measurement is still answered as a result, its correction left
    // at the default, and raises no size alarm.
    answer.kind = detectOn ? S_VisionAnswer::Fail : S_VisionAnswer::Result;
    answer.sizeAlarm = detectOn && measureResult == VisionProcessor::kSizeMismatch;
    return answer;
}

VisionRequestHandler::VisionRequestHandler(S_VisualResult& correction, S_VisualResult& measured)
    : m_correction(correction)
    , m_measured(measured)
{
}

int VisionRequestHandler::WriteAnswer(S_VisionAnswer::Kind kind)
{
    if (kind == S_VisionAnswer::None)
        return -1;
    quint8 frame[kAnswerBuffer] = {};
    const int len = kind == S_VisionAnswer::Fail
        ? Machine::BuildVisualFailFrame(frame, kAnswerBuffer)
        : Machine::BuildVisualResultFrame(frame, kAnswerBuffer);
    // Building comes before the port check, so a failed build returns the builder's own code; -9
    // means the frame was built but there was no open port to send it.
    if (len <= 0)
        return len;
    if (!g_pMachine || !g_pMachineComm || !g_pMachineComm->IsOpen())
        return -9;
    // Never waited for, and not matched: a controller need not acknowledge it.
    return g_pMachine->SendUnposted(frame, len);
}

void VisionRequestHandler::AnswerNotMeasured()
{
    if (!g_pMachine)
        return;
    // Both are reset so that nothing from an earlier component stands as this one's result.
    m_correction = S_VisualResult();
    m_measured = S_VisualResult();
    WriteAnswer(g_pMachine->IsVisualDetectOpen() ? S_VisionAnswer::Fail : S_VisionAnswer::Result);
}

void VisionRequestHandler::Handle(float angle, int stack)
{
    if (m_bBusy) {
        // The previous request still shows its tip: this one is not
        // measured, the controller learns it at once.
        qCDebug(lcVision) << "vision request while the last one is open: not measured";
        AnswerNotMeasured();
        return;
    }
    // Set only after the busy check: a nested request that returns above must not clear the flag
    // of the one still running.
    BusyGuard busy(m_bBusy);

    // The size stays 0 x 0 when there is no machine or no program manager.
    int size[2] = {0, 0};
    if (g_pMachine) {
        if (ProgramFileLoadMgr* program = g_pMachine->LoadMgr()) {
            S32 nominal[2] = {0, 0};
            program->GetStackComponentSize(nominal, stack);
            size[0] = nominal[0];
            size[1] = nominal[1];
        }
    }
    if (m_hooks.showComponent)
        m_hooks.showComponent(size[0], size[1]);
    const bool captureOk = m_hooks.takeFrame ? m_hooks.takeFrame() : false;
    const bool stopForCamera = Answer(angle, size, captureOk);
    // The frame is ended and the answer dealt with before the tip, so neither waits for the
    // operator to close it.
    if (m_hooks.endFrame)
        m_hooks.endFrame();
    if (stopForCamera && m_hooks.showCameraTip)
        m_hooks.showCameraTip();
}

bool VisionRequestHandler::Answer(float angle, const int size[2], bool captureOk)
{
    if (!g_pMachine)
        return false;
    // The stop needs both a failed capture and IsVisuCalibOpen, and is sent ahead of the
    // measurement and its answer.
    const bool stopForCamera = !captureOk && g_pMachine->IsVisuCalibOpen();
    if (stopForCamera)
        g_pMachine->SendMachineSingleCmd(ControllerIds::kCommandTable, QStringLiteral("CmdStop"), true);
    const bool detectOn = g_pMachine->IsVisualDetectOpen();
    if (!g_pMachine->LoadMgr())
        return stopForCamera;

    // A failed capture is measured too: the measurement refuses its frame
    // (no target), which also forgets the last target drawn.
    int result = VisionProcessor::kNoTarget;
    float corr[3] = {0, 0, 0};
    S_VisualResult measured;
    if (m_hooks.measure)
        result = m_hooks.measure(angle, &measured, corr, size[0], size[1]);
    S_VisualResult px;
    px.x = corr[0];
    px.y = corr[1];
    px.angle = corr[2];
    // Without the hook the scale is 0, so a found target yields zero offsets but keeps its angle.
    const double scale = m_hooks.mmPerPixel ? m_hooks.mmPerPixel() : 0.0;
    const S_VisionAnswer answer = DecideVisionAnswer(result, px, scale, detectOn);
    // Stored before WriteAnswer, which is passed only the kind of answer and none of the numbers.
    m_correction = answer.correction;
    m_measured = result == VisionProcessor::kFound ? measured : S_VisualResult();
    if (answer.sizeAlarm && g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmSizeMismatch);
    if (g_pMachine)
        WriteAnswer(answer.kind);
    // Comes last, so drawing does not delay the answer and the stored results are already the new
    // ones.
    if (m_hooks.showFrame)
        m_hooks.showFrame();
    return stopForCamera;
}
