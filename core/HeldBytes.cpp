/*
 * Keeps one state and one store number per byte of a table copy, both guarded by m_lock. Set
 * numbers each store, and Settle later uses the number to tell bytes a frame carried from bytes
 * stored since. Changes clip their range to the copy, while look-ups refuse a range that is partly
 * outside.
 */
#include "core/HeldBytes.h"

#include <QMutexLocker>

#include <algorithm>

HeldBytes::HeldBytes(int size)
    : m_state(size_t(qMax(0, size)), NotHeld)
    , m_store(size_t(qMax(0, size)), 0)
{
}

bool HeldBytes::Inside(int offset, int count) const
{
    return offset >= 0 && count >= 0 && qint64(offset) + count <= qint64(m_state.size());
}

bool HeldBytes::Clip(int offset, int count, size_t* from, size_t* to) const
{
    const qint64 first = qMax<qint64>(0, offset);
    // Summed in 64 bits so that a large offset cannot overflow. With 100 bytes, offset -5 and
    // count 20 give 0 up to, not including, 15.
    const qint64 end = qMin<qint64>(qint64(m_state.size()), qint64(offset) + qMax(0, count));
    if (first >= end)
        return false;
    *from = size_t(first);
    *to = size_t(end);
    return true;
}

void HeldBytes::Set(int offset, int count, State state)
{
    QMutexLocker lock(&m_lock);
    size_t from = 0, to = 0;
    if (!Clip(offset, count, &from, &to))
        return;
    std::fill(m_state.begin() + from, m_state.begin() + to, quint8(state));
    // The increment happens once, before the fill, so the whole range shares one number.
    if (state == Stored)
        std::fill(m_store.begin() + from, m_store.begin() + to, ++m_lastStore);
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
    // If bytes 10 to 13 are received, not held, not held, received, the gap is offset 11, count 2.
    const auto last = std::find_if(first, end, held);
    *gapOffset = int(first - m_state.begin());
    *gapCount = int(last - first);
    return true;
}

quint64 HeldBytes::LastStore() const
{
    QMutexLocker lock(&m_lock);
    return m_lastStore;
}

void HeldBytes::Settle(int offset, int count, quint64 lastCarried, bool taken)
{
    QMutexLocker lock(&m_lock);
    size_t from = 0, to = 0;
    if (!Clip(offset, count, &from, &to))
        return;
    for (size_t i = from; i < to; ++i) {
        // When a send carried stores up to 5, a byte stored again as number 6 stays Stored, since
        // its newer value has not gone out.
        if (m_state[i] == Stored && m_store[i] <= lastCarried)
            m_state[i] = taken ? Received : NotHeld;
    }
}

void HeldBytes::Receive(int offset, int count, quint8* copy, const quint8* before)
{
    QMutexLocker lock(&m_lock);
    size_t from = 0, to = 0;
    if (!Clip(offset, count, &from, &to))
        return;
    for (size_t i = from; i < to; ++i) {
        // The answer has already overwritten this byte, so the program's value is put back and
        // still waits to be sent.
        if (m_state[i] == Stored)
            copy[i] = before[i];
        else
            m_state[i] = Received;
    }
}
