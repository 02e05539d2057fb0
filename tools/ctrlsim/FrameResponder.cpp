/*
 * Keeps a table of answers keyed by frame type and id, and calls the matching one for each frame.
 * Each entry counts its running calls; taking an entry away waits until the calls on other threads
 * have ended. One mutex guards table and counts, but is released while an answer runs, so answers
 * may themselves call On, Remove or Get.
 */
#include "tools/ctrlsim/FrameResponder.h"

#include <algorithm>
#include <vector>

namespace {
// The answers this thread is calling, innermost last: an answer taken away
// from inside a call of it does not wait for that call, which could only
// end after the taking.
thread_local std::vector<const void*> t_calling;
} // namespace

FrameResponder::FrameResponder()
{
    On(kTypeSingleCommand, kCommandTable, &FrameResponder::AnswerSingleCommand);
    On(kTypeSingleCommand, kSystemCommandTable, &FrameResponder::AnswerSingleCommand);
}

void FrameResponder::On(quint8 type, quint16 id, const Answer& answer)
{
    auto handler = std::make_shared<Handler>();
    handler->answer = answer;
    Replace(Key(type, id), std::move(handler));
}

void FrameResponder::Remove(quint8 type, quint16 id)
{
    Replace(Key(type, id), nullptr);
}

void FrameResponder::Replace(quint32 key, HandlerPtr next)
{
    // Released after the lock: what the answer holds may take it again.
    HandlerPtr old;
    std::unique_lock<std::mutex> lock(m_lock);
    old = m_answers.take(key);
    if (next)
        m_answers.insert(key, std::move(next));
    if (!old)
        return;
    // Calls on this thread's own stack cannot end before this returns, so they are left out. An
    // answer removing itself has calls = 1 and own = 1 and does not wait.
    const int own = int(std::count(t_calling.begin(), t_calling.end(), old.get()));
    if (old->calls == own)
        return;
    ++m_waiting;
    m_callEnded.wait(lock, [&]() { return old->calls == own; });
    --m_waiting;
}

FrameResponder::Answer FrameResponder::Get(quint8 type, quint16 id) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const HandlerPtr handler = m_answers.value(Key(type, id));
    return handler ? handler->answer : Answer();
}

int FrameResponder::Waiting() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_waiting;
}

QList<QByteArray> FrameResponder::AnswerTo(const ReceivedFrame& frame) const
{
    // This shared pointer keeps the handler alive if it is replaced during the call. The count
    // rises under the same lock as the lookup, so Replace cannot miss the call.
    HandlerPtr handler;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        handler = m_answers.value(Key(frame.type, frame.id));
        if (!handler || !handler->answer)
            return {};
        ++handler->calls;
    }
    t_calling.push_back(handler.get());
    // Ends the call whichever way the answer leaves.
    struct Call
    {
        const FrameResponder& responder;
        Handler& handler;
        ~Call()
        {
            t_calling.pop_back();
            std::lock_guard<std::mutex> lock(responder.m_lock);
            --handler.calls;
            responder.m_callEnded.notify_all();
        }
    } call{*this, *handler};
    return handler->answer(frame);
}

QList<QByteArray> FrameResponder::AnswerSingleCommand(const ReceivedFrame& frame)
{
    QList<QByteArray> answers;
    const auto* p = reinterpret_cast<const unsigned char*>(frame.data.constData());
    const int size = frame.data.size();
    // On table 51, 07 00 01 05 0B 00 00 holds command 7 with one value byte, acknowledged with
    // record 4, then command 11 at offset 4 with none, acknowledged with record 1. Fewer than
    // three trailing bytes are ignored.
    for (int at = 0; at + 3 <= size;) {
        const int number = p[at] | (p[at + 1] << 8);
        const int count = p[at + 2];
        const bool bufferClear = frame.id == kSystemCommandTable && number == kBufferClearCommand;
        answers << SimFrames::Ack(bufferClear ? 4 : 1);
        at += 3 + count;
    }
    return answers;
}
