/*
 * Simulates a moving head: commands set a motion, a thread advances it, and the position goes out
 * as table 7 blocks. Answer takes the commands from the hook and changes the state under m_lock or
 * starts a move; Run steps it about every 20 ms and sends the arrival event at its end. A report
 * begins as a numbered reading, which Publish writes to table 7 before it is sent. Where both
 * locks are needed, the simulator's AnswerOrder comes before m_lock, and m_lock is not held while
 * a frame is sent.
 */
#include "tools/ctrlsim/SimMotion.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimCommandHook.h"
#include "tools/ctrlsim/SimFrames.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QDateTime>
#include <QPair>

#include <cmath>

namespace {

using SimFrames::kMotionBlockId;
using SimFrames::kPositionTable;
using SimFrames::kSysTable;
using SimFrames::kTypeMotionBlock;
using SimFrames::Put32;
enum : quint8 { kTypeTableBlock = 0x00 };
// Table 7: the jog speed byte; table 1: the axis coefficients (x 10000)
// and the pin position.
enum { kJogSpeedAt = 17, kCalibConstXAt = 968, kCalibConstYAt = 972, kPinXAt = 936, kPinYAt = 940 };
enum { kTickMs = 20 };
constexpr quint32 kUnitCoefficient = 10000;

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Reads a signed number, low byte first. Bytes that are not all there give 0, so a short table
// read in Answer leads to coordinate 0 and not to a read past the end.
qint32 Get32(const QByteArray& bytes, int at)
{
    if (at + 4 > bytes.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return qint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24);
}

// Gives how far a tool sits from the head's own position, so tool point = head + offset. Tools
// without a case, 0 among them, have no offset.
void ToolOffset(int tool, qint32* dx, qint32* dy)
{
    switch (tool) {
    case 1: *dx = SimMotion::kHead1DX; *dy = SimMotion::kHead1DY; break;
    case 2: *dx = SimMotion::kHead2DX; *dy = SimMotion::kHead2DY; break;
    case 4: *dx = SimMotion::kPinDX; *dy = SimMotion::kPinDY; break;
    default: *dx = 0; *dy = 0; break;
    }
}

const char* const kNames[] = {
    "CmdToSetPos", "CmdToSTPos", "CmdToPinPos", "CmdClearRefCoord", "CmdMotorStepXp",
    "CmdMotorStepXn", "CmdMotorStepYp", "CmdMotorStepYn", "CmdMotorStop", "CmdSetCurPosToTst1",
    "CmdSetCurPosToTst2", "CmdSetCurPosToPin", "CmdSetCurPosToDCamer", "CmdPst1ToUCamrPos",
    "CmdPst2ToUCamrPos", "CmdTst1DMotion", "CmdTst2DMotion", "CmdPinDMotion", "CmdOpenCameraUp",
    "CmdOpenCameraDown", "CmdPinPull", "CmdFilmPull", "CmdXAxisZero", "CmdXAxisFull",
    "CmdYAxisZero", "CmdYAxisFull", "CmdToOrigZeroV", "CmdToOrigZeroNoV"};

} // namespace

SimMotion::SimMotion(CtrlSim& sim, const CommandNumbers& numbers)
    : m_sim(sim)
{
    // A name without a number is kept as -1, which no command can match because command numbers
    // are unsigned.
    for (const char* name : kNames)
        m_numbers.insert(QByteArray(name), numbers ? numbers(name) : -1);
    m_hook = std::make_unique<SimCommandHook>(
        m_sim, [this](quint16 number, quint8 value) { return Answer(number, value); });
    // Started last, when the command numbers and the hook are in place, since Run uses this object
    // from its first tick.
    m_thread = std::thread([this] { Run(); });
}

SimMotion::~SimMotion()
{
    m_hook.reset(); // no command reaches the head once it stops
    {
        // Changed under the lock Run waits with, so the change cannot fall between its test and
        // its sleep and leave the notify unheard.
        std::lock_guard<std::mutex> wake(m_wakeLock);
        m_running = false;
    }
    m_wake.notify_all();
    // Waits for the tick in progress, so a report gate or observer that does not return would hold
    // up the destructor here.
    m_thread.join();
}

void SimMotion::SetHeadObserver(const HeadObserver& observer)
{
    QMutexLocker lock(&m_lock);
    m_observer = observer;
}

