#pragma once
// Runs the commands that set the computer's clocks ("date -s ...",
// "hwclock -w"). On a panel computer they go to the programs; with the
// environment variable SMT_SIM_CLOCK set (the simulated machine of
// `make run`, a developer's own computer) they go to a stand-in that
// records each command as one line in the file SMT_SIM_CLOCK names and
// succeeds, so the host's clock is never changed.

#include "shell/ProgramRunner.h"

namespace ClockCommands {

S_ProgramResult Run(const QString& program, const QStringList& args);

} // namespace ClockCommands
