/*
 * Checks how programmed board positions are turned into machine positions from two or three
 * reference points. The main cases choose a known map, derive the measured reference points from
 * it, put them into g_CalibFactor and compare what Machine returns with the map itself. Positions
 * are whole hundredths of a millimetre and angles hundredths of a degree, so comparisons leave
 * room for rounding. Calibration data, the calibrated flag and the alarm list are global; init
 * resets them before each test function and data row, but g_nCalibType must be set by the test.
 */
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "program/ProgramRecords.h"

#include <QtTest>

#include <cmath>

namespace {

// One degree in radians: multiply to get radians, divide to get degrees.
constexpr double kDeg = 3.141592653589793 / 180.0;

// machine = A * pcb + offset, in millimetres.
struct Affine
{
    double a11, a12, a21, a22, ox, oy;
    QPointF Map(QPointF p) const
    {
        return {a11 * p.x() + a12 * p.y() + ox, a21 * p.x() + a22 * p.y() + oy};
    }
    // The turn of the direction (dx, dy), degrees.
    double TurnOf(QPointF d) const
    {
        // Subtracting the image of the origin removes the offset, so only the linear part acts on
        // the direction.
        const QPointF m = Map(d) - Map(QPointF());
        // The difference of two atan2 results can leave the range: a direction of 170 turned by 30
        // degrees reads as -160, a difference of -330, which is brought back to 30.
        return PcbTransform::NormalizeAngle(
            (std::atan2(m.y(), m.x()) - std::atan2(d.y(), d.x())) / kDeg);
    }
};

// A turn with the same scale in all directions, which is all that two reference points can
// determine. A positive angle turns x towards y: 90 degrees takes (1, 0) to (0, 1).
Affine Similarity(double degrees, double scale, double ox, double oy)
{
    const double c = scale * std::cos(degrees * kDeg);
    const double s = scale * std::sin(degrees * kDeg);
    return {c, -s, s, c, ox, oy};
}

// Rounds to the nearest unit, since a product such as 180.05 * 100 may fall just short of the
// whole number.
qint32 Hundredths(double mm) { return qint32(std::llround(mm * 100.0)); }

// Points 1 and 2 are some 160 mm apart and point 3 lies far off their line, so rounding to
// hundredths changes the computed map very little.
const QPointF kP1(20.0, 15.0);
const QPointF kP2(180.0, 20.0);
const QPointF kP3(170.0, 140.0);

// Programmed points and the positions a camera would measure (0.01 mm).
S_CalibFactor Measured(const Affine& map)
{
    const QPointF m1 = map.Map(kP1), m2 = map.Map(kP2), m3 = map.Map(kP3);
    S_CalibFactor f;
    // The PCB fields take the board side and the SMT fields the machine side; DeltaAngle is left
    // for the code under test to fill in.
    f.PCBX1 = Hundredths(kP1.x()); f.PCBY1 = Hundredths(kP1.y());
    f.PCBX2 = Hundredths(kP2.x()); f.PCBY2 = Hundredths(kP2.y());
    f.PCBX3 = Hundredths(kP3.x()); f.PCBY3 = Hundredths(kP3.y());
    f.SMTX1 = Hundredths(m1.x()); f.SMTY1 = Hundredths(m1.y());
    f.SMTX2 = Hundredths(m2.x()); f.SMTY2 = Hundredths(m2.y());
    f.SMTX3 = Hundredths(m3.x()); f.SMTY3 = Hundredths(m3.y());
    return f;
}

S_EComponent Component(QPointF pcb, qint16 angle)
{
    S_EComponent rec;
    rec.X = Hundredths(pcb.x());
    rec.Y = Hundredths(pcb.y());
    rec.Angle = angle;
    return rec;
}

QList<int> ActiveAlarmIds()
{
    QList<int> ids;
    for (const S_AlarmInfo& alarm : g_pEventLogInfo->ActiveAlarms())
        ids << alarm.code;
    return ids;
}

} // namespace

// The macro specialises a template of Qt's and must stand outside the unnamed namespace. The data
// columns below need it for both types.
Q_DECLARE_METATYPE(Affine)
Q_DECLARE_METATYPE(S_CalibFactor)

