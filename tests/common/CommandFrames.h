#pragma once
// Counting the single commands (type 0x11) the simulated controller received.

#include "core/Machine.h"
#include "tools/ctrlsim/SimFrames.h"

#include <QByteArray>
#include <QList>
#include <QPair>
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

// The single commands of command table `table` among `frames`, as runs of
// one command: its number and how often it came in a row (the tries of a
// send the controller left unanswered come in a row).
inline QList<QPair<int, int>> CommandRuns(const QList<ReceivedFrame>& frames, int table)
{
    QList<QPair<int, int>> runs;
    for (const ReceivedFrame& f : frames) {
        if (f.type != 0x11 || f.id != table || f.data.size() < 2)
            continue;
        const int number = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        if (!runs.isEmpty() && runs.last().first == number)
            ++runs.last().second;
        else
            runs << qMakePair(number, 1);
    }
    return runs;
}
