#pragma once
// Looks into what the event log writer got: the records a spy on
// EventLogInfo::RecLogNew saw, and the active alarms.

#include "core/EventLogInfo.h"

#include <QList>
#include <QSignalSpy>

namespace EventLogChecks {

// The values of the records of this type and code the spy saw, in order.
inline QList<double> Values(const QSignalSpy& spy, int type, int content)
{
    QList<double> values;
    for (const QList<QVariant>& args : spy) {
        const S_EventLog log = args.at(0).value<S_EventLog>();
        if (log.type == type && log.content == content)
            values << log.val;
    }
    return values;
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
