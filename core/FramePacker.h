#pragma once
// Encodes one frame to the controller from a type, id, word A and payload
// into a caller's buffer. Every frame builder of the machine goes through
// here, so a buffer that is too short is refused instead of overrun.

#include <QtGlobal>

namespace FramePacker {

// The frame length (payload + 17), or -1 when `out` is null, `outSize`
// cannot hold the frame, or the payload is longer than a frame carries.
int Pack(quint8 type, quint16 id, quint16 wordA, const quint8* payload, int len, quint8* out,
         int outSize);

// A frame of type 0x82 (one patch): u16 offset, u16 count, then `count`
// bytes. Length as Pack.
int PackPatch(quint16 id, quint16 wordA, int offset, const quint8* bytes, int count, quint8* out,
              int outSize);

inline void PutU16(quint8* at, quint16 v)
{
    at[0] = quint8(v & 0xFF);
    at[1] = quint8(v >> 8);
}

inline void PutS32(quint8* at, qint32 v)
{
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i)
        at[i] = quint8(u >> (8 * i));
}

inline qint32 GetS32(const quint8* at)
{
    return qint32(quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24);
}

} // namespace FramePacker
