#pragma once
// The components a board reference is taken from: for each corner of the
// box that all components of the program span, the component nearest to it.

#include "program/ProgramRecords.h"

#include <QVector>

class ProgramFileMgr;

namespace CornerComponent {

// Corner 1 is the top left of the box (least X, greatest Y), 2 the bottom
// right (greatest X, least Y), 3 the bottom left (least X, least Y). The box
// starts from 999.99 mm for its least and from 0 for its greatest values.
// The nearest component not yet in `picked` and closer than 999.99 mm is
// written to `out` and its row appended to `picked`; its row, or -1 when
// there is none (`out` untouched).
int FindNearest(const ProgramFileMgr& program, int corner, QVector<S32>* picked, S_EComponent* out);

} // namespace CornerComponent
