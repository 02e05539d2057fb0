/*
 * Builds controller frames in a caller's buffer. PackPatch puts a small header before its bytes
 * and passes the result to Pack, which checks the sizes, fills a message record and lets that
 * encode itself. Refusals come back as -1.
 */
#include "core/FramePacker.h"

#include "core/ControllerIds.h"
#include "core/base/SmtMessage.h"

#include <QByteArray>

#include <cstring>
#include <memory>

namespace FramePacker {

int Pack(quint8 type, quint16 id, quint16 wordA, const quint8* payload, int len, quint8* out,
         int outSize)
{
    if (!out || len < 0 || len > SmtMessage::kMaxPayload || (len > 0 && !payload))
        return -1;
    // A 20-byte motion block, for example, needs 37 bytes of room.
    if (outSize < len + SmtMessage::kOverhead)
        return -1;
    // The record is 64 KiB: kept off the caller's stack, which may be a
    // worker thread's.
    auto msg = std::make_unique<SmtMessage>();
    msg->type = type;
    msg->id = id;
    msg->wordA = wordA;
    msg->len = quint16(len);
    if (len > 0)
        std::memcpy(msg->data, payload, size_t(len));
    const int n = msg->PackFrame(out, outSize);
    return n > 0 ? n : -1;
}

int PackPatch(quint16 id, quint16 wordA, int offset, const quint8* bytes, int count, quint8* out,
              int outSize)
{
    if (count < 0 || count > SmtMessage::kMaxPayload - 4 || (count > 0 && !bytes))
        return -1;
    // Offset 92 with two bytes gives the payload 5C 00 02 00 and then the bytes: 6 in all, a frame
    // of 23.
    QByteArray payload(4 + count, '\0');
    auto* p = reinterpret_cast<quint8*>(payload.data());
    PutU16(p, quint16(offset));
    PutU16(p + 2, quint16(count));
    if (count > 0)
        std::memcpy(p + 4, bytes, size_t(count));
    return Pack(ControllerIds::kTypePatch, id, wordA, p, payload.size(), out, outSize);
}

} // namespace FramePacker
