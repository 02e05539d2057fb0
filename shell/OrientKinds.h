#pragma once
// The kinds of the position-teaching dialog (DlgOrient): the code a caller
// opens it with tells what is taught, and with it the title, the keys
// offered, the start mode and the camera (the dialog's table,
// calib/DlgOrientKinds.cpp). Its reference tools are the motion block's
// (core/MotionTools.h). Also how the dialog numbers the IC stacks.

#include "program/StackIds.h"

namespace OrientKind {

enum : int {
    kLook = 99,                // no 设置; opened by nobody
    kMachineOrigin = 103,      // the origin vision-calibration position
    kPcbOrigin = 106,          // the PCB origin, taught
    kStack = 107,              // a stack's pick position, with the pull test
    kStackPin = 108,           // a stack's pin position
    kComponent = 109,          // a component of a program
    kPanel = 110,              // a panel of a program
    kHead1Place = 111,         // opened by nobody
    kHead2Place = 112,         // opened by nobody
    kDownCameraCalib = 113,    // the up camera's place, seen by the down camera
    kUpCameraCalib = 114,      // opened by nobody
    kHead1Calib = 115,         // head 1 over the up camera
    kHead2Calib = 116,         // head 2 (and the pin) over the up camera
    kToolOnly = 117,           // opened by nobody
    kCaption = 118,            // a PCB reference point, titled by the caller
    kPlain = 119,              // opened by nobody
    kDownCameraLook = 120,     // opened by nobody
    kPinLook = 121,            // the manual page's pin position
    kStackLook = 122,          // the manual page's stack pick position
    kPcbOriginLook = 123,      // the manual page's PCB origin
    kMachineOriginLook = 124,  // opened by nobody
    kHead1OverUpCamera = 125,  // the manual page's head 1 over the up camera
    kHead2OverUpCamera = 126,  // the manual page's head 2 over the up camera
    kFree = 127,               // the manual page's free move, no waiting
    kUpCameraLook = 128,       // opened by nobody
    kUpCameraStep = 129,       // the up camera's plate, before kDownCameraCalib
    kIcStack = 130,            // an IC stack (IcStackNumber)
    kPcbOriginView = 131,      // the camera pages' PCB origin, look only
};

// The dialog numbers the IC stacks from 61: stack numbers above 60 are IC
// stacks, titled "IC栈-" and the number less 60 (kinds kStack and
// kStackLook), and an IC stack's key number (StackIds) is handed to it
// plus one (kind kIcStack).
constexpr int kLastPlainStack = StackIds::kFirstIcTray;
constexpr int IcStackNumber(int key)
{
    return key + 1;
}

} // namespace OrientKind
