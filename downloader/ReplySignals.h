#pragma once
// The controller's answers as the transfer waits for them: the C event
// (the receiver asks for a block with CRC), the reply event with its NAK
// flag (ACK or NAK to the last block), both auto-reset, so one wait takes
// one signal. The dialog's thread feeds every received byte in; the
// download thread waits. Cancel() ends every wait and pause for good (the
// tool is closing).

#include <QMutex>
#include <QWaitCondition>

class ReplySignals
{
public:
    enum class Reply { Ack, Nak, TimedOut, Cancelled };

    // Classifies one received byte: 'C' sets the C event; ACK and NAK set
    // the NAK flag and then the reply event; any other byte does nothing.
    void OnByte(unsigned char byte);

    void ResetReply();      // reply event unsignalled, NAK flag 0
    void ResetC();
    // Waits up to `ms` for the reply event and consumes it.
    Reply WaitReply(int ms);
    // Waits up to `ms` for the C event and consumes it.
    Reply WaitC(int ms);
    // Pauses `ms`; false when cancelled.
    bool Pause(int ms);

    void Cancel();
    bool Cancelled() const;

private:
    Reply WaitFor(bool* event, int ms, bool isReply);

    mutable QMutex m_lock;
    QWaitCondition m_changed;
    bool m_cEvent = false;
    bool m_replyEvent = false;
    bool m_nak = false;
    bool m_cancelled = false;
};
