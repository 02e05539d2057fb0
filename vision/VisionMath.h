#pragma once
// Constants of the vision's geometry.

namespace VisionMath {

// Pi, for conversions between degrees and radians.
constexpr double kPi = 3.14159265358979323846;

} // namespace VisionMath
