// Makes Qt's own synchronisation visible to the thread sanitizer when the
// tests are built with SMT_TSAN. Qt's libraries are not instrumented: a
// QMutex taken inside them, a queued call delivered by their event loop or
// a QThread::wait() that returns at once leave no trace the sanitizer can
// see, and every access they order would be reported as a race. Each
// wrapper below calls Qt's own function (found with RTLD_NEXT) and tells
// the sanitizer the happens-before edge that function makes, tied to what
// is handed over: a mutex or a semaphore to its next taker, an emission to
// the queued calls it makes itself, a connection to the calls made through
// it, a queued functor to that call, a posted event to that event, a
// blocking call's end to the thread it held, a thread's finish to those
// who wait for that thread, a function given to a thread pool to that
// function, a list's last other copy to the list that changes its data in
// place, a child process's start to the thread that learns of its end
// (there the wrappers are of the C library's fork() and waitid(), which
// Qt calls). A wait condition's wake the sanitizer sees itself, through the
// C library's mutex beneath it, which Qt takes through the C library also
// from its own code.
//
// A connection counts as a hand-over to every call made through it, on
// whichever thread, so a call sees what the connecting thread did until
// then (for a connection made by name, or by method index as a QSignalSpy
// makes its own, the calls Qt makes directly through it). Qt 5.15 adds
// a connection under its lock but reads the connection list without that
// lock on any thread; an emission on a thread other than the sender's
// then takes the receiver's lock for each connection, and that lock
// orders it. Where the sender emits on its own thread the connection is
// no hand-over in the memory model (benign on x86), though it is taken as
// one here.
//
// The end of a thread started from our code goes to wait() once it says
// the thread ended, and to the thread that deletes it by deleteLater():
// what the thread did until Qt wakes wait() (run(), the handlers of
// finished(), the deletions Qt runs on that thread after them), not its
// thread_local destructors, which run after that wake. isRunning() and
// isFinished() say a thread ended as soon as its finish begins, and hand
// over what it did until then, or all that wait() takes once the finish
// is over. None of them waits for a thread_local destructor. A thread
// deleted by deleteLater() in its finish is waited for, as Qt waits for
// it; one still running stops the program, as it does without the
// checker. A thread's start the sanitizer sees itself.
//
// Nothing else orders anything: what a thread did before it emitted a
// signal is not seen by a handler that took nothing from that emission.
// An emission hands nothing to code that does not take one of its queued
// calls: not to other receivers, other signals or other objects, nor to a
// timer or any other event handled later on the receiving thread. A
// signal delivered through a direct connection, also one across threads
// (Qt::DirectConnection), runs on the emitting thread and hands nothing
// over: a QSignalSpy is filled on the thread that emits, and a test that
// reads it while another thread emits races with that thread. Neither
// does a relaxed atomic or a sleep, nor a call queued by name
// (invokeMethod(object, "slot")), a functor given to QTimer::singleShot(),
// or an event Qt posts itself other than a queued call.
//
// The memory Qt itself hands between threads inside a signal or queued
// call is left unrecorded; our own slots called from there or through a
// direct connection, by pointer or by name, are recorded. A pooled
// thread is recorded while it runs a function of ours, each one; what
// Qt's own functions do there (QImage's stripes) is not. Where Qt calls
// itself, no wrapper sees the call; Qt's own hooks (event-notify
// callbacks, signal-spy callbacks) and the sanitizer's allocation hook
// stand in for the deliveries, emissions and slot calls that matter. A
// test run with Qt Test's -vs replaces the signal-spy hooks: no emission
// hands anything over then, nor is a slot connected by name recorded.
// tests/tsan/race_probe.cpp checks both halves, one case a run.
//
// Linked into every program of a SMT_TSAN build, the test binaries and the
// programs they start alike (smt_tsan_annotate_programs in
// cmake/SmtHelpers.cmake); the executable's definitions take precedence
// over the library's for every call made from our code and from other
// libraries.

#include <QAbstractEventDispatcher>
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
#include <link.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
void AnnotateIgnoreSyncBegin(const char* file, int line);
void AnnotateIgnoreSyncEnd(const char* file, int line);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
}

