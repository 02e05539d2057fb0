// Closing the main window closes the machine down: the controller's pumps
// and motors, the link, the machine object and the event log writer.

#include "shell/FormSmt.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"
#include "shell/MachineMoves.h"

#include <QCloseEvent>
#include <QThread>

void FormSmt::closeEvent(QCloseEvent* event)
{
    ShutDown();
    accept();
    QDialog::closeEvent(event);
}

void FormSmt::ClosePagesForShutDown()
{
    // Top first, while the machine, the link and the record writers are
    // still there: the run page stops a run, queues its production record
    // and logs the end of its work file. The home page goes with the window.
    for (int i = m_history.size() - 1; i >= 0; --i) {
        QWidget* page = m_history.at(i).page;
        if (!page || page == m_pHomePage)
            continue;
        m_history.removeAt(i);
        delete page;
    }
    m_curPage = MakePageEntry(m_pHomePage, kPageHome);
}

void FormSmt::ShutDown()
{
    // Once: a window closed down stays so, and a second close sends,
    // logs and deletes nothing more.
    if (m_bClosedDown)
        return;
    m_bClosedDown = true;
    ClosePagesForShutDown();
    // The pages closed above leave their leave commands to this place
    // (MachineMoves::SendLeaveCommand), so each goes out once, whichever
    // page was open, and a silent controller costs one set of waits.
    if (g_pMachine)
        MachineMoves::SendEveryLeaveCommand();
    StopTimer();

    LogEvent(EventKind::System, EventCode::SystemClosed);

    // The receive loop ends and the machine goes, its own link threads with
    // it, before the link they write to.
    StopLinkAndDeleteMachine();
    if (g_pMachineComm) {
        MachineComm* comm = g_pMachineComm;
        comm->Close();
        comm->wait();
        g_pMachineComm = nullptr;
        delete comm;
    }

    if (g_pEventLogInfo) {
        EventLogInfo* writer = g_pEventLogInfo;
        writer->Stop();
        g_pEventLogInfo = nullptr;
        delete writer;
    }
    QThread::msleep(500);
}
