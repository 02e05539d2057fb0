#include "tools/ctrlsim/SimManual.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QPair>

namespace {

enum : quint8 { kDownCamera = 3 };
// The head's way back to the origin: long enough for the program to be
// waiting for the arrival when it comes.
enum { kHomingMs = 300 };

// The commands of a single-command frame (u16 number, count, value bytes):
// number and first value byte (0 when none).
QList<QPair<quint16, quint8>> CommandValues(const QByteArray& data)
{
    QList<QPair<quint16, quint8>> commands;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    for (int at = 0; at + 3 <= data.size(); at += 3 + p[at + 2]) {
        const quint8 value = p[at + 2] > 0 && at + 3 < data.size() ? p[at + 3] : 0;
        commands << qMakePair(quint16(p[at] | p[at + 1] << 8), value);
    }
    return commands;
}

} // namespace

SimManual::SimManual(CtrlSim& sim, SimMachine& machine, SimManualCommands commands)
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
                     for (const auto& command : CommandValues(frame.data))
                         answers += Reports(command.first, command.second);
                     return answers;
                 });
}

SimManual::~SimManual()
{
    if (m_previous)
        m_sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                             m_previous);
    else
        m_sim.Responder().Remove(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
}

QList<QByteArray> SimManual::Reports(quint16 number, quint8 value)
{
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
