#pragma once
// The controller's answers to the manual test commands: the lamp commands
// switch the lamp bits of the status word and report it, and the return to
// the machine origin reports, 300 ms later, the head at (0, 0) and its
// arrival. Builds on the answer already set for command table 50 (which
// still acknowledges); the destructor puts that back.
//
//     SimMachine machine(sim);
//     SimManual manual(sim, machine, numbers);   // numbers from the dictionary

#include "tools/ctrlsim/FrameResponder.h"
#include <memory>

#include <QtGlobal>

class CtrlSim;
class SimCommandHook;
class SimMachine;

// Numbers of the manual commands in command table 50; 0 for one that is
// not answered. A lamp command switches its lamp on with a value byte other
// than 0 and off with 0.
struct SimManualCommands
{
    quint16 uLamp = 0;
    quint16 dLamp = 0;
    quint16 toOrigin = 0;
};

class SimManual
{
public:
    SimManual(CtrlSim& sim, SimMachine& machine, SimManualCommands commands);
    ~SimManual();
    SimManual(const SimManual&) = delete;
    SimManual& operator=(const SimManual&) = delete;

private:
    // The frames that follow the acknowledgement of one command.
    QList<QByteArray> Reports(quint16 number, quint8 value);

    CtrlSim& m_sim;
    SimMachine& m_machine;
    SimManualCommands m_commands;
    std::unique_ptr<SimCommandHook> m_hook; // last: it goes first
};
