#include "tools/ctrlsim/SimVacuum.h"

#include "tools/ctrlsim/CtrlSim.h"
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
    FrameResponder& responder = m_sim.Responder();
    m_previous = responder.Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
    const FrameResponder::Answer before = m_previous;
    responder.On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                 [this, before](const ReceivedFrame& frame) {
                     QList<QByteArray> answers =
                         before ? before(frame) : FrameResponder::AnswerSingleCommand(frame);
                     const auto* p = reinterpret_cast<const uchar*>(frame.data.constData());
                     for (int at = 0; at + 3 <= frame.data.size(); at += 3 + p[at + 2]) {
                         const quint8 value = p[at + 2] > 0 && at + 3 < frame.data.size() ? p[at + 3] : 0;
                         answers += Reports(quint16(p[at] | p[at + 1] << 8), value);
                     }
                     return answers;
                 });
}

SimVacuum::~SimVacuum()
{
    if (m_previous)
        m_sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                             m_previous);
    else
        m_sim.Responder().Remove(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
}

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
    m_sim.Tables().Write(kRunTable, 2 * kReadingsPerHead * (head - 1), bytes);
}