namespace {

// Qt's function behind a wrapper, looked up on first use. Not a guarded
// static: the guard of a function-local static is an acquire the
// sanitizer sees, and every thread that passed it later would take what
// the thread that first called the wrapper had done until then.
template <typename Fn>
Fn Real(std::atomic<Fn>& slot, const char* symbol)
{
    Fn fn = slot.load(std::memory_order_relaxed);
    if (!fn) {
        fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
        if (!fn)
            qFatal("tsan shim: %s not found", symbol);
        slot.store(fn, std::memory_order_relaxed);
    }
    return fn;
}

#define SMT_REAL(type, symbol)                                                                                         \
    static std::atomic<type> s_real{nullptr};                                                                         \
    const auto real = Real<type>(s_real, symbol)

// The annotations' own tables, locks and reads of Qt's events: none of it
// may order anything between the threads that use it, nor count as an
// access of theirs.
struct Bookkeeping
{
    Bookkeeping()
    {
        __tsan_ignore_thread_begin();
        AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
    }
    ~Bookkeeping()
    {
        AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
        __tsan_ignore_thread_end();
    }
    Bookkeeping(const Bookkeeping&) = delete;
    Bookkeeping& operator=(const Bookkeeping&) = delete;
};

// Emitting a signal or queueing a call hands Qt's own allocations (the
// posted event, its copied arguments, the receiving thread's event queue)
// to the receiving thread under Qt's internal mutex; the receiving thread
// frees and moves them inside Qt. The memory accesses made inside those Qt
// calls are therefore not recorded (an allocation made there starts with
// clean shadow); slots of ours that Qt calls from within them are recorded
// again (AnnotatedSlot, and the slot hooks below for one connected by name).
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

// --- emissions ------------------------------------------------------------
// An emission hands what its thread did until then to the queued calls it
// makes itself, and to nothing else: not to a call an earlier or later
// emission of the same signal queued, and to nothing at all when it queues
// none (Qt reads an unconnected signal's connection list without a lock).
// Qt allocates each queued call, an event, inside the emission; the
// allocation hook below leaves a mark on every block Qt allocates while
// this thread is in an emission, released with what the thread did until
// then, and a queued call's delivery takes the mark of its own event. The
// mark is the block's and ends with it: a block allocated later at the
// same address starts without one.
//
// What this thread is in, innermost last: the emissions Qt's signal-spy
// hooks announce, and the slots Qt calls from them by name (a connection
// made with SIGNAL() and SLOT()). Plain data: the allocation hook reads it,
// and a thread_local with a constructor would allocate on first use.
struct Frame
{
    const QObject* object;  // the sender, or the slot's receiver
    int index;              // the signal's, or the slot's method index
    bool slot;
    bool ours;              // a slot of an object of ours: recorded
    int insideQt;           // for a slot of ours: the ignored depth it lifted,
    int base;               // and the frames that were outside our code
};

constexpr int kMaxFrames = 128;

struct Frames
{
    int depth;  // frames open (only the first kMaxFrames are kept)
    int base;   // frames below it are outside the code of ours now running
    Frame at[kMaxFrames];
};

thread_local Frames t_frames;

// Whether Qt's code is running an emission on this thread, rather than
// code of ours (called from one or not).
bool InEmission()
{
    return t_frames.depth > t_frames.base;
}

void PushFrame(const Frame& frame)
{
    if (t_frames.depth < kMaxFrames)
        t_frames.at[t_frames.depth] = frame;
    ++t_frames.depth;
}

// The innermost open frame for object and index, no lower than lowest;
// -1 when there is none.
int FindFrame(const QObject* object, int index, bool slot, int lowest)
{
    for (int i = std::min(t_frames.depth, kMaxFrames) - 1; i >= std::max(lowest, 0); --i) {
        const Frame& f = t_frames.at[i];
        if (f.slot == slot && f.object == object && f.index == index)
            return i;
    }
    return -1;
}

// The mark an emission leaves on a block Qt allocates inside it: a sync
// point inside the block, which the sanitizer drops when the block is
// freed. Not the block's own address: a posted event's poster releases
// that one, and what an emission hands over goes to queued calls only.
char* EmissionMark(const volatile void* block)
{
    return const_cast<char*>(static_cast<const volatile char*>(block)) + 1;
}

void Allocated(const volatile void* block, size_t size)
{
    if (size > 1 && InEmission())
        __tsan_release(EmissionMark(block));
}

void Freed(const volatile void*) {}

const bool g_allocationsHooked = [] {
    if (!__sanitizer_install_malloc_and_free_hooks(&Allocated, &Freed))
        qFatal("tsan shim: allocation hooks not installed");
    return true;
}();

// Our own code called back from inside such a Qt call: recorded as usual,
// and what it allocates is its own, not an emission's, until it returns.
struct OurCode
{
    const int depth = t_insideQt;
    const int frames = t_frames.depth;
    const int base = t_frames.base;
    OurCode()
    {
        for (int i = 0; i < depth; ++i)
            __tsan_ignore_thread_end();
        t_insideQt = 0;
        t_frames.base = frames;
    }
    ~OurCode()
    {
        t_frames.depth = frames;
        t_frames.base = base;
        t_insideQt = depth;
        for (int i = 0; i < depth; ++i)
            __tsan_ignore_thread_begin();
    }
};

// Which code is ours: the executable these annotations are linked into
// (the product's libraries are static), against Qt's shared libraries.
struct CodeRange
{
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
};

int AddOwnSegments(dl_phdr_info* info, size_t, void* data)
{
    auto* range = static_cast<CodeRange*>(data);
    const auto here = reinterpret_cast<std::uintptr_t>(&AddOwnSegments);
    CodeRange object;
    bool hasHere = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t low = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t high = low + segment.p_memsz;
        object.low = std::min(object.low, low);
        object.high = std::max(object.high, high);
        hasHere = hasHere || (low <= here && here < high);
    }
    if (!hasHere)
        return 0;
    *range = object;
    return 1;
}

const CodeRange g_ourCode = [] {
    CodeRange range;
    dl_iterate_phdr(&AddOwnSegments, &range);
    if (range.low >= range.high)
        qFatal("tsan shim: own executable not found");
    return range;
}();

bool InOurCode(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return g_ourCode.low <= at && at < g_ourCode.high;
}

// Whether an object is of a class of ours (its virtual table is in our
// code), so that a slot called on it may run code of ours, also a virtual
// function of ours behind a slot a Qt base class declares.
bool ObjectOfOurs(const QObject* object)
{
    Bookkeeping quiet;
    return InOurCode(*reinterpret_cast<const void* const*>(object));
}

// --- connections by name ---------------------------------------------------
// A connection made by name, or by method index as QSignalSpy makes its
// own, has no slot object of ours to carry what the connecting thread did
// until then to the threads that call through it (AnnotatedSlot below does
// that for the others). The connect wrappers keep a sync point for each
// sender, receiver of ours and method, released by the connecting thread
// before Qt publishes the connection; a direct call of that method through
// a connection by name takes it. A later connection of the same three
// starts a point of its own, so that a receiver at the address of a
// deleted one takes nothing from the connections made to that one.

struct ConnectionKey
{
    const QObject* sender;
    const QObject* receiver;
    int method;
    bool operator==(const ConnectionKey& o) const
    {
        return sender == o.sender && receiver == o.receiver && method == o.method;
    }
};

