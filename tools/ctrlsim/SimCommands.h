#pragma once
// Commands that make the simulated controller act, one per line, as the
// ctrlsim program reads them from its command pipe (LINK.cmd):
//   measure ANGLE [STACK]      measure request, ANGLE in 0.01 degree
//   estop | release            press / release the emergency stop
//   arrive                     the head reached its target
//   run | step | pause | stop  run state
//   assist on|off              visual assist
//   detect on|off              visual detection
//   alarm CODE [CODE ...]      machine alarms, standing until cleared
//   clear [CODE ...]           clear standing alarms (all without codes)
//   fault silent|garbage|split|corrupt on|off
//                              the fault switches of SimFaults.h
//   fault drop N               drop the next N acknowledgements
//   fault late MS              every acknowledgement MS late (0 to 60000)
//   fault visionacks on|off    acknowledge the vision answers or not
//   fault off                  every fault switch back
// Each state change is sent with a status block.

#include <QString>

class SimMachine;

// Carries out one command line; false (with the reason in `reply`) for a
// line it does not understand.
bool RunSimCommand(SimMachine& machine, const QString& line, QString* reply);
