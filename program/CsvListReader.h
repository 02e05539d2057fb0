#pragma once
// CAD component lists: comma-separated GB2312 (GBK) text, one component a
// line after a line of column headings.

#include "program/ProgramRecords.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace CsvListReader {

// Splits one line into cells. A cell may be quoted; a comma inside quotes
// stays in its cell, a doubled quote inside quotes is one quote, and the
// quote characters themselves are dropped. Empty cells are kept.
QStringList SplitLine(const QString& line);

// The rows of a list: the first line is skipped, a line is taken when it
// has 11 cells or more and a designator. False when the bytes are not a
// text file (binary content).
bool Parse(const QByteArray& bytes, QVector<S_CsvRow>& rows);

} // namespace CsvListReader
