/*
 * Passes operator messages to the one registered sink, or to the warning output when none is
 * registered. Both public show functions give deliver() a small lambda that names the sink method
 * to call. deliver() runs it directly on the GUI thread and otherwise queues it to the thread of
 * the application object.
 */
#include "core/base/MessageSink.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QDebug>
#include <QThread>

MessageSink::~MessageSink() = default;

namespace {

QAtomicPointer<MessageSink> g_sink;

bool onGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

template <typename Show>
void deliver(const QString& text, Show show)
{
    if (onGuiThread()) {
        if (MessageSink* sink = g_sink.loadAcquire())
            show(sink, text);
        else
            qWarning().noquote() << text;
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning().noquote() << text;
        return;
    }
    // Never open a box on a worker thread: hand the text to the GUI thread.
    QMetaObject::invokeMethod(app, [text, show]() {
        // The sink is loaded when the queued call runs, not when it was posted, so a sink replaced
        // or removed in the meantime is not called.
        if (MessageSink* sink = g_sink.loadAcquire())
            show(sink, text);
        else
            qWarning().noquote() << text;
    }, Qt::QueuedConnection);
}

} // namespace

void SetMessageSink(MessageSink* sink)
{
    g_sink.storeRelease(sink);
}

MessageSink* CurrentMessageSink()
{
    return g_sink.loadAcquire();
}

void ShowConfirmation(const QString& text)
{
    deliver(text, [](MessageSink* s, const QString& t) { s->ShowConfirmation(t); });
}

void ShowConfirmationInfo(const QString& text)
{
    deliver(text, [](MessageSink* s, const QString& t) { s->ShowConfirmationInfo(t); });
}