int SimMotion::Number(const char* name) const
{
    return m_numbers.value(QByteArray(name), -1);
}

void SimMotion::HeadPosition(qint32* x, qint32* y) const
{
    QMutexLocker lock(&m_lock);
    *x = qint32(std::lround(m_x));
    *y = qint32(std::lround(m_y));
}

void SimMotion::Base(qint32* x, qint32* y) const
{
    QMutexLocker lock(&m_lock);
    *x = m_baseX;
    *y = m_baseY;
}

bool SimMotion::IsMoving() const
{
    QMutexLocker lock(&m_lock);
    return m_motion != Idle;
}

int SimMotion::Moves() const
{
    QMutexLocker lock(&m_lock);
    return m_moves;
}

int SimMotion::Feeds(int stack) const
{
    QMutexLocker lock(&m_lock);
    return m_feeds.value(stack);
}

int SimMotion::ToolDown(int tool) const
{
    QMutexLocker lock(&m_lock);
    return tool >= 0 && tool < 5 ? m_toolDown[tool] : 0;
}

int SimMotion::Camera() const
{
    QMutexLocker lock(&m_lock);
    return m_camera;
}

qint32 SimMotion::AxisPoint(int axis, bool full) const
{
    QMutexLocker lock(&m_lock);
    return axis >= 0 && axis < 2 ? m_axisPoints[axis][full ? 1 : 0] : 0;
}

// Puts the head down at once, without a move: any motion is given up with no arrival event, Moves
// does not count it, and the base goes along so that the offset reported is 0.
void SimMotion::PlaceHead(qint32 x, qint32 y)
{
    {
        QMutexLocker lock(&m_lock);
        m_motion = Idle;
        m_x = x;
        m_y = y;
        m_baseX = x;
        m_baseY = y;
    }
    Report(true);
}

// Shifts the head by whole units and ends any motion. The base stays, so the shift shows as an
// offset: from base 1000, JogBy(25, 0) reports 1000 and 25.
void SimMotion::JogBy(qint32 dx, qint32 dy)
{
    {
        QMutexLocker lock(&m_lock);
        m_motion = Idle;
        m_x = std::round(m_x) + dx;
        m_y = std::round(m_y) + dy;
    }
    Report(true);
}

// Searches from the newest frame back, so the latest motion block wins. With none received it
// returns false and leaves x and y untouched.
bool SimMotion::LastMotionTarget(qint32* x, qint32* y) const
{
    const QList<ReceivedFrame> received = m_sim.Received();
    for (int i = received.size() - 1; i >= 0; --i) {
        const ReceivedFrame& block = received.at(i);
        if (block.type != kTypeMotionBlock || block.id != kMotionBlockId || block.data.size() < 8)
            continue;
        *x = Get32(block.data, 0);
        *y = Get32(block.data, 4);
        return true;
    }
    return false;
}

