// The pacing of the self-check's init bar (9,901 steps of 80 us) on a
// clock of the test's own, with waits that oversleep and steps that take
// time of their own.

#include "shell/StepPacer.h"

#include <QtTest>

class TestStepPacer : public QObject
{
    Q_OBJECT

private slots:
    void loopTakesItsStepsTotal_data();
    void loopTakesItsStepsTotal();
};

namespace {
const qint64 kStepNs = 80000;
const qint64 kSteps = 9901;
}

void TestStepPacer::loopTakesItsStepsTotal_data()
{
    QTest::addColumn<qint64>("oversleepNs");   // each wait ends this late
    QTest::addColumn<qint64>("workNs");        // time each step takes before its wait
    QTest::addColumn<qint64>("endNs");         // when the last step ends
    QTest::newRow("exact waits") << qint64(0) << qint64(0) << kSteps * kStepNs;
    QTest::newRow("waits 50 us late") << qint64(50000) << qint64(0) << kSteps * kStepNs + 50000;
    QTest::newRow("waits 120 us late, every second one skipped") << qint64(120000) << qint64(0)
                                                                 << kSteps * kStepNs + 120000;
    QTest::newRow("30 us of work in each step") << qint64(0) << qint64(30000) << kSteps * kStepNs;
    QTest::newRow("steps longer than their time") << qint64(0) << qint64(200000) << kSteps * 200000;
}

void TestStepPacer::loopTakesItsStepsTotal()
{
    QFETCH(qint64, oversleepNs);
    QFETCH(qint64, workNs);
    QFETCH(qint64, endNs);

    const qint64 start = 1000000000;
    qint64 now = start;
    int late = 0;
    StepPacer pacer(
        kStepNs, [&now] { return now; },
        [&](qint64 until) {
            if (until <= now)
                ++late;   // asked to wait for a time already past
            now = until + oversleepNs;
        });
    for (qint64 i = 0; i < kSteps; ++i) {
        now += workNs;
        pacer.Next();
    }
    QCOMPARE(now - start, endNs);
    QCOMPARE(late, 0);
}

QTEST_GUILESS_MAIN(TestStepPacer)
#include "tst_steppacer.moc"
