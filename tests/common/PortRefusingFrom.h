#pragma once
// For the rows of a key whose later step is never written: the port takes
// every frame up to the one `refused` picks, then refuses that frame and
// every write after it, as a port closed at that moment does, while the
// machine stays online and the receive loop reads (PortWriteTestGate). The
// frame `last` picks is the one written just before it: once it is
// written the sends wait only a part of their product's waits
// (ShortSendWaits), as nothing after it can answer; its own wait and the
// waits before it stay the product's. Both come back when it goes.
// Meanwhile it tells the writes refused: so a row sees that nothing after
// the refused step was sent, though nothing after it can reach the
// controller either.

#include "core/Machine.h"
#include "core/PortWriteTestGate.h"
#include "tests/common/ShortSendWaits.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

class PortRefusingFrom
{
public:
    using Picks = PortWriteTestGate::Picks;

    PortRefusingFrom(Picks last, Picks refused)
    {
        auto shortened = m_shortened;
        PortWriteTestGate::RefuseFrom([last, refused, shortened](const QByteArray& frame) {
            if (refused(frame))
                return true;
            if (!*shortened && last(frame))
                *shortened = std::make_unique<ShortSendWaits>();
            return false;
        });
    }
    ~PortRefusingFrom()
    {
        // No write asks the gate once it is open again.
        PortWriteTestGate::RefuseFrom({});
        m_shortened->reset();
    }
    PortRefusingFrom(const PortRefusingFrom&) = delete;
    PortRefusingFrom& operator=(const PortRefusingFrom&) = delete;

    // How many writes of the refused frame (the one `refused` picked) the
    // port refused: each try of its send is one. And every other write it
    // refused, as its type, id and word A.
    int PickedRefused() const
    {
        const QList<QByteArray> writes = PortWriteTestGate::Refused();
        return writes.isEmpty() ? 0 : int(std::count(writes.begin(), writes.end(), writes.first()));
    }
    QStringList OthersRefused() const
    {
        const QList<QByteArray> writes = PortWriteTestGate::Refused();
        QStringList others;
        for (const QByteArray& frame : writes) {
            if (frame != writes.first())
                others << QStringLiteral("type %1, id %2, word A %3").arg(Type(frame)).arg(Id(frame)).arg(WordA(frame));
        }
        return others;
    }

    // The frame of the command `name` of table 50; empty when it cannot be built.
    static QByteArray CommandFrame(const QString& name)
    {
        quint8 frame[64];
        const int length = g_pMachine ? g_pMachine->BuildNamedCmdFrame(50, name, frame, sizeof frame) : -1;
        return length > 0 ? QByteArray(reinterpret_cast<const char*>(frame), length) : QByteArray();
    }
    // Picks the frame `frame`.
    static Picks Frame(const QByteArray& frame)
    {
        return [frame](const QByteArray& written) { return written == frame; };
    }

    // A frame's type, id and word A, as the link writes them.
    static quint8 Type(const QByteArray& frame) { return frame.size() > 10 ? quint8(frame[4]) : 0; }
    static int WordA(const QByteArray& frame) { return frame.size() > 10 ? quint8(frame[7]) | quint8(frame[8]) << 8 : -1; }
    static int Id(const QByteArray& frame) { return frame.size() > 10 ? quint8(frame[9]) | quint8(frame[10]) << 8 : -1; }

private:
    std::shared_ptr<std::unique_ptr<ShortSendWaits>> m_shortened =
        std::make_shared<std::unique_ptr<ShortSendWaits>>();
};
