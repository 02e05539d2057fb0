#pragma once
// Fixed-point numbers as the machine stores them: lengths in 0.01 mm,
// angles in 0.01 degree, a parameter with n decimals as value x 10^n.
// Every decimal typed, read from a file or taught goes through here, and is
// rounded to the nearest unit (halves away from zero), never truncated.

#include <QString>
#include <QtGlobal>

namespace FixedPoint {

// 10^decimals for 0..9 decimals (1 outside that range).
qint64 Scale(int decimals);

// value x 10^decimals rounded to the nearest integer, halves away from zero.
// The double is first taken at its shortest decimal form, so 0.29 gives 29
// and 1.005 at two decimals gives 101.
qint64 ToUnits(double value, int decimals);

// units / 10^decimals.
double FromUnits(qint64 units, int decimals);

// Parses a decimal text ("12.345", "-0.29", "+3", ".5") exactly and rounds it
// to units at the given decimals. False on anything that is not a plain
// decimal number (empty, letters, two points, exponent, overflow).
bool ParseUnits(const QString& text, int decimals, qint64* units);

// The units as a decimal text with exactly `decimals` digits after the
// point ("-1.15"); no point for 0 decimals.
QString FormatUnits(qint64 units, int decimals);

// Compares two decimal values at the given precision: both are rounded to
// units first, so a bound itself is accepted. Returns -1, 0 or 1.
int Compare(double a, double b, int decimals);

// True when min <= value <= max at the given precision.
bool InRange(double value, double min, double max, int decimals);

} // namespace FixedPoint
