#pragma once
// The vision settings the controller keeps in its system table (up- and
// down-camera thresholds and scales), taken into the vision object with the
// up camera's repairs (VisionProcessor::ApplyControllerSettings). The main
// window does it on its first show, the home page and the run page each
// time they are shown. The copy holds what the operator set on the vision
// pages once it went out (Machine::SendWMachineParam), so this keeps it.
// What the copy does not hold is read from the controller first
// (Machine::FetchSysBytes, on the GUI thread with the senders' waits).

class VisionProcessor;

// False, nothing changed, while there is no machine or when the settings
// could not be read from the controller.
bool TakeControllerVisionSettings(VisionProcessor& vision);
