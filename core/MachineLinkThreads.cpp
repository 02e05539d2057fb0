// The machine's link worker threads: creation, start, stop.

#include "core/Machine.h"

#include "core/MachineBufClrThread.h"
#include "core/MachineEcSendThread.h"

void Machine::CreateLinkThreads()
{
    m_pEcSendThread = new MachineEcSendThread(this);
    m_pBufClrThread = new MachineBufClrThread(this);
    StartEcSend();
}

void Machine::DeleteLinkThreads()
{
    StopEcSend();
    // The buffer-clear thread empties the send thread's queue between its
    // tries: it ends before the send thread goes.
    if (m_pBufClrThread)
        m_pBufClrThread->wait();
    if (m_pEcSendThread) {
        m_pEcSendThread->wait();
        delete m_pEcSendThread;
        m_pEcSendThread = nullptr;
    }
    if (m_pBufClrThread) {
        m_pBufClrThread->wait();
        delete m_pBufClrThread;
        m_pBufClrThread = nullptr;
    }
}

void Machine::StartEcSend()
{
    if (m_pEcSendThread)
        m_pEcSendThread->start(QThread::InheritPriority);
}

void Machine::StopEcSend()
{
    if (m_pEcSendThread)
        m_pEcSendThread->SetStop();
}

void Machine::RestartBufClr()
{
    if (m_pEcSendThread)
        m_pEcSendThread->ClearEc();
    if (m_pBufClrThread && !m_pBufClrThread->isRunning())
        m_pBufClrThread->start(QThread::InheritPriority);
}

void Machine::RestartBufClrOnline()
{
    if (g_bOnline)
        RestartBufClr();
}
