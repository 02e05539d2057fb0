// The simulated controller's axes, driven over its device as the program
// drives them: a positioning move takes a time that grows with its length,
// reports the head while it moves and ends with the arrival; a jog runs at
// the jog speed until stopped; the pull and axis-point commands.

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimMotion.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Command numbers as the parameter dictionary gives them.
const QMap<QByteArray, int> kNumbers{
    {"CmdToSetPos", 8},     {"CmdMotorStepXp", 24}, {"CmdMotorStepXn", 25}, {"CmdMotorStepYp", 26},
    {"CmdMotorStepYn", 27}, {"CmdMotorStop", 28},   {"CmdXAxisZero", 29},   {"CmdXAxisFull", 30},
    {"CmdPinPull", 51},     {"CmdClearRefCoord", 11}};

void Put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray& out, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

QByteArray Command(const char* name, quint8 value = 1)
{
    QByteArray data;
    Put16(data, kNumbers.value(name));
    data.append(char(1));
    data.append(char(value));
    return SimFrames::Build(0x11, 50, data);
}

QByteArray MotionBlock(qint32 x, qint32 y)
{
    QByteArray data;
    Put32(data, x);
    Put32(data, y);
    Put32(data, 0);
    Put32(data, 0);
    data.append(char(3));
    data.append(char(1));
    data.append(2, '\0');
    return SimFrames::Build(0x80, 7, data);
}

// The position block: base X, base Y, offset X, offset Y.
QByteArray PositionBlock(qint32 baseX, qint32 baseY, qint32 offsetX, qint32 offsetY)
{
    QByteArray block;
    for (qint32 v : {baseX, baseY, offsetX, offsetY})
        Put32(block, v);
    return block;
}

} // namespace

class TestSimMotion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void moveTakesTimeAndEndsWithTheArrival_data();
    void moveTakesTimeAndEndsWithTheArrival();
    void jogRunsUntilStopped();
    void anOlderReportNeverFollowsTheStopsAnswer();
    void pullAndAxisPoints();

private:
    void Send(const QByteArray& frame)
    {
        QCOMPARE(int(::write(m_fd, frame.constData(), size_t(frame.size()))), frame.size());
    }
    // Adds what the controller sent to m_seen, waiting up to 20 ms for it.
    void ReadSome()
    {
        pollfd pfd{m_fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0) {
            char buf[512];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n > 0)
                m_seen.append(buf, int(n));
        }
    }
    // Reads what the controller sends until `pattern` came or the time is up.
    bool ReadUntil(const QByteArray& pattern, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_seen.contains(pattern) && clock.elapsed() < timeoutMs)
            ReadSome();
        return m_seen.contains(pattern);
    }
    // The frames the controller sent so far (read until `done` holds of
    // them or the time is up).
    QList<ReceivedFrame> SentFrames(const std::function<bool(const QList<ReceivedFrame>&)>& done, int timeoutMs)
    {
        QList<ReceivedFrame> frames;
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            frames.clear();
            QByteArray bytes = m_seen;
            SimFrames::Cut(bytes, [&frames](const ReceivedFrame& f) {
                frames << f;
                return true;
            });
            if (done(frames) || clock.elapsed() >= timeoutMs)
                return frames;
            ReadSome();
        }
    }

    std::unique_ptr<CtrlSim> m_sim;
    std::unique_ptr<SimMotion> m_motion;
    int m_fd = -1;
    QByteArray m_seen;
    QMutex m_lock;
    QList<QPoint> m_reports;
};

