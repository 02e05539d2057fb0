#pragma once
// The controller's vacuum test of the two heads: the test command of a
// head switches its nozzle to suction (value byte not 0) or blowing (0),
// which the status word reports in bit 15 (head 1) or 16 (head 2), set
// while the nozzle sucks. The pressure readings lie in table 4, three
// 16-bit values per head (ambient, vacuum, current); a test sets them.
// Builds on the answer already set for command table 50; the destructor
// puts that back.

#include "tools/ctrlsim/FrameResponder.h"
#include <memory>

#include <QtGlobal>

class CtrlSim;
class SimCommandHook;
class SimMachine;

struct SimVacuumCommands
{
    quint16 tst1 = 0; // 0: not answered here
    quint16 tst2 = 0;
};

class SimVacuum
{
public:
    SimVacuum(CtrlSim& sim, SimMachine& machine, SimVacuumCommands commands);
    ~SimVacuum();
    SimVacuum(const SimVacuum&) = delete;
    SimVacuum& operator=(const SimVacuum&) = delete;

    // The readings of head 1 or 2 in table 4, in 0.1 units as stored.
    void SetReadings(int head, quint16 ambient, quint16 vacuum, quint16 current);

private:
    QList<QByteArray> Reports(quint16 number, quint8 value);

    CtrlSim& m_sim;
    SimMachine& m_machine;
    SimVacuumCommands m_commands;
    std::unique_ptr<SimCommandHook> m_hook; // last: it goes first
};
