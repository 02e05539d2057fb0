/*
 * Checks three Tool geometry functions on positions worked out by hand: the bearing between two
 * points, the angle at a vertex and the joint between two arms. Angles are in radians and computed
 * ones are compared within a tolerance. SolveJointPosition is checked by its return code and by
 * what it leaves in out.
 */
#include "core/base/Tool.h"

#include <QtTest>

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
}

class TestToolGeometry : public QObject
{
    Q_OBJECT

private slots:
    void bearingIsMeasuredFromNorthClockwise_data();
    void bearingIsMeasuredFromNorthClockwise();
    void angleAtVertex();
    void jointPosition();
};

void TestToolGeometry::bearingIsMeasuredFromNorthClockwise_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("degrees");

    QTest::newRow("north") << 0.0 << 5.0 << 0.0;
    QTest::newRow("north-east") << 3.0 << 3.0 << 45.0;
    QTest::newRow("east") << 2.0 << 0.0 << 90.0;
    QTest::newRow("south-east") << 4.0 << -4.0 << 135.0;
    QTest::newRow("south") << 0.0 << -1.0 << 180.0;
    // Two equal points have no direction; 180 degrees is the fixed answer.
    QTest::newRow("same point") << 0.0 << 0.0 << 180.0;
    QTest::newRow("south-west") << -2.0 << -2.0 << 225.0;
    QTest::newRow("west") << -7.0 << 0.0 << 270.0;
    QTest::newRow("north-west") << -1.0 << 1.0 << 315.0;
    // Taken as it is, this dx would give about 0.0004 radians, far outside the 1e-9 tolerance.
    QTest::newRow("below the third decimal counts as north") << 0.0004 << 1.0 << 0.0;
}

void TestToolGeometry::bearingIsMeasuredFromNorthClockwise()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, degrees);
    const double bearing = Tool::BearingAngle(10.0, 20.0, 10.0 + dx, 20.0 + dy);
    QVERIFY2(std::fabs(bearing - degrees * kPi / 180.0) < 1e-9, qPrintable(QString::number(bearing)));
}

void TestToolGeometry::angleAtVertex()
{
    QVERIFY(std::fabs(Tool::AngleAtVertex(0, 0, 5, 0, 0, 3) - kPi / 2) < 1e-9);
    QVERIFY(std::fabs(Tool::AngleAtVertex(1, 1, 2, 2, 3, 3)) < 1e-6);
    QVERIFY(std::fabs(Tool::AngleAtVertex(0, 0, 1, 0, -1, 0) - kPi) < 1e-6);
    // One leg has no length, so exactly 0 is returned instead of NaN.
    QCOMPARE(Tool::AngleAtVertex(2, 2, 2, 2, 5, 5), 0.0);
}

void TestToolGeometry::jointPosition()
{
    qint32 out[2] = {-1, -1};
    QCOMPARE(Tool::SolveJointPosition(0, 10, 10, 0, 0, 0, 10, 10, out), 2);
    // The joint at (10, 0) is stored times 100.
    QCOMPARE(out[0], 1000);
    QCOMPARE(out[1], 0);

    out[0] = out[1] = -1;
    // Beyond reach; the end inside the ring the arms cannot fold into; the
    // end at the fixed point.
    QCOMPARE(Tool::SolveJointPosition(0, 10, 10, 0, 0, 0, 30, 0, out), -1);
    QCOMPARE(Tool::SolveJointPosition(0, 10, 0, 2, 0, 0, 1, 0, out), -1);
    // With the end on the fixed point, two equal arms fit in any direction and give -2; arms of 10
    // and 4 cannot close and give -1.
    QCOMPARE(Tool::SolveJointPosition(0, 10, 0, 10, 0, 0, 0, 0, out), -2);
    QCOMPARE(Tool::SolveJointPosition(0, 10, 0, 4, 0, 0, 0, 0, out), -1);
    // A failing call leaves out as it was.
    QCOMPARE(out[0], -1);
}

QTEST_GUILESS_MAIN(TestToolGeometry)
#include "tst_toolgeometry.moc"
