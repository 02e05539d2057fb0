#include "core/MachineBufClrThread.h"

#include "core/base/SmtLogging.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineEcSendThread.h"

#include <QDebug>
#include <QMutexLocker>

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
        AckWaiters& answers = m_machine->Answers();
        bool acknowledged = false;
        {
            // One send-and-wait under the link's send lock, as every sender.
            QMutexLocker lock(&comm->SendLock());
            answers.Reset(AckWaiters::BufferClear);
            comm->WriteData(frame, len);
            acknowledged = answers.Wait(AckWaiters::BufferClear, kAckWaitMs);
        }
        if (acknowledged) {
            DebugLine("MachineBufClrThread :rec");
            return;
        }
        DebugLine("MachineBufClrThread :timeout");
        if (!g_bOnline)
            return;
        if (sent < Machine::kSendTries && m_machine->m_pEcSendThread)
            m_machine->m_pEcSendThread->ClearEc();
    }
}
