/*
 * Keeps a line of sent frames for each record and decides, as acknowledgements come in, which
 * waiting senders can be told their frame arrived. A sender goes through Post, then Written or
 * Withdraw, then Wait; the receive side enters at OnAckTable, which hands each patched record to
 * OnAnswer. Release passes through m_released: OnAnswer puts the ticket there and Wait takes it
 * out. m_lock guards the lines, both counters and m_released, and Prune, Find and OnAnswer rely on
 * their caller holding it.
 */
#include "core/AckWaiters.h"

#include "core/ControllerIds.h"
#include "core/ParamTables.h"
#include "core/base/SmtLogging.h"
#include "core/base/SmtMessage.h"

#include <QElapsedTimer>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace {

using ControllerIds::kBufferClearNumber;
using ControllerIds::kComponentTable;
using ControllerIds::kPositionTable;
using ControllerIds::kSystemCommandTable;
using ControllerIds::kTypeBlock;
using ControllerIds::kTypeCommand;
using ControllerIds::kTypePatch;
using ControllerIds::kTypePatches;

// How long a waiter sleeps between looks at its abort flag.
constexpr int kAbortSliceMs = 20;

} // namespace

AckWaiters::AckWaiters(quint8* ackBlock, Clock clock)
    : m_ackBlock(ackBlock)
    , m_clock(std::move(clock))
{
    // The lambda shares ownership of the timer, so the timer lives as long as any copy of the
    // clock does.
    if (!m_clock) {
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        m_clock = [elapsed]() { return elapsed->elapsed(); };
    }
}

int AckWaiters::RecordFor(const quint8* frame, int len)
{
    if (!frame || len < SmtMessage::kHeaderSize)
        return 0;
    const quint8* payload = frame + SmtMessage::kHeaderSize; // the payload follows the header
    const quint8 type = frame[SmtMessage::kTypeAt];
    // The id is low byte first: bytes 0x07 0x00 give 7, and 0x00 0x01 give 256.
    const quint16 id = quint16(frame[SmtMessage::kIdAt] | frame[SmtMessage::kIdAt + 1] << 8);
    // The length is tested before the payload is read, so a command too short to carry a number
    // falls through to Command.
    if (type == kTypeCommand && id == kSystemCommandTable && len >= SmtMessage::kHeaderSize + 2
        && quint16(payload[0] | payload[1] << 8) == kBufferClearNumber)
        return BufferClear;
    if (type == kTypePatch && id == kComponentTable)
        return Component;
    if ((type == kTypeBlock || type == kTypePatches || type == kTypePatch) && id == kPositionTable)
        return Debug;
    return Command;
}

AckWaiters::Ticket AckWaiters::Post(int record, int waitMs, bool waited)
{
    if (!Valid(record))
        return 0;
    QMutexLocker lock(&m_lock);
    Line& line = m_lines[record];
    Prune(line, Now());
    const Ticket ticket = m_next++;
    // Posts and answers draw from the one m_seq, so comparing two numbers tells which came first.
    // lastGiven is copied now because later answers move it, while Certain needs its value at the
    // time of the post.
    line.frames.push_back(Frame{ticket, ++m_seq, line.lastGiven, qMax(0, waitMs), kOpen, waited, false});
    return ticket;
}

void AckWaiters::Written(Ticket ticket)
{
    QMutexLocker lock(&m_lock);
    if (Frame* frame = Find(ticket, nullptr)) {
        // Only the first call sets the end; a repeated call cannot lengthen a window that is
        // already running.
        if (frame->endsAtMs == kOpen && !frame->withdrawn)
            frame->endsAtMs = Now() + frame->waitMs;
    }
}

void AckWaiters::Withdraw(Ticket ticket)
{
    QMutexLocker lock(&m_lock);
    // An answer can release the ticket before the write is known to have failed. Dropping that
    // release keeps a later Wait from returning true for a frame that was never written.
    m_released.erase(std::remove(m_released.begin(), m_released.end(), ticket), m_released.end());
    if (Frame* frame = Find(ticket, nullptr)) {
        frame->withdrawn = true;
        frame->waiting = false;
    }
}

AckWaiters::Frame* AckWaiters::Find(Ticket ticket, int* record)
{
    for (int r = Command; r < Count; ++r) {
        for (Frame& f : m_lines[r].frames) {
            if (f.ticket == ticket) {
                if (record)
                    *record = r;
                return &f;
            }
        }
    }
    return nullptr;
}

bool AckWaiters::Wait(Ticket ticket, int waitMs, const std::atomic<bool>* abort, bool* doubtful, bool giveUp)
{
    if (doubtful)
        *doubtful = false;
    if (ticket == 0)
        return false;
    QMutexLocker lock(&m_lock);
    const qint64 deadline = Now() + qMax(0, waitMs);
    for (;;) {
        // Looked at before the deadline and the abort flag, so a release that is already there
        // wins even with a wait of 0. Taking it out means a ticket returns true once.
        const auto released = std::find(m_released.begin(), m_released.end(), ticket);
        if (released != m_released.end()) {
            m_released.erase(released);
            return true;
        }
        const qint64 left = deadline - Now();
        if (left <= 0 || (abort && *abort))
            break;
        // Setting the abort flag does not signal m_answered, so with a flag the sleep is cut into
        // slices; without one it lasts for all the time left.
        const qint64 slice = abort ? qMin<qint64>(left, kAbortSliceMs) : left;
        m_answered.wait(&m_lock, quint64(slice));
    }
    if (!giveUp)
        return false; // the sender goes on waiting
    int record = 0;
    Frame* frame = Find(ticket, &record);
    if (!frame)
        return false;
    Line& line = m_lines[record];
    // The window stays open to its end: the frame may still take an answer
    // that would otherwise be given to a frame after it.
    frame->waiting = false;
    // For a try posted as number 7, a last answer numbered 8 puts it in doubt and one numbered 5
    // does not.
    if (doubtful)
        *doubtful = line.lastAnswer > frame->seq;
    Prune(line, Now());
    return false;
}

