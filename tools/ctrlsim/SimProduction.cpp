/*
 * Works through a placement program from two sides that meet under m_lock: frame handlers fill the
 * buffer, change the run state and store vision answers, while a ticker thread takes one step per
 * period and then sends the status. The handlers are chained in front of the answers already
 * registered, so a frame takes effect here before the reply to it is built. The run state lives in
 * the machine's status word; the buffer, step credit, end flag and pending measurement live here,
 * and a stop resets them together.
 */
#include "tools/ctrlsim/SimProduction.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/SimFrames.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QMutexLocker>

#include <chrono>

namespace {

using SimFrames::kTypeVisionAnswer;
using SimFrames::kVisionAnswerId;
enum : quint8 { kTypeSinglePatch = 0x82, kTypeSingleCommand = 0x11 };
enum : quint16 { kComponentId = 3, kSystemCommandTable = 51, kBufferClear = 7 };
enum { kRecordBytes = 36, kComponentAck = 2 };

quint16 U16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
// Each byte is widened to quint32 before its shift, because a top byte of 0x80 or more shifted as
// an int would run into the sign bit. FF FF FF FF gives -1.
qint32 S32(const uchar* p) { return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24); }

// The command numbers of a single-command frame: u16 number, count, value.
QList<quint16> CommandNumbers(const QByteArray& data)
{
    QList<quint16> numbers;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    // The third byte counts the value bytes to skip. 02 00 01 05 03 00 00 yields 2 at offset 0
    // and, 3 + 1 bytes on, 3 at offset 4; a tail shorter than three bytes is ignored.
    for (int at = 0; at + 3 <= data.size(); at += 3 + p[at + 2])
        numbers << U16(p + at);
    return numbers;
}

} // namespace

// A short record leaves *out untouched, and bytes beyond the fields read are ignored. The angle
// goes through qint16, so a stored 0xFFFF reads as -1.
bool SimComponentRecord::Parse(const QByteArray& record, SimComponentRecord* out)
{
    if (record.size() < kRecordBytes)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(record.constData());
    out->id = U16(p);
    out->skip = U16(p + 2);
    out->head = U16(p + 4);
    out->stack = U16(p + 6);
    out->angle = qint16(U16(p + 10));
    out->x = S32(p + 16);
    out->y = S32(p + 20);
    return true;
}

// Each earlier answer is kept twice: captured by value in the new handler, which calls it, and in
// m_previous for the destructor to restore. Where none was set, the handler supplies a default
// reply, which for a vision answer is no frame.
SimProduction::SimProduction(CtrlSim& sim, SimMachine& machine, Commands commands)
    : m_sim(sim)
    , m_machine(machine)
    , m_commands(commands)
{
    FrameResponder& responder = m_sim.Responder();
    const FrameResponder::Answer component = responder.Get(kTypeSinglePatch, kComponentId);
    m_previous << Previous{kTypeSinglePatch, kComponentId, component};
    responder.On(kTypeSinglePatch, kComponentId, [this, component](const ReceivedFrame& frame) {
        OnComponent(frame);
        return component ? component(frame) : QList<QByteArray>{SimFrames::Ack(kComponentAck)};
    });
    for (quint16 table : {quint16(FrameResponder::kCommandTable), quint16(kSystemCommandTable)}) {
        const FrameResponder::Answer before = responder.Get(kTypeSingleCommand, table);
        m_previous << Previous{kTypeSingleCommand, table, before};
        responder.On(kTypeSingleCommand, table, [this, before, table](const ReceivedFrame& frame) {
            for (quint16 number : CommandNumbers(frame.data))
                OnCommand(table, number);
            return before ? before(frame) : FrameResponder::AnswerSingleCommand(frame);
        });
    }
    const FrameResponder::Answer vision = responder.Get(kTypeVisionAnswer, kVisionAnswerId);
    m_previous << Previous{kTypeVisionAnswer, kVisionAnswerId, vision};
    responder.On(kTypeVisionAnswer, kVisionAnswerId, [this, vision](const ReceivedFrame& frame) {
        OnVisionAnswer(frame);
        return vision ? vision(frame) : QList<QByteArray>{};
    });
}

SimProduction::~SimProduction()
{
    // The ticker is joined first, so no tick runs while members go away. The handlers capture
    // this, so they must be replaced or removed before the object is gone.
    Stop();
    for (const Previous& previous : m_previous) {
        if (previous.answer)
            m_sim.Responder().On(previous.type, previous.id, previous.answer);
        else
            m_sim.Responder().Remove(previous.type, previous.id);
    }
}

void SimProduction::Start(int periodMs)
{
    // A second call while ticking returns here and leaves the period as it was.
    if (m_ticking.exchange(true))
        return;
    m_periodMs = periodMs > 0 ? periodMs : 20;
    // The period is set before the thread exists, so the loop reads it without the lock. The sleep
    // follows the tick, so blocks are the period plus the tick's own time apart.
    m_ticker = std::thread([this]() {
        while (m_ticking) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(m_periodMs));
        }
    });
}

