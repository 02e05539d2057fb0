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
// Each state change is sent with a status block.

#include <QString>

class SimMachine;

// Carries out one command line; false (with the reason in `reply`) for a
// line it does not understand.
bool RunSimCommand(SimMachine& machine, const QString& line, QString* reply);
