#pragma once
// What the simulated controller answers to each frame it receives. Answers
// are chosen by the frame's type byte and id; each later need (tables,
// read requests, component records, ...) registers its own answer with On().
// Thread-safe: tests may change answers while the controller runs.

#include "tools/ctrlsim/SimFrames.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <functional>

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
    QList<QByteArray> AnswerTo(const ReceivedFrame& frame) const;

    // Single commands (type 0x11, list of patches: u16 command number,
    // count, value): one acknowledgement per command, record 4 for the
    // buffer-clear command (table 51, number 7), record 1 for all others.
    static QList<QByteArray> AnswerSingleCommand(const ReceivedFrame& frame);

    enum : quint8 { kTypeSingleCommand = 0x11 };
    enum : quint16 { kCommandTable = 50, kSystemCommandTable = 51, kBufferClearCommand = 7 };

private:
    static quint32 Key(quint8 type, quint16 id) { return (quint32(type) << 16) | id; }

    mutable QMutex m_lock;
    QMap<quint32, Answer> m_answers;
};
