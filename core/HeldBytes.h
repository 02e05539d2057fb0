#pragma once
// Which bytes of the machine's copy of the system table it holds: bytes
// the controller sent in this session, and bytes the program stored there
// itself. The copy starts with none held; only held bytes go back to the
// controller, the others are read first.
//
// A stored byte stays as stored until the send that carries it ends: an
// answer of the controller fills only the bytes that are not stored, for
// it may answer a read sent before the store. Each store is numbered, so
// that the end of a send settles only the bytes its frame carried: held as
// the controller's once the controller took them, not held when it did not.
//
// Whoever writes the copy takes Lock() around the write and the change of
// state, so a byte and its state always agree for a reader under the same
// lock. The lock is never held while a frame is awaited.

#include <QRecursiveMutex>
#include <QtGlobal>

#include <vector>

class HeldBytes
{
public:
    enum State : quint8 { NotHeld = 0, Received = 1, Stored = 2 };
    // Masks for the look-ups: any held byte, or only a received one.
    enum Mask : quint8 { AnyHeld = Received | Stored, ReceivedOnly = Received };

    explicit HeldBytes(int size);

    QRecursiveMutex& Lock() const { return m_lock; }

    // Sets the state of the bytes of the range (clipped to the copy); as
    // Stored, they are the latest store.
    void Set(int offset, int count, State state);
    // True when every byte of the range is in a state of `mask`; a range
    // outside the copy is never held.
    bool Holds(int offset, int count, Mask mask = AnyHeld) const;
    // The first run of bytes of the range whose state is not in `mask`:
    // its offset and count; false when there is none.
    bool FirstGap(int offset, int count, Mask mask, int* gapOffset, int* gapCount) const;

    // The number of the latest store so far.
    quint64 LastStore() const;
    // The send of the range that carried the stores up to `lastCarried`
    // ended: their bytes count as received when the controller took them,
    // else as not held. Bytes stored later stay as stored.
    void Settle(int offset, int count, quint64 lastCarried, bool taken);
    // The controller's answer has just written the range of `copy`, whose
    // bytes were `before` (both the copy's size): the stored bytes of the
    // range get their own value back, the others count as received.
    void Receive(int offset, int count, quint8* copy, const quint8* before);

private:
    bool Inside(int offset, int count) const;
    // The range clipped to the copy; false when nothing of it is left.
    bool Clip(int offset, int count, size_t* from, size_t* to) const;

    mutable QRecursiveMutex m_lock;
    std::vector<quint8> m_state;
    std::vector<quint64> m_store; // the store that wrote a stored byte
    quint64 m_lastStore = 0;
};