struct ConnectionKeyHash
{
    size_t operator()(const ConnectionKey& k) const
    {
        return (std::hash<const void*>()(k.sender) * 31u + std::hash<const void*>()(k.receiver)) * 31u
               + std::hash<int>()(k.method);
    }
};

std::mutex g_connectionsLock;
std::unordered_map<ConnectionKey, char*, ConnectionKeyHash>* g_connections;

// A new point (made = true, for a connection being made), or the current
// one (null when no connection of the three was made through a wrapper).
char* ConnectionPoint(const QObject* sender, const QObject* receiver, int method, bool made)
{
    Bookkeeping quiet;
    std::lock_guard<std::mutex> lock(g_connectionsLock);
    if (!g_connections)
        g_connections = new std::unordered_map<ConnectionKey, char*, ConnectionKeyHash>;
    const ConnectionKey key{sender, receiver, method};
    if (made) {
        // The points left behind are few (one per connection of ours made
        // by name) and may still be taken by a call on its way: kept.
        char* point = new char(0);
        (*g_connections)[key] = point;
        return point;
    }
    const auto it = g_connections->find(key);
    return it == g_connections->end() ? nullptr : it->second;
}

// Before Qt makes a connection by name or index to a method of an object of
// ours.
void ConnectionMade(const QObject* sender, const QObject* receiver, int method)
{
    if (!sender || !receiver || method < 0 || !ObjectOfOurs(receiver))
        return;
    __tsan_release(ConnectionPoint(sender, receiver, method, true));
}

// --- what a queued call carries -------------------------------------------
// Qt delivers every queued call (of a signal, of invokeMethod) as an event
// of type MetaCall. The fields its class adds to QEvent's, in Qt 5.15:
// the signal's index among the sender's signals (-1 for invokeMethod), the
// sender (null for invokeMethod), the semaphore a blocking call's caller
// waits on (on the caller's stack), and, for a functor or a connected
// member function, the slot object to call. Declared in the same order on
// QEvent, they land where Qt's own class has them.
struct MetaCallView : QEvent
{
    int signalId;
    const QObject* sender;
    QSemaphore* semaphore;
    QtPrivate::QSlotObjectBase* slotObject;
};
static_assert(sizeof(QEvent) == 24 && sizeof(MetaCallView) == 48, "QEvent as in Qt 5.15 on a 64-bit system");

struct MetaCall
{
    const QEvent* event = nullptr;
    int signalId = -1;
    const QObject* sender = nullptr;
    const QSemaphore* semaphore = nullptr;
    const QtPrivate::QSlotObjectBase* slotObject = nullptr;
};

// What a delivered event says, read without recording: Qt wrote it.
MetaCall ReadMetaCall(const QEvent* e)
{
    Bookkeeping quiet;
    MetaCall call;
    if (e->type() != QEvent::MetaCall)
        return call;
    const auto* view = static_cast<const MetaCallView*>(e);
    call.event = e;
    call.signalId = view->signalId;
    call.sender = view->sender;
    call.semaphore = view->semaphore;
    call.slotObject = view->slotObject;
    return call;
}

// The queued call this thread is delivering (Qt announces each delivery to
// the event-notify callback below, right before the receiver's event()).
thread_local MetaCall t_delivering;

// --- blocking calls -------------------------------------------------------
// A caller blocked on a BlockingQueuedConnection (a signal's or
// invokeMethod's) waits on a semaphore on its own stack, which Qt releases
// inside, after the call ran on the receiver's thread. The thread that ran
// the call finds the caller by that semaphore's address among the stacks
// of the threads that call through the wrappers, and releases the caller's
// own reply point; the caller takes it when the call returns. Each thread
// has one reply point, released only by calls it waited for.

struct StackSlot
{
    std::atomic<bool> used{false};
    std::atomic<std::uintptr_t> low{0};
    std::atomic<std::uintptr_t> high{0};
    std::atomic<char*> reply{nullptr};
};

StackSlot g_stacks[1024];

struct ThreadStack
{
    int slot = -1;
    char* reply = nullptr;

    char* Register()
    {
        if (slot >= 0 || reply)
            return reply;
        Bookkeeping quiet;
        reply = new char(0);
        pthread_attr_t attr;
        void* base = nullptr;
        size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstack(&attr, &base, &size);
            pthread_attr_destroy(&attr);
        }
        if (!base)
            return reply;
        for (int i = 0; i < int(std::size(g_stacks)); ++i) {
            bool expected = false;
            if (g_stacks[i].used.compare_exchange_strong(expected, true, std::memory_order_relaxed)) {
                g_stacks[i].reply.store(reply, std::memory_order_relaxed);
                g_stacks[i].low.store(std::uintptr_t(base), std::memory_order_relaxed);
                g_stacks[i].high.store(std::uintptr_t(base) + size, std::memory_order_relaxed);
                slot = i;
                break;
            }
        }
        return reply;
    }

    ~ThreadStack()
    {
        Bookkeeping quiet;
        if (slot >= 0) {
            g_stacks[slot].low.store(0, std::memory_order_relaxed);
            g_stacks[slot].high.store(0, std::memory_order_relaxed);
            g_stacks[slot].reply.store(nullptr, std::memory_order_relaxed);
            g_stacks[slot].used.store(false, std::memory_order_relaxed);
        }
        delete reply;
    }
};

thread_local ThreadStack t_stack;

// The calling thread's reply point.
char* OwnReplyPoint()
{
    return t_stack.Register();
}

