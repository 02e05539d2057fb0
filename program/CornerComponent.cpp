/*
 * Walks the components twice: the first pass builds the box around them and gives the target
 * corner, the second looks for the nearest one not yet picked. Picked components still count for
 * the box, so the targets stay put while a caller passes the same list from corner to corner.
 */
#include "program/CornerComponent.h"

#include "program/ProgramFileMgr.h"

#include "core/base/FixedPoint.h"

#include <algorithm>

namespace CornerComponent {

namespace {
// Bounds of the search, 0.01 mm.
constexpr S32 kFarCoordinate = 99999;
constexpr double kFarDistance = 99999.0;
} // namespace

int FindNearest(const ProgramFileMgr& program, int corner, QVector<S32>* picked, S_EComponent* out)
{
    const int count = program.GetEcCount(false);
    if (count <= 0)
        return -1;
    S32 minX = kFarCoordinate, minY = kFarCoordinate, maxX = 0, maxY = 0;
    S_EComponent ec;
    for (int i = 0; i < count; ++i) {
        if (program.GetEcRecord(ec, i) < 0)
            continue;
        minX = std::min(minX, ec.X);
        minY = std::min(minY, ec.Y);
        maxX = std::max(maxX, ec.X);
        maxY = std::max(maxY, ec.Y);
    }
    S32 targetX = 0, targetY = 0;
    switch (corner) {
    case 1: targetX = minX; targetY = maxY; break;
    case 2: targetX = maxX; targetY = minY; break;
    case 3: targetX = minX; targetY = minY; break;
    // Any other corner number leaves the target at 0,0.
    default: break;
    }
    double best = kFarDistance;
    int found = -1;
    S_EComponent nearest;
    for (int i = 0; i < count; ++i) {
        if (picked->contains(i) || program.GetEcRecord(ec, i) < 0)
            continue;
        const double d = ComponentDistance(ec.X, ec.Y, targetX, targetY);
        // Only a strictly smaller distance replaces the best, so of two equally near components
        // the lower row wins.
        if (FixedPoint::Compare(d, best, 4) < 0) {
            best = d;
            found = i;
            nearest = ec;
        }
    }
    if (found < 0)
        return -1;
    picked->append(found);
    *out = nearest;
    return found;
}

} // namespace CornerComponent
