#include "core/HeldBytes.h"

#include <QMutexLocker>

#include <algorithm>

HeldBytes::HeldBytes(int size)
    : m_state(size_t(qMax(0, size)), NotHeld)
{
}

bool HeldBytes::Inside(int offset, int count) const
{
    return offset >= 0 && count >= 0 && qint64(offset) + count <= qint64(m_state.size());
}

void HeldBytes::Set(int offset, int count, State state)
{
    QMutexLocker lock(&m_lock);
    const qint64 from = qMax<qint64>(0, offset);
    const qint64 to = qMin<qint64>(qint64(m_state.size()), qint64(offset) + qMax(0, count));
    if (from < to)
        std::fill(m_state.begin() + from, m_state.begin() + to, quint8(state));
}

bool HeldBytes::Holds(int offset, int count, Mask mask) const
{
    QMutexLocker lock(&m_lock);
    if (!Inside(offset, count))
        return false;
    return std::all_of(m_state.begin() + offset, m_state.begin() + offset + count,
                       [mask](quint8 s) { return (s & mask) != 0; });
}

bool HeldBytes::FirstGap(int offset, int count, Mask mask, int* gapOffset, int* gapCount) const
{
    QMutexLocker lock(&m_lock);
    if (!Inside(offset, count))
        return false;
    const auto held = [mask](quint8 s) { return (s & mask) != 0; };
    const auto end = m_state.begin() + offset + count;
    const auto first = std::find_if_not(m_state.begin() + offset, end, held);
    if (first == end)
        return false;
    const auto last = std::find_if(first, end, held);
    *gapOffset = int(first - m_state.begin());
    *gapCount = int(last - first);
    return true;
}
