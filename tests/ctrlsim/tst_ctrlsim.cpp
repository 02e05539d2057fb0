// The simulated controller seen from a plain file handle on its device.

#include "core/FramePacker.h"
#include "core/base/SmtMessage.h"
#include "tests/common/TimeScale.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/PtyPort.h"

#include <QDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

class TestCtrlSim : public QObject
{
    Q_OBJECT

private slots:
    void acknowledgesSingleCommands_data();
    void acknowledgesSingleCommands();
    void answersAreReplaceable();
    // A test leaves the controller to the next one with Faults().Reset():
    // an acknowledgement it meant to drop and never reached is dropped by
    // nobody after it.
    void aResetForgetsTheAcknowledgementToDrop_data();
    void aResetForgetsTheAcknowledgementToDrop();
    void framesAreTheMachines_data();
    void framesAreTheMachines();
    void framesAreCutAsTheyCome_data();
    void framesAreCutAsTheyCome();
    // Taking an answer away (replacing or removing it) returns only once a
    // call of it that runs on the controller's thread has ended, so its
    // owner may go then; an answer that takes itself away from inside its
    // call does not wait for itself.
    void takingAnAnswerAwayWaitsForItsCall_data();
    void takingAnAnswerAwayWaitsForItsCall();
    void anAnswerMayTakeItselfAway_data();
    void anAnswerMayTakeItselfAway();
    // WaitForLineRead returns once every frame the program wrote before it
    // is recorded, though the controller is still busy with the first; its
    // own mark is not among them.
    void aLineReadTakesEveryFrameWrittenBefore();
    // On a line the controller does not read, so full that it takes no
    // more, WaitForLineRead gives up in its time instead of waiting for the
    // line to drain.
    void aLineReadOnAFullLineFailsInItsTime();
    // A write as the program's ends at its deadline, counted from the call:
    // on a line drained slowly, each stall far shorter than the deadline,
    // it does not go on until every byte has gone; past its deadline before
    // the first write, it writes nothing, though the line has room.
    void aProgramWriteEndsAtItsDeadline_data();
    void aProgramWriteEndsAtItsDeadline();

private:
    static QByteArray Exchange(const QString& path, const QByteArray& frame, int answerSize);
};

namespace {

// The controller's own handle on `port`'s pair, found among the process's
// descriptors, so a test can read the line a little at a time; -1 when
// there is none.
int ControllerHandle(const PtyPort& port)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char device[128];
        if (::ptsname_r(name.toInt(), device, sizeof device) == 0
            && QString::fromLocal8Bit(device) == port.DevicePath())
            return name.toInt();
    }
    return -1;
}

} // namespace

// Writes `frame` to the device and reads back `answerSize` bytes.
QByteArray TestCtrlSim::Exchange(const QString& path, const QByteArray& frame, int answerSize)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    QByteArray answer;
    if (::write(fd, frame.constData(), size_t(frame.size())) == frame.size()) {
        char buf[256];
        pollfd pfd{fd, POLLIN, 0};
        while (answer.size() < answerSize && ::poll(&pfd, 1, 5000) > 0) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            answer.append(buf, int(n));
        }
    }
    ::close(fd);
    return answer;
}

void TestCtrlSim::acknowledgesSingleCommands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("ack");
    const QByteArray ackRecord1 = QByteArray::fromHex("EBFBEBFB09070000002000" "01000401000000" "0600" "CBDBCBDB");
    QTest::newRow("self-check, table 51 number 1")
        << QByteArray::fromHex("EBFBEBFB11040000003300" "01000100" "0200" "CBDBCBDB") << ackRecord1;
    QTest::newRow("probe, table 50 number 42")
        << QByteArray::fromHex("EBFBEBFB11040000003200" "2A000101" "2C00" "CBDBCBDB") << ackRecord1;
    QTest::newRow("buffer clear, table 51 number 7")
        << QByteArray::fromHex("EBFBEBFB11040000003300" "07000100" "0800" "CBDBCBDB")
        << QByteArray::fromHex("EBFBEBFB09070000002000" "04000401000000" "0900" "CBDBCBDB");
}

