#pragma once
// The controller at work: runs a placement program fed to it one component
// at a time. Once started it sends a status block every period; while it
// steps or runs it asks for the next component (status bit 18) as long as
// its buffer has room, acknowledges each component frame, places one
// buffered component per status block and reports it as the current one.
// The end-of-program component ends the run once the buffer is placed.
// Every component frame received is a component to place.
// Step, continue, pause and stop come as commands of table 50; the
// buffer-clear command empties the buffer.
// With vision per component on, each component is first measured: the
// controller sends the measure request with the component's angle and
// stack and places it once the answer came, or once the wait for it is
// over (the component is then placed without one and counted as missing).
//
//     SimMachine machine(sim);
//     SimProduction production(sim, machine);
//     production.Start(20);                 // a status block every 20 ms
//     ... the program sends "CmdContinue" and feeds components ...
//     production.Placed();                  // what was placed, in order

#include "tools/ctrlsim/SimMachine.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <thread>

class CtrlSim;

// One component record as the controller received it.
struct SimComponentRecord
{
    quint16 id = 0;
    quint16 skip = 0;
    quint16 head = 0;
    quint16 stack = 0;
    qint16 angle = 0;
    qint32 x = 0;
    qint32 y = 0;

    bool IsEndMarker() const { return id == 0xFFFF; }
    // From the 36 record bytes of a component frame; false when short.
    static bool Parse(const QByteArray& record, SimComponentRecord* out);
};

// The measurement of one placed component: the answer, when one came in time.
struct SimComponentVision
{
    quint16 id = 0;
    bool answered = false;
    SimVisionAnswer answer;
};

// Numbers of the run commands in command table 50.
struct SimRunCommands
{
    quint16 step = 1;
    quint16 run = 2;
    quint16 pause = 3;
    quint16 stop = 4;
};

class SimProduction
{
public:
    using Commands = SimRunCommands;

    // Takes over the answers to component frames and to the command tables,
    // building on the answers already set there (the tables still record
    // and acknowledge); the destructor puts those back.
    SimProduction(CtrlSim& sim, SimMachine& machine, Commands commands = Commands());
    ~SimProduction();
    SimProduction(const SimProduction&) = delete;
    SimProduction& operator=(const SimProduction&) = delete;

    // Starts and stops the status blocks.
    void Start(int periodMs = 20);
    void Stop();

    // Stops at once, sets the emergency-stop bit and drops the buffer.
    void EmergencyStop();
    // The controller ends the run by itself, before the program's end, as
    // its stop command does: stopped, the buffer and the step credit gone.
    void StopByItself();

    // A busy controller: once `count` components are placed (all placed
    // since it was made) it places no more, its run state and buffer as
    // they are, until held at a larger count or let go with -1. A placement
    // a pause lets finish (SetPauseFinishesPlacement) is still made.
    void HoldAfter(int count);

    // A pause lets the placement under way finish, as a head holding a
    // component does: the component at the buffer's head when the pause
    // comes is placed while paused and reported no sooner than the block
    // after the first paused one. A stop or a continue before then drops
    // the finish (a continue places it as usual).
    void SetPauseFinishesPlacement(bool on);
    // How many placements a pause let finish.
    int PlacementsFinishedAfterPause() const;

    // Components placed, in order, and the number of finished runs.
    QList<SimComponentRecord> Placed() const;
    int FinishedRuns() const;
    int Buffered() const;

    // Measures every component before placing it, waiting at most
    // `answerWaitMs` for each answer.
    void SetVisionPerComponent(bool on, int answerWaitMs = 1000);
    // One entry per placed component, in the order of Placed().
    QList<SimComponentVision> Measured() const;
    // Components placed without an answer.
    int MissingVisionAnswers() const;

    enum { kBufferSize = 2 };

private:
    void OnComponent(const ReceivedFrame& frame);
    void OnCommand(quint16 table, quint16 number);
    void OnVisionAnswer(const ReceivedFrame& frame);
    void Tick();
    // What the stop command does (m_lock held).
    void StopLocked();
    // Places the buffer's head and reports it as the current component
    // (m_lock held).
    void PlaceNext();
    // With vision on: asks for the measurement of the next component; true
    // once it may be placed. Called with the lock held.
    bool Measure(const SimComponentRecord& next);
    void DropMeasurement();

    CtrlSim& m_sim;
    SimMachine& m_machine;
    Commands m_commands;

    mutable QMutex m_lock;
    QList<SimComponentRecord> m_buffer;
    QList<SimComponentRecord> m_placed;
    bool m_endReceived = false; // the end of the program is in sight
    int m_stepCredit = 0;       // components still to place in step mode
    int m_finishedRuns = 0;
    int m_holdAfter = -1;       // placements it stops at; -1: none
    bool m_pauseFinishes = false;   // SetPauseFinishesPlacement
    bool m_finishing = false;       // a paused placement is under way
    int m_pausedBlocks = 0;         // blocks sent since that pause
    int m_finishedAfterPause = 0;

    bool m_visionPerComponent = false;
    int m_answerWaitMs = 1000;
    bool m_asked = false;          // the next component's request is out
    QDeadlineTimer m_answerDeadline;
    SimComponentVision m_current;  // its measurement so far
    QList<SimComponentVision> m_measured;

    // The answers that were set before, per frame type and id.
    struct Previous
    {
        quint8 type;
        quint16 id;
        std::function<QList<QByteArray>(const ReceivedFrame&)> answer;
    };
    QList<Previous> m_previous;

    std::thread m_ticker;
    std::atomic<bool> m_ticking{false};
    int m_periodMs = 20;
};
