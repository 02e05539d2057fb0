// Component and mark measurement of the vision object.
#include "vision/VisionProcessor.h"

#include "core/base/SmtLogging.h"
#include "vision/VisionMath.h"
#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

using VisionMath::kPi;

// A nominal length in 0.01 mm as whole pixels, truncated; 0 without a scale.
int ToPixels(int length, double mmPerPixel)
{
    // The negated comparison turns away NaN as well as zero and negative scales.
    if (!(mmPerPixel > 0) || length <= 0)
        return 0;
    // A length of 200 (2.00 mm) at 0.044 mm per pixel gives 45.45, so 45 pixels.
    const double pixels = length / 100.0 / mmPerPixel;
    // The cap keeps the cast in range and lets MeasureComponent double the result without
    // overflowing int.
    return pixels >= 1e6 ? 1000000 : static_cast<int>(pixels);
}

}  // namespace

// Cuts a window around the frame centre, binarises it, reduces it to one rectangle and then checks
// size and computes the correction. The target stays in window coordinates; m_nRoiX and m_nRoiY
// hold the shift that CopyFrameToImage adds later.
int VisionProcessor::MeasureComponent(float nominalAngle, S_VisualResult* meas, float corr[3],
                                      int nominalWidth, int nominalHeight)
{
    const int w = ToPixels(nominalWidth, m_dFactorUp);
    const int h = ToPixels(nominalHeight, m_dFactorUp);
    const int m = std::max(w, h);

    cv::Mat grey;
    {
        // The flag and the frame are read under one lock, so a frame stored meanwhile cannot lose
        // its new mark. Without a new frame grey stays empty and FindTargetRect reports no target.
        QMutexLocker lock(&m_mutex);
        if (m_bUpFrameNew)
            ToGrey(m_matUp, grey);
        m_bUpFrameNew = false;
    }
    m_nRoiX = 0;
    m_nRoiY = 0;
    cv::Mat work = grey;
    // A nominal side that truncates to 0 pixels also selects the whole frame and skips the size
    // check below.
    if (w != 0 && h != 0 && !grey.empty()) {
        // The window reaches the longer nominal side to both sides of the centre, leaving room for
        // a rotated part. With m = 45 and 640 columns, x0 is 275 and the width 90; a window larger
        // than the frame is clamped to it.
        const int x0 = std::max(0, grey.cols / 2 - m);
        const int y0 = std::max(0, grey.rows / 2 - m);
        const int width = std::min(2 * m, grey.cols - x0);
        const int height = std::min(2 * m, grey.rows - y0);
        work = grey(cv::Rect(x0, y0, width, height));
        m_nRoiX = x0;
        m_nRoiY = y0;
    }
    Threshold(work, m_nThresholdUp, false);
    if (m_bScatterUp)
        MorphOpen(work, m_nScatterUp);

    m_bFound = false;
    if (!FindTargetRect(work, &m_rcTarget, true, true))
        return kNoTarget;
    m_bFound = true;
    // The new rectangle is in window coordinates again, so the next display has to shift it.
    m_bTargetInFrame = false;
    if (meas) {
        meas->x = m_rcTarget.center.x;
        meas->y = m_rcTarget.center.y;
        meas->angle = m_rcTarget.angle;
    }

    if (w != 0 && h != 0) {
        const long long area =
            static_cast<long long>(double(m_rcTarget.size.width) * m_rcTarget.size.height);
        // Widened before multiplying: two sides at the cap of 1000000 would overflow int.
        const long long nominal = static_cast<long long>(w) * h;
        qCDebug(lcVision).noquote() << QStringLiteral("Area = %1,x= %2, y = %3")
                                  .arg(area)
                                  .arg(m_rcTarget.size.width)
                                  .arg(m_rcTarget.size.height);
        qCDebug(lcVision).noquote() << QStringLiteral("AreaEcPix = %1,x= %2, y = %3").arg(nominal).arg(w).arg(h);
        // A mismatch leaves meas filled and m_bFound set, so the rejected target can still be
        // displayed, but corr is not written.
        if (!SizeMatches(area, nominal))
            return kSizeMismatch;
    }
    // The centre passed is that of the window, because the target's centre is measured from the
    // window's corner too.
    if (corr)
        CalcPlacementCorrection(work.cols * 0.5f, work.rows * 0.5f, nominalAngle, m_rcTarget, &corr[0],
                                &corr[1], &corr[2]);
    return kFound;
}

