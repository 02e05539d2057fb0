// The controller going away under a running machine: offline at once, the
// run stopped where it stood, the operator told. The programs, the resume
// point and the counts stay; the way back is the program's own restart.

#include "core/Machine.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/OfflineRefusal.h"
#include "core/StatisticMgr.h"

#include <QDateTime>
#include <QMetaObject>
#include <QMutexLocker>

namespace {
using ControllerIds::kAlarmOffline;
}

void Machine::OnLinkLost()
{
    g_bOnline = false;
    m_status.MarkLinkLost();
    if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(kAlarmOffline);
    ShowLinkLossBox();
    // A run counts as under way from its start until its record is queued,
    // whatever state the controller reported last: the run's end keeps its
    // resume point and queues its record only while the record is owed.
    // An unload that went ahead meanwhile (its wait for the stopped block
    // ends at once with the link) has kept and queued both already.
    QMetaObject::invokeMethod(this, [this]() { EndRun(RunEnd::LinkLost); }, Qt::QueuedConnection);
    emit LinkLost();
}

S_Statistic Machine::RunRecord() const
{
    QMutexLocker lock(&m_runLock);
    return m_Statistic;
}

void Machine::SetRunLoadTime(const QDateTime& time)
{
    QMutexLocker lock(&m_runLock);
    m_Statistic.loadTime = time;
}

void Machine::QueueRunRecord(const QString& workFile)
{
    // Queued once: the mark goes with the record.
    if (m_nRunStarted != 1)
        return;
    m_Statistic.workFile = workFile;
    m_Statistic.endTime = QDateTime::currentDateTime();
    if (g_StatisticMgr)
        g_StatisticMgr->AddRecord(m_Statistic);
    m_nRunStarted = 0;
}
