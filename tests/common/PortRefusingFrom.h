#pragma once
// For the rows of a key whose later step is never written: the port takes
// every frame up to the one `refused` picks, then refuses that frame and
// every write after it, as a port closed at that moment does, while the
// machine stays online and the receive loop reads (PortWriteTestGate). The
// frame `last` picks is the one written just before it: once it is
// written the sends wait only a part of their product's waits
// (ShortSendWaits), as nothing after it can answer; its own wait and the
// waits before it stay the product's. Both come back when it goes.

#include "core/PortWriteTestGate.h"
#include "tests/common/ShortSendWaits.h"

#include <QByteArray>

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

    // A frame's type, id and word A, as the link writes them.
    static quint8 Type(const QByteArray& frame) { return frame.size() > 10 ? quint8(frame[4]) : 0; }
    static int WordA(const QByteArray& frame) { return frame.size() > 10 ? quint8(frame[7]) | quint8(frame[8]) << 8 : -1; }
    static int Id(const QByteArray& frame) { return frame.size() > 10 ? quint8(frame[9]) | quint8(frame[10]) << 8 : -1; }

private:
    std::shared_ptr<std::unique_ptr<ShortSendWaits>> m_shortened =
        std::make_shared<std::unique_ptr<ShortSendWaits>>();
};
