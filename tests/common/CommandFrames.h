#pragma once
// Counting the single commands (type 0x11) the simulated controller received.

#include "core/Machine.h"
#include "tools/ctrlsim/SimFrames.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How many single commands of command table `table` with command number
// `number` (the frame's first 16-bit word) are among `frames`.
inline int CommandFramesReceived(const QList<ReceivedFrame>& frames, int table, int number)
{
    int count = 0;
    for (const ReceivedFrame& f : frames)
        count += f.type == 0x11 && f.id == table && f.data.size() >= 2
            && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == number;
    return count;
}

// How many frames among `frames` are, byte for byte, the named command of
// command table 50 as `machine` builds it, value byte included (a switch's
// on and off commands share one number).
inline int NamedCommandsReceived(const QList<ReceivedFrame>& frames, const Machine& machine, const QString& name)
{
    quint8 frame[64] = {};
    const int len = machine.BuildNamedCmdFrame(50, name, frame, sizeof frame);
    const QByteArray expected(reinterpret_cast<const char*>(frame), len);
    int count = 0;
    for (const ReceivedFrame& f : frames)
        count += f.bytes == expected ? 1 : 0;
    return count;
}
