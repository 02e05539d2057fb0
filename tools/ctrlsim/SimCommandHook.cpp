/*
 * Wraps the responder's answer for single commands: the constructor installs one that gives the
 * earlier answer's frames first and then the reports for each command CommandValues finds, and the
 * destructor puts the earlier one back. Hooks on one controller have to go in reverse order of
 * their making, or an older answer replaces one still in use.
 */
#include "tools/ctrlsim/SimCommandHook.h"

#include "tools/ctrlsim/CtrlSim.h"

SimCommandHook::SimCommandHook(CtrlSim& sim, Reports reports)
    : m_sim(sim)
{
    FrameResponder& responder = m_sim.Responder();
    m_previous = responder.Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
    const FrameResponder::Answer before = m_previous;
    responder.On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                 [before, reports](const ReceivedFrame& frame) {
                     QList<QByteArray> answers =
                         before ? before(frame) : FrameResponder::AnswerSingleCommand(frame);
                     for (const auto& command : CommandValues(frame.data))
                         answers += reports(command.first, command.second);
                     return answers;
                 });
}

SimCommandHook::~SimCommandHook()
{
    if (m_previous)
        m_sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                             m_previous);
    else
        m_sim.Responder().Remove(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
}

QList<QPair<quint16, quint8>> SimCommandHook::CommandValues(const QByteArray& data)
{
    QList<QPair<quint16, quint8>> commands;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    // A command takes 3 bytes plus its count, so 05 01 02 07 08 is number 0x0105 with value 7, and
    // the next starts at byte 5. A value cut off by the end of the data reads as 0.
    for (int at = 0; at + 3 <= data.size(); at += 3 + p[at + 2]) {
        const quint8 value = p[at + 2] > 0 && at + 3 < data.size() ? p[at + 3] : 0;
        commands << qMakePair(quint16(p[at] | p[at + 1] << 8), value);
    }
    return commands;
}
