/*
 * Finds where the joint of a two-arm linkage stands when its ends lie on E and G.
 * SolveJointPosition checks the reach, takes the direction from BearingAngle, lays a candidate on
 * either side of it and uses AngleAtVertex to choose one. Tolerances come from
 * Tool::CompareDouble, so points that differ only beyond the compared decimals count as equal.
 */
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

double Distance(double ax, double ay, double bx, double by)
{
    return std::hypot(ax - bx, ay - by);
}

// acos that tolerates rounding just outside [-1, 1].
double SafeAcos(double c)
{
    return std::acos(std::clamp(c, -1.0, 1.0));
}

bool Equal(double a, double b, int decimals)
{
    return Tool::CompareDouble(a, b, decimals) == 0;
}

} // namespace

double Tool::AngleAtVertex(double ax, double ay, double bx, double by, double cx, double cy)
{
    const double ab = Distance(ax, ay, bx, by);
    const double ac = Distance(ax, ay, cx, cy);
    const double bc = Distance(bx, by, cx, cy);
    const double denominator = 2.0 * ab * ac;
    // A point lying on the vertex leaves no angle to measure and would divide by zero.
    if (Equal(denominator, 0.0, 3))
        return 0.0;
    return SafeAcos((ab * ab + ac * ac - bc * bc) / denominator);
}

double Tool::BearingAngle(double x1, double y1, double x2, double y2)
{
    // Bearings run from +y towards +x. Coinciding points also end here and give pi.
    if (Equal(x1, x2, 3))
        return Tool::CompareDouble(y2, y1, 3) <= 0 ? kPi : 0.0;
    if (Equal(y1, y2, 3))
        return x2 > x1 ? kPi / 2.0 : 3.0 * kPi / 2.0;
    // atan covers only half a turn: from (0, 0) to (-1, 1) it gives -45 degrees, and adding 360
    // makes 315.
    double degrees = std::atan((x2 - x1) / (y2 - y1)) * 180.0 / kPi;
    if (y2 < y1)
        degrees += 180.0;
    else if (x2 < x1)
        degrees += 360.0;
    return degrees * kPi / 180.0;
}

int Tool::SolveJointPosition(double arm1x, double arm1y, double arm2x, double arm2y,
                             double ex, double ey, double gx, double gy, qint32 out[2])
{
    const double r1 = std::hypot(arm1x, arm1y);
    const double r2 = std::hypot(arm2x, arm2y);
    const double dist = Distance(ex, ey, gx, gy);
    if (Tool::CompareDouble(r1 + r2, dist, 3) < 0)
        return -1;
    // With E on G, equal arms fit at any angle (-2), unequal arms at none (-1). This also keeps
    // dist from being a zero divisor below.
    if (Equal(dist, 0.0, 3))
        return Equal(r1, r2, 3) ? -2 : -1;
    // One arm circle inside the other: no joint reaches G.
    if (Tool::CompareDouble(std::fabs(r1 - r2), dist, 3) > 0)
        return -1;

    const double bearing = BearingAngle(ex, ey, gx, gy);
    double spread = 0.0;
    // Law of cosines: arms 3 and 4 at distance 5 give cos 0.6, about 53 degrees. For stretched
    // arms spread stays 0 and both candidates coincide.
    if (!Equal(r1 + r2, dist, 3) && r1 > 0.0)
        spread = SafeAcos((dist * dist + r1 * r1 - r2 * r2) / (2.0 * r1 * dist));

    const double j1x = ex + r1 * std::sin(bearing - spread);
    const double j1y = ey + r1 * std::cos(bearing - spread);
    const double j2x = ex + r1 * std::sin(bearing + spread);
    const double j2y = ey + r1 * std::cos(bearing + spread);

    // Turning the linkage as one piece moves its end and its joint by the same angle, so the
    // candidate whose turn equals the end's turn is taken. If both match, the first wins.
    const double reference = AngleAtVertex(ex, ey, ex - (arm1x - arm2x), ey - (arm1y - arm2y), gx, gy);
    const double first = AngleAtVertex(ex, ey, ex - arm1x, ey - arm1y, j1x, j1y);
    const double second = AngleAtVertex(ex, ey, ex - arm1x, ey - arm1y, j2x, j2y);
    if (Equal(reference, first, 2)) {
        if (!FixedPoint::ToS32Units(j1x, 2, &out[0]) || !FixedPoint::ToS32Units(j1y, 2, &out[1]))
            return -1;
        return 1;
    }
    if (Equal(reference, second, 2)) {
        if (!FixedPoint::ToS32Units(j2x, 2, &out[0]) || !FixedPoint::ToS32Units(j2y, 2, &out[1]))
            return -1;
        return 2;
    }
    return -1;
}
