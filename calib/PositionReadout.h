#pragma once
// The position read-out of the teaching dialogs (TeachingDialog):
// the head's offsets X and Y from the position block (table 7), in mm,
// shown as "X:%1" and "Y:%1" with two decimals.

class QLabel;

namespace PositionReadout {

// Reads the offsets into `x` and `y` and shows them on `labelX` and
// `labelY`; without a machine nothing changes.
void Read(QLabel* labelX, QLabel* labelY, double* x, double* y);

} // namespace PositionReadout