QList<QByteArray> SimMotion::Answer(quint16 number, quint8 value)
{
    // Number takes no lock, so this test may also be used below where m_lock is held.
    const auto is = [this, number](const char* name) { return Number(name) == int(number); };
    qint32 x = 0;
    qint32 y = 0;
    if (is("CmdToSetPos") || is("CmdToSTPos")) {
        // Without a motion block there is no target: the head stays and no arrival follows.
        if (LastMotionTarget(&x, &y))
            StartMove(x, y, false);
    } else if (is("CmdToOrigZeroV") || is("CmdToOrigZeroNoV")) {
        StartMove(0, 0, false);
    } else if (is("CmdToPinPos")) {
        // The two coordinates lie next to each other, at 936 and 940, so one read of 8 bytes gets
        // both.
        const QByteArray pin = m_sim.Tables().Bytes(kSysTable, kPinXAt, 8);
        StartMove(Get32(pin, 0), Get32(pin, 4), false);
    } else if (is("CmdPst1ToUCamrPos") || is("CmdPst2ToUCamrPos")) {
        const int head = is("CmdPst1ToUCamrPos") ? 1 : 2;
        qint32 dx = 0;
        qint32 dy = 0;
        ToolOffset(head, &dx, &dy);
        {
            QMutexLocker lock(&m_lock);
            m_tool = head;
        }
        // The tool, not the head, has to end over the camera: with the camera at 5000 and an
        // offset of 300 the head goes to 4700.
        StartMove(kUpCameraX - dx, kUpCameraY - dy, false);
    } else if (is("CmdSetCurPosToTst1") || is("CmdSetCurPosToTst2") || is("CmdSetCurPosToPin")
               || is("CmdSetCurPosToDCamer")) {
        const int tool = is("CmdSetCurPosToTst1") ? 1
                         : is("CmdSetCurPosToTst2") ? 2
                         : is("CmdSetCurPosToPin")  ? 4
                                                    : 0;
        qint32 fromDX = 0, fromDY = 0, toDX = 0, toDY = 0;
        double at[2];
        {
            // The old tool's offset and the position are taken in the same lock as the change of
            // tool, so they belong together. With the head at 1000, an old offset of 300 and a new
            // one of 0, the target is 1300: the tool point stays at 1300.
            QMutexLocker lock(&m_lock);
            ToolOffset(m_tool, &fromDX, &fromDY);
            m_tool = tool;
            at[0] = m_x;
            at[1] = m_y;
        }
        ToolOffset(tool, &toDX, &toDY);
        // The new tool goes where the old one stood; the offset shown stays.
        StartMove(qint32(std::lround(at[0])) + fromDX - toDX, qint32(std::lround(at[1])) + fromDY - toDY,
                  true);
    } else if (is("CmdClearRefCoord")) {
        {
            QMutexLocker lock(&m_lock);
            // The base moves to the head, so the report returned below shows an offset of 0 while
            // the head itself stays put.
            m_baseX = qint32(std::lround(m_x));
            m_baseY = qint32(std::lround(m_y));
        }
        return {Report(false)};
    } else if (is("CmdMotorStepXp") || is("CmdMotorStepXn") || is("CmdMotorStepYp")
               || is("CmdMotorStepYn")) {
        QMutexLocker lock(&m_lock);
        // A move under way is not turned into a jog; it runs on to its arrival. A jog already
        // running just takes the new direction.
        if (m_motion == Positioning)
            return {};
        m_jogX = is("CmdMotorStepXp") ? 1 : is("CmdMotorStepXn") ? -1 : 0;
        m_jogY = is("CmdMotorStepYp") ? 1 : is("CmdMotorStepYn") ? -1 : 0;
        m_motion = Jogging;
        // Step measures the way from this time, so the standstill before the jog adds nothing.
        m_lastStepMs = NowMs();
        m_lastReportMs = m_lastStepMs;
    } else if (is("CmdMotorStop")) {
        {
            QMutexLocker lock(&m_lock);
            // Stop ends only a jog. During a move it does nothing, and the arrival still comes.
            if (m_motion != Jogging)
                return {};
            // Covers the time since the last tick, up to 20 ms or more, so that the head stops
            // where it is now and not where it was last stepped.
            Step(NowMs());
            m_motion = Idle;
            // Drops the fraction a jog leaves, so the position kept is exactly the one reported.
            m_x = std::round(m_x);
            m_y = std::round(m_y);
        }
        return {Report(false)};
    } else if (is("CmdTst1DMotion") || is("CmdTst2DMotion") || is("CmdPinDMotion")) {
        // One number per tool: value 1 lowers it, value 0 ("...Reset") raises it.
        const int tool = is("CmdTst1DMotion") ? 1 : is("CmdTst2DMotion") ? 2 : 4;
        QMutexLocker lock(&m_lock);
        m_toolDown[tool] = value != 0 ? 1 : 0;
    } else if (is("CmdOpenCameraUp") || is("CmdOpenCameraDown")) {
        QMutexLocker lock(&m_lock);
        m_camera = is("CmdOpenCameraUp") ? 0 : 1;
    } else if (is("CmdPinPull") || is("CmdFilmPull")) {
        QMutexLocker lock(&m_lock);
        // The value byte is the stack number that Feeds looks up. Both pull commands add to the
        // same count.
        ++m_feeds[int(value)];
    } else if (is("CmdXAxisZero") || is("CmdXAxisFull") || is("CmdYAxisZero") || is("CmdYAxisFull")) {
        const int axis = is("CmdXAxisZero") || is("CmdXAxisFull") ? 0 : 1;
        const bool full = is("CmdXAxisFull") || is("CmdYAxisFull");
        {
            QMutexLocker lock(&m_lock);
            // The column is 0 for the zero end and 1 for the full end, as in AxisPoint.
            m_axisPoints[axis][full] = qint32(std::lround(axis == 0 ? m_x : m_y));
            m_axisTaken[axis][full] = true;
        }
        StoreCoefficient(axis);
    }
    return {};
}

