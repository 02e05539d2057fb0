/*
 * Brings OpenCV rectangles into one angle range by quarter turns, each swapping width and height
 * so that the outline stays the same.
 */
#include "vision/RectAngle.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <utility>

cv::RotatedRect NormaliseRectAngle(cv::RotatedRect rect)
{
    float angle = std::fmod(rect.angle, 180.0f);   // (-180, 180)
    auto quarterTurn = [&rect](float& a, float by) {
        a += by;
        std::swap(rect.size.width, rect.size.height);
    };
    // An angle of 45 with size 60 x 30 becomes -45 with 30 x 60; 90 passes through 0 to -90, and
    // its two swaps cancel.
    while (angle >= 0.0f)
        quarterTurn(angle, -90.0f);
    while (angle < -90.0f)
        quarterTurn(angle, 90.0f);
    rect.angle = angle;
    return rect;
}

cv::RotatedRect MinAreaRect(const std::vector<cv::Point>& points)
{
    return NormaliseRectAngle(cv::minAreaRect(points));
}
