#pragma once
// The simulated controller as the system settings page sees it:
//  - the switch commands (vacuum check, visual assist, visual detection,
//    Z-axis origin check, system stack offsets, XY coder, motors) set or
//    clear their bit of the status word, which is sent at once, as a
//    machine does;
//  - the system table holds what a set-up machine holds: a serial number,
//    the run speed at 100 %, the up camera's threshold and scale, and the
//    motor, process, vacuum-check and coordinate parameters and the
//    positions of the feeder stacks and IC trays (SetUpValues).
// The command numbers and parameter places come from the dictionary.

#include "tools/ctrlsim/FrameResponder.h"
#include <memory>

#include <QList>
#include <QtGlobal>

class CtrlSim;
class SimCommandHook;
class ParamDictionary;
class SimMachine;
class SimTables;

struct SimSwitch
{
    quint16 number = 0;   // command of table 50; its value byte 1 sets, 0 clears
    quint32 bit = 0;      // SimStatus bit
};

// One parameter of table 1 as a set-up machine stores it (the shown value
// x 10^decimals).
struct SimSetUpValue
{
    const char* name;
    qint32 value;
};

class SimSettings
{
public:
    using SetUpValue = SimSetUpValue;
    // The motor, process, vacuum-check and coordinate parameters and the
    // stack positions of a set-up machine, as FillSystemTable writes them.
    static const QList<SetUpValue>& SetUpValues();

    // The switches of the dictionary's commands.
    static QList<SimSwitch> Switches(const ParamDictionary& dictionary);
    // Serial number, run speed, camera threshold and scale, SetUpValues.
    static void FillSystemTable(SimTables& tables, const ParamDictionary& dictionary);
    // Writes `value` to the system table at the place and in the width (2
    // or 4 bytes) the dictionary gives `name`; a name it lacks is left out.
    static void PutSized(SimTables& tables, const ParamDictionary& dictionary, const char* name, qint32 value);

    SimSettings(CtrlSim& sim, SimMachine& machine, const QList<SimSwitch>& switches);
    ~SimSettings();
    SimSettings(const SimSettings&) = delete;
    SimSettings& operator=(const SimSettings&) = delete;

    static constexpr char kSerial[] = "SIM000000001";

private:
    QList<QByteArray> Reports(quint16 number, quint8 value);

    CtrlSim& m_sim;
    SimMachine& m_machine;
    QList<SimSwitch> m_switches;
    std::unique_ptr<SimCommandHook> m_hook; // last: it goes first
};
