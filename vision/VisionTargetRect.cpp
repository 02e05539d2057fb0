// The contour rule that reduces a binary image to one target rectangle.
#include "vision/RectAngle.h"
#include "vision/VisionMath.h"
#include "vision/VisionProcessor.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

using VisionMath::kPi;
// Compared with a difference of areas, so it is an absolute limit whatever the size of the blobs.
constexpr float kAreaTolerance = 30.0f;   // square pixels around the mean

// Contour indices in list order: from the first, along each "next" link.
std::vector<int> WalkContours(const std::vector<cv::Vec4i>& hierarchy)
{
    std::vector<int> order;
    // Element 0 of a hierarchy entry is the next contour on the same level, -1 at the end. Both
    // retrieval modes used here put all contours on one level, so the chain from 0 reaches them
    // all; the size limit ends the loop even if links formed a ring.
    for (int i = hierarchy.empty() ? -1 : 0; i >= 0 && order.size() < hierarchy.size();
         i = hierarchy[i][0])
        order.push_back(i);
    return order;
}

}  // namespace

// Returns either the first contour that holds the image centre or, with merge, one rectangle
// around all contours. On failure out is left as it was.
bool VisionProcessor::FindTargetRect(const cv::Mat& binary, cv::RotatedRect* out, bool external,
                                     bool merge)
{
    if (binary.empty() || binary.channels() != 1 || !out)
        return false;
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(binary, contours, hierarchy, external ? cv::RETR_EXTERNAL : cv::RETR_LIST,
                     cv::CHAIN_APPROX_SIMPLE);
    const std::vector<int> order = WalkContours(hierarchy);
    if (order.empty())
        return false;

    if (!merge) {
        const cv::Point2f centre(binary.cols * 0.5f, binary.rows * 0.5f);
        for (int i : order) {
            // With measureDist false the test gives 1, 0 or -1, so a centre lying on the contour
            // counts as a hit.
            if (cv::pointPolygonTest(contours[i], centre, false) >= 0) {
                *out = MinAreaRect(contours[i]);
                return true;
            }
        }
        return false;
    }

    std::vector<cv::Point> all;
    for (int i : order)
        all.insert(all.end(), contours[i].begin(), contours[i].end());
    // Exactly three contours try the three-blob rule first; if their areas differ too much, the
    // rectangle around all points is used instead.
    if (order.size() == 3) {
        const cv::RotatedRect blobs[3] = {MinAreaRect(contours[order[0]]),
                                          MinAreaRect(contours[order[1]]),
                                          MinAreaRect(contours[order[2]])};
        if (ThreeBlobRect(blobs, out))
            return true;
    }
    if (all.empty())
        return false;
    *out = MinAreaRect(all);
    return true;
}

bool VisionProcessor::ThreeBlobRect(const cv::RotatedRect blobs[3], cv::RotatedRect* out)
{
    float area[3];
    for (int i = 0; i < 3; ++i)
        area[i] = blobs[i].size.width * blobs[i].size.height;
    const float mean = (area[0] + area[1] + area[2]) / 3.0f;
    for (float a : area) {
        // Areas 100, 110 and 150 have mean 120 and pass, with a largest difference of exactly 30;
        // 100, 110 and 160 fail.
        if (std::fabs(a - mean) > kAreaTolerance)
            return false;
    }

    const cv::Point2f p0 = blobs[0].center, p1 = blobs[1].center, p2 = blobs[2].center;
    const float d01 = PointDistance(p0, p1);
    const float d12 = PointDistance(p1, p2);
    const float d20 = PointDistance(p2, p0);
    cv::Point2f a, b, odd;
    // The two closest centres become a and b, the remaining one odd. On equal distances the
    // earlier branch wins.
    if (d12 <= d01 && d12 <= d20) {
        a = p1, b = p2, odd = p0;
    } else if (d20 <= d01 && d20 <= d12) {
        a = p2, b = p0, odd = p1;
    } else {
        a = p0, b = p1, odd = p2;
    }
    // Centres (0,0), (0,20) and (50,10) give mid (0,10), width 20, height 50, centre (25,10) and
    // angle 0. The sizes run between blob centres, not outer edges.
    const cv::Point2f mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    out->size.width = PointDistance(a, b);
    out->size.height = PointDistance(mid, odd);
    out->center = cv::Point2f((mid.x + odd.x) / 2, (mid.y + odd.y) / 2);
    // Equal x would divide by zero. The 0 serves for a vertical line as well, since
    // CalcPlacementCorrection takes angles modulo 90.
    out->angle = odd.x == mid.x
                     ? 0.0f
                     : static_cast<float>(std::atan((odd.y - mid.y) / (odd.x - mid.x)) * 180.0 / kPi);
    return true;
}
