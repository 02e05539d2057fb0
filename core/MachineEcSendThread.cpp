#include "core/MachineEcSendThread.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "program/ProgramRecords.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>

namespace {
using ControllerIds::kAlarmNoAnswer;
using ControllerIds::kAlarmOffline;
enum {
    kEcIdleWaitMs = 200, // bound of an idle sleep; a queued component wakes it at once
    kFrameBuffer = 117,
    kEcAckWaitMs = 500,
    kGiveUpPauseMs = 100,
};
}

MachineEcSendThread::MachineEcSendThread(QObject* parent)
    : QThread(parent)
    , m_machine(qobject_cast<Machine*>(parent))
{
}

MachineEcSendThread::~MachineEcSendThread()
{
    SetStop();
    wait();
    ClearEc();
}

void MachineEcSendThread::SetStop()
{
    QMutexLocker lock(&m_mutex);
    m_bStop = true;
    m_bDropTaken = true;
    m_work.wakeAll();
}

void MachineEcSendThread::AddEc(const S_EComponent& ec)
{
    auto* copy = new S_EComponent(ec);
    QMutexLocker lock(&m_mutex);
    m_queue.append(copy);
    m_work.wakeAll();
}

void MachineEcSendThread::ClearEc()
{
    QList<S_EComponent*> dropped;
    {
        QMutexLocker lock(&m_mutex);
        dropped.swap(m_queue);
        m_bDropTaken = true;
    }
    qDeleteAll(dropped);
}

int MachineEcSendThread::QueuedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

bool MachineEcSendThread::TakeFirst(S_EComponent& out, int waitMs)
{
    S_EComponent* first = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (m_queue.isEmpty() && !m_bStop)
            m_work.wait(&m_mutex, quint64(waitMs));
        if (m_queue.isEmpty() || m_bStop)
            return false;
        first = m_queue.takeFirst();
        m_bDropTaken = false;
    }
    out = *first;
    delete first;
    return true;
}

void MachineEcSendThread::PauseUnlessStopped(int ms)
{
    // A component queued meanwhile wakes the wait too: the pause is still
    // waited out in full, only a stop ends it early.
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_mutex);
    while (!m_bStop && !deadline.hasExpired())
        m_work.wait(&m_mutex, deadline);
}

void MachineEcSendThread::AlarmNoAnswer(quint16 id)
{
    qWarning() << "component" << id << "not acknowledged; not sent again";
    if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(kAlarmNoAnswer, double(id));
}

void MachineEcSendThread::AlarmNotWritten(quint16 id)
{
    qWarning() << "component" << id << "could not be written to the controller; not sent again";
    if (g_pEventLogInfo && g_bOnline)
        g_pEventLogInfo->RaiseAlarm(kAlarmOffline, double(id));
}

void MachineEcSendThread::run()
{
    while (!m_bStop) {
        S_EComponent ec;
        if (!TakeFirst(ec, kEcIdleWaitMs))
            continue;
        quint8 frame[kFrameBuffer] = {};
        const int len = Machine::BuildEcFrame(&ec, frame, sizeof frame);
        if (len <= 0 || !g_pMachineComm || !m_machine)
            continue; // dropped
        // One send only: a resent component would be placed twice. An
        // answer that may have been another component's counts as none.
        // Dropped meanwhile, it does not go out (or stops waiting).
        const int result = m_machine->WaitingSend(frame, len, kEcAckWaitMs, nullptr, &m_bDropTaken, 1);
        // Dropped, it is nobody's loss; otherwise a component that did not
        // arrive is never silent, whether it went out unanswered or the
        // port would not take it.
        if (m_bDropTaken || result >= 0)
            continue;
        if (result == Machine::SendNoAnswer)
            AlarmNoAnswer(ec.ID);
        else
            AlarmNotWritten(ec.ID);
        PauseUnlessStopped(kGiveUpPauseMs);
    }
}
