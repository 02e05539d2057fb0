#pragma once
// The cell forms of the machine's text files (program files and system
// stack files): integers, millimetres shown for hundredths, reals, GBK
// texts, and the splitting of a file into lines and cells.

#include "program/ProgramRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ProgramTextForms {

// Integers: optional blanks, sign and decimal digits. Anything else, or a
// value outside 32 bits, reads as 0.
QByteArray Int(qint64 value);
S32 ReadInt(const QByteArray& cell);

// Millimetres: hundredths / 100 with six significant digits ("0.29",
// "1.5", "-0.05", "0", "2.14748e+07"), a full stop whatever the locale.
QByteArray Mm(qint64 hundredths);
// A decimal number (exponent allowed) to hundredths, read exactly with
// further decimals dropped toward zero: "0.29" gives 29, "12.345" 1234,
// "-0.299" -29. Anything that is not a number, or lies outside 64 bits,
// reads as 0.
qint64 ReadMm(const QByteArray& cell);
// The same for a field of 32 bits: values outside read as 0.
S32 ReadMm32(const QByteArray& cell);

// Reals in the same six-digit form.
QByteArray Real(double value);
double ReadReal(const QByteArray& cell);

// A text cell: GBK bytes; separators and line breaks inside it become ';'
// and ' ' so the row reads back in one piece.
QByteArray TextCell(const QByteArray& gbk);
QByteArray TextCell(const QString& text);

// The first bytes of a GBK text that fit in maxBytes, never half a
// character.
QByteArray CutGbk(const QByteArray& gbk, int maxBytes);

// The lines of a file: split at LF, a CR right before the LF (or ending
// the file) removed.
QList<QByteArray> Lines(const QByteArray& bytes);

// Comma cells keep empty ones; blank-separated cells drop them.
QList<QByteArray> SplitCells(const QByteArray& line, char separator);

// True when the bytes cannot be a text file of ours (NUL bytes).
bool LooksBinary(const QByteArray& bytes);

} // namespace ProgramTextForms
