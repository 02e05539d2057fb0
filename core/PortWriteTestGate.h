#pragma once
// Lets a test make the controller's port refuse its writes from a frame it
// picks on, as a port closed at that moment refuses them, while everything
// else stays as it is: the port open, the machine online, the receive loop
// reading. Nothing in the program sets it: every write goes to the port.
//
// `first` is asked about each frame written, on the writing thread, until
// it answers true; that frame and every write after it, whatever it holds,
// are refused until the gate is set again.
//
//     PortWriteTestGate::RefuseFrom([](const QByteArray& frame) { ... });
//     ...
//     PortWriteTestGate::RefuseFrom({});   // every write goes out again

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <functional>

class PortWriteTestGate
{
public:
    using Picks = std::function<bool(const QByteArray& frame)>;

    // Empty: no write is refused.
    static void RefuseFrom(Picks first);
    // The link asks before each write: true when `frame` is to be refused.
    static bool Refuses(const QByteArray& frame);

private:
    static QMutex s_lock;
    static Picks s_first;                       // under s_lock
    static bool s_closed;                       // under s_lock
    static std::atomic<bool> s_set;             // s_first set or s_closed
};
