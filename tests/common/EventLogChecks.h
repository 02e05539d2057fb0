#pragma once
// Looks into what the event log writer got: the records taken from
// EventLogInfo::RecLogNew (a QueuedRecorder: the link's threads log too),
// and the active alarms.

#include "core/EventLogInfo.h"

#include <QList>

// The event log the senders and the link's threads report to while a test
// runs; gone from them before it is, also when a check fails half-way.
struct InstalledLog
{
    EventLogInfo log;
    InstalledLog() { g_pEventLogInfo = &log; }
    ~InstalledLog() { g_pEventLogInfo = nullptr; }
    InstalledLog(const InstalledLog&) = delete;
    InstalledLog& operator=(const InstalledLog&) = delete;
};

namespace EventLogChecks {

// The values of the records of this type and code, in order.
inline QList<double> Values(const QList<S_EventLog>& logs, int type, int content)
{
    QList<double> values;
    for (const S_EventLog& log : logs) {
        if (log.type == type && log.content == content)
            values << log.val;
    }
    return values;
}

// How many records of this type and code.
inline int Count(const QList<S_EventLog>& logs, int type, int content)
{
    return Values(logs, type, content).size();
}

inline bool HasAlarm(int id)
{
    for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms()) {
        if (a.code == id)
            return true;
    }
    return false;
}

} // namespace EventLogChecks
