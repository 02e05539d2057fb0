#pragma once
// The controller's own reports: status blocks, machine alarms, head
// positions and the event list (measure requests, arrival at a target,
// orientation calibration), as frames, and a small machine state that
// sends them on command. A move (motion block, then the command that
// starts it) is answered with the head position and the arrival event once
// FollowMoves is on.
//
//     SimMachine machine(sim);
//     machine.SetRunState(SimStatus::Continuous);
//     machine.SendStatus();
//     machine.RaiseEmergencyStop();
//     machine.RequestMeasure(300, 7);     // 3.00 degrees, stack 7

#include "tools/ctrlsim/SimAlarms.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QtGlobal>

#include <memory>

class CtrlSim;
struct ReceivedFrame;

// Bits of the status word (table 2, word 0).
namespace SimStatus {
enum RunState : quint32 { Stopped = 0, Step = 1, Continuous = 2, Paused = 3 };
enum Bit : quint32 {
    RunStateMask = 0x3,
    VisuCalib = 1u << 2,
    VacuumCheck = 1u << 4,
    SysSTBias = 1u << 5,
    DLamp = 1u << 7,
    EmergencyStop = 1u << 11,
    Motor = 1u << 13,
    ULamp = 1u << 14,
    Tst1Vacuu = 1u << 15,
    Tst2Vacuu = 1u << 16,
    Busy = 1u << 17,
    WantsNextEc = 1u << 18,
    VisualDetect = 1u << 20,
    ZAxisDetect = 1u << 21,
    SysXYCoder = 1u << 22,
};
} // namespace SimStatus

namespace SimEvents {

enum : quint8 {
    kTypeTableBlock = 0x00,    // class 0, whole block
    kTypeTablePatches = 0x01,  // class 0, list of patches
    kTypeMachineBlock = 0x08,  // class 1, whole block
    kTypeEventList = 0x11,     // class 2, list of items
};
enum : quint16 { kStatusTable = 2, kPositionTable = 7, kAlarmTable = 31, kEventList = 51 };
enum : quint16 { kEventMeasure = 3, kEventAtTarget = 6, kEventOrientCalib = 8 };

// Status block: the status word and the current component (0xFFFF none).
QByteArray Status(quint32 word, quint16 curEc = 0xFFFF);
// Machine alarm block: the alarm code and two spare bytes.
QByteArray Alarm(quint8 code);
// Head position block (the motion block's layout).
QByteArray Position(qint32 x, qint32 y, quint8 tool, quint8 option = 0);

// Event list items, to be joined into one list with Events().
QByteArray MeasureItem(qint16 angle, int stack = -1); // angle 0.01 degree; no stack byte when < 0
QByteArray AtTargetItem();
QByteArray OrientCalibItem();
QByteArray Events(const QList<QByteArray>& items);

} // namespace SimEvents

// The operator program's answer to a measure request (type 0x80, id 6):
// x and y in 0.01 mm and the angle in 0.01 degree as signed 16-bit words,
// or the word 0xA5A5 three times when the measurement failed.
struct SimVisionAnswer
{
    bool failed = false;
    qint16 x = 0;
    qint16 y = 0;
    qint16 angle = 0;
    QByteArray bytes; // the whole frame as received

    static bool IsVisionAnswer(const ReceivedFrame& frame);
    static SimVisionAnswer From(const ReceivedFrame& frame);
};

class SimMachine
{
public:
    explicit SimMachine(CtrlSim& sim);
    SimMachine(const SimMachine&) = delete;
    SimMachine& operator=(const SimMachine&) = delete;

    // The controller it reports through.
    CtrlSim& Sim() { return m_sim; }

    quint32 StatusWord() const;
    void SetStatusWord(quint32 word);
    void SetRunState(SimStatus::RunState state);
    void SetBits(quint32 bits, bool on = true);
    void SetCurEc(quint16 curEc);
    quint16 CurEc() const;

    // Send one frame each, as the controller does.
    bool SendStatus();
    // Sets the emergency-stop bit and sends the status block.
    bool RaiseEmergencyStop();
    bool SendAlarm(quint8 code);
    // The machine alarms that stand until cleared (SimAlarms.h).
    SimAlarms& Alarms() { return m_alarms; }
    bool SendPosition(qint32 x, qint32 y, quint8 tool);
    bool RequestMeasure(qint16 angle, int stack = -1);
    bool ReportArrival();
    bool RequestOrientCalib();

    // Every vision answer received so far, oldest first.
    QList<SimVisionAnswer> VisionAnswers() const;
    // Waits until at least `count` vision answers have been received.
    bool WaitForVisionAnswers(int count, int timeoutMs) const;

    // From now on the command `toSetPosNumber` of command table 50 is
    // acknowledged as usual and then answered with the head position of
    // the last motion block received and the arrival event. Stays on for
    // the life of the simulated controller.
    void FollowMoves(quint16 toSetPosNumber);

private:
    static QList<QByteArray> AnswerCommand(CtrlSim& sim, quint16 toSetPos, const ReceivedFrame& frame);
    static bool IsCommand(const ReceivedFrame& frame, quint16 number);

    CtrlSim& m_sim;
    mutable QMutex m_lock;
    quint32 m_status = 0;
    // Puts the status block into the status table copy.
    void StoreStatus(quint32 word, quint16 curEc);
    quint16 m_curEc = 0xFFFF;
    SimAlarms m_alarms{m_sim};
};
