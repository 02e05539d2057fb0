#include "core/base/FixedPoint.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace FixedPoint {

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
    bool roundUp = false; // the first dropped digit is 5 or more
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
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        seenDigit = true;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + d;
            if (whole > limit / Scale(decimals))
                return false;
        } else if (fracDigits < decimals) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == decimals) {
            roundUp = d >= 5;
            ++fracDigits; // later digits cannot change a half-away rounding
        }
    }
    if (!seenDigit)
        return false;
    for (; fracDigits < decimals; ++fracDigits)
        frac *= 10;
    qint64 value = whole * Scale(decimals) + frac + (roundUp ? 1 : 0);
    *units = negative ? -value : value;
    return true;
}

qint64 ToUnits(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0;
    const QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
    qint64 units = 0;
    if (ParseUnits(shortest, decimals, &units))
        return units;
    // Out of the exact range: plain rounding of the scaled value.
    return qint64(std::llround(value * double(Scale(decimals))));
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
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    QString s = QString::number(magnitude / quint64(scale)) + QLatin1Char('.')
              + QString::number(magnitude % quint64(scale)).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

int Compare(double a, double b, int decimals)
{
    const qint64 ua = ToUnits(a, decimals);
    const qint64 ub = ToUnits(b, decimals);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

bool InRange(double value, double min, double max, int decimals)
{
    return Compare(value, min, decimals) >= 0 && Compare(value, max, decimals) <= 0;
}

} // namespace FixedPoint
