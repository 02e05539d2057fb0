#include "program/CsvListReader.h"

#include "program/ProgramTextForms.h"

#include "core/base/FixedPoint.h"
#include "core/base/GbkText.h"
#include "core/base/Tool.h"

#include <cmath>
#include <limits>

namespace CsvListReader {
namespace {

const int TEXT_CHARS = 30; // designator and comment keep this many

double number(const QString& cell)
{
    bool ok = false;
    const double v = cell.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// The integer part of the rotation cell: a plain decimal is read exactly
// ("89.6" and "89.9999999" give 89), any other number form as a double.
S32 wholeDegrees(const QString& cell)
{
    qint64 exact = 0;
    if (FixedPoint::ParseUnits(cell, 0, &exact))
        return FixedPoint::FitsS32(exact) ? S32(exact) : 0;
    const double v = number(cell);
    if (v >= double(std::numeric_limits<S32>::max()) || v <= double(std::numeric_limits<S32>::min()))
        return 0;
    return S32(FixedPoint::ToUnits(v, 0));
}

// A coordinate cell in millimetres: its digits, sign and point read as a
// plain decimal, exactly, and cut to hundredths ("12.34999999" is 12.34,
// never 12.35); 0 for a cell that holds no number.
double millimetres(const QString& cell)
{
    qint64 hundredths = 0;
    if (!FixedPoint::ParseUnits(Tool::FilterNumberText(cell), 2, &hundredths))
        return 0.0;
    return FixedPoint::FromUnits(hundredths, 2);
}

} // namespace

QStringList SplitLine(const QString& line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            cells.append(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.append(cell);
    return cells;
}

bool Parse(const QByteArray& bytes, QVector<S_CsvRow>& rows)
{
    if (ProgramTextForms::LooksBinary(bytes))
        return false;
    const QList<QByteArray> lines = ProgramTextForms::Lines(bytes);
    for (int n = 1; n < lines.size(); ++n) { // line 0: the column headings
        const QStringList cells = SplitLine(GbkText::Decode(lines[n]));
        if (cells.size() < 11 || cells[0].isEmpty())
            continue;
        S_CsvRow row;
        row.Designator = cells[0].left(TEXT_CHARS);
        row.Footprint = cells[1];
        for (int i = 0; i < 6; ++i)
            row.Coord[i] = millimetres(cells[2 + i]);
        row.Layer = cells[8];
        row.Angle = wholeDegrees(cells[9]);
        row.Comment = cells[10].left(TEXT_CHARS);
        rows.append(row);
    }
    return true;
}

} // namespace CsvListReader
