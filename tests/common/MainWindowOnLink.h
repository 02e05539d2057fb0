#pragma once
// The main window over a machine talking to the simulated controller: the
// controller on a pseudo-terminal in the working directory, the event log
// writer, the link's receive loop, the machine with the built parameter
// dictionary (copied into the working directory, where the self-check
// reads it), online, and the main window shown on its home page without a
// reset request. Close() takes it all down, whichever machine is current.

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"
#include "program/ProgramFileMgr.h"
#include "shell/FormSmt.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <functional>
#include <memory>

class MainWindowOnLink
{
public:
    bool Open()
    {
        qRegisterMetaType<S_EventLog>();
        qputenv("SMT_SIM_CAMERA", "1");
        QFile::remove(QStringLiteral("smt_param.db"));
        if (!QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), QStringLiteral("smt_param.db")))
            return false;
        if (!ProgramFileMgr::WriteMissingSysStackFiles())
            return false;
        Machine::ResetLastSeen();
        sim = std::make_unique<CtrlSim>();
        if (!sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))))
            return false;
        g_pEventLogInfo = new EventLogInfo;
        g_pMachineComm = new MachineComm(sim->PortPath());
        g_pMachineComm->m_nBaud = 115200;
        if (!g_pMachineComm->OpenPort())
            return false;
        g_pMachine = new Machine;
        if (g_pMachine->LoadParamInfo() != 0)
            return false;
        sim->Tables().SizeFrom(g_pMachine->Dictionary());
        g_pMachineComm->Start();
        g_bOnline = true;
        ShowWindow();
        return true;
    }

    // A new main window in place of the current one; `prepare` may set its
    // flags before it is shown.
    void ShowWindow(const std::function<void(FormSmt&)>& prepare = {})
    {
        delete window;
        window = new FormSmt;
        g_pFormSmt = window;
        window->m_bResetRequest = false;
        if (prepare)
            prepare(*window);
        window->setWindowModality(Qt::NonModal);
        window->show();
        window->GoHome();
    }

    // `whileSimStopped` runs once nothing talks to the simulated
    // controller any more and its thread has ended, before it is deleted
    // (to remove what a test installed on it).
    void Close(const std::function<void()>& whileSimStopped = {})
    {
        delete window;
        g_pFormSmt = nullptr;
        StopLinkAndDeleteMachine();
        delete g_pMachineComm;
        g_pMachineComm = nullptr;
        if (whileSimStopped && sim) {
            sim->Stop();
            whileSimStopped();
        }
        delete g_pEventLogInfo;
        g_pEventLogInfo = nullptr;
        g_bOnline = false;
        sim.reset();
    }

    std::unique_ptr<CtrlSim> sim;
    QPointer<FormSmt> window;
};
