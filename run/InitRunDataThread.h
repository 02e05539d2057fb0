#pragma once
// Writes the run data of the loaded program into the controller after a
// load, while the work-file page shows the waiting dialog: the IC trays'
// geometry and pick positions (their start element only for a new run),
// the feeder stacks' offsets, pitch and pull speed, then asks the
// controller for the trays' current start elements. A send that is refused
// or not answered ends the sending: the run data are then incomplete and
// the load is not used. WaitingFinished() closes the waiting dialog
// through Machine::OnWaitingFinished().

#include <QThread>

#include <atomic>

class FormWorkFile;
class Machine;
class ProgramFileLoadMgr;

class InitRunDataThread : public QThread
{
    Q_OBJECT

public:
    explicit InitRunDataThread(FormWorkFile* page);
    ~InitRunDataThread() override;

    // Sends that were refused or not answered; 0 after a clean run.
    int Failures() const { return m_nFailures; }

    FormWorkFile* m_pWorkFile;

signals:
    void WaitingFinished();

protected:
    void run() override;

private:
    void SendIcTrayData(Machine& machine, const ProgramFileLoadMgr& program);
    void SendStackData(Machine& machine, const ProgramFileLoadMgr& program);
    void RequestIcTrayStep(Machine& machine, const ProgramFileLoadMgr& program);
    // Counts a negative sender result.
    void Count(int result);
    // Stores a length (0.01 mm) or count into the table copy as the
    // parameter's millimetres, exactly.
    void SetHundredths(Machine& machine, const QString& name, qint32 value);
    void SetPlain(Machine& machine, const QString& name, qint32 value);

    std::atomic<int> m_nFailures{0};
};
