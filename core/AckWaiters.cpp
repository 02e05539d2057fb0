#include "core/AckWaiters.h"

#include "core/ControllerIds.h"
#include "core/ParamTables.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>

namespace {

// Frame layout: 4 sync bytes, type, u16 payload length, u16 word A, u16 id,
// then the payload.
enum { kTypeAt = 4, kIdAt = 9, kPayloadAt = 11 };
using ControllerIds::kBufferClearNumber;
using ControllerIds::kSystemCommandTable;
using ControllerIds::kTypeBlock;
using ControllerIds::kTypeCommand;
using ControllerIds::kTypePatch;
using ControllerIds::kTypePatches;
enum : quint16 { kComponentTable = 3, kPositionTable = 7 };

// How long a waiter sleeps between looks at its abort flag.
constexpr int kAbortSliceMs = 20;

} // namespace

AckWaiters::AckWaiters(quint8* ackBlock)
    : m_ackBlock(ackBlock)
{
    m_clock.start();
}

int AckWaiters::RecordFor(const quint8* frame, int len)
{
    if (!frame || len < kPayloadAt)
        return 0;
    const quint8 type = frame[kTypeAt];
    const quint16 id = quint16(frame[kIdAt] | frame[kIdAt + 1] << 8);
    if (type == kTypeCommand && id == kSystemCommandTable && len >= kPayloadAt + 2
        && quint16(frame[kPayloadAt] | frame[kPayloadAt + 1] << 8) == kBufferClearNumber)
        return BufferClear;
    if (type == kTypePatch && id == kComponentTable)
        return Component;
    if ((type == kTypeBlock || type == kTypePatches || type == kTypePatch) && id == kPositionTable)
        return Debug;
    return Command;
}

AckWaiters::Ticket AckWaiters::Post(int record, int waitMs, bool waited, Ticket retryOf)
{
    if (!Valid(record))
        return 0;
    QMutexLocker lock(&m_lock);
    const qint64 now = m_clock.elapsed();
    const Ticket ticket = m_next++;
    // A waiter moves its own end when its wait runs out; a frame nobody
    // waits for keeps its place for two waits.
    const qint64 keep = waited ? qint64(waitMs) : 2 * qint64(waitMs);
    // Places whose time ran out go now, so a line the controller no longer
    // answers does not grow.
    Settle(record, now);
    m_lines[record].push_back(Send{ticket, now + keep, qMax(0, waitMs), waited, retryOf ? retryOf : ticket});
    return ticket;
}

void AckWaiters::Withdraw(Ticket ticket)
{
    QMutexLocker lock(&m_lock);
    for (auto& line : m_lines) {
        const auto it = std::find_if(line.begin(), line.end(), [ticket](const Send& s) { return s.ticket == ticket; });
        if (it != line.end()) {
            line.erase(it);
            return;
        }
    }
    m_answeredTickets.erase(ticket);
}

