#pragma once
// Counting and naming the single commands (type 0x11) the simulated controller
// received.

#include "core/Machine.h"
#include "tools/ctrlsim/SimFrames.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

// The named command of command table 50 as `machine` builds it, value
// byte included; empty when the dictionary lacks it.
inline QByteArray NamedCommandFrame(const Machine& machine, const QString& name)
{
    quint8 frame[64] = {};
    const int len = machine.BuildNamedCmdFrame(50, name, frame, sizeof frame);
    return len > 0 ? QByteArray(reinterpret_cast<const char*>(frame), len) : QByteArray();
}

// How many frames among `frames` are, byte for byte, the named command of
// command table 50 as `machine` builds it, value byte included (a switch's
// on and off commands share one number).
inline int NamedCommandsReceived(const QList<ReceivedFrame>& frames, const Machine& machine, const QString& name)
{
    const QByteArray expected = NamedCommandFrame(machine, name);
    int count = 0;
    for (const ReceivedFrame& f : frames)
        count += f.bytes == expected ? 1 : 0;
    return count;
}

// Names the single commands of command table 50 byte for byte, value byte
// included, so that an open and its close (one number) are told apart.
// Made while the machine is there, it still names the frames a shut-down
// sent once the machine has gone.
class CommandNames
{
public:
    // `names`: the commands to know by name.
    CommandNames(const Machine& machine, const QStringList& names)
    {
        for (const QString& name : names) {
            const QByteArray frame = NamedCommandFrame(machine, name);
            if (!frame.isEmpty())
                m_byFrame.insert(frame, name);
        }
    }

    // The single commands of table 50 among `frames` as runs of one
    // command: its name ("#number/value" for one not named) and how often
    // it came in a row (the tries of an unanswered send come in a row).
    QList<QPair<QString, int>> Runs(const QList<ReceivedFrame>& frames) const
    {
        QList<QPair<QString, int>> runs;
        for (const ReceivedFrame& f : frames) {
            if (f.type != 0x11 || f.id != 50 || f.data.size() < 2)
                continue;
            const QString name = m_byFrame.value(f.bytes, Unnamed(f));
            if (!runs.isEmpty() && runs.last().first == name)
                ++runs.last().second;
            else
                runs << qMakePair(name, 1);
        }
        return runs;
    }

    // The names of Runs(frames), each run once.
    QStringList Sent(const QList<ReceivedFrame>& frames) const
    {
        QStringList sent;
        for (const auto& run : Runs(frames))
            sent << run.first;
        return sent;
    }

private:
    static QString Unnamed(const ReceivedFrame& f)
    {
        const int number = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        const int value = f.data.size() >= 4 ? quint8(f.data[3]) : -1;
        return QStringLiteral("#%1/%2").arg(number).arg(value);
    }

    QHash<QByteArray, QString> m_byFrame;
};