void TestCtrlSim::acknowledgesSingleCommands()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, ack);
    CtrlSim sim;
    QVERIFY(sim.Start(QDir::current().absoluteFilePath(QStringLiteral("sim.tty"))));
    QCOMPARE(QFileInfo(sim.LinkPath()).symLinkTarget(), sim.DevicePath());

    QCOMPARE(Exchange(sim.LinkPath(), command, ack.size()), ack);
    QCOMPARE(sim.ReceivedCount(), 1);
    QCOMPARE(sim.Received().first().bytes, command);

    sim.Stop();
    QVERIFY(!QFileInfo::exists(QDir::current().absoluteFilePath(QStringLiteral("sim.tty"))));
}

void TestCtrlSim::answersAreReplaceable()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    const QByteArray status = SimFrames::Build(0x01, 2, QByteArray(8, '\x05'));
    sim.Responder().On(0x02, 2, [status](const ReceivedFrame&) { return QList<QByteArray>{status}; });
    const QByteArray request = SimFrames::Build(0x02, 2, QByteArray::fromHex("00000800"));
    QCOMPARE(Exchange(sim.DevicePath(), request, status.size()), status);
}

void TestCtrlSim::aResetForgetsTheAcknowledgementToDrop_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("dropped");
    QTest::newRow("kept") << false << 1;
    QTest::newRow("reset") << true << 0;
}

void TestCtrlSim::aResetForgetsTheAcknowledgementToDrop()
{
    QFETCH(bool, reset);
    QFETCH(int, dropped);
    CtrlSim sim;
    QVERIFY(sim.Start());
    sim.DropAckOf(SimAckKind::Command, 1);
    if (reset)
        sim.Faults().Reset();
    // Two commands in one write; the acknowledgement that comes back is the
    // second one's when the first one's was dropped. Either way the first
    // one's was sent or dropped before it.
    const QByteArray probe = QByteArray::fromHex("EBFBEBFB11040000003200" "2A000101" "2C00" "CBDBCBDB");
    const QByteArray ack = QByteArray::fromHex("EBFBEBFB09070000002000" "01000401000000" "0600" "CBDBCBDB");
    QCOMPARE(Exchange(sim.DevicePath(), probe + probe, ack.size()).left(ack.size()), ack);
    const QList<CtrlSim::DroppedAck> lost = sim.DroppedAcks();
    QCOMPARE(lost.size(), dropped);
    if (dropped)
        QCOMPARE(lost.first().frame.bytes, probe);
}

// The controller encodes frames on its own: its frames are the machine's
// byte for byte, and a payload no frame carries is refused by both.
void TestCtrlSim::framesAreTheMachines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("wordA");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("read") << 0x02 << 1 << 0 << QByteArray::fromHex("00000800");
    QTest::newRow("patch with word A") << 0x82 << 3 << 0x0304 << QByteArray::fromHex("0100020011FF");
    QTest::newRow("no payload") << 0x11 << 50 << 0 << QByteArray();
    QTest::newRow("longest payload") << 0x80 << 6 << 0 << QByteArray(SmtMessage::kMaxPayload, '\xFF');
    QTest::newRow("payload too long") << 0x80 << 6 << 0 << QByteArray(SmtMessage::kMaxPayload + 1, '\xFF');
}

void TestCtrlSim::framesAreTheMachines()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, wordA);
    QFETCH(QByteArray, payload);
    QByteArray packed(SmtMessage::kBufferSize + 1, '\0');
    const int n = FramePacker::Pack(quint8(type), quint16(id), quint16(wordA),
                                    reinterpret_cast<const quint8*>(payload.constData()), payload.size(),
                                    reinterpret_cast<quint8*>(packed.data()), packed.size());
    packed.truncate(qMax(0, n));
    QCOMPARE(SimFrames::Build(quint8(type), quint16(id), payload, quint16(wordA)), packed);
}

