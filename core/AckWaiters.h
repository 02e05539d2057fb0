#pragma once
// The outstanding sends to the controller and the handler of its
// acknowledgement table (table 32, five records of 4 bytes).
//
// The controller answers every frame, in the order it received them, by
// patching one record of the table:
//
//   record 1  commands, parameter reads and writes, data, vision answers
//   record 2  components (the first data byte tells whether it was taken)
//   record 3  the motion block and writes into table 7
//   record 4  the buffer-clear command
//
// The answer names no frame. So every frame is posted here, on the record
// it will be answered on, just before it is written, and each answer is
// matched to the oldest send still outstanding on its record. A waiting
// sender is released only by its own send's answer; a frame nobody waits
// for (a vision answer, a jog command, a page's poll) takes its place in
// the line all the same, so its answer is never taken for another's.
//
// A send whose wait ran out stays outstanding for one wait more: its late
// answer then ends its own place in the line instead of releasing a later
// send. A send nobody waits for stays for two of its waits.
//
// An answer cannot tell a late one from one whose forerunner was lost. An
// answer that ended the place of a send nobody waits for any more, while a
// waited send stood behind it, is therefore kept aside: when the next
// answer on that record goes to a waited send, it was the forerunner's
// after all and is forgotten; when instead the oldest waited send's wait
// runs out with no answer of its own, the forerunner's answer was taken to
// be lost and the one kept aside to be this send's. So a lost answer costs
// the next sender one wait, never a chain of false time-outs after it; the
// sender is told the answer was one kept aside, since it may as well have
// been the forerunner's late one and its own lost.
//
//     AckWaiters::Ticket t = acks.Post(AckWaiters::RecordFor(frame, len), 500);
//     comm->WriteData(frame, len);       // both under the write-order lock
//     if (!acks.Wait(t, 500)) ...        // its own answer, or time-out

#include <QElapsedTimer>
#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <set>

class AckWaiters
{
public:
    enum Record { Command = 1, Component = 2, Debug = 3, BufferClear = 4, Count = 5 };
    enum { kRecordSize = 4, kBlockSize = 20 };
    using Ticket = quint64; // 0: no send

    // `ackBlock` is the 20-byte copy of the acknowledgement table.
    explicit AckWaiters(quint8* ackBlock);
    AckWaiters(const AckWaiters&) = delete;
    AckWaiters& operator=(const AckWaiters&) = delete;

    // The record the controller answers this frame on, from its type, id and
    // (for single commands) its command number; 0 for what is no frame.
    static int RecordFor(const quint8* frame, int len);

    // Puts a send on `record` at the end of its line, for a sender that
    // waits `waitMs` for it (or, when it does not wait, would have).
    Ticket Post(int record, int waitMs, bool waited);
    // The frame of `ticket` was not written: nothing will answer it.
    void Withdraw(Ticket ticket);
    // Waits up to `waitMs` for the answer to `ticket`; true when it came.
    // On time-out the send is given up by its sender and stays in its line
    // one wait (the one given at Post) more. `abort`, when
    // given and set, ends the wait early (checked every few milliseconds).
    // `kept`, when given, tells whether the answer was one kept aside (see
    // above): then it may also have been a forerunner's late answer, with
    // this send's own lost.
    // `giveUp` false: a time-out leaves the send as it is, for a sender that
    // waits on in a further call (the rest of one wait split in two).
    bool Wait(Ticket ticket, int waitMs, const std::atomic<bool>* abort = nullptr, bool* kept = nullptr,
              bool giveUp = true);

    // Sends outstanding on a record (those whose time ran out not counted).
    int Outstanding(int record) const;

    // A frame of the acknowledgement table, on the link thread. -1 for no
    // payload; a whole block (at most 20 bytes) is copied and answers
    // nobody; a list of patches is applied record by record, and each record
    // it writes answers the oldest outstanding send of that record (once per
    // frame); other sub-kinds are ignored. Patches outside the 20 bytes are
    // dropped.
    int OnAckTable(int subKind, const quint8* data, int len);

    // The first data byte of the last record 2 was not 0.
    bool EcAckOk() const { return m_bEcAckOk; }

private:
    struct Send
    {
        Ticket ticket;
        qint64 expiresAtMs; // on m_clock
        int waitMs;         // its sender's wait
        bool waited;        // a sender waits for it now
    };

    static bool Valid(int record) { return record >= Command && record < Count; }
    void DropExpired(std::deque<Send>& line, qint64 now);
    void Answer(int record);
    Send* Find(Ticket ticket, int* record);

    quint8* m_ackBlock;
    mutable QMutex m_lock;
    QWaitCondition m_answered;
    QElapsedTimer m_clock;
    Ticket m_next = 1;
    std::deque<Send> m_lines[Count];
    std::set<Ticket> m_answeredTickets; // answered, their waiter not yet back
    int m_keptAside[Count] = {};        // answers that may be a waited send's
    std::atomic<bool> m_bEcAckOk{false};
};
