#pragma once
// The size of a frame from the machine's camera, real or simulated: 640 x
// 480 pixels, three bytes (blue, green, red) each.

namespace CameraFrame {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBytes = kWidth * kHeight * 3;

} // namespace CameraFrame
