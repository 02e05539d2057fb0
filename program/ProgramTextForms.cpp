/*
 * Turns numbers and texts into cells of the machine's text files and back, and cuts file contents
 * into lines and cells. Number readers strip blanks first and report no error: a cell they cannot
 * read becomes 0. Lengths are read digit by digit in parseDecimal, without a double in between,
 * while reals are read as doubles. Both are written through general6. The functions share no
 * state, so they can be called in any order.
 */
#include "program/ProgramTextForms.h"

#include "core/base/GbkText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ProgramTextForms {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray stripBlanks(const QByteArray& cell)
{
    int from = 0;
    int to = cell.size();
    while (from < to && isBlank(cell[from]))
        ++from;
    while (to > from && isBlank(cell[to - 1]))
        --to;
    return cell.mid(from, to - from);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Parses [sign] digits [. digits] [e [sign] digits] exactly; digits beyond
// `decimals` places are dropped toward zero.
bool parseDecimal(const QByteArray& text, int decimals, qint64* out)
{
    const QByteArray t = stripBlanks(text);
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    // The digits are gathered without the point, and pointAt keeps how many stood before it:
    // "12.345" gives "12345" and 2.
    QByteArray digits;
    int pointAt = -1;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            digits += t[i];
        else if (t[i] == '.' && pointAt < 0)
            pointAt = digits.size();
        else
            break;
    }
    if (digits.isEmpty())
        return false;
    // Without a point, all the digits gathered are whole units.
    if (pointAt < 0)
        pointAt = digits.size();
    int exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            expNegative = t[i++] == '-';
        if (i >= t.size() || !isDigit(t[i]))
            return false;
        for (; i < t.size() && isDigit(t[i]); ++i) {
            exponent = exponent * 10 + (t[i] - '0');
            // Clamped on each round so that a long exponent cannot overflow the int.
            if (exponent > 400)
                exponent = 400;
        }
        if (expNegative)
            exponent = -exponent;
    }
    // Anything left over, such as a second point or the unit in "12mm", makes the whole cell
    // invalid.
    if (i != t.size())
        return false;
    // The digits before the new point are the whole units; the rest is
    // dropped.
    const long long wholeDigits = (long long)pointAt + exponent + decimals;
    // With two decimals, "12.345" keeps 2 + 0 + 2 = 4 digits and gives 1234. "1.5e1" also needs 4
    // but has only two, so zeros fill it up to 1500. A count of zero or less gives 0.
    qint64 value = 0;
    const qint64 limit = std::numeric_limits<qint64>::max() / 10;
    for (long long k = 0; k < wholeDigits; ++k) {
        const int d = k < digits.size() ? digits[int(k)] - '0' : 0;
        // Tested before the multiplication, because signed overflow is undefined; the largest
        // qint64 ends in 7.
        if (value > limit || (value == limit && d > 7))
            return false;
        value = value * 10 + d;
        if (k >= digits.size() && value == 0 && k > 40)
            break; // zeros only
    }
    *out = negative ? -value : value;
    return true;
}

QByteArray general6(double value)
{
    // to_chars ignores the locale and writes no terminating NUL, so the length comes from
    // result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                      std::chars_format::general, 6);
    return QByteArray(buffer, int(result.ptr - buffer));
}

} // namespace

QByteArray Int(qint64 value)
{
    return QByteArray::number(value);
}

S32 ReadInt(const QByteArray& cell)
{
    bool ok = false;
    const int v = stripBlanks(cell).toInt(&ok, 10);
    return ok ? v : 0;
}

QByteArray Mm(qint64 hundredths)
{
    return general6(double(hundredths) / 100.0);
}

qint64 ReadMm(const QByteArray& cell)
{
    qint64 v = 0;
    return parseDecimal(cell, 2, &v) ? v : 0;
}

S32 ReadMm32(const QByteArray& cell)
{
    const qint64 v = ReadMm(cell);
    // An oversized value becomes 0 instead of wrapping round in the cast.
    return (v < std::numeric_limits<S32>::min() || v > std::numeric_limits<S32>::max()) ? 0 : S32(v);
}

QByteArray Real(double value)
{
    return std::isfinite(value) ? general6(value) : QByteArray("0");
}

double ReadReal(const QByteArray& cell)
{
    bool ok = false;
    const double v = stripBlanks(cell).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QByteArray TextCell(const QByteArray& gbk)
{
    QByteArray out = gbk;
    // ',' and line breaks are never part of a two-byte GBK character.
    out.replace(',', ';');
    out.replace('\r', ' ');
    out.replace('\n', ' ');
    return out;
}

QByteArray TextCell(const QString& text)
{
    return TextCell(GbkText::Encode(text));
}

// Walks character by character and moves the cut only past those that fit whole: two two-byte
// characters with maxBytes 3 leave 2 bytes.
QByteArray CutGbk(const QByteArray& gbk, int maxBytes)
{
    int end = 0;
    int i = 0;
    while (i < gbk.size()) {
        const unsigned char c = static_cast<unsigned char>(gbk[i]);
        int length = 1;
        if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) {
            const unsigned char next = static_cast<unsigned char>(gbk[i + 1]);
            length = (next >= 0x30 && next <= 0x39) ? 4 : 2; // four-byte GB18030 form
        }
        if (i + length > maxBytes)
            break;
        i += length;
        // A four-byte character broken off at the end of the text would put i past the size.
        end = std::min(i, int(gbk.size()));
    }
    return gbk.left(end);
}

QList<QByteArray> Lines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    int start = 0;
    while (start < bytes.size()) {
        int lf = bytes.indexOf('\n', start);
        const bool last = lf < 0;
        if (last)
            lf = bytes.size();
        int end = lf;
        // The test against start keeps an empty line from looking at the byte before it.
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.append(bytes.mid(start, end - start));
        // A line end at the very end adds no empty line after it, while empty lines in between are
        // kept.
        start = lf + 1;
    }
    return lines;
}

QList<QByteArray> SplitCells(const QByteArray& line, char separator)
{
    const bool keepEmpty = separator == ',';
    QList<QByteArray> cells;
    int start = 0;
    // Runs one step past the last byte so that the end of the line closes the last cell. "a,,b"
    // gives three cells, but "a  b" split at blanks gives two.
    for (int i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != separator)
            continue;
        if (keepEmpty || i > start)
            cells.append(line.mid(start, i - start));
        start = i + 1;
    }
    return cells;
}

bool LooksBinary(const QByteArray& bytes)
{
    return bytes.contains('\0');
}

} // namespace ProgramTextForms
