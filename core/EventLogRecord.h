#pragma once
// One event or alarm record, and one active alarm, as the event log writer
// keeps them. Both are plain values: copies are cheap (implicitly shared
// texts) and a copy keeps every field.

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The kind of a record (S_EventLog::type): an alarm, or the class of an
// event, whose code Tool's text of that class reads.
namespace EventKind {
enum : int {
    Alarm = 0,
    Run = 1,       // Tool::GetRunEventText
    RunState = 2,  // Tool::GetRunStateEventText
    RunSpeed = 3,  // Tool::GetRunSpeedEventText
    System = 4,    // Tool::GetSysEventText
    File = 5,      // Tool::GetFileEventText
    Comm = 6,      // Tool::GetCommEventText
};
} // namespace EventKind

struct S_EventLog
{
    // Local date and time "yyyyMMddhhmmss"; EventLogInfo::AddLog sets it.
    QString time;
    // An EventKind.
    int type = EventKind::File;
    // Shown by the live history page only; never stored.
    QString text;
    // The alarm id of an alarm, the event code of an event.
    int content = -1;
    // A value belonging to the record; kNoValue when there is none.
    double val = kNoValue;

    static constexpr double kNoValue = -9999.0;
    // The code of an event that carries its own text.
    static constexpr int kOwnText = 10;
};
Q_DECLARE_METATYPE(S_EventLog)

struct S_AlarmInfo
{
    QDateTime time;     // when the alarm was raised
    QString title;      // left empty by the writer
    QString detail;     // left empty by the writer
    int code = 0;       // the alarm id
    int extra = 0;      // set to 0 by the writer
};
