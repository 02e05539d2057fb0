#pragma once
// The machine's component send thread: takes the components the run
// control queues, one at a time, and sends each as a component frame,
// waiting for the controller's acknowledgement before the next. A component
// is never sent twice (the controller would place it twice): when its
// acknowledgement does not come within the wait (or the only answer it got
// may have been the one before's, late), alarm 90 is logged with the
// component's id; when the port took none of it while the machine is
// online, alarm 81 with its id (offline the link's loss has told the
// operator already). After either, a short pause follows before the next.
// The thread sleeps until a component is queued or it is stopped.

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class Machine;
struct S_EComponent;

class MachineEcSendThread : public QThread
{
    Q_OBJECT

public:
    // `parent` is the machine the thread works for.
    explicit MachineEcSendThread(QObject* parent);
    // Ends the loop, waits for it and frees what is still queued.
    ~MachineEcSendThread() override;

    // Queues a copy of the record. Any thread.
    void AddEc(const S_EComponent& ec);
    // Drops every queued record, and the one taken to be sent unless it has
    // gone out already (its wait for the answer ends, without an alarm): a
    // frame the caller writes after this call is never followed by one of
    // them. Any thread.
    void ClearEc();
    int QueuedCount() const;

    // Asks the loop to end; it stays ended.
    void SetStop();

protected:
    void run() override;

private:
    // Takes the first queued record into `out`, waiting up to `waitMs` for
    // one to be queued; false when none came or the thread is stopped.
    bool TakeFirst(S_EComponent& out, int waitMs);
    // Sleeps `ms` unless the thread is stopped meanwhile.
    void PauseUnlessStopped(int ms);
    // Logs that the controller did not answer component `id`.
    static void AlarmNoAnswer(quint16 id);
    // Logs that component `id` could not be written to the controller.
    static void AlarmNotWritten(quint16 id);

    Machine* m_machine;
    mutable QMutex m_mutex;
    std::atomic<bool> m_bStop{false};
    // The record taken to be sent is dropped (ClearEc, or the stop); looked
    // at again under the link's write-order lock just before it goes out.
    // Cleared as the next record is taken (m_mutex held for both).
    std::atomic<bool> m_bDropTaken{false};
    QList<S_EComponent*> m_queue;
    QWaitCondition m_work; // a component queued, or the stop flag set
};
