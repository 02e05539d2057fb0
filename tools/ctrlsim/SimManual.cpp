/*
 * Answers the lamp and origin commands that a SimCommandHook passes on: a lamp change is stored in
 * the SimMachine and reported at once, while the return to the origin only queues its reports for
 * later.
 */
#include "tools/ctrlsim/SimManual.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimCommandHook.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QPair>

namespace {

enum : quint8 { kDownCamera = 3 };
// The head's way back to the origin: long enough for the program to be
// waiting for the arrival when it comes.
enum { kHomingMs = 300 };

} // namespace

SimManual::SimManual(CtrlSim& sim, SimMachine& machine, SimManualCommands commands)
    : m_sim(sim)
    , m_machine(machine)
    , m_commands(commands)
{
    m_hook = std::make_unique<SimCommandHook>(
        m_sim, [this](quint16 number, quint8 value) { return Reports(number, value); });
}

// Defined here because the unique_ptr needs the complete SimCommandHook to delete it.
SimManual::~SimManual() = default;

QList<QByteArray> SimManual::Reports(quint16 number, quint8 value)
{
    // 0 marks a command left unset in m_commands; without this test a command 0 would match such
    // an entry.
    if (number == 0)
        return {};
    const struct {
        quint16 number;
        quint32 bit;
    } lamps[] = {{m_commands.uLamp, SimStatus::ULamp}, {m_commands.dLamp, SimStatus::DLamp}};
    for (const auto& lamp : lamps) {
        if (lamp.number == number) {
            m_machine.SetBits(lamp.bit, value != 0);
            return {SimEvents::Status(m_machine.StatusWord(), m_machine.CurEc())};
        }
    }
    if (number == m_commands.toOrigin)
        m_sim.SendLater({SimEvents::Position(0, 0, kDownCamera),
                         SimEvents::Events({SimEvents::AtTargetItem()})},
                        kHomingMs);
    return {};
}
