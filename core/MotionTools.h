#pragma once
// The tools the controller moves with a motion block (its tool byte,
// S_DebugBlock::nTool): the head, camera or pin whose place the block's
// X and Y give. The down camera is what a block moves to look at a place.
// The teaching dialog's reference tool takes the same numbers.

namespace MotionTool {

enum : int { kHead1 = 1, kHead2 = 2, kDownCamera = 3, kPin = 4 };

} // namespace MotionTool
