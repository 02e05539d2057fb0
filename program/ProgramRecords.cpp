/*
 * Packs a component record into its 36-byte payload and gives access to its two fixed text fields
 * as QString. The bytes are placed one by one at fixed offsets, so the result depends neither on
 * the host's byte order nor on the struct's padding.
 */
#include "program/ProgramRecords.h"

#include "core/base/GbkText.h"

namespace {

void putU16(unsigned char* out, int at, quint16 v)
{
    out[at] = static_cast<unsigned char>(v & 0xFF);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
}

void putU32(unsigned char* out, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

} // namespace

// The caller provides at least PAYLOAD_SIZE bytes at `out`; Explain and Note are not part of them.
void S_EComponent::WritePayload(unsigned char* out) const
{
    putU16(out, 0, ID);
    putU16(out, 2, Skip);
    putU16(out, 4, PHead);
    putU16(out, 6, STNo);
    putU16(out, 8, Speed);
    // The cast keeps the two's complement bits of a negative angle: -100 becomes 65436 and is
    // stored as the bytes 9C FF.
    putU16(out, 10, quint16(Angle));
    putU16(out, 12, Height);
    putU16(out, 14, Spare1);
    putU32(out, 16, quint32(X));
    putU32(out, 20, quint32(Y));
    putU32(out, 24, quint32(Spare2));
    putU32(out, 28, quint32(Spare3));
    putU16(out, 32, Spare4);
    putU16(out, 34, Spare5);
}

QByteArray S_EComponent::Payload() const
{
    QByteArray bytes(PAYLOAD_SIZE, '\0');
    WritePayload(reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

QString S_EComponent::ExplainText() const
{
    return GbkText::ReadField(Explain, sizeof(Explain));
}

QString S_EComponent::NoteText() const
{
    return GbkText::ReadField(Note, sizeof(Note));
}

void S_EComponent::SetExplain(const QString& text)
{
    GbkText::WriteField(text, Explain, sizeof(Explain));
}

void S_EComponent::SetNote(const QString& text)
{
    GbkText::WriteField(text, Note, sizeof(Note));
}