void TestCtrlSim::framesAreCutAsTheyCome_data()
{
    const QByteArray a = SimFrames::Build(0x02, 1, QByteArray::fromHex("00000800"));
    const QByteArray b = SimFrames::Build(0x82, 3, QByteArray::fromHex("0100020011FF"), 0x0304);
    const QByteArray empty = SimFrames::Build(0x11, 50, QByteArray());
    const QByteArray longer = SimFrames::Build(0x80, 6, QByteArray(30, '\x7F'));
    QByteArray badSum = a;
    badSum[badSum.size() - 6] = char(badSum.at(badSum.size() - 6) ^ 0x01);
    QByteArray badTail = a;
    badTail[badTail.size() - 1] = '\0';
    const QByteArray tooLong = QByteArray::fromHex("EBFBEBFB02FFFF");

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("takeAtMost");
    QTest::addColumn<QList<QByteArray>>("cut");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("frames after noise") << QByteArray("\x00\xEB\xFB\x55", 4) + a + empty + b << 9
                                        << QList<QByteArray>{a, empty, b} << QByteArray();
    QTest::newRow("wrong checksum") << badSum + b << 9 << QList<QByteArray>{b} << QByteArray();
    QTest::newRow("wrong tail") << badTail + b << 9 << QList<QByteArray>{b} << QByteArray();
    QTest::newRow("length no frame has") << tooLong + a << 9 << QList<QByteArray>{a} << QByteArray();
    QTest::newRow("frame still coming") << a + longer.left(25) << 9 << QList<QByteArray>{a} << longer.left(25);
    QTest::newRow("head still coming") << a + b.left(3) << 9 << QList<QByteArray>{a} << b.left(3);
    QTest::newRow("taker stops") << a + b << 1 << QList<QByteArray>{a} << b;
}

void TestCtrlSim::framesAreCutAsTheyCome()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, takeAtMost);
    QFETCH(QList<QByteArray>, cut);
    QFETCH(QByteArray, left);
    QList<ReceivedFrame> taken;
    SimFrames::Cut(bytes, [&](const ReceivedFrame& frame) {
        taken << frame;
        return taken.size() < takeAtMost;
    });
    QCOMPARE(taken.size(), cut.size());
    for (int i = 0; i < cut.size(); ++i) {
        const QByteArray& frame = cut.at(i);
        QCOMPARE(taken.at(i).bytes, frame);
        QCOMPARE(int(taken.at(i).type), int(quint8(frame.at(4))));
        QCOMPARE(int(taken.at(i).wordA), quint8(frame.at(7)) | quint8(frame.at(8)) << 8);
        QCOMPARE(int(taken.at(i).id), quint8(frame.at(9)) | quint8(frame.at(10)) << 8);
        QCOMPARE(taken.at(i).data, frame.mid(11, frame.size() - 17));
    }
    QCOMPARE(bytes, left);
}

void TestCtrlSim::takingAnAnswerAwayWaitsForItsCall_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("removed") << false;
    QTest::newRow("replaced") << true;
}

void TestCtrlSim::takingAnAnswerAwayWaitsForItsCall()
{
    QFETCH(bool, replace);
    enum : quint8 { kType = 0x02 };
    enum : quint16 { kId = 9 };
    CtrlSim sim;
    QVERIFY(sim.Start());
    FrameResponder& responder = sim.Responder();

    // The answer is held inside its call until released; what ended, in order.
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    QStringList ended;
    const auto events = [&]() {
        std::lock_guard<std::mutex> hold(lock);
        return ended;
    };
    const auto release = [&]() {
        {
            std::lock_guard<std::mutex> hold(lock);
            released = true;
        }
        changed.notify_all();
    };
    // However the test leaves, the call and the taking end before what
    // they use goes.
    struct Guard
    {
        CtrlSim& sim;
        std::function<void()> release;
        std::thread taker;
        ~Guard()
        {
            release();
            if (taker.joinable())
                taker.join();
            sim.Stop();
        }
    } guard{sim, release, {}};
    responder.On(kType, kId, [&](const ReceivedFrame&) {
        std::unique_lock<std::mutex> hold(lock);
        entered = true;
        changed.notify_all();
        changed.wait(hold, [&]() { return released; });
        ended << QStringLiteral("call");
        return QList<QByteArray>();
    });
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const QByteArray frame = SimFrames::Build(kType, kId, QByteArray::fromHex("00000400"));
    const bool written = ::write(fd, frame.constData(), size_t(frame.size())) == frame.size();
    ::close(fd);
    QVERIFY(written);
    {
        std::unique_lock<std::mutex> hold(lock);
        QVERIFY(changed.wait_for(hold, std::chrono::seconds(5 * TimeScale()), [&]() { return entered; }));
    }

    guard.taker = std::thread([&]() {
        if (replace)
            responder.On(kType, kId, [](const ReceivedFrame&) { return QList<QByteArray>(); });
        else
            responder.Remove(kType, kId);
        std::lock_guard<std::mutex> hold(lock);
        ended << QStringLiteral("taking away");
    });

    // The taking is under way (waiting, or wrongly done) while the call is held.
    QTRY_VERIFY(responder.Waiting() == 1 || !events().isEmpty());
    QCOMPARE(events(), QStringList());
    QCOMPARE(bool(responder.Get(kType, kId)), replace);

    release();
    QTRY_COMPARE(events(), (QStringList{QStringLiteral("call"), QStringLiteral("taking away")}));
    QCOMPARE(responder.Waiting(), 0);
}

