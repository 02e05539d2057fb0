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
// `first` runs on the writing thread while that thread holds the gate's
// lock (a plain mutex, not a recursive one). So it must not write to the
// port, nor call back into the gate: either waits for that lock on the
// thread that holds it, and the writing thread hangs.
//
//     PortWriteTestGate::RefuseFrom([](const QByteArray& frame) { ... });
//     ...
//     PortWriteTestGate::RefuseFrom({});   // every write goes out again

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <atomic>
#include <functional>

class PortWriteTestGate
{
public:
    using Picks = std::function<bool(const QByteArray& frame)>;

    // Empty: no write is refused. Forgets the writes refused so far.
    static void RefuseFrom(Picks first);
    // The link asks before each write: true when `frame` is to be refused.
    static bool Refuses(const QByteArray& frame);
    // Every write refused since the gate was last set, in order: the
    // picked frame first. Each try of a send is a write of its own.
    static QList<QByteArray> Refused();

private:
    static QMutex s_lock;
    static Picks s_first;                       // under s_lock
    static bool s_closed;                       // under s_lock
    static QList<QByteArray> s_refused;         // under s_lock
    static std::atomic<bool> s_set;             // s_first set or s_closed
};
