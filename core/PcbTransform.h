#pragma once
// Board (PCB) coordinates to machine coordinates. A board carries two or
// three reference points whose programmed positions and whose positions
// measured by the camera give the map: with two points a turn, a uniform
// scale and a shift; with three points any affine map (a scale of its own
// along each side of the reference triangle, and shear). The map also
// gives the board's turn, which is added to every component's angle.
//
// Lengths are millimetres here (the stored hundredths / 100), angles
// degrees.

#include "program/ProgramRecords.h"

#include <atomic>

// A point to convert (X, Y, Angle) or a converted point.
struct S_TransPoint
{
    double X = 0.0;
    double Y = 0.0;
    double Angle = 0.0;
};

// The calibration in force: programmed (PCB) and measured (SMT) reference
// points in 0.01 mm and the board's turn DeltaAngle, which every successful
// calculation writes. Loaded from the program by the work-file and run
// pages, filled by the PCB calibration dialog.
extern S_CalibFactor g_CalibFactor;
// True once the loaded program is calibrated; a run refuses to start while
// it is false. Read on the receive loop.
extern std::atomic<bool> g_bPcbCalibrated;
// Working storage of the last conversion: its input and its result.
extern S_TransPoint g_TransSrc;
extern S_TransPoint g_TransDst;
// 2: two-point calibration, 3: three-point; read from SettingsFile at start.
extern int g_nCalibType;

class QRecursiveMutex;
// Guards g_CalibFactor with g_bPcbCalibrated, and the working storage: the
// GUI writes them while the receive loop converts the components it sends.
QRecursiveMutex& PcbCalibLock();
// Installs a calibration and its flag together, under PcbCalibLock().
void SetPcbCalibration(const S_CalibFactor& factor, bool calibrated);

namespace PcbTransform {

// Reference points must lie more than this apart (mm), on both sides.
constexpr double kMinPointDistance = 1.0;
// Three points span less than this (mm^2, the cross product of two sides)
// count as collinear.
constexpr double kMinTriangleArea = 1.0;

enum Result { Converted = 0, PointsTooClose = 1, PointsCollinear = 2 };

// The converted point and the board's turn in degrees (-180 to 180).
struct Mapped
{
    double X = 0.0;
    double Y = 0.0;
    double DeltaAngle = 0.0;
};

// Two points (1 and 2): turn, uniform scale and shift that carry P1 and P2
// onto M1 and M2. PointsTooClose when either pair is not far enough apart.
Result TwoPoint(const S_CalibFactor& factor, double x, double y, Mapped* out);
// Three points: the affine map that carries P1, P2, P3 onto M1, M2, M3.
// The turn is that of the side from point 2 to point 3. PointsTooClose
// or PointsCollinear (either side) leave `out` untouched.
Result ThreePoint(const S_CalibFactor& factor, double x, double y, Mapped* out);

// An angle in degrees brought into -180 to 180 (190 gives -170).
double NormalizeAngle(double degrees);

} // namespace PcbTransform
