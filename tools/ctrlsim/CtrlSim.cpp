/*
 * Runs the controller's side of the line on one listening thread: bytes read from the port are cut
 * into frames, recorded, shown to the observer and then answered through the responder.
 * Acknowledgements among the answers first pass the fault switches and leave through a delaying
 * queue, while other answers are written at once. Delayed frames come from threads of their own,
 * and all framed output ends in SendFrame. While a line taker holds the line, incoming bytes go to
 * it instead and SendFrame writes nothing. Stop has to end every thread before the port closes.
 */
#include "tools/ctrlsim/CtrlSim.h"

#include "core/base/SmtMessage.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <chrono>

namespace {
// Bytes that are no frame: part of a head, then noise, never a whole head.
const char kGarbage[] = "\x00\xEB\xFB\x55\xCB\xDB";
// The pause inside a split frame: long enough for the reader to see the
// first part on its own.
const auto kSplitPause = std::chrono::milliseconds(20);
// A read of a table (the answer comes from the tables).
constexpr quint8 kTypeRead = 0x02;
// The mark WaitForLineRead sends down the line: a frame the program never
// sends, its payload the mark's number.
constexpr quint8 kTypeLineMark = 0xFF;
constexpr quint16 kLineMarkId = 0xFFFF;
constexpr quint16 kLineMarkWordA = 0x4B4D;

bool IsLineMark(const ReceivedFrame& frame)
{
    // The size test also protects Take, which reads four payload bytes of a mark without checking
    // again.
    return frame.type == kTypeLineMark && frame.id == kLineMarkId && frame.wordA == kLineMarkWordA
        && frame.data.size() == 4;
}
}

CtrlSim::CtrlSim()
{
    m_tables.Install(m_responder);
}

CtrlSim::~CtrlSim()
{
    Stop();
}

bool CtrlSim::Start(const QString& linkPath)
{
    Stop();
    if (!m_port.Open(linkPath))
        return false;
    // The listening thread uses m_pending without a lock, so leftovers of an earlier run are
    // cleared before that thread exists.
    m_pending.clear();
    m_running = true;
    m_listener = std::thread([this]() { Listen(); });
    return true;
}

void CtrlSim::Stop()
{
    // The flag falls before the wake, so the listener leaves its loop once its read returns. It is
    // joined before the port closes because a read must not overlap a close.
    if (m_listener.joinable()) {
        m_running = false;
        m_port.Wake();
        m_listener.join();
    }
    // The acknowledgement queue and the delayed threads both send through the port, so both end
    // before it closes.
    m_ackLine.Stop();
    JoinDelayed();
    m_port.Close();
}

void CtrlSim::JoinDelayed()
{
    // The threads are swapped out under the lock but joined outside it: each of them takes
    // m_delayLock itself, and joining with it held would deadlock.
    std::vector<std::thread> delayed;
    {
        std::lock_guard<std::mutex> lock(m_delayLock);
        delayed.swap(m_delayed);
    }
    m_delayWake.notify_all();
    for (std::thread& t : delayed)
        t.join();
}

void CtrlSim::SendLater(const QList<QByteArray>& frames, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_delayLock);
    m_delayed.emplace_back([this, frames, delayMs]() {
        {
            std::unique_lock<std::mutex> wait(m_delayLock);
            // The wait gives true when m_running has gone false, which discards the frames, and
            // false when the delay has run out, which sends them.
            if (m_delayWake.wait_for(wait, std::chrono::milliseconds(delayMs), [this]() { return !m_running; }))
                return;
        }
        for (const QByteArray& frame : frames)
            SendFrame(frame);
    });
}

