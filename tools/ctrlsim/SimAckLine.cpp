/*
 * Hands frames to m_send in queue order, either straight from Queue when nothing is ahead or from
 * a worker thread that Queue starts when it first needs one. m_items, m_busy and m_stop are shared
 * under m_lock, which is released around each m_send call. Stop joins the worker, and a later
 * Queue may start a new one.
 */
#include "tools/ctrlsim/SimAckLine.h"

SimAckLine::SimAckLine(Send send)
    : m_send(std::move(send))
{
}

SimAckLine::~SimAckLine()
{
    Stop();
}

void SimAckLine::Queue(const QByteArray& frame, int delayMs)
{
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (delayMs <= 0 && m_items.empty() && !m_busy) {
            // Nothing ahead of it: out at once, on the caller's thread.
            lock.unlock();
            m_send(frame);
            return;
        }
        m_stop = false;
        m_items.push_back(Item{frame, Clock::now() + std::chrono::milliseconds(delayMs > 0 ? delayMs : 0)});
        if (!m_thread.joinable())
            m_thread = std::thread([this]() { Run(); });
    }
    m_wake.notify_all();
}

void SimAckLine::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        m_items.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SimAckLine::Run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stop) {
        if (m_items.empty()) {
            m_wake.wait(lock);
            continue;
        }
        // Only the front item's time counts: with 700 ms queued first and 0 ms second, the second
        // leaves right after the first.
        const Clock::time_point due = m_items.front().due;
        if (Clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue;
        }
        const QByteArray frame = m_items.front().frame;
        m_items.pop_front();
        // Keeps Queue from sending past this frame: the deque may be empty while m_send still
        // runs.
        m_busy = true;
        lock.unlock();
        m_send(frame);
        lock.lock();
        m_busy = false;
    }
}