// Writes the axis coefficient once both ends have been taken, in either order, and differ. Until
// then, or with two equal points, the table keeps what it had.
void SimMotion::StoreCoefficient(int axis)
{
    QMutexLocker lock(&m_lock);
    if (!m_axisTaken[axis][0] || !m_axisTaken[axis][1]
        || m_axisPoints[axis][0] == m_axisPoints[axis][1])
        return;
    // The encoder and the commanded steps agree on these axes: the span
    // measured is the span driven, so the coefficient is 1.
    QByteArray word;
    Put32(word, kUnitCoefficient);
    m_sim.Tables().Write(kSysTable, axis == 0 ? kCalibConstXAt : kCalibConstYAt, word);
}

void SimMotion::StartMove(qint32 x, qint32 y, bool keepOffset)
{
    {
        QMutexLocker lock(&m_lock);
        m_fromX = m_x;
        m_fromY = m_y;
        m_toX = x;
        m_toY = y;
        // The time follows from the straight distance, so both axes start and end together;
        // kMinMoveMs keeps even a move of length 0 from ending at once.
        const double length = std::hypot(m_toX - m_fromX, m_toY - m_fromY);
        m_lengthMs = qMax<qint64>(kMinMoveMs, qint64(length / kMoveUnitsPerMs));
        m_startMs = NowMs();
        m_lastReportMs = m_startMs;
        m_keepOffset = keepOffset;
        if (keepOffset) {
            // The base shifts by the full way at the start, so the offset is the same again on
            // arrival: with base 800 and head 1000, a move to 1300 gives base 1100, and the offset
            // is 200 before and after.
            m_baseX += x - qint32(std::lround(m_x));
            m_baseY += y - qint32(std::lround(m_y));
        } else {
            // The base is the target from the start, so the offset counts down to 0: a quarter of
            // the way from 0 to 1000 it reads -750.
            m_baseX = x;
            m_baseY = y;
        }
        // This replaces a jog or an earlier move, which then ends without an arrival event of its
        // own; the new move sets out from where the head is now.
        m_motion = Positioning;
        ++m_moves;
    }
    m_wake.notify_all();
}

void SimMotion::HoldArrival(bool hold)
{
    {
        QMutexLocker lock(&m_lock);
        // While held, a finished move stays in Positioning at its target: IsMoving is true and
        // reports go on. After release the next step ends it and the arrival goes out.
        m_holdArrival = hold;
    }
    m_wake.notify_all();
}

void SimMotion::SetReportGate(const std::function<void()>& gate)
{
    QMutexLocker lock(&m_lock);
    m_reportGate = gate;
}

void SimMotion::Run()
{
    while (m_running) {
        {
            std::unique_lock<std::mutex> wake(m_wakeLock);
            m_wake.wait_for(wake, std::chrono::milliseconds(kTickMs), [this] { return !m_running; });
        }
        if (!m_running)
            break;
        const qint64 now = NowMs();
        bool report = false;
        bool arrived = false;
        Reading reading;
        {
            QMutexLocker lock(&m_lock);
            if (m_motion == Idle)
                continue;
            const bool wasPositioning = m_motion == Positioning;
            Step(now);
            // Only a move that Step has just ended counts as an arrival; a jog ends in Answer and
            // brings no event.
            arrived = wasPositioning && m_motion == Idle;
            // The last position is reported even inside the report interval. Reading it under the
            // same lock as the step makes sure that it is the end point.
            if (arrived || now - m_lastReportMs >= kReportMs) {
                m_lastReportMs = now;
                report = true;
                reading = TakeReading();
            }
        }
        if (report)
            SendMotionReport(reading);
        // Comes after the position report, so the program knows the end point when it hears of the
        // arrival. It goes out even if that report was dropped for a newer one.
        if (arrived)
            m_sim.SendFrame(SimEvents::Events({SimEvents::AtTargetItem()}));
    }
}