SimAckKind CtrlSim::AckKindOf(const ReceivedFrame& frame)
{
    enum : quint8 { kTypeBlock = 0x80, kTypePatches = 0x81, kTypePatch = 0x82 };
    using SimFrames::kComponentTable;
    using SimFrames::kPositionTable;
    if (frame.type == FrameResponder::kTypeSingleCommand) {
        // Only the first command in the frame decides. On the system command table, data starting
        // 07 00 gives 7 | 0 << 8 = 7, a buffer clear; data shorter than two bytes counts as an
        // ordinary command.
        const bool clear = frame.id == FrameResponder::kSystemCommandTable && frame.data.size() >= 2
            && (quint8(frame.data.at(0)) | quint8(frame.data.at(1)) << 8) == FrameResponder::kBufferClearCommand;
        return clear ? SimAckKind::BufferClear : SimAckKind::Command;
    }
    if (frame.type == kTypeRead)
        return SimAckKind::Read;
    if (frame.type == SimFrames::kTypeVisionAnswer && frame.id == SimFrames::kVisionAnswerId)
        return SimAckKind::VisionAnswer;
    if (frame.type == kTypePatch && frame.id == kComponentTable)
        return SimAckKind::Component;
    if (frame.type == kTypeBlock || frame.type == kTypePatches || frame.type == kTypePatch)
        return frame.id == kPositionTable ? SimAckKind::Motion : SimAckKind::Write;
    return SimAckKind::Other;
}

void CtrlSim::DropAckOf(SimAckKind kind, int nth)
{
    QMutexLocker lock(&m_dropLock);
    // Count as the kind, or an nth below 1, cancels a drop still pending.
    if (kind == SimAckKind::Count || nth < 1) {
        m_dropKind = SimAckKind::Count;
        return;
    }
    m_dropKind = kind;
    // Stored as an absolute number: with 5 acknowledgements of the kind already due, nth = 2 aims
    // at number 7.
    m_dropAt = m_acksOfKind[int(kind)] + nth;
    m_dropResets = m_faults.resets;
}

QList<CtrlSim::DroppedAck> CtrlSim::DroppedAcks() const
{
    QMutexLocker lock(&m_dropLock);
    QList<DroppedAck> copy;
    copy.reserve(m_dropped.size());
    for (const DroppedAck& dropped : m_dropped)
        copy << dropped;
    return copy;
}

bool CtrlSim::Drops(SimAckKind kind)
{
    int ofKind = 0;
    bool targeted = false;
    {
        QMutexLocker lock(&m_dropLock);
        // Counted before any fault applies, so dropped acknowledgements also move the number that
        // DropAckOf aims at.
        ofKind = ++m_acksOfKind[int(kind)];
        if (m_dropResets != m_faults.resets)
            m_dropKind = SimAckKind::Count; // the faults were reset since
        if (kind == m_dropKind && ofKind == m_dropAt) {
            m_dropKind = SimAckKind::Count;
            targeted = true;
        }
    }
    if (targeted || m_faults.dropAcks)
        return true;
    // Reached only by acknowledgements not dropped above, so those do not shift the pattern. With
    // dropEvery = 3, numbers 3, 6 and 9 are dropped.
    const int nth = ++m_acksAnswered;
    const int dropEvery = m_faults.dropEveryNthAck;
    if (dropEvery > 0 && nth % dropEvery == 0)
        return true;
    // The exchange can fail when the count changed meanwhile, or spuriously. The loop then reads
    // it again, so each drop uses up exactly one and the count is not taken below zero here.
    for (int left = m_faults.dropFirstAcks; left > 0; left = m_faults.dropFirstAcks) {
        if (m_faults.dropFirstAcks.compare_exchange_weak(left, left - 1))
            return true;
    }
    return false;
}

