#pragma once
// A key that acts while it is held (the manual page's hold keys, the
// teaching dialog's tool key, the arrow keys): the one way it takes a
// press whose command never reached the controller. The press shows the
// tip once (RefusedNotWritten: offline, or the frame could not be built)
// and its owner's event filter swallows it, so the key never takes the
// press and is not left drawn down behind the modal tip. The release that
// follows sends nothing and says nothing. Only a release made once the tip
// has closed reaches the filter: Qt drops one made while the tip is open,
// at the owner's blocked window. A press written, answered or not, is the
// key's as ever: held, and its release sent.

class QObject;

class RefusedPress
{
public:
    // A press of `key` whose command had `sendResult`. True, after the
    // tip, when it was never written: the filter swallows the press. False
    // when it was written: the key takes it.
    bool Refuse(const QObject* key, int sendResult);
    // A press of a key that sent nothing (its owner kept it back): the key
    // takes it, and its release is the owner's.
    void Forget() { m_key = nullptr; }
    // A release of `key`: true when it ends a refused press; the filter
    // swallows it and nothing is sent.
    bool EndsRefused(const QObject* key);

private:
    // The key of the last press, when that press was refused.
    const QObject* m_key = nullptr;
};
