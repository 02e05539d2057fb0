#pragma once
// Counting the single commands (type 0x11) the simulated controller received.

#include "tools/ctrlsim/SimFrames.h"

#include <QList>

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