void CtrlSim::Answer(const QByteArray& frame, const ReceivedFrame& to)
{
    const bool isAck = frame.size() >= SmtMessage::kOverhead && quint8(frame.at(SmtMessage::kTypeAt)) == SimFrames::kTypeAckPatches
        && (quint8(frame.at(SmtMessage::kIdAt)) | (quint8(frame.at(SmtMessage::kIdAt + 1)) << 8))
               == SimFrames::kAckTable;
    if (!isAck) {
        SendFrame(frame);
        return;
    }
    const SimAckKind kind = AckKindOf(to);
    // Leaves before Drops, so such an acknowledgement is neither counted nor listed among the
    // dropped ones.
    if (kind == SimAckKind::VisionAnswer && m_faults.unacknowledgedVisionAnswers)
        return; // this controller never acknowledges one
    if (Drops(kind)) {
        QMutexLocker lock(&m_dropLock);
        m_dropped << DroppedAck{kind, to};
        return;
    }
    const int nth = m_acksAnswered;
    QByteArray ack = frame;
    const int record = m_faults.ackRecord;
    if (record >= 0) {
        QByteArray payload = frame.mid(SmtMessage::kHeaderSize, frame.size() - SmtMessage::kOverhead);
        // Each patch is a two-byte record number, low byte first, a length byte and that many
        // value bytes. For 01 00 02 AA BB the next patch starts at 3 + 2 = 5. Only the record
        // numbers change; a record of 260 is written as 04 01.
        for (int at = 0; at + 3 <= payload.size(); at += 3 + quint8(payload.at(at + 2))) {
            payload[at] = char(record & 0xFF);
            payload[at + 1] = char((record >> 8) & 0xFF);
        }
        ack = SimFrames::Build(SimFrames::kTypeAckPatches, SimFrames::kAckTable, payload);
    }
    const int lateEvery = m_faults.lateEveryNthAck;
    // nth is the number Drops has just counted. With lateEvery = 4, numbers 4 and 8 take the late
    // delay and the others the ordinary one. The waiting is left to the queue, so the listener can
    // go on reading.
    const int delay = lateEvery > 0 && nth % lateEvery == 0 ? int(m_faults.lateAckMs) : int(m_faults.ackDelayMs);
    m_ackLine.Queue(ack, delay);
}

QString CtrlSim::PortPath() const
{
    return LinkPath().isEmpty() ? DevicePath() : LinkPath();
}

void CtrlSim::Listen()
{
    while (m_running) {
        // The time limit lets the loop look at m_running again even when no byte arrives.
        const QByteArray bytes = m_port.Read(100);
        if (!bytes.isEmpty())
            Take(bytes);
    }
}

bool CtrlSim::LineTaken() const
{
    // Loaded once, so the pointer tested is also the one called if SetLineTaker changes it
    // meanwhile.
    const SimLineTaker* taker = m_lineTaker;
    return taker && taker->HoldsLine();
}

void CtrlSim::Take(const QByteArray& bytes)
{
    if (LineTaken()) {
        m_lineTaker.load()->TakeBytes(bytes);
        return;
    }
    m_pending.append(bytes);
    SimFrames::Cut(m_pending, [this](const ReceivedFrame& frame) {
        if (IsLineMark(frame)) {
            const auto* n = reinterpret_cast<const uchar*>(frame.data.constData());
            {
                QMutexLocker lock(&m_recordLock);
                // Low byte first: 05 01 00 00 is mark 261. The top byte is widened to unsigned
                // before its shift, so it cannot run into the sign bit of an int.
                m_marksRead = quint32(n[0] | n[1] << 8 | n[2] << 16 | quint32(n[3]) << 24);
            }
            m_recorded.wakeAll();
            return !LineTaken();
        }
        // Copied under the lock but called outside it, so an observer may call Received() or
        // SetObserver() without deadlocking on m_recordLock.
        std::function<void(const ReceivedFrame&)> observer;
        {
            QMutexLocker lock(&m_recordLock);
            m_received << frame;
            observer = m_observer;
        }
        m_recorded.wakeAll();
        if (observer)
            observer(frame);
        if (frame.type == kTypeRead) {
            std::lock_guard<std::recursive_mutex> order(m_answerOrder);
            for (const QByteArray& answer : m_responder.AnswerTo(frame))
                Answer(answer, frame);
        } else {
            for (const QByteArray& answer : m_responder.AnswerTo(frame))
                Answer(answer, frame);
        }
        // An answer or the observer may have handed the line to a taker. False then ends the
        // cutting, and what is left in m_pending is passed on below.
        return !LineTaken();
    });
    if (LineTaken() && !m_pending.isEmpty()) {
        const QByteArray rest = m_pending;
        m_pending.clear();
        m_lineTaker.load()->TakeBytes(rest);
    }
}

