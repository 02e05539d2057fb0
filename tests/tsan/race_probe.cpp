// Whether the race checker of the SMT_TSAN build, with the Qt annotations
// every test binary carries, still sees a race between threads, and still
// sees the hand-overs Qt makes. One case a run (RaceProbeCheck.cmake runs
// each): a worker thread (or a pooled one) and the main thread share a
// plain int; in the cases named "race-..." nothing orders the main
// thread's access after the worker's, and the checker must report it; in
// the others a signal, a call, an event, a wait condition's wake, a
// thread's end, the pool's start of a function or a child process's end
// carries the value across, and it must not. A case named "fatal-..."
// must stop the program as Qt stops it without the checker.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>
#include <QWaitCondition>

#include <linux/futex.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

int g_shared = 0;
// Raised without ordering anything: tells the main thread when to look.
std::atomic<bool> g_workerDone{false};
// The same, the other way: tells the worker when to go on.
std::atomic<bool> g_mainDone{false};
// What another thread read, handed back without ordering anything.
std::atomic<int> g_seenElsewhere{-1};

void Publish()
{
    g_workerDone.store(true, std::memory_order_relaxed);
}

void AwaitWorker()
{
    while (!g_workerDone.load(std::memory_order_relaxed))
        QThread::yieldCurrentThread();
}

// The waiting thread of the wait-condition cases, and whether it holds
// the mutex it waits with; its wait's result.
std::atomic<long> g_waiterId{0};
std::atomic<bool> g_waiterLocked{false};
std::atomic<int> g_woken{-1};

long ThreadId()
{
    return syscall(SYS_gettid);
}

// What the kernel shows of a thread of this process blocked in a futex
// wait: the word's address and the operation; false while it runs or
// waits in another call. A state, not a time.
bool FutexWait(long thread, std::uintptr_t* word, int* op)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    std::string first, second;
    if (!(in >> number >> first >> second) || number != SYS_futex)
        return false;
    *word = std::stoull(first, nullptr, 16);
    *op = int(std::stoul(second, nullptr, 16)) & FUTEX_CMD_MASK;
    return true;
}

// Blocked taking this QMutex (Qt waits on the mutex's own word).
bool BlockedOnMutex(long thread, const QMutex* mutex)
{
    std::uintptr_t word = 0;
    int op = 0;
    return FutexWait(thread, &word, &op) && word == reinterpret_cast<std::uintptr_t>(mutex);
}

// Blocked in a condition variable of the C library (as QThread::wait()
// is), not on a mutex. Told apart by the operation alone: the condition
// variable of Debian 12's glibc 2.36 waits with FUTEX_WAIT_BITSET, with
// a deadline or without, where its mutex and Qt's QMutex wait with plain
// FUTEX_WAIT. A C library whose condition variable waits otherwise is
// never seen here, and the wait below stops the probe.
bool BlockedInCondition(long thread)
{
    std::uintptr_t word = 0;
    int op = 0;
    return FutexWait(thread, &word, &op) && op == FUTEX_WAIT_BITSET;
}

// Waits until the kernel shows the thread in the state asked for. Far
// longer than any scheduling delay: a thread not seen in that state by
// then is one whose state this probe cannot observe, and the probe stops
// rather than hang.
void AwaitState(const char* who, long thread, const char* state, const std::function<bool()>& reached)
{
    constexpr int kLimitMs = 20000;
    const QDeadlineTimer limit(kLimitMs);
    while (!reached()) {
        if (limit.hasExpired())
            qFatal("race_probe: cannot observe the thread's state: %s (thread %ld) not seen %s within %d ms", who,
                   thread, state, kLimitMs);
        QThread::yieldCurrentThread();
    }
}

// Until the main thread blocks in QThread::wait().
void AwaitBlockedInCondition(long mainThread)
{
    AwaitState("the main thread", mainThread, "blocked in a condition variable",
               [mainThread] { return BlockedInCondition(mainThread); });
}

// Writes the shared int when destroyed: as a thread_local, after Qt has
// woken the thread's waiters.
struct WritesOnExit
{
    int used = 0;
    ~WritesOnExit()
    {
        g_shared = 42;
        Publish();
    }
};

// Writes the shared int when deleted.
class WritesWhenDeleted : public QObject
{
public:
    ~WritesWhenDeleted() override { g_shared = 42; }
};

