/*
 * Converts between QString and GBK bytes for whole texts and for fixed-size record fields. Both
 * directions use one codec pointer, looked up on first use, and fall back to the system's local
 * 8-bit encoding when Qt offers no GBK codec. WriteField leaves the cutting to EncodeCut, and
 * ReadField leaves the stop at the NUL to Decode.
 */
#include "core/base/GbkText.h"

#include <QTextCodec>
#include <cstring>

namespace GbkText {
namespace {

QTextCodec* codec()
{
    static QTextCodec* gbk = QTextCodec::codecForName("GBK");
    return gbk;
}

} // namespace

QByteArray Encode(const QString& text)
{
    return codec() ? codec()->fromUnicode(text) : text.toLocal8Bit();
}

QString Decode(const char* bytes, int size)
{
    if (!bytes || size <= 0)
        return QString();
    const void* nul = std::memchr(bytes, 0, size_t(size));
    const int length = nul ? int(static_cast<const char*>(nul) - bytes) : size;
    return codec() ? codec()->toUnicode(bytes, length) : QString::fromLocal8Bit(bytes, length);
}

QString Decode(const QByteArray& bytes)
{
    return Decode(bytes.constData(), bytes.size());
}

QByteArray EncodeCut(const QString& text, int maxBytes)
{
    QByteArray whole = Encode(text);
    if (whole.size() <= maxBytes)
        return whole;
    // Encode one code point at a time so a cut never splits a character.
    QByteArray out;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is encoded as one unit, because half a pair is not a valid character.
        const int n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray piece = Encode(text.mid(i, n));
        // With maxBytes 3 and two 2-byte characters, the first brings out to 2 bytes and the
        // second would make 4, so the result is 2 bytes long.
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
        i += n;
    }
    return out;
}

void WriteField(const QString& text, char* field, int fieldSize)
{
    if (!field || fieldSize <= 0)
        return;
    std::memset(field, 0, size_t(fieldSize));
    const QByteArray bytes = EncodeCut(text, fieldSize - 1);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

QString ReadField(const char* field, int fieldSize)
{
    return Decode(field, fieldSize);
}

} // namespace GbkText