bool VisionProcessor::SizeMatches(long long area, long long nominalPixels)
{
    // For a nominal 20 x 10 = 200 pixels, areas from 120 to 300 pass, both limits included.
    const long long low = static_cast<long long>(nominalPixels * 0.6);
    const long long high = static_cast<long long>(nominalPixels * 1.5);
    return area >= low && area <= high;
}

void VisionProcessor::CalcPlacementCorrection(float cx, float cy, float nominalAngle,
                                              const cv::RotatedRect& target, float* dx, float* dy,
                                              float* dAngle)
{
    const double nominal = nominalAngle;
    // Brings the nominal angle into one quarter turn, as a rectangle's sides repeat every 90
    // degrees. A nominal of -30 becomes 60.
    const double e = nominal >= 0 ? std::fmod(std::fabs(nominal), 90.0)
                                  : 90.0 - std::fmod(std::fabs(nominal), 90.0);
    const double g = std::fmod(std::fabs(static_cast<double>(target.angle)), 90.0);
    double d = e - g;
    // Takes the shorter way round: nominal 0 against a measured 88 gives -88, which becomes a turn
    // of 2 degrees.
    if (std::fabs(d) > 45.0)
        d = d < 0 ? d + 90.0 : d - 90.0;
    // The offset is taken with y upward, hence the swapped order in oy. It is then turned by d and
    // negated, so with d = 0 a target 10 pixels to the right gives dx = -10.
    const double ox = target.center.x - cx;
    const double oy = cy - target.center.y;
    const double r = d * kPi / 180.0;
    *dx = static_cast<float>(-(ox * std::cos(r) - oy * std::sin(r)));
    *dy = static_cast<float>(-(ox * std::sin(r) + oy * std::cos(r)));
    *dAngle = static_cast<float>(d);
}

void VisionProcessor::Morphology(cv::Mat& image, unsigned char size, bool open)
{
    if (open)
        MorphOpen(image, size);
    else
        MorphClose(image, size);
}

int VisionProcessor::FindTarget(QImage* view, int camera, bool external, bool merge, bool open)
{
    if (camera != 0 && camera != 1)
        return kBadCamera;
    const cv::Mat& frame = camera == 0 ? m_matUp : m_matDown;
    // The overlay goes onto this copy, so the camera image stays unmarked for later searches.
    cv::Mat colour = frame.clone();
    m_matBin = cv::Mat();
    ToGrey(frame, m_matBin);
    Threshold(m_matBin, camera == 0 ? m_nThresholdUp : m_nThresholdDown, false);
    if (camera == 0 ? m_bScatterUp : m_bScatterDown)
        Morphology(m_matBin, camera == 0 ? m_nScatterUp : m_nScatterDown, open);

    m_bFound = false;
    cv::RotatedRect rect;
    if (!FindTargetRect(m_matBin, &rect, external, merge)) {
        DrawCenterLines(colour);
        MatToLabel(colour, view);
        return kNoTarget;
    }
    m_bFound = true;
    m_fTargetWidth = rect.size.width;
    m_fTargetHeight = rect.size.height;
    DrawResultOverlay(colour, rect);
    MatToLabel(colour, view);
    // The binary image is marked only after the search, otherwise the drawn lines would count as
    // contours.
    DrawResultOverlay(m_matBin, rect);
    return kFound;
}

int VisionProcessor::AutoFindTarget(QImage* view, float* dx, float* dy, int)
{
    cv::Mat grey;
    ToGrey(m_matDown, grey);
    Threshold(grey, m_nThresholdDown, false);
    if (m_bScatterDown)
        MorphClose(grey, m_nScatterDown);

    m_bFound = false;
    cv::RotatedRect rect;
    // Without merging, the search takes the first listed contour around the image centre, inner
    // contours included.
    if (!FindTargetRect(grey, &rect, false, false)) {
        MatToLabel(m_matDown, view);
        return kNoTarget;
    }
    m_bFound = true;
    if (dx)
        *dx = rect.center.x - grey.cols * 0.5f;
    // Image rows grow downward, so the subtraction is reversed: in 480 rows a centre at y = 230
    // gives dy = 10.
    if (dy)
        *dy = grey.rows * 0.5f - rect.center.y;
    cv::Mat colour = m_matDown.clone();
    DrawResultOverlay(colour, rect);
    MatToLabel(colour, view);
    return kFound;
}
