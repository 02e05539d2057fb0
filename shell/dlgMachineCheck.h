#pragma once
// The start-up self-check: shows two progress bars while its worker asks
// the controller whether it answers, then builds the machine object, starts
// the link's receive loop and sets g_bOnline. Alarm 81 when the controller
// stayed silent. Runs modally; closes itself when done.

#include <QDialog>

namespace Ui {
class dlgMachineCheck;
}
class MachineCheckThread;
class SmtMessage;

class dlgMachineCheck : public QDialog
{
    Q_OBJECT
public:
    explicit dlgMachineCheck(QWidget* parent = nullptr);
    ~dlgMachineCheck() override;

    // The self-check as the main window and the restart run it: a new
    // dialog without parent, deleted on close, run modally to its end.
    static void Run();

    MachineCheckThread* CheckThread() const { return m_pCheckThread; }

public slots:
    void DataProcess(SmtMessage* message);
    void MachineCheckFinish(bool answered);
    void MachineCheckFinish() { MachineCheckFinish(false); }
    void MachineCheckStep();
    bool InitSys();

private:
    // Asks for the first parameter blocks of the system table, each written
    // once, not waited for; true when they went out (not offline).
    static bool AskFirstBlocks();

    Ui::dlgMachineCheck* ui;
    MachineCheckThread* m_pCheckThread = nullptr;
    int m_nCheckStep = 1;
    bool m_bFinished = false;
    bool m_bBlocksAsked = false; // by InitSys, while online from before
};
