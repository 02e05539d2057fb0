#pragma once
// The machine's 8-bit text: program files, CAD lists, stack files and the
// 32-byte text fields of the program records are GBK, so files written on the
// panel computers read back byte for byte.

#include <QByteArray>
#include <QString>

namespace GbkText {

QByteArray Encode(const QString& text);

// Decodes GBK bytes; stops at the first NUL byte.
QString Decode(const QByteArray& bytes);
QString Decode(const char* bytes, int size);

// The longest GBK encoding of `text` that fits in maxBytes, cut only between
// characters.
QByteArray EncodeCut(const QString& text, int maxBytes);

// Writes `text` into a fixed text field of fieldSize bytes: the whole field is
// cleared, then at most fieldSize - 1 bytes are copied, never half a
// character, so the field always ends with a NUL.
void WriteField(const QString& text, char* field, int fieldSize);

// Reads a fixed text field up to its first NUL (or its end).
QString ReadField(const char* field, int fieldSize);

} // namespace GbkText
