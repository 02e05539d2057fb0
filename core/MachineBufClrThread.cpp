/*
 * Repeats a send-and-wait exchange until the machine confirms it or the passes run out. Each pass
 * builds a new frame and lets the machine's WaitingSend block for the answer, so the result of
 * that call alone decides between finishing and another try. A missing machine or link, an empty
 * frame or going offline ends the run early.
 */
#include "core/MachineBufClrThread.h"

#include "core/base/SmtLogging.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineEcSendThread.h"

#include <QDebug>

namespace {
enum { kFrameLength = 21, kAckWaitMs = 500 };

void DebugLine(const char* line)
{
    qCDebug(lcLink).noquote().nospace() << line << "\r\n";
}
}

MachineBufClrThread::MachineBufClrThread(QObject* parent)
    : QThread(parent)
    , m_machine(qobject_cast<Machine*>(parent))
{
}

MachineBufClrThread::~MachineBufClrThread()
{
    // A QThread must not be destroyed while it runs, so this blocks until run() has returned.
    wait();
}

void MachineBufClrThread::run()
{
    if (!m_machine)
        return;
    for (int sent = 1; sent <= Machine::kSendTries; ++sent) {
        quint8 frame[kFrameLength] = {};
        const int len = Machine::BuildBufClrFrame(frame, sizeof frame);
        MachineComm* comm = g_pMachineComm;
        if (len <= 0 || !comm)
            return;
        // One send, answered by its own acknowledgement only.
        const bool acknowledged = m_machine->WaitingSend(frame, len, kAckWaitMs, nullptr, nullptr, 1) > 0;
        if (acknowledged) {
            DebugLine("MachineBufClrThread :rec");
            return;
        }
        DebugLine("MachineBufClrThread :timeout");
        if (!g_bOnline)
            return;
        // Runs only between two sends: with three tries, after the first and second timeout but
        // not after the last.
        if (sent < Machine::kSendTries && m_machine->m_pEcSendThread)
            m_machine->m_pEcSendThread->ClearEc();
    }
}
