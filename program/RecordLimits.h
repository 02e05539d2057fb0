#pragma once
// How far the numbers of a program's records go where no parameter of the
// machine bounds them.

#include <QtGlobal>

namespace RecordLimits {

// The largest component id. The parameter ECId of the machine's dictionary
// bounds the id typed on the component editor; it carries the same number.
constexpr qint32 kMaxComponentId = 9999;

// The most boards of a panel: on a coordinate panel the board records of
// its list, on an array panel the boards in X and in Y; and the largest
// panel id, one for each board of the list.
constexpr qint32 kMaxBoards = 9999;

} // namespace RecordLimits
