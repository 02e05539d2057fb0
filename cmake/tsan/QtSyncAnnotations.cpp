// Makes Qt's own synchronisation visible to the thread sanitizer when the
// tests are built with SMT_TSAN. Qt's libraries are not instrumented: a
// QMutex taken inside them, a queued call delivered by their event loop or
// a QThread::wait() that returns at once leave no trace the sanitizer can
// see, and every access they order would be reported as a race. Each
// wrapper below calls Qt's own function (found with RTLD_NEXT) and tells
// the sanitizer the happens-before edge that function makes; the memory
// Qt itself hands between threads inside a signal or queued call is left
// unrecorded, our own slots called from there are recorded. Where Qt calls
// itself, no wrapper sees the call; Qt's own hooks (event-notify callbacks,
// signal-spy callbacks) stand in for the deliveries and emissions that
// matter. Linked into every test binary of a SMT_TSAN build; the
// executable's definitions take precedence over the library's for every
// call made from our code and from other libraries.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QVariant>
#include <QWaitCondition>
#include <QWidget>

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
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

// Emitting a signal or queueing a call hands Qt's own allocations (the
// posted event, its copied arguments, the receiving thread's event queue)
// to the receiving thread under Qt's internal mutex, after our release
// above; the receiving thread frees and moves them inside Qt. The memory
// accesses made inside those Qt calls are therefore not recorded (an
// allocation made there starts with clean shadow); slots of ours that Qt
// calls from within them are recorded again (AnnotatedSlot).
thread_local int t_insideQt = 0;

struct InsideQt
{
    InsideQt()
    {
        __tsan_ignore_thread_begin();
        ++t_insideQt;
    }
    ~InsideQt()
    {
        --t_insideQt;
        __tsan_ignore_thread_end();
    }
};

// Our own code called back from inside such a Qt call: recorded as usual.
struct OurCode
{
    const int depth = t_insideQt;
    OurCode()
    {
        for (int i = 0; i < depth; ++i)
            __tsan_ignore_thread_end();
        t_insideQt = 0;
    }
    ~OurCode()
    {
        t_insideQt = depth;
        for (int i = 0; i < depth; ++i)
            __tsan_ignore_thread_begin();
    }
};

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
// Qt detaches its threads, and QThread::wait() returns on a condition that
// the ending thread signals under Qt's own mutex as its very last step,
// after finished(): nothing the sanitizer sees orders that step, or
// anything the thread did, before what the waiter does next (deleting the
// QThread and its members). So a thread started from our code marks its
// real end from a thread_local destructor, which runs after Qt's last step
// as the thread exits; wait() and isFinished(), once Qt says the thread
// has ended, wait for that mark and acquire the thread's sync point.

namespace {

struct ThreadEnd
{
    std::atomic<bool> ended{false};
};

std::mutex g_threadEndsLock;
std::unordered_map<const QThread*, std::shared_ptr<ThreadEnd>> g_threadEnds;

// Runs as the thread exits.
struct ThreadExitMark
{
    const QThread* thread = nullptr;
    std::shared_ptr<ThreadEnd> end;
    ~ThreadExitMark()
    {
        if (!thread)
            return;
        __tsan_release(const_cast<QThread*>(thread));
        __tsan_release(&g_events);
        end->ended.store(true, std::memory_order_release);
    }
};

thread_local ThreadExitMark t_exitMark;

std::shared_ptr<ThreadEnd> EndOf(const QThread* thread)
{
    std::lock_guard<std::mutex> lock(g_threadEndsLock);
    const auto it = g_threadEnds.find(thread);
    return it == g_threadEnds.end() ? nullptr : it->second;
}

// Once Qt reports the thread ended: waits (briefly: the thread is past its
// last step) for its exit mark, then takes what it did.
void JoinedEnd(const QThread* thread)
{
    const std::shared_ptr<ThreadEnd> end = EndOf(thread);
    if (end) {
        QDeadlineTimer limit(5000);
        while (!end->ended.load(std::memory_order_acquire) && !limit.hasExpired())
            std::this_thread::yield();
    }
    __tsan_acquire(const_cast<QThread*>(thread));
    __tsan_acquire(&g_events);
}

} // namespace

