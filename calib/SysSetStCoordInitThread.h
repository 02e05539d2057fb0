#pragma once
// Sets feeder stacks 2 to 29 from stack 1 on a thread of its own: mode bit
// 1 gives every stack stack 1's pick offset, bit 2 stack 1's tape-pull X
// and a tape-pull Y 13.00 mm further per stack. Stacks 0 and 1 are never
// written. Stack 1's values are the controller's: at the start of each
// group, what the table copy does not hold of them is read from the
// controller; when that read stays unanswered the group writes nothing and
// all its stacks are remembered as not written. The values are written as
// computed; a position beyond travel is
// the controller's to report when the stack record is sent. Each write
// waits for its acknowledgement through the machine's senders, which share
// the link's send lock with every other sender; a write left unanswered is
// skipped and its stack remembered. A read or write that never reached the
// port (offline, the port refusing, a frame that cannot be built) ends the
// work at once: nothing more is sent, and its result is kept for the owner
// to tell the operator on the GUI thread. Stop() abandons the write in
// flight at once and sends no more; the stacks left unwritten are
// remembered too. WaitingFinished() reaches the waiting dialog through the
// machine (not after a stop); finished() tells the owner it may collect
// the result and delete the thread.

#include "program/StackIds.h"

#include <QMutex>
#include <QThread>
#include <QVector>

#include <atomic>

class SysSetStCoordInitThread : public QThread
{
    Q_OBJECT
public:
    enum { kFirstStack = StackIds::kFirstFeeder + 1, kLastStack = StackIds::kLastFeeder, kTapeStep = 1300 };
    enum Mode { PickOffsets = 1, TapePositions = 2 };

    explicit SysSetStCoordInitThread(QObject* parent = nullptr);
    // Stops the worker and waits for it; that takes no longer than the
    // abandoning of one write.
    ~SysSetStCoordInitThread() override;

    qint32 mode = 0;

    // Asks the worker to stop: any thread.
    void Stop();

    // The stacks of which a write failed or was not sent, in order, each
    // once; after a refusal the stacks it kept from being sent are not
    // among them.
    QVector<int> FailedStacks() const;
    // The send result (Machine::NothingWritten) of the read or write that
    // never reached the port and ended the work; 0 when none did.
    int Refusal() const { return m_nRefusal; }
    // True once a write reached the port, answered or left unanswered (one
    // abandoned by Stop() included): the controller may hold a new value.
    bool Wrote() const { return m_bWrote; }

signals:
    void WaitingFinished();

protected:
    void run() override;

private:
    // Stack 1's pair (X, Y) whose X is the system parameter `xName`
    // (InhaleX_1, StationX_1), as the controller holds it; false when it
    // could not be read.
    bool StackOne(const char* xName, qint32* x, qint32* y);
    void Write(const char* pattern, int stack, qint32 value);
    void NotWritten(int stack);
    // Keeps a result that says nothing reached the port, after which
    // nothing more is sent; false for any other result.
    bool Refused(int sendResult);
    // Stopped, or ended by a refusal.
    bool Ended() const { return m_bStop || m_nRefusal != 0; }

    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nRefusal{0};
    std::atomic<bool> m_bWrote{false};
    mutable QMutex m_lock;
    QVector<int> m_failed;
};
