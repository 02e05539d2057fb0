#pragma once
// Numbers the teaching and calibration pages share: the cameras, the
// highest threshold and the offset places in the head position block. The
// tools of a positioning move are core/MotionTools.h's, the teaching
// dialog's kinds shell/OrientKinds.h's.

namespace CalibIds {

// Cameras of the vision: the up-looking and the down-looking one.
enum { kUpCamera = 0, kDownCamera = 1 };

// Highest binarisation threshold.
enum { kMaxThreshold = 255 };

// Head position block (table 7): byte places of the offset X and Y.
enum { kOffsetX = 8, kOffsetY = 12 };

} // namespace CalibIds
