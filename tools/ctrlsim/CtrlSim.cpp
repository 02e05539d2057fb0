#include "tools/ctrlsim/CtrlSim.h"

#include "core/base/SmtMessage.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <chrono>

namespace {
// Bytes that are no frame: part of a head, then noise, never a whole head.
const char kGarbage[] = "\x00\xEB\xFB\x55\xCB\xDB";
// The pause inside a split frame: long enough for the reader to see the
// first part on its own.
const auto kSplitPause = std::chrono::milliseconds(20);
}

CtrlSim::CtrlSim() = default;

CtrlSim::~CtrlSim()
{
    Stop();
}

bool CtrlSim::Start(const QString& linkPath)
{
    Stop();
    if (!m_port.Open(linkPath))
        return false;
    m_pending.clear();
    m_running = true;
    m_listener = std::thread([this]() { Listen(); });
    return true;
}

void CtrlSim::Stop()
{
    if (m_listener.joinable()) {
        m_running = false;
        m_port.Wake();
        m_listener.join();
    }
    m_port.Close();
}

QString CtrlSim::PortPath() const
{
    return LinkPath().isEmpty() ? DevicePath() : LinkPath();
}

void CtrlSim::Listen()
{
    while (m_running) {
        const QByteArray bytes = m_port.Read(100);
        if (!bytes.isEmpty())
            Take(bytes);
    }
}

void CtrlSim::Take(const QByteArray& bytes)
{
    m_pending.append(bytes);
    SmtFrameReader::Read(m_pending, [this](SmtMessage* msg) {
        ReceivedFrame frame;
        frame.type = msg->type;
        frame.wordA = msg->wordA;
        frame.id = msg->id;
        frame.data = QByteArray(reinterpret_cast<const char*>(msg->data), msg->len);
        frame.bytes = msg->ToByteArray();
        delete msg;
        std::function<void(const ReceivedFrame&)> observer;
        {
            QMutexLocker lock(&m_recordLock);
            m_received << frame;
            observer = m_observer;
        }
        m_recorded.wakeAll();
        if (observer)
            observer(frame);
        const QList<QByteArray> answers = m_responder.AnswerTo(frame);
        for (const QByteArray& answer : answers)
            SendFrame(answer);
        return true;
    });
}

bool CtrlSim::SendFrame(const QByteArray& frame)
{
    if (m_faults.silent)
        return true;
    QByteArray bytes = frame;
    if (m_faults.corruptChecksum && bytes.size() >= SmtMessage::kOverhead)
        bytes[bytes.size() - 6] = char(bytes[bytes.size() - 6] ^ 0x5A);
    if (m_faults.garbageBetweenFrames)
        bytes.prepend(QByteArray(kGarbage, int(sizeof kGarbage) - 1));
    QMutexLocker lock(&m_writeLock);
    if (m_faults.splitFrames && bytes.size() > 1) {
        const int half = bytes.size() / 2;
        if (!m_port.Write(bytes.left(half)))
            return false;
        std::this_thread::sleep_for(kSplitPause);
        return m_port.Write(bytes.mid(half));
    }
    return m_port.Write(bytes);
}

bool CtrlSim::SendRaw(const QByteArray& bytes)
{
    QMutexLocker lock(&m_writeLock);
    return m_port.Write(bytes);
}

QList<ReceivedFrame> CtrlSim::Received() const
{
    QMutexLocker lock(&m_recordLock);
    return m_received;
}

int CtrlSim::ReceivedCount() const
{
    QMutexLocker lock(&m_recordLock);
    return m_received.size();
}

void CtrlSim::ClearReceived()
{
    QMutexLocker lock(&m_recordLock);
    m_received.clear();
}

bool CtrlSim::WaitForReceived(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_recordLock);
    while (m_received.size() < count) {
        if (!m_recorded.wait(&m_recordLock, deadline))
            return m_received.size() >= count;
    }
    return true;
}

void CtrlSim::SetObserver(const std::function<void(const ReceivedFrame&)>& observer)
{
    QMutexLocker lock(&m_recordLock);
    m_observer = observer;
}