// Qt 5.15 forks a process of a class derived from QProcess (as the tests'
// StartedProgram is) and learns of its end in its SIGCHLD handler, on
// whichever thread the signal reaches.
class ForkedChild : public QProcess
{
};

// Only a thread that does not block SIGCHLD runs Qt's handler. Threads
// start with the mask of the thread that starts them.
void BlockChildSignal(int how)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGCHLD);
    pthread_sigmask(how, &set, nullptr);
}

// Runs a child that ends at once, until Qt has learnt of its end.
void RunShortChild()
{
    ForkedChild child;
    child.start(QStringLiteral("true"), QStringList());
    if (!child.waitForFinished(20000))
        qFatal("race_probe: the child did not end: %s", qPrintable(child.errorString()));
}

// On the worker, the one thread that takes SIGCHLD: waits (sleeping,
// where the checker runs a handler at once) until the main thread says
// go, runs a child of its own first when asked, and reads.
void ReadOnceTold(bool ownChild)
{
    BlockChildSignal(SIG_UNBLOCK);
    while (!g_mainDone.load(std::memory_order_relaxed))
        QThread::msleep(1);
    if (ownChild)
        RunShortChild();
    g_seenElsewhere.store(g_shared, std::memory_order_relaxed);
    Publish();
}

} // namespace

// Emits signals nobody on the main thread takes anything from, or one that
// carries the value.
class Notice : public QObject
{
    Q_OBJECT
signals:
    void Unrelated();
    void Ready();
    void Ask();
};

// Lives on the main thread.
class Reader : public QObject
{
    Q_OBJECT
public:
    int seen = -1;
    // Whether the read comes when the worker's flag is seen, or is the
    // worker's own and the flag only ends the event loop.
    bool readOnFlag = true;
    // What the worker's flag starts instead, when set.
    std::function<void()> onFlag;

    void Read()
    {
        seen = g_shared;
        QCoreApplication::quit();
    }

public slots:
    void OnReady() { Read(); }
    void OnAsk() { g_shared = 42; }
    void OnCheck() { g_seenElsewhere.store(g_shared, std::memory_order_relaxed); }

protected:
    // Polls for the worker's flag: the read after it is the race.
    void timerEvent(QTimerEvent* e) override
    {
        if (g_workerDone.load(std::memory_order_relaxed)) {
            killTimer(e->timerId());
            if (onFlag)
                onFlag();
            else if (readOnFlag)
                Read();
            else
                QCoreApplication::quit();
        }
    }
    void customEvent(QEvent*) override { Read(); }
};

// Lives on a thread of its own, which neither the worker nor the main
// thread takes anything from.
class Elsewhere : public QObject
{
    Q_OBJECT
public slots:
    void OnUnrelated() { ++calls; }

public:
    int calls = 0;
};

class Worker : public QThread
{
public:
    std::function<void()> work;

protected:
    void run() override { work(); }
};

// The waiting side of the wait-condition cases: waits once (with a
// deadline when given one) and reads what the wake should carry.
void WaitAndRead(QWaitCondition& condition, QMutex& mutex, bool withDeadline)
{
    g_waiterId.store(ThreadId(), std::memory_order_relaxed);
    mutex.lock();
    g_waiterLocked.store(true, std::memory_order_relaxed);
    const bool woken = withDeadline ? condition.wait(&mutex, QDeadlineTimer(50)) : condition.wait(&mutex);
    g_seenElsewhere.store(g_shared, std::memory_order_relaxed);
    g_woken.store(woken ? 1 : 0, std::memory_order_relaxed);
    mutex.unlock();
}

