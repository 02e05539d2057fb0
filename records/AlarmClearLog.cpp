/*
 * Records a cleared alarm as a system event carrying its code.
 */
#include "records/AlarmClearLog.h"

#include "core/EventLogInfo.h"

void LogAlarmCleared(int code)
{
    LogEvent(EventKind::System, EventCode::AlarmCleared, code);
}
