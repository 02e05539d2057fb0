/*
 * Defines the shared compensation values, zero until something assigns them.
 */
#include "core/SysCompensation.h"

double g_dSysAngleCp = 0.0;
double g_dSysXCp = 0.0;
double g_dSysYCp = 0.0;
