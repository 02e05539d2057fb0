#pragma once
// The event and alarm recorder. Any thread hands it records; it announces
// each at once to the record pages, queues it and writes the queue into
// table "log" of "smt.db" on its own thread, so no caller waits for the
// database. The writer sleeps until a record is queued; while the database
// refuses, it tries again less and less often (up to once a second), and
// what is still unwritten when it stops goes to the plain fallback file
// beside the database (RecordsFallback), and the operator is told. It also
// keeps the list of active alarms.
//
// A record is announced by value: receivers get their own copy (queued
// delivery copies it, direct delivery passes a reference valid for the
// call), so nobody owns or frees anything.

#include "core/EventLogRecord.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class EventLogInfo : public QThread
{
    Q_OBJECT

public:
    // Starts the writer thread at low priority.
    explicit EventLogInfo(QObject* parent = nullptr);
    // Stops the writer; what is still queued is written first.
    ~EventLogInfo() override;

    // Stamps the caller's record with the current local time, announces it
    // and queues it. Any thread.
    void AddLog(S_EventLog& log);
    // Logs a record of that kind, code, value and text.
    void AddEvent(int kind, int code, double value = S_EventLog::kNoValue,
                  const QString& text = QString());
    // Logs a record of that kind and text, code S_EventLog::kOwnText, no
    // value.
    void AddLogText(int type, const QString& text);
    // Adds the alarm to the active list and logs it, unless the id is
    // already active. Any thread.
    void RaiseAlarm(int id);
    // Adds the alarm to the active list unless the id is already active,
    // and logs it with `value` (what it concerns) every time. Any thread.
    void RaiseAlarm(int id, double value);

    // The active alarm list, oldest first. Every access is under the lock;
    // nothing is logged or signalled while it is held.
    bool HasActiveAlarms() const;
    QList<S_AlarmInfo> ActiveAlarms() const;
    // Removes the entry at that position; false when there is none.
    bool RemoveAlarmAt(int index, S_AlarmInfo* removed = nullptr);
    // Removes the first entry; false when the list is empty.
    bool TakeFirstAlarm(S_AlarmInfo* removed = nullptr);

    // Ends the writer loop and waits for it; the loop writes what is still
    // queued before it ends, into the fallback file what the database would
    // not take (the operator is then told). Called by the destructor.
    void Stop();

signals:
    // Every record logged.
    void RecLogNew(const S_EventLog& log);
    // The same record again, for alarms (type 0) only, after RecLogNew.
    void RecAlarmLogNew(const S_EventLog& log);

protected:
    void run() override;

private:
    // Writes the records that failed before, then every queued one, in one
    // transaction. 1 when written or nothing was queued; -1 when the batch
    // failed, in which case every record of it is kept for the next cycle.
    int WriteQueuedLogs();
    void RaiseAlarm(int id, double value, bool logAlways);
    bool TakeQueued(S_EventLog* log);

    // Waits on m_wake (m_mutex held) until `ms` have passed or, when
    // `anyRecord`, a record is queued; a stop always ends it.
    void Sleep(int ms, bool anyRecord);
    // At the stop: what the database would not take goes to the fallback
    // file; the text for the operator, or empty when nothing was left.
    QString SaveUnwritten();

    std::atomic<bool> m_bStop{false};
    QList<S_AlarmInfo> m_alarms;
    QList<S_EventLog> m_queue;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;    // a record was queued, or the writer stops
    QString m_unsavedReport;  // set by the writer when it ends

    // Writer thread only: records taken from the queue and not yet committed.
    QList<S_EventLog> m_pending;
    bool m_failing = false;
};

// The process-wide writer: created by main before the main window, deleted
// by the main window when it closes. Null outside that span.
extern EventLogInfo* g_pEventLogInfo;

// AddEvent on g_pEventLogInfo; nothing while there is none.
void LogEvent(int kind, int code, double value = S_EventLog::kNoValue,
              const QString& text = QString());
