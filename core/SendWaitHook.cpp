/*
 * Keeps the registered hook in one atomic pointer and reports the beginning and end of a
 * main-thread send to it.
 */
#include "core/SendWaitHook.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QThread>

SendWaitHook::~SendWaitHook() = default;

namespace {
QAtomicPointer<SendWaitHook> g_hook;

bool OnMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

void SetSendWaitHook(SendWaitHook* hook)
{
    g_hook.storeRelease(hook);
}

SendWaitHook* CurrentSendWaitHook()
{
    return g_hook.loadAcquire();
}

SendWaitScope::SendWaitScope()
{
    if (!OnMainThread())
        return;
    // Fetched once and kept, so the hook told of the beginning also hears of the end, even if
    // another is set meanwhile.
    m_pHook = CurrentSendWaitHook();
    if (!m_pHook)
        return;
    m_clock.start();
    m_pHook->SendWaitBegins();
}

SendWaitScope::~SendWaitScope()
{
    if (m_pHook)
        m_pHook->SendWaitEnds();
}
