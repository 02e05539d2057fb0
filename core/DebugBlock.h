#pragma once
// The 20-byte motion block: sent to move a tool (frame type 0x80, id 7) and
// reported back by the controller as the head position (table 7). All
// numbers little-endian.

#include <QtGlobal>

#pragma pack(push, 1)
struct S_DebugBlock
{
    qint32 nX = 0;       // target X, 0.01 mm
    qint32 nY = 0;       // target Y, 0.01 mm
    qint32 nAux1 = 0;    // 0 in every block the program sends
    qint32 nAux2 = 0;
    quint8 nTool = 0;    // MotionTool (core/MotionTools.h)
    quint8 nOption = 0;  // 1 in the fixed moves; the jog speed when centring
    quint8 nSpare[2] = {0, 0};
};
#pragma pack(pop)

static_assert(sizeof(S_DebugBlock) == 20, "the motion block is 20 bytes on the wire");
