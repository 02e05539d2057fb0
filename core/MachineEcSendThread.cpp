#include "core/MachineEcSendThread.h"

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "program/ProgramRecords.h"

#include <QDebug>
#include <QMutexLocker>

namespace {
enum {
    kIdlePollMs = 5,
    kFrameBuffer = 117,
    kAckWaitMs = 500,
    kGiveUpPauseMs = 100,
    kAlarmNoAnswer = 90, // "机器无应答"
};
}

MachineEcSendThread::MachineEcSendThread(QObject* parent)
    : QThread(parent)
    , m_machine(qobject_cast<Machine*>(parent))
{
}

MachineEcSendThread::~MachineEcSendThread()
{
    m_bStop = true;
    wait();
    ClearEc();
}

void MachineEcSendThread::AddEc(const S_EComponent& ec)
{
    auto* copy = new S_EComponent(ec);
    QMutexLocker lock(&m_mutex);
    m_queue.append(copy);
}

void MachineEcSendThread::ClearEc()
{
    QList<S_EComponent*> dropped;
    {
        QMutexLocker lock(&m_mutex);
        dropped.swap(m_queue);
    }
    qDeleteAll(dropped);
}

int MachineEcSendThread::QueuedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

bool MachineEcSendThread::TakeFirst(S_EComponent& out)
{
    S_EComponent* first = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (m_queue.isEmpty())
            return false;
        first = m_queue.takeFirst();
    }
    out = *first;
    delete first;
    return true;
}

void MachineEcSendThread::run()
{
    while (!m_bStop) {
        S_EComponent ec;
        if (!TakeFirst(ec)) {
            msleep(kIdlePollMs);
            continue;
        }
        quint8 frame[kFrameBuffer] = {};
        const int len = Machine::BuildEcFrame(&ec, frame, sizeof frame);
        if (len <= 0 || !g_pMachineComm || !m_machine)
            continue; // dropped
        const int result = m_machine->WaitingSend(AckWaiters::Command, frame, len, kAckWaitMs, nullptr, &m_bStop);
        if (result == Machine::SendNoAnswer && !m_bStop) {
            qWarning() << "component" << ec.ID << "not acknowledged after" << int(Machine::kSendTries)
                       << "sends; given up";
            if (g_pEventLogInfo)
                g_pEventLogInfo->RaiseAlarm(kAlarmNoAnswer);
            msleep(kGiveUpPauseMs);
        }
    }
}