void QThread::start(Priority priority)
{
    static const auto real = Real<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    {
        std::lock_guard<std::mutex> lock(g_threadEndsLock);
        g_threadEnds[this] = std::make_shared<ThreadEnd>();
    }
    if (!property("smtTsanWatched").toBool()) {
        setProperty("smtTsanWatched", true);
        // started() is emitted in the new thread, before run().
        QObject::connect(this, &QThread::started, [this]() {
            t_exitMark.thread = this;
            t_exitMark.end = EndOf(this);
        });
        QObject::connect(this, &QThread::destroyed, [this]() {
            std::lock_guard<std::mutex> lock(g_threadEndsLock);
            g_threadEnds.erase(this);
        });
    }
    real(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    static const auto real = Real<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = real(this, deadline);
    if (ended)
        JoinedEnd(this);
    return ended;
}

bool QThread::wait(unsigned long time)
{
    static const auto real = Real<bool (*)(QThread*, unsigned long)>("_ZN7QThread4waitEm");
    const bool ended = real(this, time);
    if (ended)
        JoinedEnd(this);
    return ended;
}

bool QThread::isRunning() const
{
    static const auto real = Real<bool (*)(const QThread*)>("_ZNK7QThread9isRunningEv");
    const bool running = real(this);
    if (!running)
        JoinedEnd(this);
    return running;
}

bool QThread::isFinished() const
{
    static const auto real = Real<bool (*)(const QThread*)>("_ZNK7QThread10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        JoinedEnd(this);
    return finished;
}

// Qt emits a thread's started() and finished() itself, inside the thread
// on its way into run() and out of it, without the QMetaObject::activate()
// wrapper below; the call of a queued connection (an event Qt allocates
// there) goes to the receiver's thread, and the connection lists Qt tidies
// at the end of an emission come from other threads' connects, all under
// Qt's own mutexes. Qt's signal-spy hooks (the ones QtTest's signal dumper
// uses) bracket every emission, Qt's own included: these two run inside
// Qt, as the wrapper below runs every emission of ours. (The hooks miss the
// end of an emission only when a slot deletes the sender, which for these
// two would leave Qt itself using the deleted thread. A test run with
// QtTest's -vs puts its own hooks in their place.)
struct QSignalSpyCallbackSet
{
    typedef void (*BeginCallback)(QObject* caller, int signal_or_method_index, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signal_or_method_index);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

namespace {

// The hooks number a signal among all signals of the class and its bases.
int SignalIndex(const QMetaObject& mo, const char* name)
{
    int index = 0;
    for (int i = 0; i < mo.methodCount(); ++i) {
        const QMetaMethod method = mo.method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        if (method.name() == name)
            return index;
        ++index;
    }
    qFatal("tsan shim: QThread::%s not found", name);
}

const int g_threadStarted = SignalIndex(QThread::staticMetaObject, "started");
const int g_threadFinished = SignalIndex(QThread::staticMetaObject, "finished");

bool ThreadsOwnSignal(QObject* caller, int signalIndex)
{
    return (signalIndex == g_threadStarted || signalIndex == g_threadFinished) && qobject_cast<QThread*>(caller);
}

thread_local int t_ownSignals = 0;

void OwnSignalBegin(QObject* caller, int signalIndex, void**)
{
    if (!ThreadsOwnSignal(caller, signalIndex))
        return;
    ++t_ownSignals;
    __tsan_ignore_thread_begin();
    ++t_insideQt;
}

void OwnSignalEnd(QObject* caller, int signalIndex)
{
    if (t_ownSignals == 0 || !ThreadsOwnSignal(caller, signalIndex))
        return;
    --t_ownSignals;
    --t_insideQt;
    __tsan_ignore_thread_end();
}

QSignalSpyCallbackSet g_ownSignalHooks = {&OwnSignalBegin, nullptr, &OwnSignalEnd, nullptr};

const bool g_ownSignalsHooked = [] {
    qt_register_signal_spy_callbacks(&g_ownSignalHooks);
    return true;
}();

} // namespace

// Ending a thread's event loop from another thread only sets Qt's own
// state under Qt's thread-data mutex and wakes the loop through its event
// descriptor, which the ending thread closes as it finishes: Qt's.
void QThread::exit(int returnCode)
{
    static const auto real = Real<void (*)(QThread*, int)>("_ZN7QThread4exitEi");
    InsideQt qt;
    real(this, returnCode);
}

void QThread::quit()
{
    static const auto real = Real<void (*)(QThread*)>("_ZN7QThread4quitEv");
    InsideQt qt;
    real(this);
}

// --- signals, queued calls and events -----------------------------------

void QMetaObject::activate(QObject* sender, const QMetaObject* m, int localSignalIndex, void** argv)
{
    static const auto real = Real<void (*)(QObject*, const QMetaObject*, int, void**)>(
        "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    __tsan_release(&g_events);
    {
        InsideQt qt;
        real(sender, m, localSignalIndex, argv);
    }
    __tsan_acquire(&g_events);
}

namespace {

// A functor handed to another thread runs there from inside Qt (the event
// handler of a Qt object such as a QSerialPort), where no wrapper above
// sees it. This slot object runs the caller's functor with the events'
// sync point around it: the functor sees what the caller did before the
// call, and a caller blocked on a BlockingQueuedConnection what the
// functor did once the call returns. The slot object itself (and the
// caller's functor inside it) is handed over too: Qt stores a connection
// under its own mutex, and the emitting thread may be one that was already
// running when the connection was made, so every use of the slot object
// first takes what the thread that made it did until then.
class AnnotatedSlot : public QtPrivate::QSlotObjectBase
{
public:
    explicit AnnotatedSlot(QtPrivate::QSlotObjectBase* inner)
        : QSlotObjectBase(&Impl)
        , m_inner(inner)
    {
        __tsan_release(this);
    }

private:
    static void Impl(int which, QSlotObjectBase* self, QObject* receiver, void** args, bool* ret)
    {
        auto* me = static_cast<AnnotatedSlot*>(self);
        __tsan_acquire(me);
        switch (which) {
        case Destroy: {
            // On whichever thread lets go of it last, after the call.
            OurCode ours;
            __tsan_acquire(&g_events);
            me->m_inner->destroyIfLastRef();
            delete me;
            break;
        }
        case Call: {
            OurCode ours;
            __tsan_acquire(&g_events);
            me->m_inner->call(receiver, args);
            __tsan_release(&g_events);
            break;
        }
        case Compare:
            *ret = me->m_inner->compare(args);
            break;
        default:
            break;
        }
    }

    QtPrivate::QSlotObjectBase* m_inner;
};

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot,
                                   Qt::ConnectionType type, void* ret)
{
    static const auto real = Real<bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*)>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    QtPrivate::QSlotObjectBase* annotated = slot ? new AnnotatedSlot(slot) : slot;
    __tsan_release(&g_events);
    bool invoked = false;
    {
        InsideQt qt;
        invoked = real(object, annotated, type, ret);
    }
    __tsan_acquire(&g_events);
    return invoked;
}

// Functors and member functions connected from our code run as
// AnnotatedSlot, wherever Qt calls them from.
QMetaObject::Connection QObject::connectImpl(const QObject* sender, void** signal, const QObject* receiver,
                                             void** slotPtr, QtPrivate::QSlotObjectBase* slot,
                                             Qt::ConnectionType type, const int* types,
                                             const QMetaObject* senderMetaObject)
{
    using Fn = QMetaObject::Connection (*)(const QObject*, void**, const QObject*, void**,
                                           QtPrivate::QSlotObjectBase*, Qt::ConnectionType, const int*,
                                           const QMetaObject*);
    static const auto real = Real<Fn>(
        "_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject");
    return real(sender, signal, receiver, slotPtr, slot ? new AnnotatedSlot(slot) : slot, type, types,
                senderMetaObject);
}

bool QObject::event(QEvent* e)
{
    static const auto real = Real<bool (*)(QObject*, QEvent*)>("_ZN7QObject5eventEP6QEvent");
    OurCode ours;
    __tsan_acquire(&g_events);
    const bool handled = real(this, e);
    __tsan_release(&g_events);
    return handled;
}

bool QWidget::event(QEvent* e)
{
    static const auto real = Real<bool (*)(QWidget*, QEvent*)>("_ZN7QWidget5eventEP6QEvent");
    OurCode ours;
    __tsan_acquire(&g_events);
    const bool handled = real(this, e);
    __tsan_release(&g_events);
    return handled;
}

// An event posted from our code (QCoreApplication::postEvent() is safe from
// any thread) reaches its receiver on the receiver's thread through Qt's
// posted-event list, under Qt's own mutex. The poster hands the event over
// with what it did before posting it; Qt announces every delivery to its
// event-notify callbacks before any event filter or event() of ours sees
// the event, and the receiving thread takes the event there.
void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    static const auto real =
        Real<void (*)(QObject*, QEvent*, int)>("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(event);
    InsideQt qt;
    real(receiver, event, priority);
}

namespace {

bool EventDelivered(void** data)
{
    // data: receiver, event, result; false lets Qt deliver the event.
    __tsan_acquire(data[1]);
    return false;
}

const bool g_eventNotifyHooked = QInternal::registerCallback(QInternal::EventNotifyCallback, &EventDelivered);

} // namespace

// --- Qt's global thread pool ----------------------------------------------
// Qt runs parts of its own work on its global thread pool (QImage
// conversions and smooth scaling split an image into stripes); no code of
// ours runs there. The pool hands each function to a pooled thread, and
// keeps its threads' bookkeeping, under Qt's own mutex. The function starts
// with what the thread that started it did; from then on the pooled thread
// is Qt's alone and its memory accesses are not recorded (until it exits):
// what it hands back goes through a QSemaphore, which the wrappers above
// show.

namespace {

struct PoolThreadIgnored
{
    bool ignoring = false;
    void Begin()
    {
        if (!ignoring) {
            ignoring = true;
            __tsan_ignore_thread_begin();
        }
    }
    ~PoolThreadIgnored()
    {
        if (ignoring)
            __tsan_ignore_thread_end();
    }
};

thread_local PoolThreadIgnored t_poolThread;

} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    static const auto real =
        Real<void (*)(QThreadPool*, std::function<void()>, int)>("_ZN11QThreadPool5startESt8functionIFvvEEi");
    __tsan_release(this);
    real(
        this,
        [this, fn = std::move(functionToRun)]() {
            __tsan_acquire(this);
            t_poolThread.Begin();
            fn();
        },
        priority);
}

// --- Qt's implicit sharing of lists -----------------------------------------
// A QList changes its data in place only while its reference count says no
// other copy is left. The last other copy, let go on another thread (the
// copy a getter returned under its lock), released the count with an
// atomic decrement the sanitizer sees; QList's check that then finds the
// count at 1 is a relaxed read, which the sanitizer does not count as
// taking what that thread did with its copy. Each function QList calls to
// change its data in place first takes the count.

namespace {

void TakeListCount(const QListData* list)
{
    __tsan_acquire(const_cast<QtPrivate::RefCount*>(&list->d->ref));
}

} // namespace

void** QListData::append()
{
    static const auto real = Real<void** (*)(QListData*)>("_ZN9QListData6appendEv");
    TakeListCount(this);
    return real(this);
}

void** QListData::append(int n)
{
    static const auto real = Real<void** (*)(QListData*, int)>("_ZN9QListData6appendEi");
    TakeListCount(this);
    return real(this, n);
}

void** QListData::append(const QListData& l)
{
    static const auto real = Real<void** (*)(QListData*, const QListData&)>("_ZN9QListData6appendERKS_");
    TakeListCount(this);
    return real(this, l);
}

void** QListData::prepend()
{
    static const auto real = Real<void** (*)(QListData*)>("_ZN9QListData7prependEv");
    TakeListCount(this);
    return real(this);
}

void** QListData::insert(int i)
{
    static const auto real = Real<void** (*)(QListData*, int)>("_ZN9QListData6insertEi");
    TakeListCount(this);
    return real(this, i);
}

void QListData::remove(int i)
{
    static const auto real = Real<void (*)(QListData*, int)>("_ZN9QListData6removeEi");
    TakeListCount(this);
    real(this, i);
}

void QListData::remove(int i, int n)
{
    static const auto real = Real<void (*)(QListData*, int, int)>("_ZN9QListData6removeEii");
    TakeListCount(this);
    real(this, i, n);
}

void QListData::move(int from, int to)
{
    static const auto real = Real<void (*)(QListData*, int, int)>("_ZN9QListData4moveEii");
    TakeListCount(this);
    real(this, from, to);
}

void** QListData::erase(void** xi)
{
    static const auto real = Real<void** (*)(QListData*, void**)>("_ZN9QListData5eraseEPPv");
    TakeListCount(this);
    return real(this, xi);
}

void QListData::realloc(int alloc)
{
    static const auto real = Real<void (*)(QListData*, int)>("_ZN9QListData7reallocEi");
    TakeListCount(this);
    real(this, alloc);
}
