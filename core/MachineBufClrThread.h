#pragma once
// The machine's buffer-clear thread: each start sends the controller the
// command that empties its component buffer and waits for the
// acknowledgement, at most three sends per start.

#include <QThread>

class Machine;

class MachineBufClrThread : public QThread
{
    Q_OBJECT

public:
    // `parent` is the machine the thread works for.
    explicit MachineBufClrThread(QObject* parent);
    ~MachineBufClrThread() override;

protected:
    void run() override;

private:
    Machine* m_machine;
};