// Once the waiter waits: it has let go of the mutex inside its wait, so
// taking the mutex here means it is among the condition's waiters.
void LockOnceWaiting(QMutex& mutex)
{
    while (!g_waiterLocked.load(std::memory_order_relaxed))
        QThread::yieldCurrentThread();
    mutex.lock();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    Reader reader;
    Notice notice;   // moved to the worker below
    Worker worker;
    Worker second;   // started by some cases once the worker is done
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    std::atomic<QThread*> firstPooled{nullptr};
    // What the main thread does once the worker runs, when set.
    std::function<void()> afterStart;
    QThread elsewhereThread;
    Elsewhere elsewhere;
    bool pollFlag = false;
    bool joinFirst = false;
    // Runs instead of the event loop when set, and reads.
    std::function<void()> drive;
    QMutex mutex;
    QWaitCondition condition;
    // Whether the waiter's wait must have been woken (1) or have timed out (0).
    int wokenExpected = -1;

    // Connections are made here, before the worker starts, so that only the
    // emission can hand the worker's write over (but for the one case that
    // connects later on purpose).
    if (!strcmp(mode, "race-unrelated-signal")) {
        // The signal is connected to nothing.
        pollFlag = true;
        worker.work = [&] {
            g_shared = 42;
            emit notice.Unrelated();
            Publish();
        };
    } else if (!strcmp(mode, "race-signal-elsewhere")) {
        // The signal's queued call goes to a third thread.
        elsewhere.moveToThread(&elsewhereThread);
        QObject::connect(&notice, &Notice::Unrelated, &elsewhere, &Elsewhere::OnUnrelated, Qt::QueuedConnection);
        elsewhereThread.start();
        pollFlag = true;
        worker.work = [&] {
            g_shared = 42;
            emit notice.Unrelated();
            Publish();
        };
    } else if (!strcmp(mode, "race-emission-before-connect")) {
        // The worker writes and emits with nothing connected; only then is
        // the signal connected to the main thread, and a second thread
        // emits it: the call carries the second thread's emission alone.
        pollFlag = true;
        worker.work = [&] {
            g_shared = 42;
            emit notice.Ready();
            Publish();
        };
        reader.onFlag = [&] {
            QObject::connect(&notice, &Notice::Ready, &reader, &Reader::OnReady, Qt::QueuedConnection);
            second.start();
        };
        second.work = [&] { emit notice.Ready(); };
    } else if (!strcmp(mode, "race-direct-slot-by-name")) {
        // A slot connected by name runs on the emitting worker: its write
        // is the worker's, and nothing hands it to the main thread.
        QObject::connect(&notice, SIGNAL(Ask()), &reader, SLOT(OnAsk()), Qt::DirectConnection);
        pollFlag = true;
        worker.work = [&] {
            emit notice.Ask();
            Publish();
        };
    } else if (!strcmp(mode, "race-pooled-second-function")) {
        // The pool's one thread runs a first function, then the one that
        // writes.
        pollFlag = true;
        pool.start([&] { firstPooled.store(QThread::currentThread()); });
        pool.start([&] {
            if (firstPooled.load() != QThread::currentThread())
                qFatal("race_probe: the second function ran on another pooled thread");
            g_shared = 42;
            Publish();
        });
        worker.work = [] {};
    } else if (!strcmp(mode, "pooled-function")) {
        // The main thread writes before it gives the pool the function
        // that reads.
        pollFlag = true;
        g_shared = 42;
        pool.start([&] {
            g_seenElsewhere.store(g_shared, std::memory_order_relaxed);
            Publish();
        });
        reader.onFlag = [&] {
            reader.seen = g_seenElsewhere.load(std::memory_order_relaxed);
            QCoreApplication::quit();
        };
        worker.work = [] {};
    } else if (!strcmp(mode, "direct-slot-by-name-connected-later")) {
        // The worker runs already when the main thread writes and then
        // connects by name: the slot's read on the worker takes the write
        // from the connection (as a QSignalSpy made then does).
        pollFlag = true;
        afterStart = [&] {
            g_shared = 42;
            QObject::connect(&notice, SIGNAL(Ask()), &reader, SLOT(OnCheck()), Qt::DirectConnection);
            g_mainDone.store(true, std::memory_order_relaxed);
        };
        worker.work = [&] {
            while (!g_mainDone.load(std::memory_order_relaxed))
                QThread::yieldCurrentThread();
            emit notice.Ask();
            Publish();
        };
        reader.onFlag = [&] {
            reader.seen = g_seenElsewhere.load(std::memory_order_relaxed);
            QCoreApplication::quit();
        };
    } else if (!strcmp(mode, "queued-signal")) {
        QObject::connect(&notice, &Notice::Ready, &reader, &Reader::OnReady, Qt::QueuedConnection);
        worker.work = [&] {
            g_shared = 42;
            emit notice.Ready();
        };
    } else if (!strcmp(mode, "queued-signal-by-name")) {
        QObject::connect(&notice, SIGNAL(Ready()), &reader, SLOT(OnReady()), Qt::QueuedConnection);
        worker.work = [&] {
            g_shared = 42;
            emit notice.Ready();
        };
    } else if (!strcmp(mode, "queued-functor")) {
        worker.work = [&] {
            g_shared = 42;
            QMetaObject::invokeMethod(&reader, [&] { reader.Read(); }, Qt::QueuedConnection);
        };
    } else if (!strcmp(mode, "posted-event")) {
        worker.work = [&] {
            g_shared = 42;
            QCoreApplication::postEvent(&reader, new QEvent(QEvent::User));
        };
    } else if (!strcmp(mode, "blocking-functor")) {
        // The main thread writes; the worker reads once the call returns.
        pollFlag = true;
        reader.readOnFlag = false;
        worker.work = [&] {
            QMetaObject::invokeMethod(&reader, [] { g_shared = 42; }, Qt::BlockingQueuedConnection);
            reader.seen = g_shared;
            Publish();
        };
    } else if (!strcmp(mode, "blocking-signal")) {
        pollFlag = true;
        reader.readOnFlag = false;
        QObject::connect(&notice, &Notice::Ask, &reader, &Reader::OnAsk, Qt::BlockingQueuedConnection);
        worker.work = [&] {
            emit notice.Ask();
            reader.seen = g_shared;
            Publish();
        };
    } else if (!strcmp(mode, "thread-end")) {
        joinFirst = true;
        worker.work = [&] { g_shared = 42; };
    } else if (!strcmp(mode, "thread-finished-handler")) {
        // A handler of finished() runs on the ending thread, inside the
        // finish that wait() waits for.
        joinFirst = true;
        QObject::connect(&worker, &QThread::finished, [] { g_shared = 42; });
        worker.work = [] {};
    } else if (!strcmp(mode, "thread-finish-deletion")) {
        // An object of the ending thread, deleted by Qt in the thread's
        // finish (deleteLater() from finished()).
        joinFirst = true;
        worker.work = [&] {
            auto* doomed = new WritesWhenDeleted;
            QObject::connect(&worker, &QThread::finished, doomed, &QObject::deleteLater);
        };
    } else if (!strcmp(mode, "race-thread-local-destructor")) {
        // A thread_local's destructor runs as the thread exits, after Qt
        // woke wait(): nothing orders its write before the read.
        worker.work = [] {
            thread_local WritesOnExit writes;
            ++writes.used;
        };
        drive = [&] {
            worker.wait();
            AwaitWorker();
            reader.seen = g_shared;
        };
    } else if (!strcmp(mode, "thread-deleted-in-finish")) {
        // A thread deleted by deleteLater() from its own finished(): the
        // deletion waits for the finish, as Qt does, and the read in
        // destroyed() comes after the thread's write. The finish goes on
        // once the main thread waits for it.
        auto* ending = new Worker;
        ending->work = [] { g_shared = 42; };
        QObject::connect(ending, &QThread::finished, ending, &QObject::deleteLater);
        const long mainThread = ThreadId();
        QObject::connect(ending, &QThread::finished, [mainThread] { AwaitBlockedInCondition(mainThread); });
        QObject::connect(ending, &QObject::destroyed, &reader, [&reader] { reader.Read(); });
        afterStart = [ending] { ending->start(); };
        worker.work = [] {};
    } else if (!strcmp(mode, "fatal-thread-deleted-running")) {
        // A thread deleted by deleteLater() while it runs stops the program
        // at once; it would end by itself only once the deletion waited for
        // it.
        auto* running = new Worker;
        const long mainThread = ThreadId();
        running->work = [mainThread] { AwaitBlockedInCondition(mainThread); };
        afterStart = [running] {
            running->start();
            running->deleteLater();
        };
        worker.work = [] {};
    } else if (!strcmp(mode, "child-end-elsewhere")) {
        // The main thread writes and runs a child; Qt's handler learns of
        // its end on the worker, which reads once the main thread has seen
        // that end.
        BlockChildSignal(SIG_BLOCK);
        worker.work = [] { ReadOnceTold(false); };
        drive = [&] {
            g_shared = 42;
            RunShortChild();
            g_mainDone.store(true, std::memory_order_relaxed);
            worker.wait();
            reader.seen = g_seenElsewhere.load(std::memory_order_relaxed);
        };
    } else if (!strcmp(mode, "race-other-child-end")) {
        // The main thread writes and starts a child that runs on; the
        // worker then runs a child of its own, learns of that one's end
        // and reads: an end carries nothing of another child's start. Qt
        // sets up its starting of children once (what the thread that does
        // so did until then goes to every later start, on any thread): a
        // first child runs here, before the write and the worker.
        RunShortChild();
        BlockChildSignal(SIG_BLOCK);
        worker.work = [] { ReadOnceTold(true); };
        drive = [&] {
            g_shared = 42;
            ForkedChild running;
            running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            if (!running.waitForStarted(20000))
                qFatal("race_probe: the child did not start: %s", qPrintable(running.errorString()));
            g_mainDone.store(true, std::memory_order_relaxed);
            worker.wait();
            reader.seen = g_seenElsewhere.load(std::memory_order_relaxed);
            running.kill();
            BlockChildSignal(SIG_UNBLOCK);
            running.waitForFinished(20000);
        };
    } else if (!strcmp(mode, "woken-waiter")) {
        // The main thread writes, then wakes the waiting worker without the
        // mutex: only the wake carries the write.
        wokenExpected = 1;
        worker.work = [&] { WaitAndRead(condition, mutex, false); };
        drive = [&] {
            LockOnceWaiting(mutex);
            mutex.unlock();
            g_shared = 42;
            condition.wakeOne();
            worker.wait();
            reader.seen = g_seenElsewhere.load(std::memory_order_relaxed);
        };
    } else if (!strcmp(mode, "race-late-wake") || !strcmp(mode, "race-wake-after-timeout")) {
        // The worker waits; the main thread wakes it (or lets its wait time
        // out) while holding the mutex, so that the worker's wait ends
        // blocked on taking the mutex back. Only then does a second thread
        // write and wake the same condition, a wake that wakes nobody; the
        // main thread lets go of the mutex once it sees the second thread
        // done, without taking anything from it.
        const bool late = !strcmp(mode, "race-late-wake");
        wokenExpected = late ? 1 : 0;
        worker.work = [&, late] { WaitAndRead(condition, mutex, !late); };
        second.work = [&] {
            g_shared = 42;
            condition.wakeAll();
            Publish();
        };
        drive = [&, late] {
            LockOnceWaiting(mutex);
            if (late)
                condition.wakeOne();
            const long waiter = g_waiterId.load(std::memory_order_relaxed);
            AwaitState("the waiter", waiter, "blocked taking the mutex back",
                       [&] { return BlockedOnMutex(waiter, &mutex); });
            second.start();
            AwaitWorker();
            mutex.unlock();
            worker.wait();
            reader.seen = g_seenElsewhere.load(std::memory_order_relaxed);
        };
    } else {
        fprintf(stderr, "race_probe: unknown case \"%s\"\n", mode);
        return 2;
    }

    notice.moveToThread(&worker);
    worker.start();
    if (afterStart)
        afterStart();
    if (drive) {
        drive();
    } else if (joinFirst) {
        // Asked once the thread has ended, so that wait() does not block
        // on the ending thread's own wake-up, which orders by itself.
        while (!worker.isFinished())
            QThread::yieldCurrentThread();
        worker.wait();
        reader.Read();
    } else {
        if (pollFlag)
            reader.startTimer(1);
        // A case that never gets to its read fails here instead of hanging.
        QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
        if (app.exec() != 0) {
            fprintf(stderr, "race_probe: \"%s\" never got to its read\n", mode);
            return 3;
        }
    }
    worker.wait();
    second.wait();
    pool.waitForDone();
    elsewhereThread.quit();
    elsewhereThread.wait();
    if (wokenExpected >= 0 && g_woken.load(std::memory_order_relaxed) != wokenExpected) {
        fprintf(stderr, "race_probe: \"%s\": the wait %s\n", mode, wokenExpected ? "timed out" : "was woken");
        return 5;
    }
    if (reader.seen != 42) {
        fprintf(stderr, "race_probe: \"%s\" read %d, not 42\n", mode, reader.seen);
        return 4;
    }
    printf("race_probe: %s read %d\n", mode, reader.seen);
    return 0;
}

#include "race_probe.moc"