bool CtrlSim::SendFrame(const QByteArray& frame)
{
    // A suppressed frame still reports success; false is left for a failed write.
    if (m_faults.silent || LineTaken())
        return true;
    QByteArray bytes = frame;
    if (m_faults.corruptChecksum && bytes.size() >= SmtMessage::kOverhead)
        bytes[bytes.size() - 6] = char(bytes[bytes.size() - 6] ^ 0x5A);
    // The length is given explicitly because the garbage starts with a zero byte; the minus one
    // leaves out the literal's terminator.
    if (m_faults.garbageBetweenFrames)
        bytes.prepend(QByteArray(kGarbage, int(sizeof kGarbage) - 1));
    // Held across the pause too, so no other frame lands between the halves. A frame of 7 bytes
    // goes as 3 and then 4.
    QMutexLocker lock(&m_writeLock);
    if (m_faults.splitFrames && bytes.size() > 1) {
        const int half = bytes.size() / 2;
        if (!m_port.Write(bytes.left(half)))
            return false;
        std::this_thread::sleep_for(kSplitPause);
        return m_port.Write(bytes.mid(half));
    }
    return m_port.Write(bytes);
}

bool CtrlSim::SendRaw(const QByteArray& bytes)
{
    // Goes past the fault switches and the line taker, but shares the write lock so as not to land
    // inside a split frame.
    QMutexLocker lock(&m_writeLock);
    return m_port.Write(bytes);
}

QList<ReceivedFrame> CtrlSim::Received() const
{
    // A list of the caller's own: one that shared its data with the list
    // the listening thread appends to would be detached on either thread
    // without the other seeing it.
    QMutexLocker lock(&m_recordLock);
    QList<ReceivedFrame> copy;
    copy.reserve(m_received.size());
    for (const ReceivedFrame& frame : m_received)
        copy << frame;
    return copy;
}

int CtrlSim::ReceivedCount() const
{
    QMutexLocker lock(&m_recordLock);
    return m_received.size();
}

void CtrlSim::ClearReceived()
{
    QMutexLocker lock(&m_recordLock);
    m_received.clear();
}

bool CtrlSim::WaitForReceived(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_recordLock);
    // The count starts again at ClearReceived(). Marks wake this wait as well, so the size is
    // tested after each wake.
    while (m_received.size() < count) {
        if (!m_recorded.wait(&m_recordLock, deadline))
            return m_received.size() >= count;
    }
    return true;
}

bool CtrlSim::WaitForLineRead(int timeoutMs)
{
    // The mark's way down the line counts in the wait: a line nobody reads
    // fails the wait in its time.
    QDeadlineTimer deadline(timeoutMs);
    quint32 mark = 0;
    {
        // Number and write share one lock, so marks enter the line in rising order. Reading mark 5
        // therefore proves that mark 4 and the bytes before it were read, and the wait below can
        // accept any number at or above its own.
        std::lock_guard<std::mutex> order(m_markLock);
        mark = ++m_marksWritten;
        QByteArray payload;
        SimFrames::Put32(payload, mark);
        const QByteArray frame = SimFrames::Build(kTypeLineMark, kLineMarkId, payload, kLineMarkWordA);
        if (!m_port.WriteAsProgram(frame, int(deadline.remainingTime())))
            return false;
    }
    QMutexLocker lock(&m_recordLock);
    while (m_marksRead < mark) {
        if (!m_recorded.wait(&m_recordLock, deadline))
            return m_marksRead >= mark;
    }
    return true;
}

void CtrlSim::SetObserver(const std::function<void(const ReceivedFrame&)>& observer)
{
    // Does not wait for a call in progress: the listening thread may still be inside the previous
    // observer when this returns.
    QMutexLocker lock(&m_recordLock);
    m_observer = observer;
}
