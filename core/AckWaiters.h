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
// An answer cannot tell a late one from one whose forerunner was lost, so
// nothing is released on a guess:
// - An answer that ends the place of a send nobody waits for (any more),
//   while a waited send stands behind it, is kept aside. It is never handed
//   to that waiter as its own. When the waiter's own answer comes next, the
//   kept one was the forerunner's after all and is forgotten. When instead
//   the oldest waiter's wait runs out, the kept answer ends its place (if
//   the forerunner's answer was the one lost, the kept one was this send's,
//   and the line is back in step), and the sender is told its answer is in
//   doubt: it was either kept aside or is still to come.
// - Such a place ended on a guess may still be owed its own late answer,
//   for the one wait more any send whose wait ran out keeps. The next answer
//   that reaches a waiter within that time may be that one: the waiter is
//   told its answer is in doubt, and the owed answer counts as spent. An
//   answer that finds the line empty is the owed one: the line is in step
//   again and matching starts afresh.
// An answer in doubt only between tries of one frame by one sender is no
// doubt to that sender: the controller answered its frame. So an answer
// that ends the place of an earlier try, with only that frame's tries
// between it and the sender's waiting try, releases the waiter at once;
// the waiting try's own answer is then owed as above, and releases nobody
// else. The cost: when the answer was in fact the earlier try's late one,
// a send posted before the waiting try's own answer comes is told its
// answer is in doubt and goes again, where it would otherwise have waited.
// A sender told "in doubt" takes it as no answer. So one lost answer costs
// the next waiter its wait and the one after it its answer (both reported
// unanswered), never a chain of time-outs and never a silent release. What
// no rule here can see: an answer that comes after its send has left the
// line, and a lost answer among sends nobody waits for on a line that
// never empties.
//
//     AckWaiters::Ticket t = acks.Post(AckWaiters::RecordFor(frame, len), 500, true);
//     comm->WriteData(frame, len);       // both under the write-order lock
//     if (!acks.Wait(t, 500)) ...        // not its own answer for certain

#include <QElapsedTimer>
#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <map>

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
    // `retryOf`: the ticket of the first send of the same frame by the same
    // sender, when this is a further try; an answer that is either try's
    // answers that sender all the same.
    Ticket Post(int record, int waitMs, bool waited, Ticket retryOf = 0);
    // The frame of `ticket` was not written: nothing will answer it.
    void Withdraw(Ticket ticket);
    // Waits up to `waitMs` for the answer to `ticket`; true when it came.
    // On time-out the send is given up by its sender and stays in its line
    // one wait (the one given at Post) more. `abort`, when
    // given and set, ends the wait early (checked every few milliseconds).
    // False too when the send's place was ended by an answer that may as
    // well have been another send's (see above); `doubtful`, when given,
    // then tells so.
    // `giveUp` false: a time-out leaves the send as it is, for a sender that
    // waits on in a further call (the rest of one wait split in two).
    bool Wait(Ticket ticket, int waitMs, const std::atomic<bool>* abort = nullptr, bool* doubtful = nullptr,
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
        Ticket firstTry;    // the first try of the same frame, or itself
    };

    static bool Valid(int record) { return record >= Command && record < Count; }
    void DropExpired(std::deque<Send>& line, qint64 now);
    // Places expired, an owed answer's time run out, kept answers with no
    // waiter left to take them: forgotten.
    void Settle(int record, qint64 now);
    void Answer(int record);
    // An answer ended the place of a try of `firstTry`'s frame whose wait
    // ran out; releases the sender's waiting try behind it when no other
    // send stands between them. True when it did.
    bool ReleaseRetryBehind(int record, Ticket firstTry);
    Send* Find(Ticket ticket, int* record);

    quint8* m_ackBlock;
    mutable QMutex m_lock;
    QWaitCondition m_answered;
    QElapsedTimer m_clock;
    Ticket m_next = 1;
    std::deque<Send> m_lines[Count];
    // Answered, their waiter not yet back; true: the answer is in doubt.
    std::map<Ticket, bool> m_answeredTickets;
    int m_keptAside[Count] = {}; // answers that may be a waited send's
    Ticket m_keptFrom[Count] = {}; // first try of the place the last one ended
    // Places ended on a guess that may still get their own late answer,
    // until m_owedUntilMs (on m_clock).
    int m_owed[Count] = {};
    qint64 m_owedUntilMs[Count] = {};
    Ticket m_owedTo[Count] = {}; // first try of those places; 0 for several
    std::atomic<bool> m_bEcAckOk{false};
};
