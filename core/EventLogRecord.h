#pragma once
// One event or alarm record, and one active alarm, as the event log writer
// keeps them. Both are plain values: copies are cheap (implicitly shared
// texts) and a copy keeps every field.

#include <QDateTime>
#include <QMetaType>
#include <QString>

struct S_EventLog
{
    // Local date and time "yyyyMMddhhmmss"; EventLogInfo::AddLog sets it.
    QString time;
    // 0 alarm; 1 to 6 event classes (4 system events, for example).
    int type = 5;
    // Shown by the live history page only; never stored.
    QString text;
    // The alarm id of an alarm, the event code of an event.
    int content = -1;
    // A value belonging to the record; kNoValue when there is none.
    double val = kNoValue;

    static constexpr double kNoValue = -9999.0;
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
