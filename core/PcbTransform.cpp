/*
 * Holds the shared board calibration and maps board points to machine points. SetPcbCalibration
 * replaces factor and flag together under PcbCalibLock; the mapping functions use only the factor
 * passed to them. TwoPoint turns and scales evenly, while ThreePoint also follows shear and uneven
 * scale. Both write `out` only when they return Converted.
 */
#include "core/PcbTransform.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>

S_CalibFactor g_CalibFactor;
std::atomic<bool> g_bPcbCalibrated{false};
S_TransPoint g_TransSrc;
S_TransPoint g_TransDst;
int g_nCalibType = 2;

// Created on first use, so it is ready even during static initialisation. Being recursive, it lets
// a thread that already holds it call SetPcbCalibration.
QRecursiveMutex& PcbCalibLock()
{
    static QRecursiveMutex lock;
    return lock;
}

void SetPcbCalibration(const S_CalibFactor& factor, bool calibrated)
{
    QMutexLocker lock(&PcbCalibLock());
    g_CalibFactor = factor;
    g_bPcbCalibrated = calibrated;
}

namespace PcbTransform {

namespace {

constexpr double kRadToDeg = 180.0 / 3.141592653589793;

struct Vec
{
    double x;
    double y;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double Length(Vec v) { return std::hypot(v.x, v.y); }
// Signed: zero for parallel vectors, otherwise twice the area of the triangle they span.
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Direction(Vec v) { return std::atan2(v.y, v.x); }

struct Points
{
    Vec p[3];
    Vec m[3];
};

Points Unpack(const S_CalibFactor& f)
{
    return {{{f.PCBX1 / 100.0, f.PCBY1 / 100.0},
             {f.PCBX2 / 100.0, f.PCBY2 / 100.0},
             {f.PCBX3 / 100.0, f.PCBY3 / 100.0}},
            {{f.SMTX1 / 100.0, f.SMTY1 / 100.0},
             {f.SMTX2 / 100.0, f.SMTY2 / 100.0},
             {f.SMTX3 / 100.0, f.SMTY3 / 100.0}}};
}

bool FarEnough(Vec a, Vec b)
{
    return Length(a - b) > kMinPointDistance;
}

} // namespace

// fmod keeps the sign, so one correction is enough: 270 becomes -90 and -190 becomes 170. Both 180
// and -180 stay as they are.
double NormalizeAngle(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r > 180.0)
        r -= 360.0;
    else if (r < -180.0)
        r += 360.0;
    return r;
}

Result TwoPoint(const S_CalibFactor& factor, double x, double y, Mapped* out)
{
    const Points pts = Unpack(factor);
    const Vec p = pts.p[0] - pts.p[1];
    const Vec m = pts.m[0] - pts.m[1];
    if (!FarEnough(pts.p[0], pts.p[1]) || !FarEnough(pts.m[0], pts.m[1]))
        return PointsTooClose;

    // Relative to point 2: turn by theta and scale by |m| / |p|.
    const double theta = Direction(m) - Direction(p);
    // The distance check above keeps this divisor from being near zero. With board points 1 and 2
    // at (10, 0) and (0, 0) and machine points at (0, 20) and (0, 0), theta is 90 degrees and
    // scale 2, so board (5, 0) maps to (0, 10).
    const double scale = Length(m) / Length(p);
    const double c = scale * std::cos(theta);
    const double s = scale * std::sin(theta);
    const Vec t = Vec{x, y} - pts.p[1];
    out->X = pts.m[1].x + c * t.x - s * t.y;
    out->Y = pts.m[1].y + s * t.x + c * t.y;
    out->DeltaAngle = NormalizeAngle(theta * kRadToDeg);
    return Converted;
}

Result ThreePoint(const S_CalibFactor& factor, double x, double y, Mapped* out)
{
    const Points pts = Unpack(factor);
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (!FarEnough(pts.p[i], pts.p[j]) || !FarEnough(pts.m[i], pts.m[j]))
            return PointsTooClose;
    }
    // Sides from point 2, as the board and the machine see them.
    const Vec p21 = pts.p[0] - pts.p[1];
    const Vec p23 = pts.p[2] - pts.p[1];
    const Vec m21 = pts.m[0] - pts.m[1];
    const Vec m23 = pts.m[2] - pts.m[1];
    const double area = Cross(p21, p23);
    if (std::fabs(area) < kMinTriangleArea || std::fabs(Cross(m21, m23)) < kMinTriangleArea)
        return PointsCollinear;

    // T = P2 + a (P1 - P2) + b (P3 - P2); the machine point keeps a and b.
    const Vec t = Vec{x, y} - pts.p[1];
    // Cramer's rule, which needs the non-zero area ensured above. With P2 at the origin, P1 (10,
    // 0) and P3 (0, 10), area is 100 and the point (5, 2) gives a = 0.5 and b = 0.2.
    const double a = Cross(t, p23) / area;
    const double b = Cross(p21, t) / area;
    out->X = pts.m[1].x + a * m21.x + b * m23.x;
    out->Y = pts.m[1].y + a * m21.y + b * m23.y;
    // Measured on the side from point 2 to point 3 alone; under shear the other sides turn by
    // different angles.
    out->DeltaAngle = NormalizeAngle((Direction(m23) - Direction(p23)) * kRadToDeg);
    return Converted;
}

} // namespace PcbTransform
