#pragma once
// The controller's request to measure the component on the nozzle with the
// up camera, answered by the main window: take a frame captured for this
// request, measure the component against its stack's nominal size and
// write the answer frame straight to the link (no acknowledgement wait).
//
// Answers:
//  - measured: the correction (pixels times the up-camera scale, mm; the
//    angle in degrees);
//  - not measured (no target, size mismatch, a failed capture, which the
//    measurement refuses): the failure frame with visual detection on (and
//    alarm 92 for a size mismatch), otherwise a result frame without
//    correction;
//  - the frame wait timed out: the buffer is measured as it is, a frame
//    that came late included (one already measured is not measured again);
//  - a failed capture with visual assist on also stops the machine and
//    tells the operator to check the camera and restart;
//  - a request that arrives while one is still being handled (its tip is
//    open) is not measured: answered at once as not measured.
// Nothing is answered without a machine or without a program loaded for
// the run.

#include "vision/VisionProcessor.h"

#include <functional>

struct S_VisionAnswer
{
    enum Kind { None, Result, Fail };
    Kind kind = None;
    S_VisualResult correction;   // mm, mm, degrees; all 0 unless measured
    bool sizeAlarm = false;      // raise alarm 92
};

// What to answer once the frame is taken and (for a good frame) measured.
// `measureResult` is a VisionProcessor::Result; `correctionPx` the
// measured correction in pixels and degrees.
S_VisionAnswer DecideVisionAnswer(int measureResult, const S_VisualResult& correctionPx,
                                  double mmPerPixel, bool detectOn);

class VisionRequestHandler
{
public:
    // What a request uses of the window around it.
    struct Hooks
    {
        // Tells the camera the nominal size (0.01 mm) of the component on
        // the nozzle; only a synthetic camera uses it, to show that part.
        std::function<void(int width, int height)> showComponent;
        // Raises the frame request and waits (500 ms at most) for a frame
        // captured for it: false only when the last capture failed.
        std::function<bool()> takeFrame;
        // Lowers the frame request.
        std::function<void()> endFrame;
        // Measures the component (VisionProcessor::MeasureComponent).
        std::function<int(float angle, S_VisualResult* measured, float corr[3], int width,
                          int height)>
            measure;
        // Copies the frame with the measured rectangle for display.
        std::function<void()> showFrame;
        // Tells the operator to check the camera (modal).
        std::function<void()> showCameraTip;
        // The up camera's millimetres per pixel.
        std::function<double()> mmPerPixel;
    };

    // `correction` and `measured` are the window's members the answer frame
    // and the display read.
    VisionRequestHandler(S_VisualResult& correction, S_VisualResult& measured);

    Hooks m_hooks;

    // One request: the nominal angle in degrees and the stack number.
    void Handle(float angle, int stack);
    bool IsBusy() const { return m_bBusy; }

    // Builds the answer into a zeroed 50-byte buffer and writes it when the
    // link is open; the bytes written, or a negative value.
    static int WriteAnswer(S_VisionAnswer::Kind kind);

private:
    // Everything but the frame request's end and the tip; true when the
    // machine was stopped for a failed capture.
    bool Answer(float angle, const int size[2], bool captureOk);
    // The answer to a request that is not measured.
    void AnswerNotMeasured();

    S_VisualResult& m_correction;
    S_VisualResult& m_measured;
    bool m_bBusy = false;
};
