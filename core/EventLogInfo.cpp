/*
 * Takes event and alarm records from callers on different threads, announces them by signal and
 * stores them from a writer thread. The other logging calls end in AddLog, which puts the record
 * into m_queue; the writer moves it to m_pending and drops it from there only after a commit or at
 * shut-down. m_mutex guards the queue, the alarm list and the shut-down report, while m_pending
 * belongs to the writer alone and needs no lock. Stop must let the thread finish before it can
 * pick up the report.
 */
#include "core/EventLogInfo.h"

#include "core/RecordsDatabase.h"
#include "core/RecordsFallback.h"
#include "core/base/MessageSink.h"
#include "core/base/Tool.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QtDebug>

EventLogInfo* g_pEventLogInfo = nullptr;

namespace {

// Longest sleep of an idle writer; a queued record wakes it at once.
const int kIdleMs = 1000;
// Pause after the first failed write, doubled after each further failure
// up to the longest.
const int kFirstRetryMs = 5;
// With these limits the waits after failures in a row are 5, 10, 20, 40, 80, 160, 320 and 640 ms,
// then 1000 ms each time.
const int kLongestRetryMs = 1000;
// Tries of the last write when the writer stops.
const int kFinalTries = 3;

} // namespace

EventLogInfo::EventLogInfo(QObject* parent)
    : QThread(parent)
{
    // Queued signal delivery between threads copies the record through the meta-type system, so
    // the type must be registered.
    qRegisterMetaType<S_EventLog>();
    start(QThread::LowPriority);
}

EventLogInfo::~EventLogInfo()
{
    Stop();
}

void EventLogInfo::Stop()
{
    {
        // Set and signalled under the mutex: the writer tests the flag with the mutex held before
        // it waits, so the wake cannot fall between its test and its wait.
        QMutexLocker lock(&m_mutex);
        m_bStop = true;
        m_wake.wakeAll();
    }
    wait();
    QString report;
    {
        QMutexLocker lock(&m_mutex);
        // Swapping leaves the member empty, so a second Stop, such as the destructor's after an
        // explicit one, shows nothing again.
        report.swap(m_unsavedReport);
    }
    if (!report.isEmpty())
        ShowConfirmation(report);
}

void EventLogInfo::AddLog(S_EventLog& log)
{
    log.time = Tool::DateTimeToText(QDateTime::currentDateTime());
    // Emitted before the mutex is taken: a directly connected receiver may log or read the alarms
    // itself, which would deadlock on this non-recursive mutex.
    emit RecLogNew(log);
    if (log.type == EventKind::Alarm)
        emit RecAlarmLogNew(log);

    QMutexLocker lock(&m_mutex);
    m_queue.append(log);
    m_wake.wakeAll();
}

void EventLogInfo::AddEvent(int kind, int code, double value, const QString& text)
{
    S_EventLog log;
    log.type = kind;
    log.content = code;
    log.val = value;
    log.text = text;
    AddLog(log);
}

void EventLogInfo::AddLogText(int type, const QString& text)
{
    AddEvent(type, S_EventLog::kOwnText, S_EventLog::kNoValue, text);
}

void LogEvent(int kind, int code, double value, const QString& text)
{
    if (g_pEventLogInfo)
        g_pEventLogInfo->AddEvent(kind, code, value, text);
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
        // Search and append share one lock, so two threads raising the same id at once add a
        // single entry. Raising id 88 twice with a value gives one active entry and two log
        // records; without a value, one of each.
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
    AddEvent(EventKind::Alarm, id, value);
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

void EventLogInfo::Sleep(int ms, bool anyRecord)
{
    const QDeadlineTimer deadline(ms);
    // The loop goes back to waiting after a wake that does not count, such as a new record during
    // a retry pause. The wait releases m_mutex, so callers can queue meanwhile.
    while (!m_bStop && !(anyRecord && !m_queue.isEmpty()) && !deadline.hasExpired())
        m_wake.wait(&m_mutex, deadline);
}

void EventLogInfo::run()
{
    int retryMs = 0;
    while (!m_bStop) {
        // Records left from a failed batch count as work even when the queue itself is empty;
        // otherwise they would wait for the next new record.
        bool queued = !m_pending.isEmpty();
        if (!queued) {
            QMutexLocker lock(&m_mutex);
            queued = !m_queue.isEmpty();
        }
        if (queued) {
            if (WriteQueuedLogs() == 1)
                retryMs = 0;
            else
                retryMs = retryMs == 0 ? kFirstRetryMs : qMin(retryMs * 2, kLongestRetryMs);
        }
        QMutexLocker lock(&m_mutex);
        // While failing, new records wait for the next try with the others.
        if (retryMs > 0)
            Sleep(retryMs, false);
        else
            Sleep(kIdleMs, true);
    }
    m_bStop = false;

    // Records logged in the last moments before the stop are written too.
    for (int i = 0; i < kFinalTries; ++i) {
        if (WriteQueuedLogs() == 1)
            return;
    }
    const QString report = SaveUnwritten();
    QMutexLocker lock(&m_mutex);
    m_unsavedReport = report;
}

QString EventLogInfo::SaveUnwritten()
{
    // The pending records were taken from the queue earlier, so putting them first keeps the order
    // of logging.
    QList<S_EventLog> left = m_pending;
    {
        QMutexLocker lock(&m_mutex);
        left += m_queue;
        m_queue.clear();
    }
    m_pending.clear();
    if (left.isEmpty())
        return QString();
    if (AppendLogsToFallback(left)) {
        qWarning("EventLogInfo: smt.db cannot be written at shut-down; %d records went to %s",
                 int(left.size()), qUtf8Printable(RecordsFallbackPath()));
        return tr("%1 条事件记录无法写入 smt.db，已保存到文件 %2。")
            .arg(left.size())
            .arg(RecordsFallbackPath());
    }
    qWarning("EventLogInfo: neither smt.db nor %s can be written; %d records are lost",
             qUtf8Printable(RecordsFallbackPath()), int(left.size()));
    return tr("%1 条事件记录无法写入 smt.db，也无法保存到文件 %2，记录已丢失。")
        .arg(left.size())
        .arg(RecordsFallbackPath());
}

// Locks for one record at a time, so callers of AddLog are not held up while the database inserts.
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
    // After a failed step, ok stops the later ones, and no further record leaves the queue.
    bool ok = db.Open(RecordsDatabase::Table::Log) && db.Begin();
    for (int i = 0; ok && i < m_pending.size(); ++i)
        ok = db.InsertLog(m_pending.at(i));
    // Records logged while the batch is written join the same batch.
    S_EventLog log;
    while (ok && TakeQueued(&log)) {
        // Kept in m_pending before the insert is tried, so a record whose insert fails is still
        // there for the next batch.
        m_pending.append(log);
        ok = db.InsertLog(log);
    }
    ok = ok && db.Commit();

    if (!ok) {
        // Warns once per run of failures, not at each retry; the flag is cleared by the next
        // successful commit.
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
