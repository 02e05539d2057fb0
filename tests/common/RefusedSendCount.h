#pragma once
// Counts the sends the port never took (the machine's warning for each: a
// read's or a write's tries each a send of its own) made on the threads a
// test names, for as long as it lives. One at a time.

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <atomic>

class RefusedSendCount
{
public:
    // Whether a send on the calling thread counts (called on that thread).
    using ThreadTest = bool (*)();

    explicit RefusedSendCount(ThreadTest counts)
    {
        s_count = 0;
        s_counts = counts;
        s_previous = qInstallMessageHandler(&Handle);
    }
    ~RefusedSendCount() { qInstallMessageHandler(s_previous); }
    RefusedSendCount(const RefusedSendCount&) = delete;
    RefusedSendCount& operator=(const RefusedSendCount&) = delete;
    int Count() const { return s_count; }

    static bool OnTheGuiThread() { return QThread::currentThread() == qApp->thread(); }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text.startsWith(QLatin1String("the port took none of")) && s_counts())
            ++s_count;
        s_previous(type, context, text);
    }
    static inline std::atomic<int> s_count{0};
    static inline std::atomic<ThreadTest> s_counts{nullptr};
    static inline QtMessageHandler s_previous = nullptr;
};
