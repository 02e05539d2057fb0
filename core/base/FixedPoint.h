#pragma once
// Fixed-point numbers as the machine stores them: lengths in 0.01 mm,
// angles in 0.01 degree, a parameter with n decimals as value x 10^n.
// Every decimal typed, read from a file, measured or taught goes through
// here. Decimals beyond the field's precision are dropped toward zero; a
// value is never rounded up.

#include <QString>
#include <QtGlobal>

namespace FixedPoint {

// 10^decimals for 0..9 decimals (1 outside that range).
qint64 Scale(int decimals);

// value x 10^decimals with the remaining fraction dropped toward zero. The
// scaled value is first moved 1e-6 of a unit away from zero, so a computed
// 0.29 (held as 0.28999...) gives 29 and -0.29 gives -29, while 12.3456
// gives 1234 at two decimals. 0 for NaN; saturates at the qint64 limits.
qint64 ToUnits(double value, int decimals);

// A value held as a 32-bit float (a measurement) is taken at the decimal
// the float stands for (seven significant digits: 12.29f is 12.29), and
// then converted as above.
qint64 FloatToUnits(float value, int decimals);

// A range bound: one a 32-bit float holds exactly (the dictionary keeps its
// bounds as floats) converts as FloatToUnits, so 12.7f is 12.70 and not
// 12.69; any other as ToUnits.
qint64 BoundToUnits(double bound, int decimals);

// The same conversion into a 32-bit field: false, and `out` untouched, when
// the value is not finite or its units lie outside the signed 32-bit range.
bool ToS32Units(double value, int decimals, qint32* out);

// True when `units` fits a signed 32-bit field.
bool FitsS32(qint64 units);

// A computed length in millimetres as 0.01 mm (ToUnits at two decimals)
// for a 32-bit field, held at the field's limits beyond them.
qint32 Hundredths(double mm);

// units / 10^decimals.
double FromUnits(qint64 units, int decimals);

// Parses a decimal text ("12.345", "-0.29", "+3", ".5") exactly and drops
// the digits beyond `decimals` ("12.345" at two decimals gives 1234). False on anything that is not a plain
// decimal number (empty, letters, two points, exponent, overflow).
bool ParseUnits(const QString& text, int decimals, qint64* units);

// The units as a decimal text with exactly `decimals` digits after the
// point ("-1.15"); no point for 0 decimals.
QString FormatUnits(qint64 units, int decimals);

// The units (at `decimals` places) as a decimal text with `shown` digits
// after the point, or with as many more as the units need, so that no
// digit a check counts is hidden: 999 at two decimals shown with two is
// "9.99", 1500 at three shown with two is "1.50", 1005 at three shown with
// two is "1.005"; with 0 shown the text is the shortest ("100", "9.9").
QString FormatUnitsAtLeast(qint64 units, int decimals, int shown);

// Compares two decimal values at the given precision: both are converted to
// units first, so a bound itself is accepted and one unit beyond it is not.
// Returns -1, 0 or 1.
int Compare(double a, double b, int decimals);

// True when min <= value <= max at the given precision.
bool InRange(double value, double min, double max, int decimals);

} // namespace FixedPoint
