/*
 * Converts between decimal values and whole qint64 units, so that comparing works on integers.
 * Text is parsed digit by digit in ParseUnits, and doubles are nudged and truncated in ToUnits.
 * Floats are printed as text and parsed, with ToUnits as the fallback. Compare and InRange build
 * on ToUnits, while the formatting functions use integer arithmetic alone.
 */
#include "core/base/FixedPoint.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace FixedPoint {

namespace {
// How far a computed value is moved away from zero before its fraction is
// dropped: far above the error of a double at 32-bit magnitudes, far below
// anything a measurement or a typed value can mean.
constexpr long double kNudge = 1e-6L;
}

qint64 Scale(int decimals)
{
    static const qint64 powers[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL,
                                    1000000LL, 10000000LL, 100000000LL, 1000000000LL};
    if (decimals < 0 || decimals > 9)
        return 1;
    return powers[decimals];
}

bool ParseUnits(const QString& text, int decimals, qint64* units)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || decimals < 0 || decimals > 9)
        return false;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    qint64 frac = 0;      // first `decimals` digits after the point
    int fracDigits = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    const qint64 limit = std::numeric_limits<qint64>::max() / 100;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                return false;
            seenPoint = true;
            continue;
        }
        // isDigit() also accepts the digits of other scripts; the second test keeps to 0-9, which
        // the subtraction below relies on.
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        seenDigit = true;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + d;
            // Checked after each digit, before the next multiplication can overflow. At two
            // decimals the bound is about 9.2e14, so the final scaling and the added fraction fit
            // too.
            if (whole > limit / Scale(decimals))
                return false;
        } else if (fracDigits < decimals) {
            frac = frac * 10 + d;
            ++fracDigits;
        } // digits beyond the precision are dropped

    }
    if (!seenDigit)
        return false;
    // Pads a short fraction: "1.5" at three decimals leaves frac at 5 after one digit, which
    // becomes 500 and gives 1500 units.
    for (; fracDigits < decimals; ++fracDigits)
        frac *= 10;
    const qint64 value = whole * Scale(decimals) + frac;
    *units = negative ? -value : value;
    return true;
}

qint64 ToUnits(double value, int decimals)
{
    if (std::isnan(value))
        return 0;
    long double scaled = static_cast<long double>(value) * static_cast<long double>(Scale(decimals));
    scaled += scaled < 0 ? -kNudge : kNudge;
    const long double limit = static_cast<long double>(std::numeric_limits<qint64>::max());
    // The limit itself saturates too: where long double is no wider than double, it rounds up to
    // 2^63, which the cast below could not hold.
    if (scaled >= limit)
        return std::numeric_limits<qint64>::max();
    if (scaled <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(scaled));
}

qint64 FloatToUnits(float value, int decimals)
{
    if (!std::isfinite(value))
        return ToUnits(double(value), decimals);
    // Seven digits hide the float's binary error: 12.29f is about 12.28999996 as a double, which
    // ToUnits alone would turn into 1228, but it prints as 12.29 and parses to 1229.
    const QString text = QString::number(double(value), 'g', std::numeric_limits<float>::digits10 + 1);
    qint64 units = 0;
    if (!text.contains(QLatin1Char('e')) && ParseUnits(text, decimals, &units))
        return units;
    return ToUnits(double(value), decimals);
}

qint64 BoundToUnits(double bound, int decimals)
{
    // The magnitude is tested before the cast because converting a double beyond the float range
    // is undefined. 0.5 survives the round trip and counts as a float; the double 0.1 does not.
    const bool isFloat = std::isfinite(bound) && std::fabs(bound) <= double(std::numeric_limits<float>::max())
        && double(float(bound)) == bound;
    return isFloat ? FloatToUnits(float(bound), decimals) : ToUnits(bound, decimals);
}

bool FitsS32(qint64 units)
{
    return units >= std::numeric_limits<qint32>::min() && units <= std::numeric_limits<qint32>::max();
}

qint32 Hundredths(double mm)
{
    return qint32(qBound<qint64>(std::numeric_limits<qint32>::min(), ToUnits(mm, 2),
                                 std::numeric_limits<qint32>::max()));
}

bool ToS32Units(double value, int decimals, qint32* out)
{
    if (!std::isfinite(value))
        return false;
    const qint64 units = ToUnits(value, decimals);
    if (!FitsS32(units))
        return false;
    if (out)
        *out = qint32(units);
    return true;
}

double FromUnits(qint64 units, int decimals)
{
    return double(units) / double(Scale(decimals));
}

QString FormatUnits(qint64 units, int decimals)
{
    if (decimals <= 0)
        return QString::number(units);
    const qint64 scale = Scale(decimals);
    const bool negative = units < 0;
    // Adding 1 before negating keeps the smallest qint64 from overflowing, as its magnitude 2^63
    // fits only the unsigned type.
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    QString s = QString::number(magnitude / quint64(scale)) + QLatin1Char('.')
              + QString::number(magnitude % quint64(scale)).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

QString FormatUnitsAtLeast(qint64 units, int decimals, int shown)
{
    decimals = qBound(0, decimals, 9);
    shown = qBound(0, shown, 9);
    // Only zeros are removed, so the value stays exact: 1200 at three decimals with none shown
    // goes to 120, then 12 at one decimal, and prints "1.2".
    while (decimals > shown && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    if (decimals >= shown)
        return FormatUnits(units, decimals);
    const qint64 scale = Scale(shown - decimals);
    const qint64 limit = std::numeric_limits<qint64>::max() / scale;
    // When padding would overflow, the text keeps fewer digits than asked for but the right value.
    if (units > limit || units < -limit)
        return FormatUnits(units, decimals);
    return FormatUnits(units * scale, shown);
}

int Compare(double a, double b, int decimals)
{
    // Both sides are truncated, so 10.009 equals 10.00 at two decimals. NaN compares as 0, so a
    // caller that must refuse it has to test for it first.
    const qint64 ua = ToUnits(a, decimals);
    const qint64 ub = ToUnits(b, decimals);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

bool InRange(double value, double min, double max, int decimals)
{
    return Compare(value, min, decimals) >= 0 && Compare(value, max, decimals) <= 0;
}

} // namespace FixedPoint
