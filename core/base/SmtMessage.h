#pragma once
// One controller frame, in both directions:
//   EB FB EB FB | type | len (2) | word A (2) | id (2) | data (len) | sum (2) | CB DB CB DB
// All numbers little-endian; the checksum is the sum of the payload bytes
// modulo 65536. A frame is len + 17 bytes.

#include <QByteArray>
#include <functional>

class SmtMessage
{
public:
    enum : int {
        // Where the fields start in a frame; the payload follows the header.
        kTypeAt = 4,
        kLenAt = 5,
        kWordAAt = 7,
        kIdAt = 9,
        kHeaderSize = 11,
        kOverhead = 17,
        kBufferSize = 65536,                      // the reader's whole-frame buffer
        kMaxPayload = kBufferSize - kOverhead,    // 65519
    };
    static const unsigned char kHead[4];
    static const unsigned char kTail[4];

    SmtMessage();

    // Encodes the record into `out` and returns len + 17; returns 0 and writes
    // nothing when outSize is too small for the frame.
    int PackFrame(unsigned char* out, int outSize);
    // The encoded frame as bytes.
    QByteArray ToByteArray();

    // Sum of the first `len` payload bytes modulo 65536.
    quint16 PayloadSum() const;

    unsigned char head[4];
    unsigned char tail[4];
    unsigned char type;
    quint16 len;
    quint16 wordA;
    quint16 id;
    quint16 checksum;
    unsigned char lenBytes[2];
    unsigned char wordABytes[2];
    unsigned char idBytes[2];
    unsigned char checksumBytes[2];
    unsigned char data[kBufferSize];
};

// Cuts a received byte stream into messages. Bytes are consumed from the
// front of `buffer`:
//  - 16 bytes or fewer: nothing happens, result 0;
//  - a front that is not EB FB EB FB, or that declares a length above
//    65519, loses one byte (resynchronisation);
//  - an incomplete frame stays untouched, result -1;
//  - a frame whose tail, head or checksum is wrong is dropped over its
//    whole declared length;
//  - a good frame is removed and handed to `take` as a new record, whose
//    ownership passes with it. When `take` returns false the reader stops
//    right there with result 1.
// `allocFailed` (may be empty) is called if a record cannot be allocated;
// the reader then stops with result -2 and keeps the frame in the buffer.
namespace SmtFrameReader {
using Take = std::function<bool(SmtMessage*)>;
int Read(QByteArray& buffer, const Take& take, const std::function<void()>& allocFailed = {});
}
