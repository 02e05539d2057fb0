#include "shell/MachineCheckThread.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MachineComm.h"

#include <QByteArray>
#include <QDebug>
#include <QElapsedTimer>

MachineCheckThread::MachineCheckThread(QObject* parent)
    : QThread(parent)
{
}

MachineCheckThread::~MachineCheckThread()
{
    m_bAbort = true;
    wait();
}

void MachineCheckThread::run()
{
    qCDebug(lcLink) << "MachineCheckThread::start";
    MachineComm* comm = g_pMachineComm;
    quint8 frame[32] = {};
    const int len = Machine::BuildCmdFrame(ControllerIds::kSystemCommandTable, ControllerIds::kCheckNumber, frame,
                                           sizeof frame, 0);
    if (len < 1 || !comm) {
        // Nothing to ask: the check ends unanswered, so its dialog closes.
        emit MachineCheckFinish(false);
        return;
    }

    QByteArray received;
    QElapsedTimer window;
    // Set once an answer is handed on: the check is answered then, though
    // the dialog may not have taken the answer yet. Asking on would hand on
    // more answers, and one still queued when the dialog closes is lost.
    bool handed = false;
    for (;;) {
        if (comm->m_bChecked || m_bAbort)
            break;
        ++m_nTries;
        const bool last = m_nTries > kMaxTries;
        if (!last) {
            // Only what arrives once the first check went out can answer
            // it: frames the controller wrote before (its own start-up
            // reports, sent before the port was opened) are dropped.
            if (m_nTries == 1)
                comm->DropReceived();
            comm->WriteData(frame, len);
            window.start();
        }
        // The last pass starts once the tenth window is over: it listens no
        // further.
        while ((window.nsecsElapsed() + 500000) / 1000000 < kWindowMs) {
            if (comm->m_bChecked || handed || m_bAbort)
                break;
            received.append(comm->ReadData());
            handed = comm->GetFrame(received) == 1;
            QThread::msleep(kPollMs);
        }
        // Once it has the answer the dialog ends the check: no step after
        // it, which would land behind the answer and set the bar back.
        if (m_bAbort || handed)
            break;
        emit MachineCheckStep();
        if (last) {
            if (!comm->m_bChecked)
                emit MachineCheckFinish(false);
            break;
        }
    }
    qCDebug(lcLink) << "MachineCheckThread::end start";
}
