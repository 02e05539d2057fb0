// Overlays, rulers and the display copy of the vision object.
#include "vision/VisionProcessor.h"

namespace {

// Overlay colours (red, green, blue).
constexpr unsigned char kTarget[3] = {12, 133, 243};
constexpr unsigned char kCross[3] = {0, 255, 0};
constexpr unsigned char kCentre[3] = {255, 128, 64};
// Lengths and distances from here on are in image pixels; the cross arm and the tick halves count
// from the middle to one end.
constexpr int kCrossArm = 10;
constexpr int kMajorStep = 25;
constexpr int kMinorStep = 5;
constexpr int kMajorHalf = 10;
constexpr int kMinorHalf = 2;

void Line(cv::Mat& image, int x1, int y1, int x2, int y2, const unsigned char (&c)[3])
{
    ImagePrimitives::DrawLine(image, x1, y1, x2, y2, c[0], c[1], c[2], 1);
}

}  // namespace

// Checks its own flag, so callers such as DrawResultOverlay need not.
void VisionProcessor::DrawCenterLines(cv::Mat& image) const
{
    if (!m_bDrawCenterLine)
        return;
    Line(image, image.cols / 2, 0, image.cols / 2, image.rows, kCentre);
    Line(image, 0, image.rows / 2, image.cols, image.rows / 2, kCentre);
}

// The rectangle is drawn whatever the flags say; the cross and the centre lines depend on one flag
// each. Draws into the image it is given, so callers pass a copy or an image they have finished
// evaluating.
void VisionProcessor::DrawResultOverlay(cv::Mat& image, const cv::RotatedRect& rect) const
{
    DrawRotatedRect(image, rect, kTarget[0], kTarget[1], kTarget[2], 2);
    if (m_bDrawCross) {
        const int cx = static_cast<int>(rect.center.x);
        const int cy = static_cast<int>(rect.center.y);
        Line(image, cx - kCrossArm, cy, cx + kCrossArm, cy, kCross);
        Line(image, cx, cy - kCrossArm, cx, cy + kCrossArm, kCross);
    }
    DrawCenterLines(image);
}

// Draws two axes and, with ticks, marks on both sides of the crossing point. An image of fewer
// than 25 rows gives n = 0 and gets no ticks.
void VisionProcessor::DrawRuler(cv::Mat& image, bool ticks)
{
    const int hx = image.rows / 2;
    const int hy = image.cols / 2;
    // For 480 rows n is 19 and reach 475, measured from the centre to each side.
    const int n = image.rows / kMajorStep;
    const int reach = kMajorStep * n;
    Line(image, hx - reach, hy, hx + reach, hy, kCentre);
    Line(image, hx, hy - reach, hx, hy + reach, kCentre);
    if (!ticks)
        return;
    for (int k = 1; k <= n; ++k) {
        const int d = kMajorStep * k;
        // Each distance gives four ticks, one on either side along both axes.
        for (int s : {-d, d}) {
            Line(image, hx + s, hy - kMajorHalf, hx + s, hy + kMajorHalf, kCentre);
            Line(image, hx - kMajorHalf, hy + s, hx + kMajorHalf, hy + s, kCentre);
        }
    }
    // kMinorStep is used both as the spacing and as the number of minor steps in a major one,
    // which fits only because 25 is 5 x 5. With n = 19 the last minor tick is at 95 x 5 = 475,
    // level with the last major one.
    for (int i = 1; i <= kMinorStep * n; ++i) {
        if (i == kMinorStep)
            continue;
        const int d = kMinorStep * i;
        for (int s : {-d, d}) {
            Line(image, hx + s, hy - kMinorHalf, hx + s, hy + kMinorHalf, kCentre);
            Line(image, hx - kMinorHalf, hy + s, hx + kMinorHalf, hy + s, kCentre);
        }
    }
}

void VisionProcessor::DrawRulerUp(QImage* out, bool ticks)
{
    // Cloned because the ruler would otherwise be drawn into the camera image itself and be seen
    // by the next measurement.
    cv::Mat copy = m_matUp.clone();
    DrawRuler(copy, ticks);
    MatToLabel(copy, out);
}

void VisionProcessor::DrawRulerDown(QImage* out, bool ticks)
{
    cv::Mat copy = m_matDown.clone();
    DrawRuler(copy, ticks);
    MatToLabel(copy, out);
}

void VisionProcessor::CopyFrameToImage(QImage* out)
{
    cv::Mat copy;
    {
        // Only the copy is made under the lock; drawing and conversion work on it afterwards
        // without holding up the capture thread.
        QMutexLocker lock(&m_mutex);
        copy = m_matUp.clone();
    }
    if (!m_bFound) {
        MatToLabel(copy, out);
        return;
    }
    // The target is kept in the coordinates of its region of interest until
    // it is shown; shift it into the frame once per measurement.
    if (!m_bTargetInFrame) {
        // A target at (40, 50) in a window starting at (275, 195) moves to (315, 245). The flag
        // keeps a repeated display from adding the offset again.
        m_rcTarget.center.x += m_nRoiX;
        m_rcTarget.center.y += m_nRoiY;
        m_bTargetInFrame = true;
    }
    DrawResultOverlay(copy, m_rcTarget);
    MatToLabel(copy, out);
}
