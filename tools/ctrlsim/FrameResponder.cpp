#include "tools/ctrlsim/FrameResponder.h"

#include <QMutexLocker>

FrameResponder::FrameResponder()
{
    On(kTypeSingleCommand, kCommandTable, &FrameResponder::AnswerSingleCommand);
    On(kTypeSingleCommand, kSystemCommandTable, &FrameResponder::AnswerSingleCommand);
}

void FrameResponder::On(quint8 type, quint16 id, const Answer& answer)
{
    QMutexLocker lock(&m_lock);
    m_answers.insert(Key(type, id), answer);
}

void FrameResponder::Remove(quint8 type, quint16 id)
{
    QMutexLocker lock(&m_lock);
    m_answers.remove(Key(type, id));
}

FrameResponder::Answer FrameResponder::Get(quint8 type, quint16 id) const
{
    QMutexLocker lock(&m_lock);
    return m_answers.value(Key(type, id));
}

QList<QByteArray> FrameResponder::AnswerTo(const ReceivedFrame& frame) const
{
    Answer answer;
    {
        QMutexLocker lock(&m_lock);
        answer = m_answers.value(Key(frame.type, frame.id));
    }
    return answer ? answer(frame) : QList<QByteArray>();
}

QList<QByteArray> FrameResponder::AnswerSingleCommand(const ReceivedFrame& frame)
{
    QList<QByteArray> answers;
    const auto* p = reinterpret_cast<const unsigned char*>(frame.data.constData());
    const int size = frame.data.size();
    for (int at = 0; at + 3 <= size;) {
        const int number = p[at] | (p[at + 1] << 8);
        const int count = p[at + 2];
        const bool bufferClear = frame.id == kSystemCommandTable && number == kBufferClearCommand;
        answers << SimFrames::Ack(bufferClear ? 4 : 1);
        at += 3 + count;
    }
    return answers;
}