class TestPcbTransform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void referencePointsLandOnTheirMeasuredPositions_data();
    void referencePointsLandOnTheirMeasuredPositions();
    void unusablePointsAreRefused_data();
    void unusablePointsAreRefused();
    void collinearThreePointsFallBackToTwo();
    void turnedAngleKeepsItsDirection();
    void anglesAreBroughtIntoRange();
};

void TestPcbTransform::initTestCase()
{
    // Refused calibrations raise alarms through this global, so it has to exist before the first
    // case runs.
    g_pEventLogInfo = new EventLogInfo;
}

void TestPcbTransform::cleanupTestCase()
{
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
}

void TestPcbTransform::init()
{
    // Takes alarms one by one until none is left, so that a row sees only those it raised itself.
    while (g_pEventLogInfo->TakeFirstAlarm()) {
    }
    g_bPcbCalibrated = false;
    g_CalibFactor = S_CalibFactor();
}

void TestPcbTransform::referencePointsLandOnTheirMeasuredPositions_data()
{
    QTest::addColumn<int>("calibType");
    QTest::addColumn<Affine>("map");

    QTest::newRow("two: turn 3 deg and shift") << 2 << Similarity(3.0, 1.0, 12.5, -7.25);
    QTest::newRow("two: turn -30 deg, scale 1.002") << 2 << Similarity(-30.0, 1.002, 40.0, 150.0);
    QTest::newRow("two: shift only") << 2 << Similarity(0.0, 1.0, -3.33, 8.01);
    QTest::newRow("two: turn 175 deg, scale 0.998") << 2 << Similarity(175.0, 0.998, 400.0, 300.0);
    QTest::newRow("three: turn 3 deg and shift") << 3 << Similarity(3.0, 1.0, 12.5, -7.25);
    // Unequal scales, like the shear below, can't be expressed with two points, so these rows fail
    // if the third point is ignored.
    QTest::newRow("three: scales 1.01 along x, 0.99 along y")
        << 3 << Affine{1.01, 0.0, 0.0, 0.99, 5.0, 6.0};
    QTest::newRow("three: shear and turn -12 deg")
        << 3 << Affine{std::cos(-12 * kDeg), -std::sin(-12 * kDeg) + 0.02,
                       std::sin(-12 * kDeg), std::cos(-12 * kDeg), 100.0, 50.0};
    QTest::newRow("three: turn 190 deg") << 3 << Similarity(190.0, 1.0, 300.0, 200.0);
}

void TestPcbTransform::referencePointsLandOnTheirMeasuredPositions()
{
    QFETCH(int, calibType);
    QFETCH(Affine, map);
    g_nCalibType = calibType;
    g_CalibFactor = Measured(map);
    // With unequal scales the turn depends on the direction, so the right edge must be used: 2 to
    // 3 for three points, 2 to 1 for two. For scales 1.01 and 0.99 the first turns by about 0.10
    // degrees and the second by about -0.04, more than the tolerance allows.
    const double turn = calibType == 3 ? map.TurnOf(kP3 - kP2) : map.TurnOf(kP1 - kP2);

    // The reference points, points between them, and one a hair off point 2.
    const QList<QPointF> points{kP1, kP2, (kP1 + kP2) / 2, QPointF(180.05, 20.0),
                                QPointF(150.0, 40.0), QPointF(100.25, 30.5)};
    const QList<QPointF> threePointOnly{kP3, (kP1 + kP2 + kP3) / 3, QPointF(160.0, 100.0)};
    QList<QPointF> all = points;
    if (calibType == 3)
        all += threePointOnly;

    for (const QPointF& pcb : all) {
        // Starting from 10.00 degrees shows that the turn is added to the programmed angle. A turn
        // of 3 gives 1300, and a turn of 175 gives 18500, which is not folded to a negative angle.
        S_EComponent rec = Component(pcb, 1000);
        QCOMPARE(Machine::TransPCBToMachine(rec), 0);
        const QPointF expected = map.Map(pcb);
        const QString where = QStringLiteral("at (%1, %2)").arg(pcb.x()).arg(pcb.y());
        // The result drops its fraction of a hundredth, and the measured
        // reference points are whole hundredths themselves: within 2 units.
        QVERIFY2(std::fabs(rec.X - expected.x() * 100.0) < 2.0, qPrintable(where));
        QVERIFY2(std::fabs(rec.Y - expected.y() * 100.0) < 2.0, qPrintable(where));
        QVERIFY2(std::abs(rec.Angle - (1000 + std::lround(turn * 100.0))) <= 1, qPrintable(where));

        const qint32 in[2] = {Hundredths(pcb.x()), Hundredths(pcb.y())};
        qint32 out[2] = {0, 0};
        // The plain point form must agree exactly with the component form, not just within the
        // tolerance.
        QCOMPARE(Machine::TransPointToMachine(in, out), 0);
        QCOMPARE(out[0], rec.X);
        QCOMPARE(out[1], rec.Y);
    }
    QVERIFY(g_bPcbCalibrated);
    // DeltaAngle is in degrees, unlike the component's angle.
    QVERIFY(std::fabs(g_CalibFactor.DeltaAngle - turn) < 0.01);
    QVERIFY(ActiveAlarmIds().isEmpty());
}