int AckWaiters::Outstanding(int record) const
{
    if (!Valid(record))
        return 0;
    QMutexLocker lock(&m_lock);
    const qint64 now = Now();
    const Line& line = m_lines[record];
    return int(std::count_if(line.frames.begin(), line.frames.end(), [&](const Frame& f) {
        return f.seq > line.lastGiven && !f.withdrawn && (f.waiting || Open(f, now));
    }));
}

int AckWaiters::Kept(int record) const
{
    if (!Valid(record))
        return 0;
    QMutexLocker lock(&m_lock);
    return int(m_lines[record].frames.size());
}

void AckWaiters::Prune(Line& line, qint64 now)
{
    // A waiting try's check looks at the answers since its post.
    Seq firstWaiting = m_seq + 1;
    // With tries waiting at 4 and 9, answer 3 is dropped and answer 6 kept. With nobody waiting
    // the bound stays above every number handed out, so all answers go.
    for (const Frame& f : line.frames) {
        if (f.waiting)
            firstWaiting = qMin(firstWaiting, f.seq);
    }
    line.answers.erase(line.answers.begin(),
                       std::find_if(line.answers.begin(), line.answers.end(),
                                    [firstWaiting](const Answer& a) { return a.seq > firstWaiting; }));
    // A frame is kept while a future answer may be given it, or a kept
    // answer may be given it in a check.
    line.frames.erase(std::remove_if(line.frames.begin(), line.frames.end(),
                                     [&](const Frame& f) {
                                         if (f.waiting)
                                             return false;
                                         if (f.withdrawn)
                                             return true;
                                         if (Open(f, now))
                                             return false;
                                         // A closed frame still matters here: Certain may have to
                                         // give it a kept answer, and without it a waiting try
                                         // could be released too early.
                                         return std::none_of(line.answers.begin(), line.answers.end(),
                                                             [&f](const Answer& a) { return Fits(f, a); });
                                     }),
                      line.frames.end());
}

bool AckWaiters::Certain(const Line& line, const Frame& waiting)
{
    // The frames those answers may be instead, in posting order; each
    // answer takes the earliest that fits after the one before it took.
    auto next = line.frames.begin();
    // Say a poll is posted as 1 and the waiting try as 2, with baseSeq 0. Answer 3 can be the
    // poll's, so nothing is certain. When answer 4 follows, the search starts after the poll,
    // reaches the try itself and returns true.
    for (const Answer& answer : line.answers) {
        if (answer.seq < waiting.seq)
            continue;
        auto frame = next;
        for (;; ++frame) {
            if (frame == line.frames.end() || frame->seq >= waiting.seq)
                return true; // this answer can be no other frame's
            if (frame->seq > waiting.baseSeq && Fits(*frame, answer))
                break;
        }
        // A frame takes one answer at most, so the next answer starts its search behind it.
        next = frame + 1;
    }
    return false;
}

void AckWaiters::OnAnswer(int record)
{
    const qint64 now = Now();
    Line& line = m_lines[record];
    Prune(line, now);
    const Answer answer{++m_seq, now};
    // Searching only past lastGiven keeps the answers in posting order: a frame that was passed
    // over is not given a later one.
    const auto given = std::find_if(line.frames.begin(), line.frames.end(),
                                    [&](const Frame& f) { return f.seq > line.lastGiven && Fits(f, answer); });
    if (given == line.frames.end()) {
        qCDebug(lcLink) << "acknowledgement record" << record << "answers no outstanding send";
        return;
    }
    line.lastGiven = given->seq;
    line.lastAnswer = answer.seq;
    line.answers.push_back(answer);
    for (Frame& f : line.frames) {
        // Every waiting try is checked, not just the frame given above, since one answer can
        // settle several. Clearing waiting keeps a ticket from being released twice.
        if (f.waiting && Open(f, now) && Certain(line, f)) {
            f.waiting = false;
            m_released.push_back(f.ticket);
        }
    }
}

int AckWaiters::OnAckTable(int subKind, const quint8* data, int len)
{
    if (!data || len <= 0)
        return -1;
    if (subKind == ParamTables::WholeBlock)
        return ParamTables::Apply(m_ackBlock, kBlockSize, kRecordSize, subKind, data, len) < 0 ? -1 : 0;
    if (subKind != ParamTables::PatchList)
        return 0;

    // Marks are gathered first, so several patches to one record in the same list count as one
    // answer.
    bool answered[Count] = {};
    ParamTables::Apply(m_ackBlock, kBlockSize, kRecordSize, subKind, data, len,
                       [&](int record, const quint8* bytes, int count) {
                           // Stored before the waiters are released, so a sender that returns from
                           // Wait finds the flag already set from its answer. An empty patch
                           // counts as not taken.
                           if (record == Component)
                               m_bEcAckOk = count > 0 && bytes[0] != 0;
                           if (Valid(record))
                               answered[record] = true;
                       });
    bool any = false;
    {
        QMutexLocker lock(&m_lock);
        for (int r = Command; r < Count; ++r) {
            if (answered[r]) {
                OnAnswer(r);
                any = true;
            }
        }
    }
    // All tickets share one condition, so every sleeper is woken and looks for its own ticket; the
    // others go back to sleep for their remaining time.
    if (any)
        m_answered.wakeAll();
    return 0;
}
