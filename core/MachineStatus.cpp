/*
 * Keeps the 32-bit status word, a decoded mark and a run latch in one atomic 64-bit word, so a run
 * state and its latch change together. Writers that derive the new word from the old one do so in
 * compare-and-swap loops, and each flag test works on a single loaded snapshot. The system switch
 * flags sit in an atomic of their own and are not synchronised with that word.
 */
#include "core/MachineStatus.h"

void MachineStatus::Decode(quint32 statusWord)
{
    const quint32 state = statusWord & RunStateMask;
    const quint64 ran = state == Step || state == Continuous ? kRanSinceTaken : 0;
    quint64 word = Load();
    // A failed exchange reloads word, so a latch taken or dropped meanwhile is not brought back
    // from a stale copy.
    while (!m_word.compare_exchange_weak(word, kDecoded | statusWord | ran | (word & kRanSinceTaken),
                                         std::memory_order_acq_rel))
        ;
}

bool MachineStatus::TakeRunEnd()
{
    quint64 word = Load();
    while ((word & kDecoded) && (word & RunStateMask) == Stopped && (word & kRanSinceTaken)) {
        if (m_word.compare_exchange_weak(word, word & ~kRanSinceTaken, std::memory_order_acq_rel))
            return true;
    }
    return false;
}

void MachineStatus::DropRunLatch()
{
    m_word.fetch_and(~kRanSinceTaken, std::memory_order_acq_rel);
}

void MachineStatus::MarkLinkLost()
{
    const quint64 clear = RunStateMask | BusyBit | WantsNextEcBit;
    quint64 word = Load();
    while (!m_word.compare_exchange_weak(word, (word & ~clear) | kDecoded, std::memory_order_acq_rel))
        ;
}

void MachineStatus::DecodeSysFlags(quint16 switchWord)
{
    m_sysFlags.store(switchWord & 0x0FFC, std::memory_order_release);
}

bool MachineStatus::InState(RunState state) const
{
    const quint64 word = Load();
    return (word & kDecoded) && (word & RunStateMask) == quint64(state);
}

bool MachineStatus::IsStatusIdle() const
{
    const quint64 word = Load();
    return !(word & kDecoded) || !(word & BusyBit);
}

bool MachineStatus::Has(Bit bit) const
{
    const quint64 word = Load();
    return (word & kDecoded) && (word & bit);
}

bool MachineStatus::SysFlag(int bit) const
{
    if (bit < 2 || bit > 11)
        return false;
    return m_sysFlags.load(std::memory_order_acquire) & (1u << bit);
}