void TestCtrlSim::anAnswerMayTakeItselfAway_data()
{
    takingAnAnswerAwayWaitsForItsCall_data();
}

void TestCtrlSim::anAnswerMayTakeItselfAway()
{
    QFETCH(bool, replace);
    enum : quint8 { kType = 0x02 };
    enum : quint16 { kId = 9 };
    CtrlSim sim;
    QVERIFY(sim.Start());
    FrameResponder& responder = sim.Responder();
    const QByteArray status = SimFrames::Build(0x01, 2, QByteArray(8, '\x05'));
    const QByteArray later = SimFrames::Build(0x01, 2, QByteArray(8, '\x06'));
    responder.On(kType, kId, [&](const ReceivedFrame&) {
        if (replace)
            responder.On(kType, kId, [later](const ReceivedFrame&) { return QList<QByteArray>{later}; });
        else
            responder.Remove(kType, kId);
        return QList<QByteArray>{status};
    });
    const QByteArray request = SimFrames::Build(kType, kId, QByteArray::fromHex("00000800"));
    QCOMPARE(Exchange(sim.DevicePath(), request, status.size()), status);
    if (replace)
        QCOMPARE(Exchange(sim.DevicePath(), request, later.size()), later);
    else
        QVERIFY(!responder.Get(kType, kId));
    QCOMPARE(responder.Waiting(), 0);
}

void TestCtrlSim::aLineReadTakesEveryFrameWrittenBefore()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    const QByteArray command = QByteArray::fromHex("EBFBEBFB11040000003200" "2A000101" "2C00" "CBDBCBDB");
    // The first answer holds the controller while the rest wait on the line.
    std::atomic<int> answered{0};
    sim.Responder().On(0x11, 50, [&answered](const ReceivedFrame&) {
        if (answered++ == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return QList<QByteArray>();
    });
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const int frames = 20;
    for (int i = 0; i < frames; ++i)
        QCOMPARE(int(::write(fd, command.constData(), size_t(command.size()))), command.size());
    ::close(fd);

    QVERIFY(sim.WaitForLineRead(5000 * TimeScale()));
    QCOMPARE(sim.ReceivedCount(), frames);
    QCOMPARE(int(answered), frames);
    for (const ReceivedFrame& f : sim.Received())
        QCOMPARE(f.bytes, command);
    QVERIFY(sim.WaitForLineRead(5000 * TimeScale())); // and again, with nothing before it
    QCOMPARE(sim.ReceivedCount(), frames);
}

void TestCtrlSim::aLineReadOnAFullLineFailsInItsTime()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    sim.Faults().silent = true; // the controller writes nothing once let go

    // The controller's thread is held on the first frame it reads until
    // let go: by the test, or at the latest by the watch below.
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool letGo = false;
    const auto release = [&]() {
        {
            std::lock_guard<std::mutex> hold(lock);
            letGo = true;
        }
        changed.notify_all();
    };
    sim.SetObserver([&](const ReceivedFrame&) {
        std::unique_lock<std::mutex> hold(lock);
        held = true;
        changed.notify_all();
        changed.wait(hold, [&]() { return letGo; });
    });
    // A wait that does not end by itself ends late, and the row fails on
    // its answer, not by hanging.
    const int markWaitMs = 500;
    const auto watchFor = std::chrono::milliseconds(10000 * TimeScale());
    std::thread watch([&]() {
        std::unique_lock<std::mutex> hold(lock);
        if (!changed.wait_for(hold, watchFor, [&]() { return letGo; })) {
            hold.unlock();
            release();
        }
    });
    struct Guard
    {
        CtrlSim& sim;
        std::function<void()> release;
        std::thread& watch;
        int fd = -1;
        ~Guard()
        {
            release();
            watch.join();
            if (fd >= 0)
                ::close(fd);
            sim.Stop();
        }
    } guard{sim, release, watch};

    guard.fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(guard.fd >= 0);
    const QByteArray frame = SimFrames::Build(0x02, 9, QByteArray::fromHex("00000400"));
    QCOMPARE(int(::write(guard.fd, frame.constData(), size_t(frame.size()))), frame.size());
    {
        std::unique_lock<std::mutex> hold(lock);
        QVERIFY(changed.wait_for(hold, watchFor, [&]() { return held; }));
    }
    // The program writes until the line takes not a byte more, also after a
    // pause: the system moves what was written towards the reader a little
    // later, and takes a short write into room a long one no longer finds.
    const QByteArray filler(4096, '\0');
    qint64 filled = 0;
    qint64 gone = 0;
    do {
        gone = 0;
        for (const int chunk : {4096, 256, 1}) {
            for (;;) {
                const ssize_t n = ::write(guard.fd, filler.constData(), size_t(chunk));
                if (n <= 0) {
                    QCOMPARE(errno, EAGAIN);
                    break;
                }
                gone += n;
            }
        }
        filled += gone;
        QVERIFY2(filled < 64 * 1024 * 1024, "the line never filled");
        if (gone > 0)
            QThread::msleep(200);
    } while (gone > 0);

    QElapsedTimer clock;
    clock.start();
    const bool read = sim.WaitForLineRead(markWaitMs);
    const qint64 waited = clock.elapsed();
    release();
    // Timed from the call, after the line was filled: a wait that ends only
    // when the watch lets the controller go is far beyond this (and may then
    // find the line drained and the mark read).
    const qint64 bound = 4 * markWaitMs * TimeScale();
    QVERIFY2(waited < bound, qPrintable(QStringLiteral("%1 ms for a wait of %2 ms").arg(waited).arg(markWaitMs)));
    QVERIFY(!read);
}