void TestPcbTransform::unusablePointsAreRefused_data()
{
    QTest::addColumn<int>("calibType");
    QTest::addColumn<S_CalibFactor>("factor");

    const S_CalibFactor good = Measured(Similarity(3.0, 1.0, 10.0, 10.0));
    S_CalibFactor closePcb = good;
    closePcb.PCBX1 = closePcb.PCBX2 - 80; // 0.8 mm
    closePcb.PCBY1 = closePcb.PCBY2;
    S_CalibFactor closeMachine = good;
    closeMachine.SMTX2 = closeMachine.SMTX1;
    // Exactly 1 mm is still refused, so a usable pair has to be further apart than that.
    closeMachine.SMTY2 = closeMachine.SMTY1 + 100; // exactly 1 mm
    S_CalibFactor closeThird = good;
    // 50 units each way is about 0.71 mm. Points 1 and 2 are fine here, so this row needs the
    // check on the third point.
    closeThird.PCBX3 = closeThird.PCBX1 + 50;
    closeThird.PCBY3 = closeThird.PCBY1 + 50;
    S_CalibFactor coincident = good;
    coincident.SMTX3 = coincident.SMTX2;
    coincident.SMTY3 = coincident.SMTY2;

    QTest::newRow("two: board points 0.8 mm apart") << 2 << closePcb;
    QTest::newRow("two: measured points 1 mm apart") << 2 << closeMachine;
    QTest::newRow("two: nothing calibrated") << 2 << S_CalibFactor();
    QTest::newRow("three: board points 0.8 mm apart") << 3 << closePcb;
    QTest::newRow("three: third board point near the first") << 3 << closeThird;
    QTest::newRow("three: two measured points coincide") << 3 << coincident;
}

void TestPcbTransform::unusablePointsAreRefused()
{
    QFETCH(int, calibType);
    QFETCH(S_CalibFactor, factor);
    g_nCalibType = calibType;
    g_CalibFactor = factor;
    // A marker value: a refused calibration must not overwrite the angle found earlier.
    g_CalibFactor.DeltaAngle = 7.5;

    S_EComponent rec = Component(QPointF(100.0, 50.0), 1234);
    // On refusal the record keeps its position and angle, so the caller must look at the result
    // before using it.
    QCOMPARE(Machine::TransPCBToMachine(rec), -2);
    QCOMPARE(rec.X, 10000);
    QCOMPARE(rec.Y, 5000);
    QCOMPARE(int(rec.Angle), 1234);
    QVERIFY(!g_bPcbCalibrated);
    QCOMPARE(g_CalibFactor.DeltaAngle, 7.5);
    // Exactly one alarm, 88, after one refused call.
    QCOMPARE(ActiveAlarmIds(), QList<int>{88});

    const qint32 in[2] = {10000, 5000};
    qint32 out[2] = {-1, -1};
    QCOMPARE(Machine::TransPointToMachine(in, out), -2);
    QCOMPARE(out[0], -1);
}

