#pragma once
// The worker of the start-up self-check: sends up to ten check frames to
// the controller and listens 400 ms after each for any good frame in
// answer; it hands the first on (through MachineComm::MachineCheckDataProcess)
// and ends. Whatever the line held before the first check frame is dropped
// unread. Runs while the link's own receive loop is stopped.

#include <QThread>
#include <atomic>

class MachineCheckThread : public QThread
{
    Q_OBJECT
public:
    explicit MachineCheckThread(QObject* parent = nullptr);
    ~MachineCheckThread() override;

    enum { kMaxTries = 10, kWindowMs = 400, kPollMs = 5 };

    // Ends the loop at its next pass without a signal.
    void Abort() { m_bAbort = true; }

    qint32 m_nTries = 0;   // check frames sent

signals:
    void MachineCheckFinish(bool answered);
    void MachineCheckStep();

protected:
    void run() override;

private:
    std::atomic<bool> m_bAbort{false};
};
