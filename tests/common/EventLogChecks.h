#pragma once
// Looks into what the event log writer got: the records a spy on
// EventLogInfo::RecLogNew saw, and the active alarms.

#include "core/EventLogInfo.h"

#include <QList>
#include <QSignalSpy>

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

// The same of the records a spy saw.
inline QList<double> Values(const QSignalSpy& spy, int type, int content)
{
    QList<S_EventLog> logs;
    for (const QList<QVariant>& args : spy)
        logs << args.at(0).value<S_EventLog>();
    return Values(logs, type, content);
}

inline int Count(const QSignalSpy& spy, int type, int content)
{
    return Values(spy, type, content).size();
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
