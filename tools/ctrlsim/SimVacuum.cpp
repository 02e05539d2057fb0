/*
 * Answers a head's vacuum test command by changing its bit in the shared SimMachine, then building
 * both the stored table entry and the returned report from one reading of the status word. The
 * test commands leave the pressure readings alone; SetReadings writes those separately.
 */
#include "tools/ctrlsim/SimVacuum.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimCommandHook.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QtEndian>

namespace {
enum { kRunTable = 4, kReadingsPerHead = 3 };
} // namespace

SimVacuum::SimVacuum(CtrlSim& sim, SimMachine& machine, SimVacuumCommands commands)
    : m_sim(sim)
    , m_machine(machine)
    , m_commands(commands)
{
    m_hook = std::make_unique<SimCommandHook>(
        m_sim, [this](quint16 number, quint8 value) { return Reports(number, value); });
}

SimVacuum::~SimVacuum() = default;

QList<QByteArray> SimVacuum::Reports(quint16 number, quint8 value)
{
    quint32 bit = 0;
    if (number != 0 && number == m_commands.tst1)
        bit = SimStatus::Tst1Vacuu;
    else if (number != 0 && number == m_commands.tst2)
        bit = SimStatus::Tst2Vacuu;
    else
        return {};
    m_machine.SetBits(bit, value != 0);
    const quint32 word = m_machine.StatusWord();
    // A read of the status table answers what the status block says.
    QByteArray stored(4, '\0');
    qToLittleEndian(word, stored.data());
    // Only the first four bytes are replaced; the rest of the status table keeps its content.
    m_sim.Tables().Write(SimEvents::kStatusTable, 0, stored);
    return {SimEvents::Status(word, m_machine.CurEc())};
}

void SimVacuum::SetReadings(int head, quint16 ambient, quint16 vacuum, quint16 current)
{
    if (head < 1 || head > 2)
        return;
    QByteArray bytes(2 * kReadingsPerHead, '\0');
    qToLittleEndian(ambient, bytes.data());
    qToLittleEndian(vacuum, bytes.data() + 2);
    qToLittleEndian(current, bytes.data() + 4);
    // Each head takes 6 bytes, so head 1 starts at offset 0 and head 2 at 6.
    m_sim.Tables().Write(kRunTable, 2 * kReadingsPerHead * (head - 1), bytes);
}