void TestCtrlSim::aProgramWriteEndsAtItsDeadline_data()
{
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<int>("size");     // bytes written
    QTest::addColumn<bool>("drained"); // a reader takes up to 4 KB every 20 ms
    // Far more than the line holds and the reader takes in the row: the
    // write cannot end by having written everything.
    QTest::newRow("drained slowly, each stall shorter than the deadline") << 500 << 16 * 1024 * 1024 << true;
    QTest::newRow("deadline passed before the first write, the line with room") << 0 << 64 << false;
}

void TestCtrlSim::aProgramWriteEndsAtItsDeadline()
{
    QFETCH(int, deadlineMs);
    QFETCH(int, size);
    QFETCH(bool, drained);
    // Made before anything is timed: on a loaded machine the pages of 16 MB
    // alone may take longer than the deadline.
    const QByteArray bytes(size, 'x');
    PtyPort port;
    QVERIFY(port.Open());
    const int line = ControllerHandle(port);
    QVERIFY(line >= 0);
    // Timed from the call. The reader stops at the bound, so a write with
    // a limit counted from each stall ends only a stall after it, late.
    const qint64 bound = (4 * qint64(deadlineMs) + 500) * TimeScale();
    std::atomic<bool> stop{false};
    std::atomic<qint64> taken{0};
    struct Reader
    {
        std::atomic<bool>& stop;
        std::thread thread;
        void End()
        {
            stop = true;
            if (thread.joinable())
                thread.join();
        }
        ~Reader() { End(); }
    } reader{stop, {}};
    if (drained) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound);
        reader.thread = std::thread([&stop, &taken, line, end]() {
            char buf[4096];
            while (!stop && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const ssize_t n = ::read(line, buf, sizeof buf);
                if (n > 0)
                    taken += n;
            }
        });
    }

    QElapsedTimer clock;
    clock.start();
    const bool wrote = port.WriteAsProgram(bytes, deadlineMs);
    const qint64 waited = clock.elapsed();
    reader.End();
    QVERIFY2(waited < bound, qPrintable(QStringLiteral("%1 ms for a deadline of %2 ms").arg(waited).arg(deadlineMs)));
    QVERIFY(!wrote);
    if (drained) {
        // The line did drain meanwhile: the write stalled, and went on.
        QVERIFY(taken > 0);
        return;
    }
    // Nothing came before a mark written after it.
    QVERIFY(port.WriteAsProgram(QByteArrayLiteral("!"), int(5000 * TimeScale())));
    QByteArray arrived;
    QDeadlineTimer markDeadline(5000 * TimeScale());
    while (!arrived.contains('!') && !markDeadline.hasExpired())
        arrived += port.Read(int(qMax<qint64>(1, markDeadline.remainingTime())));
    QCOMPARE(arrived, QByteArrayLiteral("!"));
}

QTEST_GUILESS_MAIN(TestCtrlSim)
#include "tst_ctrlsim.moc"
