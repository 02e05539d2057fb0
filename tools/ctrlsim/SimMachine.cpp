/*
 * Builds the controller's reports as frames and keeps a status word and a current component to
 * report. The setters change only the stored values under m_lock; SendStatus puts them into the
 * status table and on the line. In the other direction, vision answers are picked out of the
 * frames the simulator has received, and FollowMoves registers a handler that answers a move
 * command with a position and an arrival.
 */
#include "tools/ctrlsim/SimMachine.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/SimFrames.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <mutex>

namespace {

using SimFrames::kMotionBlockId;
using SimFrames::kTypeMotionBlock;
using SimFrames::kTypeVisionAnswer;
using SimFrames::kVisionAnswerId;
using SimFrames::Put16;
using SimFrames::Put32;
enum : quint16 { kFailWord = 0xA5A5 };

// The quint8 casts keep a byte of 0x80 or more from spreading its sign over the other half; the
// sign comes from the last cast alone, so 9C FF gives 0xFF9C, which is -100. The caller makes sure
// that two bytes are there.
qint16 Word(const QByteArray& d, int at)
{
    return qint16(quint8(d[at]) | quint8(d[at + 1]) << 8);
}

} // namespace

namespace SimEvents {

QByteArray Status(quint32 word, quint16 curEc)
{
    QByteArray payload;
    Put32(payload, word);
    // The component fills a 32-bit word, so 0xFFFF goes out as FF FF 00 00. StoreStatus writes the
    // same eight bytes.
    Put32(payload, curEc);
    return SimFrames::Build(kTypeTableBlock, kStatusTable, payload);
}

QByteArray Alarm(quint8 code)
{
    QByteArray payload;
    payload.append(char(code));
    payload.append(2, '\0');
    return SimFrames::Build(kTypeMachineBlock, kAlarmTable, payload);
}

// Twenty bytes: four 32-bit words, then the tool at byte 16 and the option at byte 17, where
// AnswerCommand finds them in a motion block.
QByteArray Position(qint32 x, qint32 y, quint8 tool, quint8 option)
{
    QByteArray payload;
    Put32(payload, quint32(x));
    Put32(payload, quint32(y));
    Put32(payload, 0);
    Put32(payload, 0);
    payload.append(char(tool));
    payload.append(char(option));
    payload.append(2, '\0');
    return SimFrames::Build(kTypeTableBlock, kPositionTable, payload);
}

QByteArray MeasureItem(qint16 angle, int stack)
{
    QByteArray item;
    Put16(item, kEventMeasure);
    item.append(char(1));
    Put16(item, quint16(angle));
    // Stack 0 is a real value and is sent; only a negative one leaves the byte out. An angle of
    // 300 with stack 7 gives 03 00 01 2C 01 07.
    if (stack >= 0)
        item.append(char(stack & 0xFF));
    return item;
}

// An event that carries one spare byte.
static QByteArray ByteItem(quint16 id)
{
    QByteArray item;
    Put16(item, id);
    item.append(char(1));
    item.append(char(0));
    return item;
}

QByteArray AtTargetItem()
{
    return ByteItem(kEventAtTarget);
}

QByteArray OrientCalibItem()
{
    return ByteItem(kEventOrientCalib);
}

QByteArray Events(const QList<QByteArray>& items)
{
    QByteArray payload;
    for (const QByteArray& item : items)
        payload += item;
    return SimFrames::Build(kTypeEventList, kEventList, payload);
}

} // namespace SimEvents

SimMachine::SimMachine(CtrlSim& sim)
    : m_sim(sim)
{
    // Writes status 0 and component 0xFFFF, so the table matches the stored state before the first
    // SendStatus. The simulator's tables must already exist here.
    StoreStatus(m_status, m_curEc);
}

void SimMachine::StoreStatus(quint32 word, quint16 curEc)
{
    // A read of the status table answers what the status blocks say.
    QByteArray block;
    Put32(block, word);
    Put32(block, curEc);
    m_sim.Tables().Write(SimEvents::kStatusTable, 0, block);
}

quint32 SimMachine::StatusWord() const
{
    QMutexLocker lock(&m_lock);
    return m_status;
}

void SimMachine::SetStatusWord(quint32 word)
{
    QMutexLocker lock(&m_lock);
    m_status = word;
}

void SimMachine::SetRunState(SimStatus::RunState state)
{
    QMutexLocker lock(&m_lock);
    // Only the two low bits are replaced: 0x801 set to Continuous becomes 0x802, and the
    // emergency-stop bit stays.
    m_status = (m_status & ~quint32(SimStatus::RunStateMask)) | state;
}

void SimMachine::SetBits(quint32 bits, bool on)
{
    QMutexLocker lock(&m_lock);
    m_status = on ? (m_status | bits) : (m_status & ~bits);
}

void SimMachine::SetCurEc(quint16 curEc)
{
    QMutexLocker lock(&m_lock);
    m_curEc = curEc;
}

quint16 SimMachine::CurEc() const
{
    QMutexLocker lock(&m_lock);
    return m_curEc;
}

