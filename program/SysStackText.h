#pragma once
// The text of the two system stack files: "sysSTInfo" (an X/Y offset for
// each of the StackIds::kRecords stacks) and "sysFeedTypeInfo" (a feed
// type for each).

#include "program/ProgramRecords.h"
#include "program/StackIds.h"

#include <QByteArray>
#include <QDateTime>

namespace SysStackText {


QByteArray BuildOffsets(const S_StOffset* entries, const QDateTime& now);
QByteArray BuildFeedTypes(const S_FeedType* entries, const QDateTime& now);

// Fills entries in file order from the data lines; entries the file does
// not reach keep their values. False when the bytes are not a stack file
// (binary content, or not one line of one) or were cut short (the last line
// has no line end).
bool ParseOffsets(const QByteArray& bytes, S_StOffset* entries);
bool ParseFeedTypes(const QByteArray& bytes, S_FeedType* entries);

} // namespace SysStackText
