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
// An answer names no frame, so every frame is posted here, on the record it
// will be answered on, just before it is written: frames a sender waits for
// and frames nobody waits for (a vision answer, a jog command, a page's
// poll) alike. What is known of a frame is when it went out and that its
// answer, if it comes at all, comes less than two of its waits after it
// (its window; a frame nobody waits for is given the wait it would have).
//
// A sender's tries of one frame are one family. Each answer is given the
// earliest frame it fits: posted before it, its window holding the answer's
// time, after the frame the previous answer was given. An answer that fits
// no frame is logged and left out. When an answer comes, every waiting try
// is looked at: it is released when the answers that came since its
// family's first try cannot all be given, in the same way, to frames of
// other senders posted no later than the try, starting after the frame the
// last answer before that first try was given. Then at least one of those
// answers is its family's for certain: the controller has the sender's
// frame. Giving each answer the earliest frame it fits leaves the most
// frames for those after it, so this decides exactly; answers that merely
// may be the family's release nobody.
//
// A try that is not released is told at the end of its wait that no answer
// came, and that it is in doubt when an answer came meanwhile; its sender
// tries again or raises its alarm. So a late or lost answer costs waits and
// alarms, never a release on what may be an earlier send's answer. A retry
// posted after its forerunner's late answer is not released by that answer,
// which came before the retry went out.
//
// What no rule can see: when a frame is lost and a frame posted after it is
// answered inside the first one's wait, that answer releases the earlier
// sender; the later sender gets none and tries again (a component raises its
// alarm). An answer's latency has no lower bound, so nothing tells the two
// apart.
//
//     AckWaiters::Ticket t = acks.Post(AckWaiters::RecordFor(frame, len), 500, true);
//     comm->WriteData(frame, len);       // both under the write-order lock
//     if (!acks.Wait(t, 500)) ...        // not its own answer for certain

#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <vector>

class AckWaiters
{
public:
    enum Record { Command = 1, Component = 2, Debug = 3, BufferClear = 4, Count = 5 };
    enum { kRecordSize = 4, kBlockSize = 20 };
    using Ticket = quint64; // 0: no send
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    // `ackBlock` is the 20-byte copy of the acknowledgement table. `clock`
    // tells the time windows are measured on; by default the time since
    // construction.
    explicit AckWaiters(quint8* ackBlock, Clock clock = Clock());
    AckWaiters(const AckWaiters&) = delete;
    AckWaiters& operator=(const AckWaiters&) = delete;

    // The record the controller answers this frame on, from its type, id and
    // (for single commands) its command number; 0 for what is no frame.
    static int RecordFor(const quint8* frame, int len);

    // Puts a frame on `record` for a sender that waits `waitMs` for it (or,
    // when it does not wait, would have). `retryOf`: the ticket of the first
    // try of the same frame by the same sender, when this is a further try.
    Ticket Post(int record, int waitMs, bool waited, Ticket retryOf = 0);
    // The frame of `ticket` was not written: it keeps its place, but no
    // answer is given to it, and nobody waits for it.
    void Withdraw(Ticket ticket);
    // Waits up to `waitMs` for `ticket` to be released; true when it was.
    // `abort`, when given and set, ends the wait early (checked every few
    // milliseconds). When the wait ends unreleased, the sender gives the try
    // up: `doubtful`, when given, tells whether an answer came since the try
    // was posted (it may have been the try's). `giveUp` false: the try stays
    // waiting and can still be released, for a sender that waits on in a
    // further call (the rest of one wait split in two); nothing is in doubt
    // until the last part ends.
    bool Wait(Ticket ticket, int waitMs, const std::atomic<bool>* abort = nullptr, bool* doubtful = nullptr,
              bool giveUp = true);

    // Frames after the last answer's frame on a record that are still waited
    // for or whose window is open.
    int Outstanding(int record) const;

    // A frame of the acknowledgement table, on the link thread. -1 for no
    // payload; a whole block (at most 20 bytes) is copied and answers
    // nobody; a list of patches is applied record by record, and each record
    // it writes is one answer on that record (once per frame); other
    // sub-kinds are ignored. Patches outside the 20 bytes are dropped.
    int OnAckTable(int subKind, const quint8* data, int len);

    // The first data byte of the last record 2 was not 0.
    bool EcAckOk() const { return m_bEcAckOk; }

private:
    using Seq = quint64; // the order of posts and answers, 0 before any

    struct Frame
    {
        Ticket ticket;
        Seq seq;
        qint64 postedAtMs;
        int waitMs;
        Ticket family;  // the first try of the same frame by the same sender
        bool waiting;   // a try whose sender waits for it now
        bool withdrawn; // never written
    };
    struct Answer
    {
        Seq seq;
        qint64 atMs;
    };
    struct Family
    {
        Ticket firstTry;
        Seq startSeq;     // its first try's post
        Seq baseSeq;      // the frame the last answer before then was given
        qint64 untilMs;   // its sender may still try again until then
    };
    // A line holds a few frames and answers at a time: vectors, which take
    // no memory until the first.
    struct Line
    {
        std::vector<Frame> frames;
        std::vector<Answer> answers; // that fit a frame, kept for the families
        std::vector<Family> families;
        Seq lastGiven = 0;   // the frame the last answer was given
        Seq lastAnswer = 0;  // the last answer that fit a frame
    };

    static bool Valid(int record) { return record >= Command && record < Count; }
    static bool InWindow(const Frame& f, qint64 atMs) { return atMs - f.postedAtMs < 2 * qint64(f.waitMs); }
    qint64 Now() const { return m_clock(); }
    bool Live(const Line& line, const Family& family, qint64 now) const;
    static Family* FamilyOf(Line& line, Ticket firstTry);
    static const Family* FamilyOf(const Line& line, Ticket firstTry);
    // Forgets the families that can no longer try, then the frames and
    // answers no family and no future answer needs.
    void Prune(Line& line, qint64 now);
    void OnAnswer(int record);
    // The answers since `waiting`'s family began cannot all be other senders'.
    bool Certain(const Line& line, const Frame& waiting) const;
    Frame* Find(Ticket ticket, int* record);

    quint8* m_ackBlock;
    Clock m_clock;
    mutable QMutex m_lock;
    QWaitCondition m_answered;
    Ticket m_next = 1;
    Seq m_seq = 0;
    Line m_lines[Count];
    std::vector<Ticket> m_released; // their waiter not yet back
    std::atomic<bool> m_bEcAckOk{false};
};
