#pragma once
// The controller at work: runs a placement program fed to it one component
// at a time. Once started it sends a status block every period; while it
// steps or runs it asks for the next component (status bit 18) as long as
// its buffer has room, acknowledges each component frame, places one
// buffered component per status block and reports it as the current one.
// The end-of-program component ends the run once the buffer is placed.
// A component frame equal to the one before it is a resend: acknowledged,
// not taken twice.
// Step, continue, pause and stop come as commands of table 50; the
// buffer-clear command empties the buffer.
//
//     SimMachine machine(sim);
//     SimProduction production(sim, machine);
//     production.Start(20);                 // a status block every 20 ms
//     ... the program sends "CmdContinue" and feeds components ...
//     production.Placed();                  // what was placed, in order

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <thread>

class CtrlSim;
class SimMachine;
struct ReceivedFrame;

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

    // Components placed, in order, and the number of finished runs.
    QList<SimComponentRecord> Placed() const;
    int FinishedRuns() const;
    int Buffered() const;

    enum { kBufferSize = 2 };

private:
    void OnComponent(const ReceivedFrame& frame);
    void OnCommand(quint16 table, quint16 number);
    void Tick();

    CtrlSim& m_sim;
    SimMachine& m_machine;
    Commands m_commands;

    mutable QMutex m_lock;
    QList<SimComponentRecord> m_buffer;
    QList<SimComponentRecord> m_placed;
    bool m_endReceived = false; // the end of the program is in sight
    QByteArray m_lastComponent; // the last component frame taken
    int m_stepCredit = 0;       // components still to place in step mode
    int m_finishedRuns = 0;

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