bool SimMachine::SendStatus()
{
    // No answer to a read of the status table taken before this store may
    // follow the report of it.
    std::lock_guard<std::recursive_mutex> order(m_sim.AnswerOrder());
    quint32 word;
    quint16 curEc;
    {
        // Copied while the answer order is held, so of two callers the one that sends later cannot
        // carry older values. m_lock is released before the simulator is called.
        QMutexLocker lock(&m_lock);
        word = m_status;
        curEc = m_curEc;
    }
    StoreStatus(word, curEc);
    return m_sim.SendFrame(SimEvents::Status(word, curEc));
}

bool SimMachine::RaiseEmergencyStop()
{
    SetBits(SimStatus::EmergencyStop);
    return SendStatus();
}

bool SimMachine::SendAlarm(quint8 code)
{
    return m_sim.SendFrame(SimEvents::Alarm(code));
}

bool SimMachine::SendPosition(qint32 x, qint32 y, quint8 tool)
{
    return m_sim.SendFrame(SimEvents::Position(x, y, tool));
}

bool SimMachine::RequestMeasure(qint16 angle, int stack)
{
    return m_sim.SendFrame(SimEvents::Events({SimEvents::MeasureItem(angle, stack)}));
}

bool SimMachine::ReportArrival()
{
    return m_sim.SendFrame(SimEvents::Events({SimEvents::AtTargetItem()}));
}

bool SimMachine::RequestOrientCalib()
{
    return m_sim.SendFrame(SimEvents::Events({SimEvents::OrientCalibItem()}));
}

bool SimVisionAnswer::IsVisionAnswer(const ReceivedFrame& frame)
{
    return frame.type == kTypeVisionAnswer && frame.id == kVisionAnswerId && frame.data.size() == 6;
}

SimVisionAnswer SimVisionAnswer::From(const ReceivedFrame& frame)
{
    SimVisionAnswer answer;
    answer.bytes = frame.bytes;
    // A frame of another kind keeps its bytes but leaves the words 0 and failed false, so test it
    // with IsVisionAnswer first, as VisionAnswers does.
    if (!IsVisionAnswer(frame))
        return answer;
    answer.x = Word(frame.data, 0);
    answer.y = Word(frame.data, 2);
    answer.angle = Word(frame.data, 4);
    // All three words must match, since one 0xA5A5 is also the possible reading -23131, or -231.31
    // mm. After a failure the words still hold that value.
    answer.failed = quint16(answer.x) == kFailWord && quint16(answer.y) == kFailWord
        && quint16(answer.angle) == kFailWord;
    return answer;
}

QList<SimVisionAnswer> SimMachine::VisionAnswers() const
{
    QList<SimVisionAnswer> answers;
    for (const ReceivedFrame& frame : m_sim.Received()) {
        if (SimVisionAnswer::IsVisionAnswer(frame))
            answers << SimVisionAnswer::From(frame);
    }
    return answers;
}

bool SimMachine::WaitForVisionAnswers(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Counted before the answers are looked at, so a frame that arrives between the two steps
        // already meets the count waited for. A frame of another kind only ends one round; the
        // deadline spans all rounds.
        const int received = m_sim.ReceivedCount();
        if (VisionAnswers().size() >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        m_sim.WaitForReceived(received + 1, int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

void SimMachine::FollowMoves(quint16 toSetPosNumber)
{
    // The handler holds the simulator and not this object, so it does not depend on the SimMachine
    // staying alive.
    CtrlSim* sim = &m_sim;
    m_sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                         [sim, toSetPosNumber](const ReceivedFrame& frame) {
                             return AnswerCommand(*sim, toSetPosNumber, frame);
                         });
}

bool SimMachine::IsCommand(const ReceivedFrame& frame, quint16 number)
{
    const QByteArray& d = frame.data;
    return d.size() >= 2 && quint16(quint8(d[0]) | quint8(d[1]) << 8) == number;
}

QList<QByteArray> SimMachine::AnswerCommand(CtrlSim& sim, quint16 toSetPos, const ReceivedFrame& frame)
{
    // The acknowledgement comes first in the list; a command other than the move gets nothing
    // more.
    QList<QByteArray> answers = FrameResponder::AnswerSingleCommand(frame);
    if (!IsCommand(frame, toSetPos))
        return answers;

    // The target is the last motion block received before the command.
    const QList<ReceivedFrame> received = sim.Received();
    for (int i = received.size() - 1; i >= 0; --i) {
        const ReceivedFrame& block = received.at(i);
        // Bytes 16 and 17 are read below, hence the 18. A shorter block is passed over and the
        // search goes on to an older one.
        if (block.type != kTypeMotionBlock || block.id != kMotionBlockId || block.data.size() < 18)
            continue;
        const auto* p = reinterpret_cast<const uchar*>(block.data.constData());
        // The top byte is widened to quint32 because shifting it as an int could overflow; F0 FF
        // FF FF gives -16.
        const qint32 x = qint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24);
        const qint32 y = qint32(p[4] | p[5] << 8 | p[6] << 16 | quint32(p[7]) << 24);
        answers << SimEvents::Position(x, y, p[16], p[17]);
        break;
    }
    // Added even when no motion block was found; the arrival then comes without a position.
    answers << SimEvents::Events({SimEvents::AtTargetItem()});
    return answers;
}
