#pragma once
// What the simulated controller answers to each frame it receives. Answers
// are chosen by the frame's type byte and id; each later need (tables,
// read requests, component records, ...) registers its own answer with On().
// Answers are called on one thread only, the listen thread of the CtrlSim
// that owns the responder, one frame at a time; any thread may set, replace
// or remove answers while it runs. An answer taken away (replaced or
// removed) is not called again, and the taking waits for a call of it in
// progress to end, so the owner of an answer may go as soon as it has taken
// it away. An answer that takes itself or another answer away from inside
// its call does not wait: no other call runs. (Two threads answering could
// each take away the answer the other is in and wait for each other forever.)

#include "tools/ctrlsim/SimFrames.h"

#include <QList>
#include <QMap>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class FrameResponder
{
public:
    // The encoded frames to send back, in order; none for no answer.
    using Answer = std::function<QList<QByteArray>(const ReceivedFrame&)>;

    // Starts with the controller's standard answers (AnswerSingleCommand
    // for command tables 50 and 51).
    FrameResponder();

    // Sets the answer for frames of this type and id (replacing any).
    void On(quint8 type, quint16 id, const Answer& answer);
    void Remove(quint8 type, quint16 id);
    // The answer set for this type and id (empty when none), so that a new
    // answer can build on it.
    Answer Get(quint8 type, quint16 id) const;
    // Replacements and removals waiting for a call of the answer they took
    // away to end.
    int Waiting() const;

    // Single commands (type 0x11, list of patches: u16 command number,
    // count, value): one acknowledgement per command, record 4 for the
    // buffer-clear command (table 51, number 7), record 1 for all others.
    static QList<QByteArray> AnswerSingleCommand(const ReceivedFrame& frame);

    enum : quint8 { kTypeSingleCommand = 0x11 };
    enum : quint16 { kCommandTable = 50, kSystemCommandTable = 51, kBufferClearCommand = 7 };

private:
    // Calls the answer to `frame`: by the controller's listen thread only.
    friend class CtrlSim;
    QList<QByteArray> AnswerTo(const ReceivedFrame& frame) const;

    // One answer as set, with the calls of it under way.
    struct Handler
    {
        Answer answer;
        int calls = 0;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    static quint32 Key(quint8 type, quint16 id) { return (quint32(type) << 16) | id; }
    // Puts `next` (none: nothing) in the place of the key's answer and
    // waits until no call of the answer taken away runs on another thread.
    void Replace(quint32 key, HandlerPtr next);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_callEnded;
    QMap<quint32, HandlerPtr> m_answers;
    int m_waiting = 0;
};
