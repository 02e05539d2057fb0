#pragma once
// Minimum-area rectangles in the angle convention the measurement works in:
// the angle lies in [-90, 0) degrees and is the direction of the width side
// in image coordinates (x right, y down), so the width side always points up
// and to the right, or straight up at -90. An upright rectangle thus reads
// -90 with its vertical side as the width.
//
// OpenCV 4 reports (0, 90] for the same rectangles; every rectangle the
// vision object hands on passes through here.

#include <opencv2/core.hpp>
#include <vector>

// The same rectangle with its angle brought into [-90, 0); each quarter turn
// of the description swaps width and height.
cv::RotatedRect NormaliseRectAngle(cv::RotatedRect rect);

// cv::minAreaRect of the points, normalised.
cv::RotatedRect MinAreaRect(const std::vector<cv::Point>& points);
