#pragma once
// The machine's component send thread: takes the components the run
// control queues, one at a time, and sends each as a component frame,
// waiting for the controller's acknowledgement before the next. A component
// that is never acknowledged is sent three times; then an alarm is raised
// and the thread goes on with the next.

#include <QList>
#include <QMutex>
#include <QThread>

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
    // Drops every queued record. Any thread.
    void ClearEc();
    int QueuedCount() const;

    // Asks the loop to end; it stays ended.
    void SetStop() { m_bStop = true; }

protected:
    void run() override;

private:
    // Takes the first queued record into `out`; false when none is queued.
    bool TakeFirst(S_EComponent& out);

    Machine* m_machine;
    mutable QMutex m_mutex;
    std::atomic<bool> m_bStop{false};
    QList<S_EComponent*> m_queue;
};
