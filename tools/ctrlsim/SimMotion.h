#pragma once
// The machine's axes as the simulated controller moves them. A positioning
// move (motion block, then "CmdToSetPos" or "CmdToSTPos") takes a time that
// grows with its length and ends with the head position and the arrival
// event; a jog key moves the head at the jog speed ("CurDebugSpeed" of
// table 7) until "CmdMotorStop". While the head moves the position block
// (base X, base Y, offset X, offset Y) is reported every 100 ms: a
// positioning move makes its target the base, a jog adds to the offset,
// "CmdClearRefCoord" takes the current position as base; the returns to
// the origin move to (0, 0). Reports leave in the order they are read: one
// of the moving head that a newer reading (a stop's answer) overtook is
// not sent. The tool, camera and up-camera commands move or switch what
// they name; the pull commands are acknowledged and count a feed of their
// stack; the axis points are recorded and, once both points of an axis are
// taken, its coefficient is stored in table 1. Builds on the answer
// already set for command table 50; the destructor puts that back.
//
//     SimMotion motion(sim, [&](const char* name) { return number(name); });
//     motion.SetHeadObserver([&](int x, int y) { camera.SetHeadPosition(x, y); });

#include "tools/ctrlsim/FrameResponder.h"
#include <memory>

#include <QMap>
#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CtrlSim;
class SimCommandHook;

class SimMotion
{
public:
    // Command number of a name of command table 50; below 0 when unknown.
    using CommandNumbers = std::function<int(const char* name)>;
    using HeadObserver = std::function<void(qint32 x, qint32 y)>;

    // Speeds: positioning 300 mm/s, at least 150 ms a move; a jog 10 mm/s
    // per step of the jog speed.
    static constexpr double kMoveUnitsPerMs = 30.0;
    static constexpr int kMinMoveMs = 150;
    static constexpr double kJogUnitsPerMsPerSpeed = 1.0;
    static constexpr int kReportMs = 100;
    // Where the tools sit relative to the down camera, and where head 1 and
    // head 2 stand over the up camera (0.01 mm).
    static constexpr qint32 kHead1DX = 5000, kHead1DY = 0;
    static constexpr qint32 kHead2DX = 10000, kHead2DY = 0;
    static constexpr qint32 kPinDX = 2500, kPinDY = 3000;
    static constexpr qint32 kUpCameraX = 20000, kUpCameraY = 5000;

    SimMotion(CtrlSim& sim, const CommandNumbers& numbers);
    ~SimMotion();
    SimMotion(const SimMotion&) = delete;
    SimMotion& operator=(const SimMotion&) = delete;

    // Called on the controller's threads whenever the head moved.
    void SetHeadObserver(const HeadObserver& observer);

    // Current state, for tests.
    void HeadPosition(qint32* x, qint32* y) const;
    void Base(qint32* x, qint32* y) const;
    bool IsMoving() const;
    int Moves() const;                 // positioning moves started so far
    int Feeds(int stack) const;        // pull commands for that stack
    int ToolDown(int tool) const;      // 1 while head 1, 2 or the pin (4) is down
    int Camera() const;                // 0 up, 1 down (last camera command)
    // The recorded axis points, in 0.01 mm (0 until taken).
    qint32 AxisPoint(int axis, bool full) const;
    // Puts the head at (x, y), base there, offset 0, and reports it.
    void PlaceHead(qint32 x, qint32 y);
    // A jog of exactly (dx, dy): the base stays, the offset grows; reported.
    void JogBy(qint32 dx, qint32 dy);
    // While held, a positioning move stops at its target without arriving
    // (it stays under way, no arrival event); releasing lets it arrive.
    void HoldArrival(bool hold);
    // Called on the motion thread by each report of a moving head between
    // taking its reading and sending it; a gate that blocks holds the
    // report there. Empty: none.
    void SetReportGate(const std::function<void()>& gate);

private:
    enum Motion { Idle, Positioning, Jogging };

    QList<QByteArray> Answer(quint16 number, quint8 value);
    void StartMove(qint32 x, qint32 y, bool keepOffset);
    void Run();
    void Step(qint64 now);
    // One reading of the head, numbered in the order readings are taken.
    struct Reading
    {
        quint64 number = 0;
        qint32 x = 0;
        qint32 y = 0;
        QByteArray block; // base X, base Y, offset X, offset Y
    };
    Reading TakeReading(); // under m_lock
    // Stores the reading in table 7, shows it to the observer and returns
    // its frame; under the answer order.
    QByteArray Publish(const Reading& reading);
    // The position block frame, read and stored under the answer order;
    // sent at once when `send`, else left to the caller (an answer goes out
    // after its acknowledgement).
    QByteArray Report(bool send);
    // The report of a moving head, taken by the motion thread.
    void SendMotionReport(const Reading& reading);
    void StoreCoefficient(int axis);
    bool LastMotionTarget(qint32* x, qint32* y) const;
    int Number(const char* name) const;

    CtrlSim& m_sim;
    QMap<QByteArray, int> m_numbers;
    std::unique_ptr<SimCommandHook> m_hook;
    HeadObserver m_observer;
    std::function<void()> m_reportGate;

    mutable QMutex m_lock;
    double m_x = 0;
    double m_y = 0;
    qint32 m_baseX = 0;
    qint32 m_baseY = 0;
    Motion m_motion = Idle;
    // Positioning: from, to, start and length in ms.
    double m_fromX = 0, m_fromY = 0, m_toX = 0, m_toY = 0;
    qint64 m_startMs = 0;
    qint64 m_lengthMs = 0;
    bool m_keepOffset = false;
    bool m_holdArrival = false;
    // Jogging: direction and last step time.
    int m_jogX = 0;
    int m_jogY = 0;
    qint64 m_lastStepMs = 0;
    qint64 m_lastReportMs = 0;
    quint64 m_readings = 0; // the number of the latest reading
    int m_moves = 0;
    QMap<int, int> m_feeds;
    int m_toolDown[5] = {0, 0, 0, 0, 0};
    int m_camera = 1;
    int m_tool = 0; // the tool the position refers to: 0 down camera, 1, 2 heads, 4 pin
    qint32 m_axisPoints[2][2] = {{0, 0}, {0, 0}};
    bool m_axisTaken[2][2] = {{false, false}, {false, false}};

    std::atomic<bool> m_running{true};
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    std::thread m_thread;
};
