#include "core/EventLogInfo.h"

#include "core/RecordsDatabase.h"
#include "core/base/Tool.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QtDebug>

EventLogInfo* g_pEventLogInfo = nullptr;

namespace {

const int kCycleMs = 5;
// Tries of the last write when the writer stops.
const int kFinalTries = 3;

} // namespace

EventLogInfo::EventLogInfo(QObject* parent)
    : QThread(parent)
{
    qRegisterMetaType<S_EventLog>();
    start(QThread::LowPriority);
}

EventLogInfo::~EventLogInfo()
{
    Stop();
}

void EventLogInfo::Stop()
{
    m_bStop = true;
    wait();
}

void EventLogInfo::AddLog(S_EventLog& log)
{
    log.time = Tool::DateTimeToText(QDateTime::currentDateTime());
    emit RecLogNew(log);
    if (log.type == 0)
        emit RecAlarmLogNew(log);

    QMutexLocker lock(&m_mutex);
    m_bBusy = true;
    m_queue.append(log);
    m_bBusy = false;
}

void EventLogInfo::AddLogText(int type, const QString& text)
{
    S_EventLog log;
    log.type = type;
    log.text = text;
    log.content = 10;
    log.val = S_EventLog::kNoValue;
    AddLog(log);
}

void EventLogInfo::RaiseAlarm(int id)
{
    RaiseAlarm(id, S_EventLog::kNoValue, false);
}

void EventLogInfo::RaiseAlarm(int id, double value)
{
    RaiseAlarm(id, value, true);
}

void EventLogInfo::RaiseAlarm(int id, double value, bool logAlways)
{
    S_AlarmInfo alarm;
    alarm.time = QDateTime::currentDateTime();
    alarm.code = id;
    bool active = false;
    {
        QMutexLocker lock(&m_mutex);
        for (const S_AlarmInfo& a : qAsConst(m_alarms)) {
            if (a.code == id) {
                active = true;
                break;
            }
        }
        if (!active)
            m_alarms.append(alarm);
    }
    if (active && !logAlways)
        return;
    // Logged outside the lock: AddLog takes it again.
    S_EventLog log;
    log.type = 0;
    log.content = id;
    log.val = value;
    log.time = Tool::DateTimeToText(alarm.time);
    AddLog(log);
}

bool EventLogInfo::HasActiveAlarms() const
{
    QMutexLocker lock(&m_mutex);
    return !m_alarms.isEmpty();
}

QList<S_AlarmInfo> EventLogInfo::ActiveAlarms() const
{
    QMutexLocker lock(&m_mutex);
    return m_alarms;
}

bool EventLogInfo::RemoveAlarmAt(int index, S_AlarmInfo* removed)
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_alarms.size())
        return false;
    const S_AlarmInfo alarm = m_alarms.takeAt(index);
    if (removed)
        *removed = alarm;
    return true;
}

bool EventLogInfo::TakeFirstAlarm(S_AlarmInfo* removed)
{
    return RemoveAlarmAt(0, removed);
}

void EventLogInfo::run()
{
    while (!m_bStop) {
        bool queued = !m_pending.isEmpty();
        if (!queued) {
            QMutexLocker lock(&m_mutex);
            queued = !m_queue.isEmpty();
        }
        if (queued) {
            if (m_bBusy)
                continue;   // a producer is appending; take its record too
            WriteQueuedLogs();
        }
        msleep(kCycleMs);
    }
    m_bStop = false;

    // Records logged in the last moments before the stop are written too.
    for (int i = 0; i < kFinalTries; ++i) {
        if (WriteQueuedLogs() == 1)
            return;
    }
    int lost = m_pending.size();
    {
        QMutexLocker lock(&m_mutex);
        lost += m_queue.size();
    }
    qWarning("EventLogInfo: smt.db cannot be written at shut-down; %d records are lost", lost);
}

bool EventLogInfo::TakeQueued(S_EventLog* log)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty())
        return false;
    *log = m_queue.takeFirst();
    return true;
}

int EventLogInfo::WriteQueuedLogs()
{
    if (m_pending.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        if (m_queue.isEmpty())
            return 1;
    }

    RecordsDatabase db;
    bool ok = db.Open() && db.Begin();
    for (int i = 0; ok && i < m_pending.size(); ++i)
        ok = db.InsertLog(m_pending.at(i));
    // Records logged while the batch is written join the same batch.
    S_EventLog log;
    while (ok && TakeQueued(&log)) {
        m_pending.append(log);
        ok = db.InsertLog(log);
    }
    ok = ok && db.Commit();

    if (!ok) {
        if (!m_failing) {
            qWarning("EventLogInfo: writing smt.db failed (%s); the records are kept for the "
                     "next try",
                     qUtf8Printable(db.LastError()));
            m_failing = true;
        }
        return -1;   // closing the database rolls the batch back
    }
    m_pending.clear();
    if (m_failing) {
        qInfo("EventLogInfo: writing smt.db works again");
        m_failing = false;
    }
    return 1;
}
