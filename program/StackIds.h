#pragma once
// The numbers of the stacks: the ids a stack of a program may be given by
// hand, 1 to 29, the stacks of the feeder table that have a taught
// position, and 60 to 99; of these 60 to 79 are the IC trays' stacks, fed
// by a tray each, with a taught position of their own. The other stacks
// are feeders.

#include <QString>
#include <QtGlobal>

namespace StackIds {

constexpr int kFirstFeeder = 1;
constexpr int kLastFeeder = 29;
constexpr int kFirstOther = 60;
constexpr int kLastOther = 99;
constexpr int kFirstIcTray = 60;
constexpr int kLastIcTray = 79;
constexpr int kIcTrays = kLastIcTray - kFirstIcTray + 1;

inline bool IsFeeder(qint64 id)
{
    return id >= kFirstFeeder && id <= kLastFeeder;
}

inline bool IsIcTray(qint64 id)
{
    return id >= kFirstIcTray && id <= kLastIcTray;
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
