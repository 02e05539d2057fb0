#pragma once
// The simulated motion controller: a pseudo-terminal with the controller's
// frames on it. It records every good frame it receives, answers through
// its FrameResponder, and can send frames of its own. Used in-process by
// tests and by the `ctrlsim` program.
//
//     CtrlSim sim;
//     sim.Start("ctrl.tty");                 // the program opens "ctrl.tty"
//     sim.WaitForReceived(1, 2000);
//     sim.Received().first().id ...
//     sim.Faults().splitFrames = true;
//     sim.SendFrame(SimFrames::Build(0x01, 2, statusBytes));

#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/PtyPort.h"
#include "tools/ctrlsim/SimFaults.h"
#include "tools/ctrlsim/SimFrames.h"
#include "tools/ctrlsim/SimAckLine.h"
#include "tools/ctrlsim/SimTables.h"

#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Takes the line over from the frame reader (the boot loader): while it
// holds the line, received bytes go to it as they come and the
// controller's own frames are not sent (its firmware is not running).
class SimLineTaker
{
public:
    virtual ~SimLineTaker() = default;
    virtual bool HoldsLine() const = 0;
    virtual void TakeBytes(const QByteArray& bytes) = 0;
};

class CtrlSim
{
public:
    CtrlSim();
    ~CtrlSim();
    CtrlSim(const CtrlSim&) = delete;
    CtrlSim& operator=(const CtrlSim&) = delete;

    // Opens the pseudo-terminal (symlinked at `linkPath` when given) and
    // starts listening.
    bool Start(const QString& linkPath = QString());
    void Stop();

    QString DevicePath() const { return m_port.DevicePath(); }
    QString LinkPath() const { return m_port.LinkPath(); }
    // The path a program should open: the symlink, else the device.
    QString PortPath() const;
    // The baud rate the program set on its end of the line.
    int LineSpeed() const { return m_port.LineSpeed(); }

    SimFaults& Faults() { return m_faults; }
    // Drops the `nth` acknowledgement of `kind` from now on (1: the next
    // one), once; a later call replaces an earlier one not yet used, and
    // Faults().Reset() forgets it.
    void DropAckOf(SimAckKind kind, int nth);
    // What an acknowledgement of `frame` is for.
    static SimAckKind AckKindOf(const ReceivedFrame& frame);
    // The acknowledgements the fault switches dropped, with the frame each
    // one would have answered, oldest first.
    struct DroppedAck
    {
        SimAckKind kind;
        ReceivedFrame frame;
    };
    QList<DroppedAck> DroppedAcks() const;
    void SetLineTaker(SimLineTaker* taker) { m_lineTaker = taker; }
    FrameResponder& Responder() { return m_responder; }
    // The controller's tables; their answers are installed from the start.
    SimTables& Tables() { return m_tables; }

    // Sends one encoded frame as the fault switches say.
    bool SendFrame(const QByteArray& frame);
    // Sends the bytes in one write, exactly as given.
    bool SendRaw(const QByteArray& bytes);
    // Sends the encoded frames, in order, after `delayMs`, on a thread of
    // its own; dropped when the controller stops first.
    void SendLater(const QList<QByteArray>& frames, int delayMs);
    // Held while a read of the tables is answered, from reading the tables
    // to sending the answer. A change of the tables that is reported by a
    // frame holds it from the change to the frame's sending, so an answer
    // read before the change goes out before the report, never after it
    // (a controller answers one thing at a time).
    std::recursive_mutex& AnswerOrder() { return m_answerOrder; }

    // Every good frame received so far, oldest first.
    QList<ReceivedFrame> Received() const;
    int ReceivedCount() const;
    void ClearReceived();
    // Waits until at least `count` frames have been received.
    bool WaitForReceived(int count, int timeoutMs) const;
    // Waits until the controller has read every byte the program wrote
    // before the call, and recorded and answered the frames among them: a
    // mark of the controller's own goes down the line behind them, and is
    // neither recorded nor answered. False on time-out, also when the line
    // stays too full to take the mark. Not for a line a SimLineTaker holds:
    // the mark would reach the taker as bytes of the program's.
    bool WaitForLineRead(int timeoutMs);

    // Called on the listening thread for every frame received (after it is
    // recorded, before it is answered); for logging.
    void SetObserver(const std::function<void(const ReceivedFrame&)>& observer);

private:
    void Listen();
    void Take(const QByteArray& bytes);
    // Sends an answer to `to`, applying the acknowledgement faults to
    // acknowledgements.
    void Answer(const QByteArray& frame, const ReceivedFrame& to);
    // Whether the fault switches drop this acknowledgement of `kind`.
    bool Drops(SimAckKind kind);
    void JoinDelayed();
    bool LineTaken() const;

    PtyPort m_port;
    std::recursive_mutex m_answerOrder;
    SimFaults m_faults;
    FrameResponder m_responder;
    SimTables m_tables;
    std::thread m_listener;
    std::atomic<bool> m_running{false};
    std::atomic<SimLineTaker*> m_lineTaker{nullptr};
    QByteArray m_pending;
    std::atomic<int> m_acksAnswered{0}; // acknowledgements due so far
    mutable QMutex m_dropLock;
    int m_acksOfKind[int(SimAckKind::Count)] = {}; // due so far, by kind
    SimAckKind m_dropKind = SimAckKind::Count;    // Count: none
    int m_dropAt = 0;                             // the number of the one to drop
    unsigned m_dropResets = 0;                    // m_faults.resets when it was aimed at
    QList<DroppedAck> m_dropped;

    QMutex m_writeLock;
    std::mutex m_markLock;          // a mark's number and its write, in order
    quint32 m_marksWritten = 0;     // under m_markLock
    quint32 m_marksRead = 0;        // under m_recordLock
    mutable QMutex m_recordLock;
    mutable QWaitCondition m_recorded;
    QList<ReceivedFrame> m_received;
    std::function<void(const ReceivedFrame&)> m_observer;

    std::mutex m_delayLock;
    std::condition_variable m_delayWake;
    std::vector<std::thread> m_delayed;

    // Acknowledgements leave in the order they are due: a late one holds
    // back those after it.
    SimAckLine m_ackLine{[this](const QByteArray& frame) { return SendFrame(frame); }};
};