// After a blocking call ran: what the receiver did goes to its caller.
void ReplyToCaller(const MetaCall& call)
{
    if (!call.semaphore)
        return;
    char* reply = nullptr;
    {
        Bookkeeping quiet;
        const auto at = std::uintptr_t(call.semaphore);
        for (StackSlot& s : g_stacks) {
            if (s.used.load(std::memory_order_relaxed) && s.low.load(std::memory_order_relaxed) <= at
                && at < s.high.load(std::memory_order_relaxed)) {
                reply = s.reply.load(std::memory_order_relaxed);
                break;
            }
        }
    }
    if (reply)
        __tsan_release(reply);
}

} // namespace

// --- mutexes ------------------------------------------------------------

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    SMT_REAL(void (*)(QMutex*), "_ZN6QMutex4lockEv");
    real(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    SMT_REAL(bool (*)(QMutex*, int), "_ZN6QMutex7tryLockEi");
    const bool locked = real(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    SMT_REAL(void (*)(QMutex*), "_ZN6QMutex6unlockEv");
    __tsan_release(this);
    real(this);
}

// --- wait conditions ----------------------------------------------------
// Qt's wait condition is the C library's condition variable and mutex
// (Qt calls them through its import table, where the sanitizer sees them
// even from Qt's code). A wake takes and lets go of that mutex, so the
// waker's past goes to every later taker of it: the waiter the wake
// wakes, as it takes the mutex back inside the condition variable; a
// waiter that takes it back after its time-out; and any later wait or
// wake of the same condition. A waiter that had taken the mutex back and
// let go of it before the wake (woken earlier, or timed out) takes
// nothing from that wake. The only edges left to show are those of the
// QMutex the wait lets go of and takes back inside Qt.

bool QWaitCondition::wait(QMutex* mutex, QDeadlineTimer deadline)
{
    SMT_REAL(bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer), "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, deadline);
    __tsan_acquire(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex* mutex, unsigned long time)
{
    SMT_REAL(bool (*)(QWaitCondition*, QMutex*, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm");
    __tsan_release(mutex);
    const bool woken = real(this, mutex, time);
    __tsan_acquire(mutex);
    return woken;
}

// --- semaphores ---------------------------------------------------------

void QSemaphore::acquire(int n)
{
    SMT_REAL(void (*)(QSemaphore*, int), "_ZN10QSemaphore7acquireEi");
    real(this, n);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int n)
{
    SMT_REAL(bool (*)(QSemaphore*, int), "_ZN10QSemaphore10tryAcquireEi");
    const bool taken = real(this, n);
    if (taken)
        __tsan_acquire(this);
    return taken;
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    SMT_REAL(bool (*)(QSemaphore*, int, int), "_ZN10QSemaphore10tryAcquireEii");
    const bool taken = real(this, n, timeout);
    if (taken)
        __tsan_acquire(this);
    return taken;
}

void QSemaphore::release(int n)
{
    SMT_REAL(void (*)(QSemaphore*, int), "_ZN10QSemaphore7releaseEi");
    __tsan_release(this);
    real(this, n);
}

// --- threads --------------------------------------------------------------
// A thread's start is the sanitizer's own (pthread_create). Its end is
// not: Qt detaches its threads, and QThread::wait() returns once the
// ending thread, at the end of its finish, has woken its waiters under
// Qt's own mutex: after run(), the handlers of finished(), the deletions
// Qt then runs on that thread (deleteLater() called there) and the
// deletion of the thread's event dispatcher. Nothing the sanitizer sees
// orders any of it, nor that last step, before what the waiter does next
// (deleting the QThread and its members). What the thread does after the
// wake, its thread_local destructors, Qt orders before nothing. So a
// thread started from our code marks the end of its finish with a
// thread_local first used as Qt deletes the thread's event dispatcher
// (that object's destroyed(), the last code of ours the finish calls):
// the last of its kind to be made, it is destroyed first as the thread
// exits, right after Qt's last step and before any other thread_local of
// ours, and releases the QThread's own sync point. wait(), once Qt says
// the thread has ended, waits for that mark (only for the thread's exit
// to begin) and takes that point, and nothing else.
//
// isFinished() and isRunning() say the thread has ended as soon as its
// finish has begun, under the same mutex: a thread in its finish hands
// over only what it did until then (run()), a point it releases as it
// starts to emit finished(); one whose event dispatcher is gone hands
// over what wait() takes. Neither waits for anything of ours to run on
// the ending thread.

namespace {

// One run of a thread started from our code, made as it starts.
struct ThreadRun
{
    std::atomic<bool> finishing{false};  // its finished() is being or has been emitted
    std::atomic<bool> closing{false};    // Qt has deleted its event dispatcher
    std::atomic<bool> exited{false};     // its exit mark is gone
    char runEnd = 0;                     // released as its finish begins
};

std::mutex g_threadRunsLock;
std::unordered_map<const QThread*, std::shared_ptr<ThreadRun>> g_threadRuns;

std::shared_ptr<ThreadRun> RunOf(const QThread* thread)
{
    Bookkeeping quiet;
    std::lock_guard<std::mutex> lock(g_threadRunsLock);
    const auto it = g_threadRuns.find(thread);
    return it == g_threadRuns.end() ? nullptr : it->second;
}

// On the new thread, before run(). Qt starts a thread anew only once the
// earlier run's finish is over.
void RunStarted(const QThread* thread)
{
    Bookkeeping quiet;
    std::lock_guard<std::mutex> lock(g_threadRunsLock);
    g_threadRuns[thread] = std::make_shared<ThreadRun>();
}

// As a thread starts to emit its own finished(): its finish has begun.
void ThreadFinishing(const QThread* thread)
{
    std::shared_ptr<ThreadRun> run = RunOf(thread);
    bool first = false;
    {
        Bookkeeping quiet;
        first = run && !run->finishing.load(std::memory_order_relaxed);
    }
    if (!first)
        return;
    __tsan_release(&run->runEnd);
    Bookkeeping quiet;
    run->finishing.store(true, std::memory_order_relaxed);
}

struct ThreadExitMark
{
    QThread* thread = nullptr;
    std::shared_ptr<ThreadRun> run;
    ~ThreadExitMark()
    {
        if (!thread)
            return;
        __tsan_release(thread);
        Bookkeeping quiet;
        run->exited.store(true, std::memory_order_relaxed);
        run.reset();
    }
};

// As Qt deletes the ending thread's event dispatcher.
void MarkExit(QThread* thread)
{
    thread_local ThreadExitMark mark;
    std::shared_ptr<ThreadRun> run = RunOf(thread);
    Bookkeeping quiet;
    if (!run)
        return;
    run->closing.store(true, std::memory_order_relaxed);
    mark.thread = thread;
    mark.run = std::move(run);
}

// Waits (briefly: only Qt's own code runs on the ending thread until
// then) for one of a run's marks, and says so when the limit runs out
// (the mark never comes when the ending thread asks about itself once
// its event dispatcher is gone, or when its signals are blocked).
void AwaitMark(const QThread* thread, const std::atomic<bool>& mark, const char* what)
{
    Bookkeeping quiet;
    constexpr int kLimitMs = 5000;
    QDeadlineTimer limit(kLimitMs);
    while (!mark.load(std::memory_order_relaxed)) {
        if (limit.hasExpired()) {
            fprintf(stderr, "tsan shim: waited %d ms for %s of QThread %p (%s); the limit ran out\n", kLimitMs,
                    what, static_cast<const void*>(thread), thread->metaObject()->className());
            return;
        }
        std::this_thread::yield();
    }
}

// Once wait() reports the thread ended: all it did until Qt woke its
// waiters.
void JoinedEnd(const QThread* thread)
{
    if (std::shared_ptr<ThreadRun> run = RunOf(thread))
        AwaitMark(thread, run->exited, "the exit mark");
    __tsan_acquire(const_cast<QThread*>(thread));
}

// Once isFinished() or isRunning() reports the thread ended.
void ReportedEnd(const QThread* thread)
{
    std::shared_ptr<ThreadRun> run = RunOf(thread);
    bool closing = false;
    {
        Bookkeeping quiet;
        closing = run && run->closing.load(std::memory_order_relaxed);
    }
    if (!run || closing) {
        JoinedEnd(thread);
        return;
    }
    AwaitMark(thread, run->finishing, "the start of the finish");
    __tsan_acquire(&run->runEnd);
}

} // namespace

void QThread::start(Priority priority)
{
    SMT_REAL(void (*)(QThread*, Priority), "_ZN7QThread5startENS_8PriorityE");
    if (!property("smtTsanWatched").toBool()) {
        setProperty("smtTsanWatched", true);
        // started() is emitted in the new thread, before run(), once Qt has
        // made the thread's event dispatcher.
        QObject::connect(this, &QThread::started, [this]() {
            RunStarted(this);
            QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
            if (!dispatcher)
                qFatal("tsan shim: a thread started without an event dispatcher");
            QObject::connect(dispatcher, &QObject::destroyed, [this]() { MarkExit(this); });
        });
        // The signal hooks mark the finish's start before any handler of
        // finished() runs; this marks it where they are replaced (-vs).
        QObject::connect(this, &QThread::finished, [this]() { ThreadFinishing(this); });
        QObject::connect(this, &QThread::destroyed, [this]() {
            Bookkeeping quiet;
            std::lock_guard<std::mutex> lock(g_threadRunsLock);
            g_threadRuns.erase(this);
        });
    }
    real(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    SMT_REAL(bool (*)(QThread*, QDeadlineTimer), "_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = real(this, deadline);
    if (ended)
        JoinedEnd(this);
    return ended;
}

bool QThread::wait(unsigned long time)
{
    SMT_REAL(bool (*)(QThread*, unsigned long), "_ZN7QThread4waitEm");
    const bool ended = real(this, time);
    if (ended)
        JoinedEnd(this);
    return ended;
}

bool QThread::isRunning() const
{
    SMT_REAL(bool (*)(const QThread*), "_ZNK7QThread9isRunningEv");
    const bool running = real(this);
    if (!running)
        ReportedEnd(this);
    return running;
}

bool QThread::isFinished() const
{
    SMT_REAL(bool (*)(const QThread*), "_ZNK7QThread10isFinishedEv");
    const bool finished = real(this);
    if (finished)
        ReportedEnd(this);
    return finished;
}

// Qt's signal-spy hooks (the ones QtTest's signal dumper uses) bracket
// every emission, Qt's own included, with the sender and the signal's
// index among its signals, and every slot Qt calls directly by its method
// index (one connected by name) with the receiver and that index. An
// emission opens a frame there, in which the blocks Qt allocates carry its
// mark. A slot connected by name runs recorded when its receiver is an
// object of ours (a slot connected by pointer, or a functor, runs as
// AnnotatedSlot below), and what it allocates is its own. Qt emits a
// thread's started() and finished() itself, inside the thread on its way
// into run() and out of it, without the QMetaObject::activate() wrapper
// below; the call of a queued connection (an event Qt allocates there)
// goes to the receiver's thread, and the connection lists Qt tidies at the
// end of an emission come from other threads' connects, all under Qt's own
// mutexes: the hooks keep these two unrecorded, as the wrapper below does
// every emission of ours. The start of a thread's finished() also marks
// its finish as begun. (The hooks miss the end of an emission only when a
// slot deletes the sender; the next end of an enclosing emission, or the
// return to code of ours, closes its frame then. A test run with QtTest's
// -vs puts its own hooks in their place, and no emission hands anything
// over then, nor is a slot connected by name recorded; a thread's finish
// is marked by a handler of its finished() instead, after the handlers
// connected before its first start.)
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

void SignalBegin(QObject* caller, int signalIndex, void**)
{
    PushFrame(Frame{caller, signalIndex, false, false, 0, 0});
    if (!ThreadsOwnSignal(caller, signalIndex))
        return;
    if (signalIndex == g_threadFinished)
        ThreadFinishing(static_cast<QThread*>(caller));
    ++t_ownSignals;
    __tsan_ignore_thread_begin();
    ++t_insideQt;
}

void SignalEnd(QObject* caller, int signalIndex)
{
    // Also closes the frames of emissions inside it whose end Qt missed.
    const int at = FindFrame(caller, signalIndex, false, t_frames.base);
    if (at >= 0)
        t_frames.depth = at;
    if (t_ownSignals == 0 || !ThreadsOwnSignal(caller, signalIndex))
        return;
    --t_ownSignals;
    --t_insideQt;
    __tsan_ignore_thread_end();
}

void SlotBegin(QObject* receiver, int methodIndex, void**)
{
    const bool ours = ObjectOfOurs(receiver);
    // The emission calling it is the innermost frame.
    const int depth = std::min(t_frames.depth, kMaxFrames);
    const QObject* sender = depth > 0 && !t_frames.at[depth - 1].slot ? t_frames.at[depth - 1].object : nullptr;
    PushFrame(Frame{receiver, methodIndex, true, ours, t_insideQt, t_frames.base});
    if (!ours)
        return;
    if (char* connection = sender ? ConnectionPoint(sender, receiver, methodIndex, false) : nullptr)
        __tsan_acquire(connection);
    for (int i = 0; i < t_insideQt; ++i)
        __tsan_ignore_thread_end();
    t_insideQt = 0;
    t_frames.base = t_frames.depth;
}

void SlotEnd(QObject* receiver, int methodIndex)
{
    // The receiver may be gone: only its address is compared.
    const int at = FindFrame(receiver, methodIndex, true, t_frames.base - 1);
    if (at < 0)
        return;
    const Frame slot = t_frames.at[at];
    t_frames.depth = at;
    if (!slot.ours)
        return;
    t_frames.base = slot.base;
    t_insideQt = slot.insideQt;
    for (int i = 0; i < slot.insideQt; ++i)
        __tsan_ignore_thread_begin();
}

QSignalSpyCallbackSet g_signalHooks = {&SignalBegin, &SlotBegin, &SignalEnd, &SlotEnd};

const bool g_signalsHooked = [] {
    qt_register_signal_spy_callbacks(&g_signalHooks);
    return true;
}();

} // namespace

// Ending a thread's event loop from another thread only sets Qt's own
// state under Qt's thread-data mutex and wakes the loop through its event
// descriptor, which the ending thread closes as it finishes: Qt's.
void QThread::exit(int returnCode)
{
    SMT_REAL(void (*)(QThread*, int), "_ZN7QThread4exitEi");
    InsideQt qt;
    real(this, returnCode);
}

void QThread::quit()
{
    SMT_REAL(void (*)(QThread*), "_ZN7QThread4quitEv");
    InsideQt qt;
    real(this);
}

// --- signals, queued calls and events -----------------------------------

// An emission of ours (the hooks above mark the calls it queues), and the
// end of the blocking queued calls it made.
void QMetaObject::activate(QObject* sender, const QMetaObject* m, int localSignalIndex, void** argv)
{
    SMT_REAL(void (*)(QObject*, const QMetaObject*, int, void**), "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    char* reply = OwnReplyPoint();
    const int frames = t_frames.depth;
    {
        InsideQt qt;
        real(sender, m, localSignalIndex, argv);
    }
    // Closed also when Qt missed its end (a slot deleted the sender).
    t_frames.depth = frames;
    __tsan_acquire(reply);
}

namespace {

// A functor handed to another thread runs there from inside Qt (the event
// handler of a Qt object such as a QSerialPort), where no wrapper above
// sees it. This slot object runs the caller's functor recorded. The slot
// object itself (and the caller's functor inside it) is handed over: Qt
// stores a connection under its own mutex, and the emitting thread may be
// one that was already running when the connection was made, so every use
// of the slot object first takes what the thread that made it did until
// then; made for one invokeMethod(), that is the queued call's hand-over.
// Each call's end goes to the thread that lets go of the slot object last
// (which destroys the functor the calls used), and a blocking call's end
// to the caller waiting for it.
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
            // On whichever thread lets go of it last, after the calls.
            OurCode ours;
            __tsan_acquire(&me->m_called);
            me->m_inner->destroyIfLastRef();
            delete me;
            break;
        }
        case Call: {
            OurCode ours;
            // Called by the queued call being delivered, or directly.
            MetaCall queued;
            if (t_delivering.slotObject == me) {
                queued = t_delivering;
                t_delivering = MetaCall();
            }
            me->m_inner->call(receiver, args);
            __tsan_release(&me->m_called);
            ReplyToCaller(queued);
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
    char m_called = 0;
};

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot,
                                   Qt::ConnectionType type, void* ret)
{
    SMT_REAL(bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*),
             "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    QtPrivate::QSlotObjectBase* annotated = slot ? new AnnotatedSlot(slot) : slot;
    char* reply = OwnReplyPoint();
    bool invoked = false;
    {
        InsideQt qt;
        invoked = real(object, annotated, type, ret);
    }
    __tsan_acquire(reply);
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
    SMT_REAL(Fn, "_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject");
    return real(sender, signal, receiver, slotPtr, slot ? new AnnotatedSlot(slot) : slot, type, types,
                senderMetaObject);
}

// Connections by name or by index: the connecting thread's past goes to
// the direct calls made through them (ConnectionPoint).
QMetaObject::Connection QObject::connect(const QObject* sender, const char* signal, const QObject* receiver,
                                         const char* method, Qt::ConnectionType type)
{
    using Fn = QMetaObject::Connection (*)(const QObject*, const char*, const QObject*, const char*,
                                           Qt::ConnectionType);
    SMT_REAL(Fn, "_ZN7QObject7connectEPKS_PKcS1_S3_N2Qt14ConnectionTypeE");
    if (sender && receiver && method && *method && ObjectOfOurs(receiver)) {
        int index = -1;
        {
            // SLOT() and SIGNAL() put a code before the signature.
            Bookkeeping quiet;
            index = receiver->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(method + 1).constData());
        }
        ConnectionMade(sender, receiver, index);
    }
    return real(sender, signal, receiver, method, type);
}

QMetaObject::Connection QObject::connect(const QObject* sender, const QMetaMethod& signal, const QObject* receiver,
                                         const QMetaMethod& method, Qt::ConnectionType type)
{
    using Fn = QMetaObject::Connection (*)(const QObject*, const QMetaMethod&, const QObject*, const QMetaMethod&,
                                           Qt::ConnectionType);
    SMT_REAL(Fn, "_ZN7QObject7connectEPKS_RK11QMetaMethodS1_S4_N2Qt14ConnectionTypeE");
    ConnectionMade(sender, receiver, method.methodIndex());
    return real(sender, signal, receiver, method, type);
}

QMetaObject::Connection QMetaObject::connect(const QObject* sender, int signalIndex, const QObject* receiver,
                                             int methodIndex, int type, int* types)
{
    using Fn = QMetaObject::Connection (*)(const QObject*, int, const QObject*, int, int, int*);
    SMT_REAL(Fn, "_ZN11QMetaObject7connectEPK7QObjectiS2_iiPi");
    ConnectionMade(sender, receiver, methodIndex);
    return real(sender, signalIndex, receiver, methodIndex, type, types);
}

// Events of our own classes; a queued call to a slot of ours connected by
// name runs in here, and a blocking one's caller waits for its end.
bool QObject::event(QEvent* e)
{
    SMT_REAL(bool (*)(QObject*, QEvent*), "_ZN7QObject5eventEP6QEvent");
    OurCode ours;
    const bool handled = real(this, e);
    ReplyToCaller(ReadMetaCall(e));
    return handled;
}

bool QWidget::event(QEvent* e)
{
    SMT_REAL(bool (*)(QWidget*, QEvent*), "_ZN7QWidget5eventEP6QEvent");
    OurCode ours;
    const bool handled = real(this, e);
    ReplyToCaller(ReadMetaCall(e));
    return handled;
}

// An event posted from our code (QCoreApplication::postEvent() is safe from
// any thread) reaches its receiver on the receiver's thread through Qt's
// posted-event list, under Qt's own mutex. The poster hands the event over
// with what it did before posting it; Qt announces every delivery to its
// event-notify callbacks before any event filter or event() of ours sees
// the event, and the receiving thread takes the event there, or, for a
// queued call, the emission that made it.
void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    SMT_REAL(void (*)(QObject*, QEvent*, int), "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(event);
    InsideQt qt;
    real(receiver, event, priority);
}

namespace {

// A QThread deleted by deleteLater() (connected to its finished(), as
// Qt's documentation has it) is deleted by Qt, whose destructor of the
// thread waits for one in its finish and stops the program for one still
// running. The deleting thread waits here, as Qt would, for a thread in
// its finish, and takes the end of one that has ended; one still running
// is left to Qt to stop the program, as it does without the checker.
void DeletingThread(QObject* receiver)
{
    QThread* thread = nullptr;
    {
        Bookkeeping quiet;
        thread = qobject_cast<QThread*>(receiver);
    }
    if (thread && !thread->isRunning())
        thread->wait();
}

bool EventDelivered(void** data)
{
    // data: receiver, event, result; false lets Qt deliver the event.
    auto* event = static_cast<QEvent*>(data[1]);
    __tsan_acquire(event);
    const MetaCall call = ReadMetaCall(event);
    if (call.event) {
        t_delivering = call;
        __tsan_acquire(EmissionMark(event));
        return false;
    }
    bool deferredDelete = false;
    {
        Bookkeeping quiet;
        deferredDelete = event->type() == QEvent::DeferredDelete;
    }
    if (deferredDelete)
        DeletingThread(static_cast<QObject*>(data[0]));
    return false;
}

const bool g_eventNotifyHooked = QInternal::registerCallback(QInternal::EventNotifyCallback, &EventDelivered);

} // namespace

// --- Qt's thread pools -----------------------------------------------------
// Qt runs parts of its own work on its global thread pool (QImage
// conversions and smooth scaling split an image into stripes); a function
// of ours may be given to a pool as well. A pool hands each function to a
// pooled thread, and keeps its threads' bookkeeping, under Qt's own mutex.
// A function starts with what the thread that gave it did until then (and
// nothing another function given to the pool brought). A pooled thread is
// Qt's: once it has run a first function, its accesses are not recorded,
// except while it runs a function of ours (each one, the first or a later
// one) and destroys what that function holds. A function Qt gives the pool
// itself runs unrecorded; what it hands back goes through a QSemaphore,
// which the wrappers above show.

namespace {

struct PoolThread
{
    bool ignoring = false;
    // Back in Qt's pool code.
    void Enter()
    {
        if (!ignoring) {
            ignoring = true;
            __tsan_ignore_thread_begin();
        }
    }
    // Into a function of ours.
    void Leave()
    {
        if (ignoring) {
            ignoring = false;
            __tsan_ignore_thread_end();
        }
    }
    ~PoolThread() { Leave(); }
};

thread_local PoolThread t_poolThread;

} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    SMT_REAL(void (*)(QThreadPool*, std::function<void()>, int), "_ZN11QThreadPool5startESt8functionIFvvEEi");
    const bool ours = InOurCode(__builtin_return_address(0));
    // One sync point for this function alone, released once all it hands
    // over is made.
    auto* handed = new char(0);
    std::function<void()> annotated = [handed, ours, fn = std::move(functionToRun)]() mutable {
        __tsan_acquire(handed);
        delete handed;
        if (!ours) {
            t_poolThread.Enter();
            fn();
            return;
        }
        t_poolThread.Leave();
        fn();
        fn = nullptr;
        t_poolThread.Enter();
    };
    __tsan_release(handed);
    InsideQt qt;
    real(this, std::move(annotated), priority);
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
    SMT_REAL(void** (*)(QListData*), "_ZN9QListData6appendEv");
    TakeListCount(this);
    return real(this);
}

void** QListData::append(int n)
{
    SMT_REAL(void** (*)(QListData*, int), "_ZN9QListData6appendEi");
    TakeListCount(this);
    return real(this, n);
}

void** QListData::append(const QListData& l)
{
    SMT_REAL(void** (*)(QListData*, const QListData&), "_ZN9QListData6appendERKS_");
    TakeListCount(this);
    return real(this, l);
}

void** QListData::prepend()
{
    SMT_REAL(void** (*)(QListData*), "_ZN9QListData7prependEv");
    TakeListCount(this);
    return real(this);
}

void** QListData::insert(int i)
{
    SMT_REAL(void** (*)(QListData*, int), "_ZN9QListData6insertEi");
    TakeListCount(this);
    return real(this, i);
}

void QListData::remove(int i)
{
    SMT_REAL(void (*)(QListData*, int), "_ZN9QListData6removeEi");
    TakeListCount(this);
    real(this, i);
}

void QListData::remove(int i, int n)
{
    SMT_REAL(void (*)(QListData*, int, int), "_ZN9QListData6removeEii");
    TakeListCount(this);
    real(this, i, n);
}

void QListData::move(int from, int to)
{
    SMT_REAL(void (*)(QListData*, int, int), "_ZN9QListData4moveEii");
    TakeListCount(this);
    real(this, from, to);
}

void** QListData::erase(void** xi)
{
    SMT_REAL(void** (*)(QListData*, void**), "_ZN9QListData5eraseEPPv");
    TakeListCount(this);
    return real(this, xi);
}

void QListData::realloc(int alloc)
{
    SMT_REAL(void (*)(QListData*, int), "_ZN9QListData7reallocEi");
    TakeListCount(this);
    real(this, alloc);
}

// --- child processes --------------------------------------------------------
// Qt 5.15 starts a process of a class derived from QProcess (the tests'
// StartedProgram) with its forkfd() and fork(); a plain QProcess's
// start() goes through a pidfd instead, which the steps below have no part
// in. forkfd() makes a pipe, forks, and puts the pipe's writing end and
// the child's pid into a table of its own with a release store, while the
// child waits until that is done. The child's end reaches Qt's SIGCHLD handler on
// whichever thread the kernel gives the signal to (under the sanitizer,
// at that thread's next safe point): the handler asks waitid() which
// child ended, without reaping it (WNOWAIT), takes that child's entry
// with an acquire exchange, reaps it by a system call the sanitizer does
// not see, and writes to the pipe and closes it. So what the starting
// thread did until the fork (making the pipe among it) goes to the thread
// that learns of that child's end, and to no other. The C library's
// fork() and waitid(), as Qt calls them (the sanitizer's own wrappers
// beneath, found with RTLD_NEXT), show that: each child forked has a sync
// point of its own, released in the parent as fork() returns there,
// before the child goes on; a waitid() that reports that child ended
// takes it. A pid is given out again only once its child is reaped, so
// the next child forked under that pid replaces the point, and the
// earlier one ends with its block; a child started otherwise under a pid
// that a forked one had before finds that one's point. The reporting
// side takes no lock and allocates and frees nothing: it runs in the
// signal handler.

namespace {

// PID_MAX_LIMIT of 64-bit Linux: every pid has a slot (address space only,
// a page is touched where a pid was used).
constexpr pid_t kPidSlots = pid_t(1) << 22;
std::atomic<char*> g_childStarts[kPidSlots];

using WaitidFn = int (*)(idtype_t, id_t, siginfo_t*, int);

// Looked up as the program starts: the signal handler may not look it up.
const WaitidFn g_realWaitid = [] {
    auto fn = reinterpret_cast<WaitidFn>(dlsym(RTLD_NEXT, "waitid"));
    if (!fn)
        qFatal("tsan shim: waitid not found");
    return fn;
}();

} // namespace

extern "C" pid_t fork()
{
    SMT_REAL(pid_t (*)(), "fork");
    const pid_t pid = real();
    if (pid <= 0 || pid >= kPidSlots)
        return pid;
    char* point = nullptr;
    {
        Bookkeeping quiet;
        point = new char;
    }
    __tsan_release(point);
    Bookkeeping quiet;
    delete g_childStarts[pid].exchange(point, std::memory_order_relaxed);
    return pid;
}

extern "C" int waitid(idtype_t type, id_t id, siginfo_t* info, int options)
{
    const int result = g_realWaitid(type, id, info, options);
    if (result != 0 || info->si_pid <= 0 || info->si_pid >= kPidSlots)
        return result;
    if (info->si_code != CLD_EXITED && info->si_code != CLD_KILLED && info->si_code != CLD_DUMPED)
        return result;
    if (char* point = g_childStarts[info->si_pid].load(std::memory_order_relaxed))
        __tsan_acquire(point);
    return result;
}
