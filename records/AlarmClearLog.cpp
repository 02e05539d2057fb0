#include "records/AlarmClearLog.h"

#include "core/EventLogInfo.h"

namespace {
// System event: an alarm was cleared; its value is the alarm id.
constexpr int kAlarmClearedEvent = 4;
} // namespace

void LogAlarmCleared(int code)
{
    if (!g_pEventLogInfo)
        return;
    S_EventLog log;
    log.type = 4;
    log.content = kAlarmClearedEvent;
    log.val = code;
    g_pEventLogInfo->AddLog(log);
}
