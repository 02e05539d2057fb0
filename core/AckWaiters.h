#pragma once
// The outstanding sends to the controller and the handler of its
// acknowledgement table (table 32, five records of 4 bytes).
//
// The controller answers frames, in the order it received them, by patching
// one record of the table:
//
//   record 1  commands, parameter reads and writes, data
//   record 2  components (the first data byte tells whether it was taken)
//   record 3  the motion block and writes into table 7
//   record 4  the buffer-clear command
//
// An answer names no frame, so every frame that is acknowledged is posted
// here, on the record it will be answered on, just before it is written:
// frames a sender waits for and frames nobody waits for (a jog command, a
// page's poll) alike. A vision answer is written without a post: nobody
// ever waits for it, and a controller that does not acknowledge it must
// cost nothing.
//
// An answer counts for a frame only inside that frame's window: from its
// post until its wait after its write ended (a frame nobody waits for is
// given the wait its sender would have). A write that stalls does not
// shorten the window, a wait given up early does not end it, and an answer
// exactly at its end is outside it. A sender's next try always goes out
// after its previous try's window closed, so, as long as the controller
// answers within the wait, no answer of an earlier try counts for a later
// one (a slower controller: see below).
//
// Each answer is given the earliest frame it fits: posted before it, the
// answer inside its window, after the frame the previous answer was given.
// An answer that fits no frame is logged and left out. When an answer
// comes, every try waiting inside its window is looked at: it is released
// when the answers that came since it was posted cannot all be given, in
// the same way, to other frames posted no later than it (the same thread's
// earlier poll is such another frame), starting after the frame the last
// answer before its post was given. Then at least one of those answers is
// its own or came after it: the controller has the sender's frame. Giving
// each answer the earliest frame it fits leaves the most frames for those
// after it, so this decides exactly; answers that merely may be the try's
// release nobody.
//
// A try that is not released is told at the end of its wait that no answer
// came, and that it is in doubt when an answer came meanwhile; its sender
// tries again (a command, a write) or raises its alarm (a component, never
// sent twice). One lost answer costs its own frame one retry or one alarm;
// only another sender's frame posted inside its window may need one retry
// too.
//
// What no rule can see:
// - When a frame is lost and a frame posted after it is answered inside the
//   first one's window, that answer releases the earlier sender; the later
//   sender gets none and tries again (a component raises its alarm). An
//   answer's latency has no lower bound, so nothing tells the two apart.
// - A controller that acknowledges vision answers: such an answer fits no
//   frame and is left out, or, coming inside a waiting try's window, may be
//   taken for that try's. In a back-to-back stream it then moves the later
//   answers one frame early until a quiet moment, and a frame lost
//   meanwhile is taken as answered. It lands on record 1 only (commands,
//   reads, writes); components have their own record.
// A controller slower than a sender's wait is outside what this can match:
// everything above assumes the answer comes inside its try's window. A late
// answer counts for whichever later frame on its record is then inside its
// window, or for none, so neither the retries nor the alarms tell what the
// controller got:
// - commands, writes and buffer clears go up to three times, a retry
//   typically released by the previous try's late answer. The controller
//   acts on every try, so a command that is not safe to repeat acts more
//   than once; answered later than three waits, a write fails after its
//   third try though the controller took all three;
// - a component is still sent once, but a late answer releases the
//   component sent after it: alarms undercount, and a component whose own
//   frame was lost then raises none.
//
//     AckWaiters::Ticket t = acks.Post(AckWaiters::RecordFor(frame, len), 500, true);
//     if (comm->WriteData(frame, len) < 0) acks.Withdraw(t);   // both under
//     else acks.Written(t);                                    // the write-order lock
//     if (!acks.Wait(t, 500)) ...        // not its own answer for certain

#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <limits>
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
    // when it does not wait, would have). Its window stays open until
    // Written() or Withdraw().
    Ticket Post(int record, int waitMs, bool waited);
    // The frame of `ticket` is written: its window ends its wait from now.
    void Written(Ticket ticket);
    // The frame of `ticket` was not written: no answer is given to it, and
    // nobody waits for it.
    void Withdraw(Ticket ticket);
    // Waits up to `waitMs` for `ticket` to be released; true when it was.
    // `abort`, when given and set, ends the wait early (checked every few
    // milliseconds). When the wait ends unreleased, the sender gives the try
    // up: `doubtful`, when given, tells whether an answer came since the try
    // was posted (it may have been the try's). `giveUp` false: the try stays
    // waiting and can still be released, for a sender that waits on in a
    // further call (the rest of one wait split in two); nothing is in doubt
    // until the last part ends. Giving up never ends the try's window.
    bool Wait(Ticket ticket, int waitMs, const std::atomic<bool>* abort = nullptr, bool* doubtful = nullptr,
              bool giveUp = true);

    // Frames after the last answer's frame on a record that are still waited
    // for or whose window is open.
    int Outstanding(int record) const;
    // Frames kept on a record, for tests of the memory it holds.
    int Kept(int record) const;

    // A frame of the acknowledgement table, on the receive loop. -1 for no
    // payload; a whole block (at most 20 bytes) is copied and answers
    // nobody; a list of patches is applied record by record, and each record
    // it writes is one answer on that record (once per frame); other
    // sub-kinds are ignored. Patches outside the 20 bytes are dropped.
    int OnAckTable(int subKind, const quint8* data, int len);

    // The first data byte of the last record 2 was not 0.
    bool EcAckOk() const { return m_bEcAckOk; }

private:
    using Seq = quint64; // the order of posts and answers, 0 before any
    static constexpr qint64 kOpen = std::numeric_limits<qint64>::max();

    struct Frame
    {
        Ticket ticket;
        Seq seq;
        Seq baseSeq;    // the frame the last answer before its post was given
        int waitMs;
        qint64 endsAtMs; // its window's end; kOpen until written
        bool waiting;   // a try whose sender waits for it now
        bool withdrawn; // never written
    };
    struct Answer
    {
        Seq seq;
        qint64 atMs;
    };
    // A line holds a few frames and answers at a time: vectors, which take
    // no memory until the first.
    struct Line
    {
        std::vector<Frame> frames;   // in posting order
        std::vector<Answer> answers; // that fit a frame, kept for the waiting tries' checks
        Seq lastGiven = 0;           // the frame the last answer was given
        Seq lastAnswer = 0;          // the last answer that fit a frame
    };

    static bool Valid(int record) { return record >= Command && record < Count; }
    static bool Open(const Frame& f, qint64 atMs) { return atMs < f.endsAtMs; }
    static bool Fits(const Frame& f, const Answer& a) { return !f.withdrawn && f.seq < a.seq && Open(f, a.atMs); }
    qint64 Now() const { return m_clock(); }
    // Forgets the answers no waiting try's check needs, then the frames
    // whose window closed and that no kept answer fits.
    void Prune(Line& line, qint64 now);
    void OnAnswer(int record);
    // The answers since `waiting` was posted cannot all be other frames'.
    static bool Certain(const Line& line, const Frame& waiting);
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