void TestSimMotion::init()
{
    m_sim = std::make_unique<CtrlSim>();
    QVERIFY(m_sim->Start());
    m_motion = std::make_unique<SimMotion>(*m_sim, [](const char* name) { return kNumbers.value(name, -1); });
    m_motion->SetHeadObserver([this](qint32 x, qint32 y) {
        QMutexLocker lock(&m_lock);
        m_reports << QPoint(x, y);
    });
    m_fd = ::open(QFile::encodeName(m_sim->DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(m_fd >= 0);
    m_seen.clear();
    m_reports.clear();
}

void TestSimMotion::cleanup()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_motion.reset();
    m_sim.reset();
}

void TestSimMotion::moveTakesTimeAndEndsWithTheArrival_data()
{
    QTest::addColumn<int>("length");   // 0.01 mm
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("reports");  // at least, while moving
    QTest::newRow("1 mm") << 100 << 150 << 1;
    QTest::newRow("300 mm") << 30000 << 1000 << 8;
}

void TestSimMotion::moveTakesTimeAndEndsWithTheArrival()
{
    QFETCH(int, length);
    QFETCH(int, atLeastMs);
    QFETCH(int, reports);
    m_motion->PlaceHead(1000, 2000);
    m_reports.clear();
    QElapsedTimer clock;
    Send(MotionBlock(1000 + length, 2000));
    Send(Command("CmdToSetPos"));
    clock.start();
    QTRY_VERIFY(m_motion->IsMoving());
    QVERIFY(ReadUntil(SimEvents::Events({SimEvents::AtTargetItem()}), 5000));
    QVERIFY2(clock.elapsed() >= atLeastMs - 30, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!m_motion->IsMoving());
    qint32 x = 0;
    qint32 y = 0;
    m_motion->HeadPosition(&x, &y);
    QCOMPARE(QPoint(x, y), QPoint(1000 + length, 2000));
    m_motion->Base(&x, &y);
    QCOMPARE(QPoint(x, y), QPoint(1000 + length, 2000));
    QMutexLocker lock(&m_lock);
    QVERIFY2(m_reports.size() >= reports, qPrintable(QString::number(m_reports.size())));
    // The head went there on the way, never past it.
    for (const QPoint& p : m_reports)
        QVERIFY(p.x() >= 1000 && p.x() <= 1000 + length && p.y() == 2000);
    QCOMPARE(m_reports.last(), QPoint(1000 + length, 2000));
}

void TestSimMotion::jogRunsUntilStopped()
{
    m_motion->PlaceHead(0, 0);
    QVERIFY(m_sim->Tables().Write(7, 17, QByteArray(1, '\5')));
    Send(Command("CmdMotorStepYn"));
    qint32 x = 0;
    qint32 y = 0;
    QTRY_VERIFY((m_motion->HeadPosition(&x, &y), y < -500));
    QVERIFY(m_motion->IsMoving());
    Send(Command("CmdMotorStop"));
    QTRY_VERIFY(!m_motion->IsMoving());
    m_motion->HeadPosition(&x, &y);
    QTest::qWait(200);
    qint32 x2 = 0;
    qint32 y2 = 0;
    m_motion->HeadPosition(&x2, &y2);
    QCOMPARE(QPoint(x2, y2), QPoint(x, y));
    // The base stays, the offset holds the jog.
    qint32 bx = 1;
    qint32 by = 1;
    m_motion->Base(&bx, &by);
    QCOMPARE(QPoint(bx, by), QPoint(0, 0));
    QCOMPARE(m_sim->Tables().Bytes(7, 12, 4), QByteArray(reinterpret_cast<const char*>(&y), 4));
    // Clearing the reference makes the current place the base.
    Send(Command("CmdClearRefCoord"));
    QTRY_VERIFY((m_motion->Base(&bx, &by), by == y));
}

void TestSimMotion::anOlderReportNeverFollowsTheStopsAnswer()
{
    // The position blocks reported, and the acknowledgements, in the order sent.
    const auto blocks = [](const QList<ReceivedFrame>& frames) {
        QList<QByteArray> out;
        for (const ReceivedFrame& f : frames) {
            if (f.type == 0x00 && f.id == SimFrames::kPositionTable)
                out << f.data.left(16);
        }
        return out;
    };
    const auto acks = [](const QList<ReceivedFrame>& frames) {
        int count = 0;
        for (const ReceivedFrame& f : frames)
            count += f.type == SimFrames::kTypeAckPatches && f.id == SimFrames::kAckTable;
        return count;
    };
    m_motion->PlaceHead(0, 0);
    QVERIFY(m_sim->Tables().Write(7, 17, QByteArray(1, '\5')));
    // The first report of the jog is held between its reading and its
    // sending.
    auto held = std::make_shared<QSemaphore>();
    auto go = std::make_shared<QSemaphore>();
    auto heldAtMs = std::make_shared<std::atomic<qint64>>(0);
    m_motion->SetReportGate([held, go, heldAtMs] {
        *heldAtMs = QDateTime::currentMSecsSinceEpoch();
        held->release();
        go->acquire();
    });
    const auto letGo = qScopeGuard([this, go] {
        if (m_motion)
            m_motion->SetReportGate({});
        go->release(1000);
    });
    Send(Command("CmdMotorStepXp"));
    QVERIFY(held->tryAcquire(1, 5000));
    // A millisecond on, the stop finds the head further than the held
    // reading.
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > *heldAtMs);
    Send(Command("CmdMotorStop"));
    QTRY_VERIFY(!m_motion->IsMoving());
    qint32 x = 0;
    qint32 y = 0;
    m_motion->HeadPosition(&x, &y);
    const QByteArray stopped = PositionBlock(0, 0, x, y);
    // The stop's answer is out: its acknowledgement, then where it stopped.
    QList<ReceivedFrame> frames =
        SentFrames([&](const QList<ReceivedFrame>& f) { return blocks(f).contains(stopped); }, 5000);
    QVERIFY(blocks(frames).contains(stopped));

    // The held report goes on; once the motion thread has ended, a command
    // answered afterwards marks the end of what it sent.
    go->release();
    m_motion.reset();
    Send(Command("CmdPinPull", 7));
    frames = SentFrames([&](const QList<ReceivedFrame>& f) { return acks(f) == 3; }, 5000);
    QCOMPARE(acks(frames), 3); // the jog, the stop, the pull
    QCOMPARE(blocks(frames).last(), stopped);
    QCOMPARE(m_sim->Tables().Bytes(7, 0, 16), stopped);
}

void TestSimMotion::pullAndAxisPoints()
{
    Send(Command("CmdPinPull", 7));
    Send(Command("CmdPinPull", 7));
    QTRY_COMPARE(m_motion->Feeds(7), 2);
    QCOMPARE(m_motion->Feeds(8), 0);
    m_motion->PlaceHead(100, 0);
    Send(Command("CmdXAxisZero"));
    QTRY_COMPARE(m_motion->AxisPoint(0, false), 100);
    QCOMPARE(m_sim->Tables().Bytes(1, 968, 4), QByteArray(4, '\0')); // one point only
    m_motion->PlaceHead(40100, 0);
    Send(Command("CmdXAxisFull"));
    QTRY_COMPARE(m_motion->AxisPoint(0, true), 40100);
    QCOMPARE(m_sim->Tables().Bytes(1, 968, 4), QByteArray::fromHex("10270000"));
}

QTEST_MAIN(TestSimMotion)
#include "tst_simmotion.moc"
