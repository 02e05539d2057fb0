#pragma once
// The answer semaphores of the senders and the handler of the controller's
// acknowledgement table (table 32, five records of 4 bytes).
//
// A sender empties its semaphore, writes its frame and waits for one permit;
// the link thread releases the permit when the controller patches the
// matching record:
//
//   record 1        -> Command     (named commands, parameter reads and
//   record 2        -> Command        writes, data, components; record 2
//                                     also tells whether the component was
//                                     taken)
//   record 3        -> Debug       (motion block, jog speed)
//   record 4        -> BufferClear (buffer-clear command)
//
// A semaphore never holds more than one permit. Senders hold the link's
// send lock for the whole send-and-wait, so two waiters never share one.

#include <QSemaphore>
#include <QtGlobal>

#include <atomic>

class AckWaiters
{
public:
    enum Index { Command = 0, Debug = 2, BufferClear = 3, Count = 5 };
    enum { kRecordSize = 4, kBlockSize = 20 };

    // `ackBlock` is the 20-byte copy of the acknowledgement table.
    explicit AckWaiters(quint8* ackBlock);
    AckWaiters(const AckWaiters&) = delete;
    AckWaiters& operator=(const AckWaiters&) = delete;

    // Takes every permit the semaphore holds, so an acknowledgement left
    // over from an earlier frame cannot answer the next one.
    void Reset(int index);
    // Takes one permit within `timeoutMs`; false on time-out.
    bool Wait(int index, int timeoutMs);
    // Adds a permit unless the semaphore already holds one.
    void Release(int index);
    int Available(int index) const;

    // A frame of the acknowledgement table, on the link thread. -1 for no
    // payload; a whole block (at most 20 bytes) is copied and releases
    // nothing; a list of patches is applied record by record and releases
    // the semaphore of each record it writes (once per frame); other
    // sub-kinds are ignored. Patches outside the 20 bytes are dropped.
    int OnAckTable(int subKind, const quint8* data, int len);

    // The first data byte of the last record 2 was not 0.
    bool EcAckOk() const { return m_bEcAckOk; }

private:
    static bool Valid(int index) { return index >= 0 && index < Count; }

    quint8* m_ackBlock;
    QSemaphore m_semAnswer[Count];
    std::atomic<bool> m_bEcAckOk{false};
};
