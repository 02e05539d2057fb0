/*
 * Encodes message records into controller frames and cuts frames back out of a received byte
 * stream. PackFrame writes the numeric fields and also refreshes the record's raw byte copies and
 * checksum. The reader walks the buffer with an offset, fills a new record per complete frame,
 * checks its tail and checksum, and hands it to the callback. Both sides share the offsets and
 * size limits of SmtMessage.
 */
#include "core/base/SmtMessage.h"

#include <cstring>
#include <new>

const unsigned char SmtMessage::kHead[4] = {0xEB, 0xFB, 0xEB, 0xFB};
const unsigned char SmtMessage::kTail[4] = {0xCB, 0xDB, 0xCB, 0xDB};

namespace {

void putLe16(unsigned char* out, quint16 v)
{
    out[0] = static_cast<unsigned char>(v & 0xFF);
    out[1] = static_cast<unsigned char>(v >> 8);
}

quint16 getLe16(const unsigned char* in)
{
    return static_cast<quint16>(in[0] | (in[1] << 8));
}

} // namespace

SmtMessage::SmtMessage()
    : type(0), len(0), wordA(0), id(0), checksum(0)
{
    std::memcpy(head, kHead, 4);
    std::memcpy(tail, kTail, 4);
    lenBytes[0] = lenBytes[1] = 0;
    wordABytes[0] = wordABytes[1] = 0;
    idBytes[0] = idBytes[1] = 0;
    checksumBytes[0] = checksumBytes[1] = 0;
    std::memset(data, 0, sizeof data);
}

quint16 SmtMessage::PayloadSum() const
{
    quint32 sum = 0;
    // Any len is a valid bound here: it is at most 65535 and data holds 65536 bytes. The largest
    // sum, 65535 x 255, fits in 32 bits.
    for (int i = 0; i < len; ++i)
        sum += data[i];
    return static_cast<quint16>(sum & 0xFFFF);
}

int SmtMessage::PackFrame(unsigned char* out, int outSize)
{
    const int total = int(len) + kOverhead;
    // All checks come before the first write, so a refused frame leaves out untouched. The payload
    // limit needs its own test because len can hold up to 65535, above the 65519 allowed.
    if (!out || outSize < total || int(len) > kMaxPayload)
        return 0;
    std::memcpy(out, head, 4);
    out[kTypeAt] = type;
    putLe16(lenBytes, len);
    putLe16(wordABytes, wordA);
    putLe16(idBytes, id);
    std::memcpy(out + kLenAt, lenBytes, 2);
    std::memcpy(out + kWordAAt, wordABytes, 2);
    std::memcpy(out + kIdAt, idBytes, 2);
    std::memcpy(out + kHeaderSize, data, len);
    // The checksum is computed afresh, so whatever the caller left in the field has no effect on
    // the frame.
    checksum = PayloadSum();
    putLe16(checksumBytes, checksum);
    std::memcpy(out + kHeaderSize + len, checksumBytes, 2);
    std::memcpy(out + kHeaderSize + len + 2, tail, 4);
    return total;
}

QByteArray SmtMessage::ToByteArray()
{
    QByteArray bytes(int(len) + kOverhead, '\0');
    const int n = PackFrame(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    // If PackFrame refuses the record, n is 0 and the caller gets an empty array.
    bytes.resize(n);
    return bytes;
}

namespace SmtFrameReader {

int Read(QByteArray& buffer, const Take& take, const std::function<void()>& allocFailed)
{
    // Consumed bytes are counted and removed once at the end, so a read of
    // many frames costs one move of the buffer.
    int pos = 0;
    int result = 0;
    for (;;) {
        const int avail = buffer.size() - pos;
        // The smallest frame, with no payload, is 17 bytes. Having that many also keeps the header
        // reads below inside the buffer.
        if (avail <= 16) {
            result = 0;
            break;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(buffer.constData()) + pos;
        if (std::memcmp(p, SmtMessage::kHead, 4) != 0) {
            ++pos;
            continue;
        }
        const int n = getLe16(p + SmtMessage::kLenAt);
        if (n > SmtMessage::kMaxPayload) {
            // Cannot be a frame of ours: treat as a lost sync.
            ++pos;
            continue;
        }
        const int total = n + SmtMessage::kOverhead;
        // A declared length of 10 needs 27 bytes; with fewer, the frame waits for more data. Bytes
        // skipped in front of it are still removed at the end.
        if (avail < total) {
            result = -1;
            break;
        }
        SmtMessage* msg = new (std::nothrow) SmtMessage;
        // pos has not moved past this frame yet, so it stays in the buffer and the next call can
        // try it again.
        if (!msg) {
            if (allocFailed)
                allocFailed();
            result = -2;
            break;
        }
        std::memcpy(msg->head, p, 4);
        msg->type = p[SmtMessage::kTypeAt];
        std::memcpy(msg->lenBytes, p + SmtMessage::kLenAt, 2);
        msg->len = static_cast<quint16>(n);
        std::memcpy(msg->wordABytes, p + SmtMessage::kWordAAt, 2);
        msg->wordA = getLe16(p + SmtMessage::kWordAAt);
        std::memcpy(msg->idBytes, p + SmtMessage::kIdAt, 2);
        msg->id = getLe16(p + SmtMessage::kIdAt);
        std::memcpy(msg->data, p + SmtMessage::kHeaderSize, size_t(n));
        std::memcpy(msg->checksumBytes, p + SmtMessage::kHeaderSize + n, 2);
        msg->checksum = getLe16(msg->checksumBytes);
        std::memcpy(msg->tail, p + SmtMessage::kHeaderSize + n + 2, 4);
        // Moving on before the checks drops a bad frame in full. It also means that a frame for
        // which take returns false has already been consumed.
        pos += total;
        const bool good = std::memcmp(msg->tail, SmtMessage::kTail, 4) == 0
                       && std::memcmp(msg->head, SmtMessage::kHead, 4) == 0
                       && msg->checksum == msg->PayloadSum();
        if (!good) {
            delete msg;
            continue;
        }
        // From this call on the record belongs to take. The callback must not remove bytes from
        // the front of buffer, because pos is counted from there.
        if (!take(msg)) {
            result = 1;
            break;
        }
    }
    if (pos > 0)
        buffer.remove(0, pos);
    return result;
}

} // namespace SmtFrameReader
