#pragma once
// Numbers the teaching and calibration pages share: the cameras, the tools
// of a positioning move, the teaching kind of the PCB origin look, the
// highest threshold and the offset places in the head position block.

namespace CalibIds {

// Cameras of the vision: the up-looking and the down-looking one.
enum { kUpCamera = 0, kDownCamera = 1 };

// Tools of a positioning move: head 1, and the down camera (tool 3), which
// moves to X/Y to look there.
enum { kToolHead1 = 1, kMoveToXY = 3 };

// Teaching kind of DlgOrient: looking at the PCB origin.
enum { kOrientPcbOriginLook = 131 };

// Highest binarisation threshold.
enum { kMaxThreshold = 255 };

// Head position block (table 7): byte places of the offset X and Y.
enum { kOffsetX = 8, kOffsetY = 12 };

} // namespace CalibIds
