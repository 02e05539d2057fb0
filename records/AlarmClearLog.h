#pragma once
// The system event that the operator cleared an alarm, logged by the alarm
// page ("清除所有报警") and the alarm detail dialog alike.

// Logs that the alarm of `code` was cleared: type 4, content 4, the code
// as its value. Nothing without the event log.
void LogAlarmCleared(int code);
