#pragma once
// Which bytes of the machine's copy of the system table it holds: bytes
// the controller sent in this session, and bytes the program stored there
// itself. The copy starts with none held; only held bytes go back to the
// controller, the others are read first.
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

    // Sets the state of the bytes of the range (clipped to the copy).
    void Set(int offset, int count, State state);
    // True when every byte of the range is in a state of `mask`; a range
    // outside the copy is never held.
    bool Holds(int offset, int count, Mask mask = AnyHeld) const;
    // The first run of bytes of the range whose state is not in `mask`:
    // its offset and count; false when there is none.
    bool FirstGap(int offset, int count, Mask mask, int* gapOffset, int* gapCount) const;

private:
    bool Inside(int offset, int count) const;

    mutable QRecursiveMutex m_lock;
    std::vector<quint8> m_state;
};
