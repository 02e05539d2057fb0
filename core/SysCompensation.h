#pragma once
// The system compensation read from SettingsFile at start-up (X and Y in mm,
// the angle in degrees; -10 to 10, set by the compensation page). Every component sent to the
// controller has it added.

extern double g_dSysAngleCp;
extern double g_dSysXCp;
extern double g_dSysYCp;
