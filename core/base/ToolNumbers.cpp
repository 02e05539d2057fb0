/*
 * Decimal helpers that leave scaling, rounding and comparison to FixedPoint and add the range
 * checks and fallbacks around it.
 */
#include "core/base/Tool.h"

#include "core/base/FixedPoint.h"

#include <cmath>

int Tool::Pow10(int n)
{
    // The bound keeps the result within a 32-bit int: 10^9 fits, 10^10 does not.
    if (n < 0 || n > 9)
        return 0;
    return int(FixedPoint::Scale(n));
}

double Tool::Pow10Neg(int n)
{
    if (n >= 0 && n <= 9)
        return 1.0 / double(FixedPoint::Scale(n));
    // A negative n turns the result round: -2 gives 100.
    return 1.0 / std::pow(10.0, double(n));
}

int Tool::CompareDouble(double a, double b, int n)
{
    return FixedPoint::Compare(a, b, n);
}

QString Tool::DoubleToText(double value, int decimals)
{
    // A count outside 1 to 6 means no decimals.
    const int d = (decimals >= 1 && decimals <= 6) ? decimals : 0;
    return FixedPoint::FormatUnits(FixedPoint::ToUnits(value, d), d);
}

QString Tool::FilterNumberText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Filters characters without checking syntax: "1-2 mm" becomes "1-2", and the result may
        // be empty.
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || u == '-' || u == '.')
            out += c;
    }
    return out;
}
