#pragma once
// How far the head travels from the machine's origin, in 0.01 mm: the
// largest X and Y a move, a placement or a taught place may have, and the
// far rest position of the down camera.

#include <QtGlobal>

namespace HeadTravel {

constexpr qint32 kMaxX = 40500; // 405.00 mm
constexpr qint32 kMaxY = 46300; // 463.00 mm

} // namespace HeadTravel
