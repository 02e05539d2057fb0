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

// The code of each event the program logs (S_EventLog::content), under its
// kind: its text is at that code in its kind's Tool::Get*EventText. A
// code is one of a kind's only once, and never a reserved one:
// S_EventLog::kOwnText (a record that carries its own text, shown by it
// whatever its kind) or -1 (the content of a record given none). A new
// event takes a free code of its kind, is named here and listed in kAll
// (tests/core/tst_eventcodes.cpp checks the list).
namespace EventCode {
enum : int {
    // EventKind::RunState
    EmergencyStopHandled = 1, // value: 1 handled, 0 not
    // EventKind::RunSpeed
    RunSpeedSet = 0,          // value: the speed the controller was given
    // EventKind::System
    SystemStarted = 1,
    SystemRestarted = 2,
    AlarmCleared = 4,         // value: the alarm id
    StatisticsCleared = 5,
    HistoryCleared = 6,
    SystemClosed = 7,
    // EventKind::File
    WorkFileLoaded = 0,
    WorkFileUnloaded = 1,
};

struct Entry
{
    int kind; // an EventKind
    int code;
    const char* name;
};

// Every code above, with its kind.
constexpr Entry kAll[] = {
    {EventKind::RunState, EmergencyStopHandled, "EmergencyStopHandled"},
    {EventKind::RunSpeed, RunSpeedSet, "RunSpeedSet"},
    {EventKind::System, SystemStarted, "SystemStarted"},
    {EventKind::System, SystemRestarted, "SystemRestarted"},
    {EventKind::System, AlarmCleared, "AlarmCleared"},
    {EventKind::System, StatisticsCleared, "StatisticsCleared"},
    {EventKind::System, HistoryCleared, "HistoryCleared"},
    {EventKind::System, SystemClosed, "SystemClosed"},
    {EventKind::File, WorkFileLoaded, "WorkFileLoaded"},
    {EventKind::File, WorkFileUnloaded, "WorkFileUnloaded"},
};
} // namespace EventCode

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