// Brings the position up to the time given. Call it with m_lock held, as Run and the stop command
// do.
void SimMotion::Step(qint64 now)
{
    if (m_motion == Positioning) {
        // The share of the way done, at most 1 so that a late tick cannot overshoot: 100 ms into a
        // move of 400 ms gives 0.25, and from 0 to 2000 the head is at 500.
        const double t = m_lengthMs > 0 ? qMin(1.0, double(now - m_startMs) / m_lengthMs) : 1.0;
        m_x = m_fromX + (m_toX - m_fromX) * t;
        m_y = m_fromY + (m_toY - m_fromY) * t;
        if (t >= 1.0 && !m_holdArrival)
            m_motion = Idle;
    } else if (m_motion == Jogging) {
        const QByteArray speedByte = m_sim.Tables().Bytes(kPositionTable, kJogSpeedAt, 1);
        // A missing or zero speed byte counts as 1, so a jog always moves. It is read at each
        // step, so a new speed takes effect during the jog.
        const int speed = speedByte.isEmpty() || quint8(speedByte[0]) == 0 ? 1 : quint8(speedByte[0]);
        // Uses the time that really passed and not the tick length, so late ticks do not slow the
        // jog.
        const double step = (now - m_lastStepMs) * kJogUnitsPerMsPerSpeed * speed;
        m_x += m_jogX * step;
        m_y += m_jogY * step;
        m_lastStepMs = now;
    }
}

// Call with m_lock held. The number marks this as the newest reading, and SendMotionReport drops
// older ones by it. The block holds base and offset, which add up to the position: head 1200 with
// base 1000 gives 1000 and 200.
SimMotion::Reading SimMotion::TakeReading()
{
    Reading reading;
    reading.number = ++m_readings;
    reading.x = qint32(std::lround(m_x));
    reading.y = qint32(std::lround(m_y));
    Put32(reading.block, quint32(m_baseX));
    Put32(reading.block, quint32(m_baseY));
    Put32(reading.block, quint32(reading.x - m_baseX));
    Put32(reading.block, quint32(reading.y - m_baseY));
    return reading;
}

QByteArray SimMotion::Publish(const Reading& reading)
{
    HeadObserver observer;
    {
        // Copied out so that the observer runs without m_lock and may ask for the position. Both
        // callers still hold the answer order, so it should return soon.
        QMutexLocker lock(&m_lock);
        observer = m_observer;
    }
    // The controller's own table 7 holds the block it reports.
    m_sim.Tables().Write(kPositionTable, 0, reading.block);
    // Only the first 16 bytes are the head's. The next four, with the jog speed at byte 17, are
    // read back from the table and sent as they stand; if any are missing, zeros bring the payload
    // to 20 bytes.
    const QByteArray rest = m_sim.Tables().Bytes(kPositionTable, 16, 4);
    if (observer)
        observer(reading.x, reading.y);
    return SimFrames::Build(kTypeTableBlock, kPositionTable, reading.block + rest.leftJustified(4, '\0', true));
}

QByteArray SimMotion::Report(bool send)
{
    // Read, stored and sent as one step, as the status is: a read of table
    // 7 is answered before it or after it, and a report of the moving head
    // read before it is sent before it or not at all.
    std::lock_guard<std::recursive_mutex> order(m_sim.AnswerOrder());
    Reading reading;
    {
        QMutexLocker lock(&m_lock);
        reading = TakeReading();
    }
    const QByteArray frame = Publish(reading);
    // With send false the caller passes the frame on as the answer to a command, so sending it
    // here too would report it twice.
    if (send)
        m_sim.SendFrame(frame);
    return frame;
}

// Sends a reading taken by Run, unless a newer one exists. If reading 7 waits at the gate while a
// stop takes reading 8, then 7 is dropped before Publish, so table 7 is not set back either.
void SimMotion::SendMotionReport(const Reading& reading)
{
    std::function<void()> gate;
    {
        QMutexLocker lock(&m_lock);
        gate = m_reportGate;
    }
    // Called with neither lock held, so the gate can wait while another thread takes a newer
    // reading.
    if (gate)
        gate();
    std::lock_guard<std::recursive_mutex> order(m_sim.AnswerOrder());
    {
        QMutexLocker lock(&m_lock);
        // A reading taken since (the answer to a stop, say) is where the
        // head is now and goes out in its own report, perhaps already
        // sent: this older one must not come after it.
        if (reading.number != m_readings)
            return;
    }
    m_sim.SendFrame(Publish(reading));
}
