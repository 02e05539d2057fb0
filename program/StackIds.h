#pragma once
// The ids a stack of a program may be given by hand: 1 to 29, the stacks of
// the feeder table that have a taught position, and 60 to 99.

#include <QString>
#include <QtGlobal>

namespace StackIds {

constexpr int kFirstFeeder = 1;
constexpr int kLastFeeder = 29;
constexpr int kFirstOther = 60;
constexpr int kLastOther = 99;

inline bool Accepts(qint64 id)
{
    return (id >= kFirstFeeder && id <= kLastFeeder) || (id >= kFirstOther && id <= kLastOther);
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
