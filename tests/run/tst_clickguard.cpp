// The click guard of the run and manual test pages and the run page's
// placement rate, on an injected clock: which clicks of a sequence act, and
// the readings of a sequence of placement reports. The guard's own clock
// against a wall clock set back.

#include "run/ClickGuard.h"
#include "run/PlacementRate.h"
#include "tests/common/TimeScale.h"

#include <QtTest>

#include <atomic>
#include <chrono>

#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

// How far this process's wall clock is set back. Every read of the wall
// time (Qt's and the C++ library's come through the two functions below)
// is moved by it; the monotonic clock, and the machine's own clock, are
// left as they are.
std::atomic<qint64> wallSetBackMs{0};

} // namespace

extern "C" int clock_gettime(clockid_t id, struct timespec* ts) noexcept
{
    const int r = int(syscall(SYS_clock_gettime, id, ts));
    if (r == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) {
        const qint64 ns = qint64(ts->tv_sec) * 1000000000 + ts->tv_nsec - wallSetBackMs * 1000000;
        ts->tv_sec = time_t(ns / 1000000000);
        ts->tv_nsec = long(ns % 1000000000);
    }
    return r;
}

extern "C" int gettimeofday(struct timeval* tv, void* /*tz*/) noexcept
{
    struct timespec ts;
    const int r = clock_gettime(CLOCK_REALTIME, &ts);
    if (r == 0) {
        tv->tv_sec = ts.tv_sec;
        tv->tv_usec = suseconds_t(ts.tv_nsec / 1000);
    }
    return r;
}

class TestClickGuard : public QObject
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void neverStartedLetsTheFirstClickThrough();
    void wallClockSetBackLeavesTheGuardAlone();
    void rate_data();
    void rate();
};

Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<bool>)
Q_DECLARE_METATYPE(QList<int>)

void TestClickGuard::clicks_data()
{
    // The page is shown at 0 ms; each click at its time on the same clock.
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<bool>>("accepted");
    QTest::newRow("within 200 ms of the show") << QList<qint64>{100, 200} << QList<bool>{false, false};
    QTest::newRow("201 ms after the show") << QList<qint64>{201} << QList<bool>{true};
    QTest::newRow("Stop 150 ms after Run") << QList<qint64>{500, 650} << QList<bool>{true, false};
    QTest::newRow("exactly 200 ms after an accepted click")
        << QList<qint64>{500, 700, 701} << QList<bool>{true, false, true};
    QTest::newRow("an ignored click does not restart the guard")
        << QList<qint64>{300, 450, 502} << QList<bool>{true, false, true};
    QTest::newRow("a burst") << QList<qint64>{210, 220, 230, 411, 412, 700}
                             << QList<bool>{true, false, false, true, false, true};
    // Only a show and an accepted click start the guard: a touch after a
    // quiet spell acts however long the spell was.
    QTest::newRow("3.3 to 3.45 s after an accepted click")
        << QList<qint64>{1000, 4300, 7700, 11150} << QList<bool>{true, true, true, true};
}

void TestClickGuard::clicks()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<bool>, accepted);
    qint64 now = 0;
    ClickGuard guard([&now] { return now; });
    guard.Start();
    QList<bool> got;
    QList<bool> passed;
    for (qint64 t : times) {
        now = t;
        passed << guard.HasPassed();
        got << guard.Accept();
    }
    QCOMPARE(got, accepted);
    QCOMPARE(passed, accepted);
}

void TestClickGuard::neverStartedLetsTheFirstClickThrough()
{
    // No show yet (or a new clock put in): nothing to be too close to. The
    // first click acts and starts the guard; the next within 200 ms does
    // not. The manual page's release asks HasPassed alone.
    qint64 now = 0;
    ClickGuard guard([&now] { return now; });
    for (int round = 0; round < 2; ++round) {
        QVERIFY(!guard.IsStarted());
        QVERIFY(guard.HasPassed());
        QVERIFY(guard.Accept());
        QVERIFY(guard.IsStarted());
        now += 150;
        QVERIFY(!guard.HasPassed());
        QVERIFY(!guard.Accept());
        guard.SetClock([&now] { return now; });
    }
}

void TestClickGuard::wallClockSetBackLeavesTheGuardAlone()
{
    // The guard on its own clock, started as a page shows; the wall clock
    // is then set back an hour. A key acts once the 200 ms have passed,
    // not an hour later.
    const qint64 hourMs = 3600 * 1000;
    const auto putBack = qScopeGuard([] { wallSetBackMs = 0; });
    const qint64 wallMs = QDateTime::currentMSecsSinceEpoch();
    const auto wall = std::chrono::system_clock::now();
    ClickGuard guard;
    guard.Start();
    wallSetBackMs = hourMs;
    // Both wall clocks a guard could read have gone back.
    QVERIFY(QDateTime::currentMSecsSinceEpoch() < wallMs - hourMs / 2);
    QVERIFY(std::chrono::system_clock::now() < wall - std::chrono::minutes(30));
    QTRY_VERIFY_WITH_TIMEOUT(guard.HasPassed(), 5000 * TimeScale());
    QVERIFY(guard.Accept());
}

void TestClickGuard::rate_data()
{
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<int>>("cph");
    // The first report starts the clock; every later reading is the
    // intervals measured over their sum, so a steady second a placement
    // reads 3600 from the second report on.
    QTest::newRow("steady 1000 ms") << QList<qint64>{5000, 6000, 7000, 8000, 9000, 10000}
                                    << QList<int>{0, 3600, 3600, 3600, 3600, 3600};
    QTest::newRow("the last four intervals")
        << QList<qint64>{0, 500, 1000, 1500, 2000, 4000, 6000, 8000, 10000}
        << QList<int>{0, 7200, 7200, 7200, 7200, 4114, 2880, 2215, 1800};
    QTest::newRow("no time between reports keeps the reading")
        << QList<qint64>{0, 0, 1000} << QList<int>{0, 0, 7200};
}

void TestClickGuard::rate()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<int>, cph);
    qint64 now = 0;
    PlacementRate rate([&now] { return now; });
    QList<int> got;
    for (qint64 t : times) {
        now = t;
        rate.OnPlacement();
        got << rate.Cph();
    }
    QCOMPARE(got, cph);
    rate.Reset();
    QCOMPARE(rate.Cph(), 0);
    QCOMPARE(rate.Events(), 0);
}

QTEST_GUILESS_MAIN(TestClickGuard)
#include "tst_clickguard.moc"