// Waits for the current tick and its sleep to end, so it must not be called with m_lock held,
// which Tick needs. Run state and buffer stay, and Start can follow.
void SimProduction::Stop()
{
    m_ticking = false;
    if (m_ticker.joinable())
        m_ticker.join();
}

void SimProduction::EmergencyStop()
{
    QMutexLocker lock(&m_lock);
    StopLocked();
    // Cleared here so that the request for components does not stand until the next tick.
    m_machine.SetBits(SimStatus::WantsNextEc, false);
    m_machine.SetBits(SimStatus::EmergencyStop);
}

void SimProduction::HoldAfter(int count)
{
    QMutexLocker lock(&m_lock);
    m_holdAfter = count;
}

void SimProduction::SetPauseFinishesPlacement(bool on)
{
    QMutexLocker lock(&m_lock);
    m_pauseFinishes = on;
    // Switching either way drops a finish already under way; the new setting counts from the next
    // pause.
    m_finishing = false;
}

int SimProduction::PlacementsFinishedAfterPause() const
{
    QMutexLocker lock(&m_lock);
    return m_finishedAfterPause;
}

QList<SimComponentRecord> SimProduction::Placed() const
{
    // A list of the caller's own, not one sharing its data with the list
    // the production thread appends to.
    QMutexLocker lock(&m_lock);
    QList<SimComponentRecord> copy;
    copy.reserve(m_placed.size());
    for (const SimComponentRecord& record : m_placed)
        copy << record;
    return copy;
}

int SimProduction::FinishedRuns() const
{
    QMutexLocker lock(&m_lock);
    return m_finishedRuns;
}

int SimProduction::Buffered() const
{
    QMutexLocker lock(&m_lock);
    return m_buffer.size();
}

void SimProduction::SetVisionPerComponent(bool on, int answerWaitMs)
{
    QMutexLocker lock(&m_lock);
    m_visionPerComponent = on;
    m_answerWaitMs = qMax(0, answerWaitMs);
    // A request already out is forgotten, so a component still waiting is asked for again with the
    // new wait.
    DropMeasurement();
}

QList<SimComponentVision> SimProduction::Measured() const
{
    // A list of the caller's own, as in Placed().
    QMutexLocker lock(&m_lock);
    return QList<SimComponentVision>(m_measured.cbegin(), m_measured.cend());
}

int SimProduction::MissingVisionAnswers() const
{
    QMutexLocker lock(&m_lock);
    int missing = 0;
    for (const SimComponentVision& m : m_measured)
        missing += m.answered ? 0 : 1;
    return missing;
}

void SimProduction::OnVisionAnswer(const ReceivedFrame& frame)
{
    if (!SimVisionAnswer::IsVisionAnswer(frame))
        return;
    QMutexLocker lock(&m_lock);
    // Only the answer to the request that is out counts; a late one to a
    // request given up on is ignored.
    if (!m_asked || m_current.answered)
        return;
    m_current.answered = true;
    m_current.answer = SimVisionAnswer::From(frame);
}

// Spread over several ticks: the first call sends the request and returns false, later ones return
// false until the answer or the deadline comes. A component is thus placed one tick after its
// request at the earliest. On true the caller must place it under the same lock, or Measured() and
// Placed() fall out of step.
bool SimProduction::Measure(const SimComponentRecord& next)
{
    if (!m_asked) {
        m_asked = true;
        m_current = SimComponentVision();
        m_current.id = next.id;
        m_answerDeadline.setRemainingTime(m_answerWaitMs);
        m_machine.RequestMeasure(next.angle, next.stack);
        return false;
    }
    if (!m_current.answered && !m_answerDeadline.hasExpired())
        return false;
    m_measured << m_current;
    m_asked = false;
    return true;
}

void SimProduction::DropMeasurement()
{
    m_asked = false;
    m_current = SimComponentVision();
}

void SimProduction::OnComponent(const ReceivedFrame& frame)
{
    // u16 offset, u16 count, then the record.
    SimComponentRecord component;
    // The four header bytes are skipped. A frame too short for a record buffers nothing, yet its
    // handler still replies.
    if (!SimComponentRecord::Parse(frame.data.mid(4), &component))
        return;
    // Every component frame is a component to place: the frame carries no
    // sequence number, so one sent twice is placed twice.
    QMutexLocker lock(&m_lock);
    if (component.IsEndMarker())
        m_endReceived = true;
    else
        m_buffer << component;
}

