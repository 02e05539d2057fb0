#pragma once
// The local copies of the controller's tables that the program shows or
// edits, and the rule by which received blocks and patches are applied to
// them. Offsets, counts and sizes come from the controller and the
// dictionary: whatever does not fit its copy is dropped and logged, never
// written or read out of bounds.
//
// The copies are written on the receive loop and read on the GUI and
// worker threads, each under its lock: the system table (1) under the lock
// of what its copy holds (HeldBytes, shared through ShareSysLock), the
// status, table 4 and the position block (2, 4, 7) under BlockLock(). Pages
// and workers read through Read (a snapshot of the bytes they show), never
// through the copies themselves.

#include <QMutex>
#include <QRecursiveMutex>
#include <QtGlobal>

#include <functional>

class ParamTables
{
public:
    static constexpr int kSysTableSize = 3052; // table 1, system parameters
    static constexpr int kStatusSize = 8;      // table 2: status word, current component
    static constexpr int kRunTable4Size = 12;  // table 4
    static constexpr int kCurPosSize = 20;     // table 7, head position (S_DebugBlock)
    static constexpr int kAlarmSize = 3;       // table 31, machine alarm
    static constexpr int kAckSize = 20;        // table 32, five acknowledgement records of 4

    // Payload sub-kinds of a table frame.
    enum SubKind { WholeBlock = 0, PatchList = 1, OnePatch = 2, NoData = 3 };

    // Called for every patch applied: its position (in strides), its bytes
    // and their count.
    using PatchVisitor = std::function<void(int position, const quint8* data, int count)>;

    ParamTables();

    // The lock that guards the system table copy together with what it
    // holds; taken by Read and ApplyTo for table 1. Without one (a copy of
    // its own in a test) table 1 is read and written unlocked.
    void ShareSysLock(QRecursiveMutex* lock) { m_sysLock = lock; }
    QRecursiveMutex* SysLock() const { return m_sysLock; }
    // Guards the status, table 4 and the position block.
    QMutex& BlockLock() const { return m_blockLock; }

    // Applies a received payload to `copy` (`size` bytes; a patch position
    // counts in units of `stride`). -1 for a null payload, a length of 0 or
    // less or a whole block longer than the copy (nothing applied); else 0.
    // Patches that fall outside the copy or run past the payload are dropped
    // and logged; the others are applied.
    static int Apply(quint8* copy, int size, int stride, int subKind, const quint8* data, int len,
                     const PatchVisitor& visit = PatchVisitor());

    // The copy of a controller table (1, 2, 4, 7, 31, 32) with its size and
    // patch stride; null for any other table.
    quint8* Copy(int table, int* size = nullptr, int* stride = nullptr);
    const quint8* Copy(int table, int* size = nullptr, int* stride = nullptr) const;

    // Applies a payload to the copy of `table` (see Apply) under the copy's
    // lock; -1 for a table without a copy.
    int ApplyTo(int table, int subKind, const quint8* data, int len,
                const PatchVisitor& visit = PatchVisitor());

    // Copies `size` bytes at `offset` of a numeric table's copy (1, 2, 4, 7)
    // to `out`, under the copy's lock. False, nothing copied, for another
    // table or a range outside the copy (logged).
    bool Read(int table, int offset, int size, quint8* out) const;
    // `count` consecutive signed 32-bit numbers from `offset` of a numeric
    // table's copy, as one snapshot (an X with its Y); as Read, and every
    // number 0 when Read refuses.
    bool ReadS32s(int table, int offset, qint32* out, int count) const;
    // One such number; 0 when Read refuses.
    qint32 ReadS32(int table, int offset) const;

    // The copies themselves: for their writers, which hold the copy's lock,
    // and for code on the thread that writes them.
    quint8* SysTable() { return m_sysTable; }
    const quint8* SysTable() const { return m_sysTable; }
    quint8* RunTable4() { return m_runTable4; }
    quint8* CurPos() { return m_curPos; }
    const quint8* CurPos() const { return m_curPos; }
    quint8* AlarmBlock() { return m_alarmBlock; }
    quint8* AckBlock() { return m_ackBlock; }

    quint32 Status() const;  // status word (table 2, bytes 0-3)
    qint32 CurEc() const;    // current component (table 2, bytes 4-7)

    // Zeroes `count` bytes of the position block from `offset` (all of it by
    // default), under its lock.
    void ClearCurPos(int offset = 0, int count = kCurPosSize);

private:
    QRecursiveMutex* m_sysLock = nullptr;
    mutable QMutex m_blockLock;
    alignas(8) quint8 m_sysTable[kSysTableSize]; // 32-bit fields are read in place
    quint8 m_status[kStatusSize];
    quint8 m_runTable4[kRunTable4Size];
    quint8 m_curPos[kCurPosSize];
    quint8 m_alarmBlock[kAlarmSize];
    quint8 m_ackBlock[kAckSize];
};
