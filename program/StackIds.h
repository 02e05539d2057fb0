#pragma once
// The numbers of the stacks: the ids a stack of a program may be given by
// hand, 1 to 29, the stacks of the feeder table that have a taught
// position, and 60 to 99; of these 60 to 79 are the IC trays' stacks, fed
// by a tray each, with a taught position of their own. The other stacks
// are feeders.

#include <QString>
#include <QtGlobal>

namespace StackIds {

// The machine keeps a record for each of the stacks 0 to 99: in the
// controller's system table, in the system stack tables and their files,
// and as a count in a production record.
constexpr int kRecords = 100;

constexpr int kFirstFeeder = 1;
constexpr int kLastFeeder = 29;
constexpr int kFirstOther = 60;
constexpr int kLastOther = kRecords - 1;
constexpr int kFirstIcTray = 60;
constexpr int kLastIcTray = 79;
// One tray record per IC tray stack: a program holds at most this many.
constexpr int kIcTrays = kLastIcTray - kFirstIcTray + 1;

// The stacks whose pick offset and the pin's place are added to the
// stack's position when it is taught.
constexpr int kFirstPickOffset = 1;
constexpr int kLastPickOffset = 49;

// A tray record before anything is read into it: stack 80, one IC. Stack
// 80 is none of the IC trays' stacks: a tray left with it feeds no stack.
constexpr int kNewTrayStack = 80;
constexpr int kNewTrayColumns = 1;
constexpr int kNewTrayRows = 1;

inline bool IsFeeder(qint64 id)
{
    return id >= kFirstFeeder && id <= kLastFeeder;
}

inline bool IsIcTray(qint64 id)
{
    return id >= kFirstIcTray && id <= kLastIcTray;
}

inline bool HasPickOffset(qint64 id)
{
    return id >= kFirstPickOffset && id <= kLastPickOffset;
}

// The stacks a production record counts one by one, and the operator
// filters the records by: 1 to 99, from the first id a stack may be given
// to the last.
constexpr int kFirstCounted = kFirstFeeder;
constexpr int kLastCounted = kLastOther;

inline bool IsCounted(qint64 id)
{
    return id >= kFirstCounted && id <= kLastCounted;
}

inline bool Accepts(qint64 id)
{
    return IsFeeder(id) || (id >= kFirstOther && id <= kLastOther);
}

// The keypad's prompt: "<name>(1-29,60-99)".
inline QString Prompt(const QString& name)
{
    return QStringLiteral("%1(%2-%3,%4-%5)")
        .arg(name)
        .arg(kFirstFeeder)
        .arg(kLastFeeder)
        .arg(kFirstOther)
        .arg(kLastOther);
}

} // namespace StackIds
