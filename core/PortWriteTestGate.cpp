#include "core/PortWriteTestGate.h"

#include <QMutexLocker>

QMutex PortWriteTestGate::s_lock;
PortWriteTestGate::Picks PortWriteTestGate::s_first;
bool PortWriteTestGate::s_closed = false;
QList<QByteArray> PortWriteTestGate::s_refused;
std::atomic<bool> PortWriteTestGate::s_set{false};

void PortWriteTestGate::RefuseFrom(Picks first)
{
    QMutexLocker lock(&s_lock);
    s_first = std::move(first);
    s_closed = false;
    s_refused.clear();
    s_set = bool(s_first);
}

bool PortWriteTestGate::Refuses(const QByteArray& frame)
{
    // The program's own writes pass without a lock.
    if (!s_set.load())
        return false;
    QMutexLocker lock(&s_lock);
    if (!s_closed && s_first)
        s_closed = s_first(frame);
    // A copy: the frame may lie in the writer's buffer.
    if (s_closed)
        s_refused << QByteArray(frame.constData(), frame.size());
    return s_closed;
}

QList<QByteArray> PortWriteTestGate::Refused()
{
    QMutexLocker lock(&s_lock);
    return s_refused;
}