AckWaiters::Send* AckWaiters::Find(Ticket ticket, int* record)
{
    for (int r = Command; r < Count; ++r) {
        for (Send& s : m_lines[r]) {
            if (s.ticket == ticket) {
                if (record)
                    *record = r;
                return &s;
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
    const qint64 deadline = m_clock.elapsed() + qMax(0, waitMs);
    for (;;) {
        const auto answered = m_answeredTickets.find(ticket);
        if (answered != m_answeredTickets.end()) {
            const bool inDoubt = answered->second;
            m_answeredTickets.erase(answered);
            if (doubtful)
                *doubtful = inDoubt;
            return !inDoubt;
        }
        const qint64 left = deadline - m_clock.elapsed();
        if (left <= 0 || (abort && *abort))
            break;
        const qint64 slice = abort ? qMin<qint64>(left, kAbortSliceMs) : left;
        m_answered.wait(&m_lock, quint64(slice));
    }
    if (!giveUp)
        return false; // the sender goes on waiting
    int record = 0;
    Send* send = Find(ticket, &record);
    if (!send)
        return false;
    const qint64 now = m_clock.elapsed();
    // The oldest waited send of its line ends its place with an answer kept
    // aside: it was this send's if its forerunner's was lost. Its own may
    // still come as well, so the sender hears the answer is in doubt.
    std::deque<Send>& line = m_lines[record];
    const auto oldestWaited = std::find_if(line.begin(), line.end(), [](const Send& s) { return s.waited; });
    if (m_keptAside[record] > 0 && oldestWaited != line.end() && oldestWaited->ticket == ticket) {
        // The last answer kept aside was that of the place it ended or this
        // send's: when that place was an earlier try of this frame, the
        // controller answered this sender either way.
        const bool ownFrame = m_keptFrom[record] == send->firstTry;
        --m_keptAside[record];
        m_owedTo[record] = m_owed[record] == 0 ? send->firstTry : 0;
        ++m_owed[record];
        m_owedUntilMs[record] = qMax(m_owedUntilMs[record], now + send->waitMs);
        line.erase(oldestWaited);
        if (doubtful)
            *doubtful = !ownFrame;
        return ownFrame;
    }
    // Timed out: the send keeps its place one wait more, answered by nobody.
    send->waited = false;
    send->expiresAtMs = now + send->waitMs;
    Settle(record, now);
    return false;
}

int AckWaiters::Outstanding(int record) const
{
    if (!Valid(record))
        return 0;
    QMutexLocker lock(&m_lock);
    const qint64 now = m_clock.elapsed();
    return int(std::count_if(m_lines[record].begin(), m_lines[record].end(),
                             [now](const Send& s) { return s.waited || s.expiresAtMs > now; }));
}

void AckWaiters::DropExpired(std::deque<Send>& line, qint64 now)
{
    // A send still waited for is never dropped under its waiter.
    line.erase(std::remove_if(line.begin(), line.end(),
                              [now](const Send& s) { return !s.waited && s.expiresAtMs <= now; }),
               line.end());
}

void AckWaiters::Settle(int record, qint64 now)
{
    std::deque<Send>& line = m_lines[record];
    DropExpired(line, now);
    if (m_owed[record] > 0 && m_owedUntilMs[record] <= now)
        m_owed[record] = 0; // later than one wait more: left to chance
    if (std::none_of(line.begin(), line.end(), [](const Send& s) { return s.waited; }))
        m_keptAside[record] = 0;
}

void AckWaiters::Answer(int record)
{
    Settle(record, m_clock.elapsed());
    std::deque<Send>& line = m_lines[record];
    if (line.empty()) {
        if (m_owed[record] > 0) {
            // The late answer of a place ended on a guess: in step again.
            m_owed[record] = 0;
            return;
        }
        qDebug() << "acknowledgement record" << record << "answers no outstanding send";
        return;
    }
    const Send oldest = line.front();
    line.pop_front();
    if (oldest.waited) {
        // An answer still owed to a place ended on a guess would come
        // before this send's own: this one may be it.
        const bool inDoubt = m_owed[record] > 0 && m_owedTo[record] != oldest.firstTry;
        if (m_owed[record] > 0)
            --m_owed[record];
        m_answeredTickets[oldest.ticket] = inDoubt;
        m_keptAside[record] = 0; // those kept aside were their own sends' after all
        return;
    }
    if (ReleaseRetryBehind(record, oldest.firstTry))
        return;
    if (std::any_of(line.begin(), line.end(), [](const Send& s) { return s.waited; })) {
        ++m_keptAside[record];
        m_keptFrom[record] = oldest.firstTry;
    }
}

bool AckWaiters::ReleaseRetryBehind(int record, Ticket firstTry)
{
    // Only when no answer owed to another frame's place may be this one.
    if (m_owed[record] > 0 && m_owedTo[record] != firstTry)
        return false;
    std::deque<Send>& line = m_lines[record];
    auto it = line.begin();
    while (it != line.end() && it->firstTry == firstTry && !it->waited)
        ++it; // further tries of the frame whose wait ran out as well
    if (it == line.end() || !it->waited || it->firstTry != firstTry)
        return false; // another send stands between, or nobody waits
    // As when the waiter's wait runs out on a kept answer: its own answer
    // may still come and is owed for one wait more, to this frame.
    const qint64 now = m_clock.elapsed();
    m_owedTo[record] = m_owed[record] == 0 ? firstTry : 0;
    ++m_owed[record];
    m_owedUntilMs[record] = qMax(m_owedUntilMs[record], now + it->waitMs);
    m_answeredTickets[it->ticket] = false;
    line.erase(it);
    return true;
}

int AckWaiters::OnAckTable(int subKind, const quint8* data, int len)
{
    if (!data || len <= 0)
        return -1;
    if (subKind == ParamTables::WholeBlock)
        return ParamTables::Apply(m_ackBlock, kBlockSize, kRecordSize, subKind, data, len) < 0 ? -1 : 0;
    if (subKind != ParamTables::PatchList)
        return 0;

    bool answered[Count] = {};
    ParamTables::Apply(m_ackBlock, kBlockSize, kRecordSize, subKind, data, len,
                       [&](int record, const quint8* bytes, int count) {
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
                Answer(r);
                any = true;
            }
        }
    }
    if (any)
        m_answered.wakeAll();
    return 0;
}