void TestPcbTransform::collinearThreePointsFallBackToTwo()
{
    const Affine map = Similarity(-20.0, 1.0, 50.0, 60.0);
    S_CalibFactor onLine = Measured(map);
    // Point 3 on the line through points 1 and 2 (board side), then only
    // half a square millimetre off it (measured side).
    onLine.PCBX3 = 34000;
    // From point 1 to point 2, x grows by 160 mm and y by 5; twice that from point 1 is (340, 25),
    // on the same line.
    onLine.PCBY3 = 2500;
    S_CalibFactor nearlyOnLine = Measured(map);
    // Point 1 mirrored through point 2 would be exactly on the line. The extra unit moves it 0.01
    // mm in x, and with about 50 mm between the points in y that spans 0.5 square millimetres.
    nearlyOnLine.SMTX3 = 2 * nearlyOnLine.SMTX2 - nearlyOnLine.SMTX1 + 1;
    nearlyOnLine.SMTY3 = 2 * nearlyOnLine.SMTY2 - nearlyOnLine.SMTY1;

    for (const S_CalibFactor& factor : {onLine, nearlyOnLine}) {
        g_CalibFactor = factor;
        // The fallback at the end of the previous pass has set the flag, so it is cleared for each
        // factor.
        g_bPcbCalibrated = false;
        g_TransSrc = {100.0, 30.0, 0.0};
        g_TransDst = {-5.0, -5.0, 0.0};
        // Called directly, the three-point calculation reports 2 and leaves the destination and
        // the flag alone; falling back is up to TransPCBToMachine.
        QCOMPARE(Machine::CalcCoordThreePoint(), 2);
        QCOMPARE(g_TransDst.X, -5.0);
        QVERIFY(!g_bPcbCalibrated);

        g_nCalibType = 3;
        S_EComponent viaThree = Component(QPointF(100.0, 30.0), 0);
        QCOMPARE(Machine::TransPCBToMachine(viaThree), 0);
        g_nCalibType = 2;
        S_EComponent viaTwo = Component(QPointF(100.0, 30.0), 0);
        QCOMPARE(Machine::TransPCBToMachine(viaTwo), 0);
        // Exact equality, because the fallback has to give the two-point result itself and not
        // something close to it.
        QCOMPARE(viaThree.X, viaTwo.X);
        QCOMPARE(viaThree.Y, viaTwo.Y);
        QCOMPARE(viaThree.Angle, viaTwo.Angle);
        QVERIFY(std::abs(viaThree.Angle + 2000) <= 1);
    }
    // Falling back to two points is not reported as an alarm.
    QVERIFY(ActiveAlarmIds().isEmpty());
}

void TestPcbTransform::turnedAngleKeepsItsDirection()
{
    g_nCalibType = 2;
    g_CalibFactor = Measured(Similarity(10.0, 1.0, 0.0, 0.0));
    // 320.00 degrees plus 10 is 33000, above the 32767 a qint16 can hold; stored directly it would
    // wrap to -32536, another direction. Taking off a full turn gives -3000.
    S_EComponent rec = Component(kP2, 32000);
    QCOMPARE(Machine::TransPCBToMachine(rec), 0);
    // About 10 degrees measured from whole hundredths, its fraction dropped.
    QVERIFY2(std::abs(int(rec.Angle) - (33000 - 36000)) <= 1, qPrintable(QString::number(rec.Angle)));
}

void TestPcbTransform::anglesAreBroughtIntoRange()
{
    QCOMPARE(PcbTransform::NormalizeAngle(190.0), -170.0);
    QCOMPARE(PcbTransform::NormalizeAngle(-190.0), 170.0);
    // The upper end belongs to the range, so 180 is not turned into -180.
    QCOMPARE(PcbTransform::NormalizeAngle(180.0), 180.0);
    // Two full turns have to come off here, so taking off 360 once is not enough.
    QCOMPARE(PcbTransform::NormalizeAngle(725.0), 5.0);
}

QTEST_GUILESS_MAIN(TestPcbTransform)
#include "tst_pcbtransform.moc"
