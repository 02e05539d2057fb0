// Makes Qt's own synchronisation visible to the thread sanitizer when the
// tests are built with SMT_TSAN. Qt's libraries are not instrumented: a
// QMutex taken inside them, a queued call delivered by their event loop or
// a QThread::wait() that returns at once leave no trace the sanitizer can
// see, and every access they order would be reported as a race. Each
// wrapper below calls Qt's own function (found with RTLD_NEXT) and tells
// the sanitizer the happens-before edge that function makes. Linked into
// every test binary of a SMT_TSAN build; the executable's definitions take
// precedence over the library's for every call made from our code and from
// other libraries.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QVariant>
#include <QWaitCondition>
#include <QWidget>

#include <dlfcn.h>

extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}

namespace {

template <typename Fn>
Fn Real(const char* symbol)
{
    void* fn = dlsym(RTLD_NEXT, symbol);
    if (!fn)
        qFatal("tsan shim: %s not found", symbol);
    return reinterpret_cast<Fn>(fn);
}

// One sync point for every signal, queued call and event: whatever a
// thread did before it emitted or posted is seen by the thread that
// delivers it, and what a handler did by the thread that waited for it.
char g_events;

} // namespace

// --- mutexes ------------------------------------------------------------

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = Real<void (*)(QMutex*)>("_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto real = Real<bool (*)(QMutex*, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto real = Real<void (*)(QMutex*)>("_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

// --- wait conditions ----------------------------------------------------

bool QWaitCondition::wait(QMutex* mutex, QDeadlineTimer deadline)
{
    static const auto real =
        Real<bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer)>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, deadline);
    __tsan_acquire(this);
    __tsan_acquire(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* mutex, unsigned long time)
{
    static const auto real =
        Real<bool (*)(QWaitCondition*, QMutex*, unsigned long)>("_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, time);
    __tsan_acquire(this);
    __tsan_acquire(mutex);
    return woken;
}

void QWaitCondition::wakeOne()
{
    static const auto real = Real<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeOneEv");
    __tsan_release(this);
    real(this);
}

void QWaitCondition::wakeAll()
{
    static const auto real = Real<void (*)(QWaitCondition*)>("_ZN14QWaitCondition7wakeAllEv");
    __tsan_release(this);
    real(this);
}

// --- semaphores ---------------------------------------------------------

void QSemaphore::acquire(int n)
{
    static const auto real = Real<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7acquireEi");
    real(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    static const auto real = Real<bool (*)(QSemaphore*, int)>("_ZN10QSemaphore10tryAcquireEi");
    const bool taken = real(this, n);
    if (taken)
        __tsan_acquire(this);
    return taken;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    static const auto real = Real<bool (*)(QSemaphore*, int, int)>("_ZN10QSemaphore10tryAcquireEii");
    const bool taken = real(this, n, timeout);
    if (taken)
        __tsan_acquire(this);
    return taken;
}

void QSemaphore::release(int n)
{
    static const auto real = Real<void (*)(QSemaphore*, int)>("_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    real(this, n);
}

// --- threads --------------------------------------------------------------
// A thread releases its own sync point as it finishes (its finished()
// signal runs in it); wait() and isFinished() acquire it once it has ended.

void QThread::start(Priority priority)
{
    static const auto real = Real<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    if (!property("smtTsanWatched").toBool()) {
        setProperty("smtTsanWatched", true);
        QObject::connect(this, &QThread::finished, [this]() { __tsan_release(this); });
    }
    real(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto real = Real<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = real(this, deadline);
    if (ended) {
        __tsan_acquire(this);
        __tsan_acquire(&g_events);
    }
    return ended;
}

bool QThread::wait(unsigned long time)
{
    static const auto real = Real<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool ended = real(this, time);
    if (ended) {
        __tsan_acquire(this);
        __tsan_acquire(&g_events);
    }
    return ended;
}

bool QThread::isFinished() const
{
    static const auto real = Real<bool (*)(const QThread*)>("_ZNK7QThread10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        __tsan_acquire(const_cast<QThread*>(this));
    return finished;
}

// --- signals, queued calls and events -----------------------------------

void QMetaObject::activate(QObject* sender, const QMetaObject* m, int localSignalIndex, void** argv)
{
    static const auto real = Real<void (*)(QObject*, const QMetaObject*, int, void**)>(
        "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&g_events);
    real(sender, m, localSignalIndex, argv);
    __tsan_acquire(&g_events);
}

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot,
                                   Qt::ConnectionType type, void* ret)
{
    static const auto real = Real<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    __tsan_release(&g_events);
    const bool invoked = real(object, slot, type, ret);
    __tsan_acquire(&g_events);
    return invoked;
}

bool QObject::event(QEvent* e)
{
    static const auto real = Real<bool (*)(QObject*, QEvent*)>("_ZN7QObject5eventEP6QEvent");
    __tsan_acquire(&g_events);
    const bool handled = real(this, e);
    __tsan_release(&g_events);
    return handled;
}

bool QWidget::event(QEvent* e)
{
    static const auto real = Real<bool (*)(QWidget*, QEvent*)>("_ZN7QWidget5eventEP6QEvent");
    __tsan_acquire(&g_events);
    const bool handled = real(this, e);
    __tsan_release(&g_events);
    return handled;
}
