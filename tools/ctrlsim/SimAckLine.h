#pragma once
// The controller answers frames in the order it received them: an
// acknowledgement held back (a fault switch makes one late) holds back every
// acknowledgement after it. SimAckLine sends acknowledgements in the order
// they are queued, each not before its own time.
//
//     SimAckLine line([&](const QByteArray& f) { return sim.SendFrame(f); });
//     line.Queue(ack1, 700);   // leaves in 700 ms
//     line.Queue(ack2, 0);     // leaves right after ack1

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SimAckLine
{
public:
    using Send = std::function<bool(const QByteArray&)>;

    explicit SimAckLine(Send send);
    ~SimAckLine();
    SimAckLine(const SimAckLine&) = delete;
    SimAckLine& operator=(const SimAckLine&) = delete;

    // Sends `frame` `delayMs` from now, after every frame queued before it.
    // One thread queues (the controller's listener).
    void Queue(const QByteArray& frame, int delayMs);
    // Drops what is still queued and ends the sending thread.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Item
    {
        QByteArray frame;
        Clock::time_point due;
    };

    void Run();

    Send m_send;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Item> m_items;
    bool m_busy = false; // the thread is sending an item it took
    bool m_stop = false;
    std::thread m_thread;
};
