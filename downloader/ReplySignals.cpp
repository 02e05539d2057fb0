/*
 * Turns received bytes into events that another thread can wait for. OnByte and Cancel change the
 * flags under m_lock and wake m_changed; WaitReply and WaitC share WaitFor, which sleeps on that
 * condition and clears the event it takes.
 */
#include "downloader/ReplySignals.h"

#include "downloader/YmodemBlocks.h"

#include <QDeadlineTimer>

void ReplySignals::OnByte(unsigned char byte)
{
    QMutexLocker lock(&m_lock);
    switch (byte) {
    case Ymodem::kCrcRequest:
        m_cEvent = true;
        break;
    case Ymodem::kAck:
        m_nak = false;
        m_replyEvent = true;
        break;
    case Ymodem::kNak:
        m_nak = true;
        m_replyEvent = true;
        break;
    default:
        return;
    }
    m_changed.wakeAll();
}

void ReplySignals::ResetReply()
{
    QMutexLocker lock(&m_lock);
    m_replyEvent = false;
    m_nak = false;
}

void ReplySignals::ResetC()
{
    QMutexLocker lock(&m_lock);
    m_cEvent = false;
}

ReplySignals::Reply ReplySignals::WaitReply(int ms)
{
    return WaitFor(&m_replyEvent, ms, true);
}

ReplySignals::Reply ReplySignals::WaitC(int ms)
{
    return WaitFor(&m_cEvent, ms, false);
}

ReplySignals::Reply ReplySignals::WaitFor(bool* event, int ms, bool isReply)
{
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_lock);
    while (!*event && !m_cancelled) {
        // A wake-up may be meant for the other event, so the loop tests again against the same
        // deadline; a signal that arrives just as time runs out still counts.
        if (!m_changed.wait(&m_lock, deadline) && !*event && !m_cancelled)
            return Reply::TimedOut;
    }
    // Cancellation wins even over an event that is already set.
    if (m_cancelled)
        return Reply::Cancelled;
    *event = false;
    return isReply && m_nak ? Reply::Nak : Reply::Ack;
}

bool ReplySignals::Pause(int ms)
{
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_lock);
    // Received bytes wake this wait too, so it resumes until the full time is over.
    while (!m_cancelled && !deadline.hasExpired())
        m_changed.wait(&m_lock, deadline);
    return !m_cancelled;
}

void ReplySignals::Cancel()
{
    QMutexLocker lock(&m_lock);
    m_cancelled = true;
    m_changed.wakeAll();
}

bool ReplySignals::Cancelled() const
{
    QMutexLocker lock(&m_lock);
    return m_cancelled;
}
