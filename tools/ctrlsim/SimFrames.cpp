/*
 * Turns payloads into wire frames and finds frames again in a stream of bytes. Build lays out
 * head, fields, payload, sum and tail; Cut looks for that layout at the SmtMessage offsets and
 * hands each frame that checks out to a callback. Both rely on PayloadSum, and the Put helpers
 * write the byte order that Get16 reads. Nothing is kept between calls: the bytes of a
 * half-received frame stay in the caller's buffer.
 */
#include "tools/ctrlsim/SimFrames.h"

#include "core/base/SmtMessage.h"

#include <cstring>

namespace SimFrames {

namespace {
quint16 Get16(const quint8* at)
{
    return quint16(at[0] | at[1] << 8);
}

// The frame's checksum: the sum of the payload bytes, cut to 16 bits.
quint16 PayloadSum(const quint8* payload, int len)
{
    quint32 sum = 0;
    for (int i = 0; i < len; ++i)
        sum += payload[i];
    return quint16(sum & 0xFFFF);
}
} // namespace

QByteArray Build(quint8 type, quint16 id, const QByteArray& payload, quint16 wordA)
{
    // The controller's own encoder: head, type, length, word A, id, payload,
    // the 16-bit sum of the payload bytes, tail; numbers low byte first.
    const int len = payload.size();
    if (len > SmtMessage::kMaxPayload)
        return QByteArray();
    QByteArray frame;
    frame.reserve(len + SmtMessage::kOverhead);
    frame.append(reinterpret_cast<const char*>(SmtMessage::kHead), 4);
    frame.append(char(type));
    Put16(frame, quint16(len));
    Put16(frame, wordA);
    Put16(frame, id);
    frame.append(payload.constData(), len);
    Put16(frame, PayloadSum(reinterpret_cast<const quint8*>(payload.constData()), len));
    frame.append(reinterpret_cast<const char*>(SmtMessage::kTail), 4);
    return frame;
}

void Cut(QByteArray& pending, const std::function<bool(const ReceivedFrame&)>& take)
{
    // This pointer stays in use until the loop ends, so take must not change pending.
    const auto* bytes = reinterpret_cast<const quint8*>(pending.constData());
    const int size = pending.size();
    int pos = 0;
    while (size - pos >= SmtMessage::kOverhead) {
        const quint8* p = bytes + pos;
        if (std::memcmp(p, SmtMessage::kHead, 4) != 0) {
            ++pos;
            continue;
        }
        const int len = Get16(p + SmtMessage::kLenAt);
        if (len > SmtMessage::kMaxPayload) {
            // One step, not a jump by the bad length, so that a real head inside these bytes is
            // still found.
            ++pos; // no frame of ours: the head was payload
            continue;
        }
        const int total = len + SmtMessage::kOverhead;
        if (size - pos < total)
            break;
        // Moved on before the checks and before take, so a damaged frame is dropped whole and a
        // frame on which take returns false still counts as used.
        pos += total;
        const quint8* payload = p + SmtMessage::kHeaderSize;
        if (Get16(payload + len) != PayloadSum(payload, len) || std::memcmp(payload + len + 2, SmtMessage::kTail, 4) != 0)
            continue;
        ReceivedFrame frame;
        frame.type = p[SmtMessage::kTypeAt];
        frame.wordA = Get16(p + SmtMessage::kWordAAt);
        frame.id = Get16(p + SmtMessage::kIdAt);
        frame.data = QByteArray(reinterpret_cast<const char*>(payload), len);
        frame.bytes = QByteArray(reinterpret_cast<const char*>(p), total);
        if (!take(frame))
            break;
    }
    if (pos > 0)
        pending.remove(0, pos);
}

void Put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void Put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

QByteArray Ack(int record, quint8 firstByte)
{
    QByteArray payload;
    // For record 2 the payload is 02 00 04 01 00 00 00: the record number, the length 4, then four
    // data bytes.
    payload.append(char(record & 0xFF));
    payload.append(char((record >> 8) & 0xFF));
    payload.append(char(4));
    payload.append(char(firstByte));
    payload.append(3, '\0');
    return Build(kTypeAckPatches, kAckTable, payload);
}

} // namespace SimFrames