void SimProduction::OnCommand(quint16 table, quint16 number)
{
    QMutexLocker lock(&m_lock);
    if (table == kSystemCommandTable) {
        if (number == kBufferClear) {
            // The end of the program is a record of the buffer like any
            // other: cleared with it.
            m_buffer.clear();
            m_endReceived = false;
            m_finishing = false;
            DropMeasurement();
        }
        return;
    }
    const quint32 state = m_machine.StatusWord() & SimStatus::RunStateMask;
    if (m_machine.StatusWord() & SimStatus::EmergencyStop) {
        // Under emergency stop only the stop command counts, and it just clears the bit;
        // EmergencyStop already did the stopping.
        if (number == m_commands.stop)
            m_machine.SetBits(SimStatus::EmergencyStop, false);
        return;
    }
    if (number == m_commands.step) {
        // Steps add up: three commands before the next tick give a credit of 3, used one placement
        // at a time. While running or paused a step is ignored.
        if (state == SimStatus::Stopped || state == SimStatus::Step) {
            m_machine.SetRunState(SimStatus::Step);
            ++m_stepCredit;
        }
    } else if (number == m_commands.run) {
        m_machine.SetRunState(SimStatus::Continuous);
        m_finishing = false;
    } else if (number == m_commands.pause) {
        if (state == SimStatus::Continuous) {
            m_machine.SetRunState(SimStatus::Paused);
            // With an empty buffer there is nothing to finish, so the pause takes hold plainly.
            m_finishing = m_pauseFinishes && !m_buffer.isEmpty();
            m_pausedBlocks = 0;
        }
    } else if (number == m_commands.stop) {
        StopLocked();
    }
}

void SimProduction::StopByItself()
{
    QMutexLocker lock(&m_lock);
    StopLocked();
}

// Expects the caller to hold m_lock. The placed and measured lists and the finished-run count
// survive, and a run ended this way is not counted as finished.
void SimProduction::StopLocked()
{
    m_machine.SetRunState(SimStatus::Stopped);
    m_buffer.clear();
    m_endReceived = false;
    m_stepCredit = 0;
    m_finishing = false;
    DropMeasurement();
}

void SimProduction::PlaceNext()
{
    // The buffer must not be empty; Tick checks that before each call.
    const SimComponentRecord next = m_buffer.takeFirst();
    m_placed << next;
    m_machine.SetCurEc(next.id);
}

void SimProduction::Tick()
{
    // The block goes out before any command that comes in meanwhile is
    // answered, so a component reported placed is never overtaken by the
    // acknowledgement of a pause or stop.
    QMutexLocker lock(&m_lock);
    {
        const quint32 state = m_machine.StatusWord() & SimStatus::RunStateMask;
        const bool working = state == SimStatus::Continuous || state == SimStatus::Step;
        // m_placed is never emptied, so the count spans runs: a hold at 3 with 3 already placed
        // takes effect at once.
        const bool held = m_holdAfter >= 0 && m_placed.size() >= m_holdAfter;
        const bool placing = !held
            && (state == SimStatus::Continuous || (state == SimStatus::Step && m_stepCredit > 0));
        // One branch at most runs per tick, so with one component and the end marker received, the
        // first tick places and the next ends the run. Step credit is spent only on a placement,
        // not while Measure waits.
        if (placing && !m_buffer.isEmpty()) {
            // With vision on the component waits for its measurement.
            if (!m_visionPerComponent || Measure(m_buffer.first())) {
                PlaceNext();
                if (state == SimStatus::Step)
                    --m_stepCredit;
            }
        } else if (state == SimStatus::Paused && m_finishing) {
            // The placement the pause let finish, reported after a block
            // that already showed the pause; a hold does not stop it.
            if (m_pausedBlocks > 0 && !m_buffer.isEmpty()
                && (!m_visionPerComponent || Measure(m_buffer.first()))) {
                PlaceNext();
                m_finishing = false;
                ++m_finishedAfterPause;
            }
        } else if (working && m_buffer.isEmpty() && m_endReceived) {
            // Everything before the end of the program is placed.
            m_endReceived = false;
            m_stepCredit = 0;
            ++m_finishedRuns;
            m_machine.SetRunState(SimStatus::Stopped);
        }
        // Read again because the branch above may have stopped the run. It has then cleared
        // m_endReceived too, and the old state would ask for another component.
        const quint32 now = m_machine.StatusWord() & SimStatus::RunStateMask;
        const bool feeding = now == SimStatus::Step || now == SimStatus::Continuous;
        // With room for 2, one buffered component still asks for the next and two do not.
        m_machine.SetBits(SimStatus::WantsNextEc, feeding && !m_endReceived && m_buffer.size() < kBufferSize);
        // Counted after the test above: the first tick after a pause sees 0 and only reports the
        // pause, the second sees 1 and may place.
        if (now == SimStatus::Paused)
            ++m_pausedBlocks;
    }
    m_machine.SendStatus();
}
