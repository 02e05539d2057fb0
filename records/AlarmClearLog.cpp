#include "records/AlarmClearLog.h"

#include "core/EventLogInfo.h"

namespace {
// System event: an alarm was cleared; its value is the alarm id.
constexpr int kAlarmClearedEvent = 4;
} // namespace

void LogAlarmCleared(int code)
{
    LogEvent(EventKind::System, kAlarmClearedEvent, code);
}
