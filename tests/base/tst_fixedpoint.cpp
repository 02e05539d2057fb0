/*
 * Pins down how decimal values become whole counts of their last kept decimal, so that 1.15 at two
 * decimals is 115 units, and how those counts become text again. Digits beyond the kept ones are
 * cut toward zero, yet a double lying a hair under its decimal still has to give that decimal. The
 * comparison, range and 32-bit checks rest on the same conversion, so a change to the cutting rule
 * shows up in several tests at once. Most tests read rows from a table; the two on bounds state
 * their cases directly.
 */
#include "core/base/FixedPoint.h"

#include <QtTest>

// Qt Test finds the private slots through the meta-object and pairs a test with its table by the
// _data suffix. Rename both together, or the test runs without its rows.
class TstFixedPoint : public QObject
{
    Q_OBJECT
private slots:
    void toUnits_data();
    void toUnits();
    void parseUnits_data();
    void parseUnits();
    void formatUnits_data();
    void formatUnits();
    void boundTextHidesNoDigit_data();
    void boundTextHidesNoDigit();
    void compareAtPrecision_data();
    void compareAtPrecision();
    void boundsAreInRange();
    void floatBoundsTakeTheirDecimal();
    void s32FieldsRefuseWhatDoesNotFit_data();
    void s32FieldsRefuseWhatDoesNotFit();
};

void TstFixedPoint::toUnits_data()
{
    // Each row must stream its values in this column order and with exactly these types, which is
    // why the units are wrapped in qint64.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("units");

    // In doubles 0.29 * 100 is 28.999999999999996, so a bare cast to integer would give 28.
    QTest::newRow("0.29 at 2") << 0.29 << 2 << qint64(29);
    QTest::newRow("-0.29 at 2") << -0.29 << 2 << qint64(-29);
    QTest::newRow("-1.15 at 2") << -1.15 << 2 << qint64(-115);
    QTest::newRow("1.15 at 2") << 1.15 << 2 << qint64(115);
    QTest::newRow("12.345 at 3") << 12.345 << 3 << qint64(12345);
    // 1234.5 units are cut to 1234; rounding half away from zero would give 1235.
    QTest::newRow("12.345 at 2 drops the rest") << 12.345 << 2 << qint64(1234);
    QTest::newRow("-12.345 at 2 toward zero") << -12.345 << 2 << qint64(-1234);
    QTest::newRow("12.345 at 1") << 12.345 << 1 << qint64(123);
    QTest::newRow("12.345 at 0") << 12.345 << 0 << qint64(12);
    QTest::newRow("2.5 at 0") << 2.5 << 0 << qint64(2);
    QTest::newRow("-2.5 at 0") << -2.5 << 0 << qint64(-2);
    QTest::newRow("-0.4 at 0") << -0.4 << 0 << qint64(0);
    // 1.005 is 100.5 units, and the half is dropped. The allowance for binary error must not grow
    // into rounding.
    QTest::newRow("1.005 at 2") << 1.005 << 2 << qint64(100);
    QTest::newRow("0.1 at 1") << 0.1 << 1 << qint64(1);
    QTest::newRow("0.7 at 3") << 0.7 << 3 << qint64(700);
    QTest::newRow("-0.0005 at 3") << -0.0005 << 3 << qint64(0);
    QTest::newRow("-0.0019 at 3") << -0.0019 << 3 << qint64(-1);
    QTest::newRow("0.0004 at 3") << 0.0004 << 3 << qint64(0);
    QTest::newRow("4.35 at 2") << 4.35 << 2 << qint64(435);
    QTest::newRow("vision angle 12.3456 at 2") << 12.3456 << 2 << qint64(1234);
    QTest::newRow("rotation 89.6 at 0") << 89.6 << 0 << qint64(89);
    QTest::newRow("rotation -89.6 at 0") << -89.6 << 0 << qint64(-89);
    QTest::newRow("run speed 80.5 at 0") << 80.5 << 0 << qint64(80);
    QTest::newRow("computed 0.28999999 at 2") << 0.1 + 0.19 << 2 << qint64(29);
    QTest::newRow("computed -0.28999999 at 2") << -(0.1 + 0.19) << 2 << qint64(-29);
    QTest::newRow("0.289 at 2") << 0.289 << 2 << qint64(28);
    QTest::newRow("int max bound at 0") << 2147483647.0 << 0 << qint64(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal; the lowest value is
    // reached from one above it.
    QTest::newRow("int min bound at 0") << -2147483648.0 << 0 << qint64(-2147483647LL - 1);
    QTest::newRow("21474836.47 at 2") << 21474836.47 << 2 << qint64(2147483647);
    // 0.01 has no exact double, so a raw count scaled by it need not equal the decimal literal,
    // but it must still convert back to the same count.
    QTest::newRow("raw 29 x 0.01 back at 2") << 29 * 0.01 << 2 << qint64(29);
    QTest::newRow("raw -115 x 0.01 back at 2") << -115 * 0.01 << 2 << qint64(-115);
}

void TstFixedPoint::toUnits()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(qint64, units);
    QCOMPARE(FixedPoint::ToUnits(value, decimals), units);
    // The round trip starts from the units, not from the value, so digits already dropped do not
    // matter: 12.345 gives 1234, which goes out as 12.34 and must return as 1234.
    QCOMPARE(FixedPoint::ToUnits(FixedPoint::FromUnits(units, decimals), decimals), units);
}

void TstFixedPoint::parseUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");

    QTest::newRow("0.29") << "0.29" << 2 << true << qint64(29);
    QTest::newRow("-0.29") << "-0.29" << 2 << true << qint64(-29);
    QTest::newRow("-1.15") << "-1.15" << 2 << true << qint64(-115);
    QTest::newRow("12.345 at 3") << "12.345" << 3 << true << qint64(12345);
    QTest::newRow("12.345 at 2") << "12.345" << 2 << true << qint64(1234);
    QTest::newRow("-12.349 at 2") << "-12.349" << 2 << true << qint64(-1234);
    QTest::newRow("80.5 at 0") << "80.5" << 0 << true << qint64(80);
    QTest::newRow("12.344999 at 2") << "12.344999" << 2 << true << qint64(1234);
    // The third digit is cut, not rounded, so the result stays 99 and does not become 100.
    QTest::newRow("0.995 never carries") << "0.995" << 2 << true << qint64(99);
    QTest::newRow("plus sign") << "+3" << 1 << true << qint64(30);
    QTest::newRow("leading point") << ".5" << 1 << true << qint64(5);
    // A number whose kept part is empty is still a number: it parses to 0, unlike the empty text
    // below, which is refused.
    QTest::newRow("leading point dropped") << ".5" << 0 << true << qint64(0);
    QTest::newRow("trailing point") << "7." << 2 << true << qint64(700);
    QTest::newRow("blanks around") << " 1.2 " << 1 << true << qint64(12);
    QTest::newRow("empty") << "" << 2 << false << qint64(0);
    QTest::newRow("sign only") << "-" << 2 << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << 2 << false << qint64(0);
    QTest::newRow("letters") << "12mm" << 2 << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << 0 << false << qint64(0);
    // QChar::isDigit is true for this character, so a check built on it would let the text
    // through.
    QTest::newRow("full-width digit") << QString::fromUtf8("１") << 0 << false << qint64(0);
    QTest::newRow("overflow") << "99999999999999999999" << 2 << false << qint64(0);
}

void TstFixedPoint::parseUnits()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    // No row expects -12345, so a parse that reports success without writing its result fails the
    // comparison. For refused text the result is not examined, and the units in those rows are
    // fillers.
    qint64 got = -12345;
    QCOMPARE(FixedPoint::ParseUnits(text, decimals, &got), ok);
    if (ok)
        QCOMPARE(got, units);
}

void TstFixedPoint::formatUnits_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("-115 at 2") << qint64(-115) << 2 << "-1.15";
    QTest::newRow("-29 at 2") << qint64(-29) << 2 << "-0.29";
    QTest::newRow("5 at 3") << qint64(5) << 3 << "0.005";
    QTest::newRow("12345 at 3") << qint64(12345) << 3 << "12.345";
    QTest::newRow("12 at 0") << qint64(12) << 0 << "12";
    QTest::newRow("0 at 1") << qint64(0) << 1 << "0.0";
    // The magnitude of this value has no positive qint64, so negating it before splitting off the
    // digits would overflow.
    QTest::newRow("int64 min") << std::numeric_limits<qint64>::min() << 2 << "-92233720368547758.08";
}

void TstFixedPoint::formatUnits()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FixedPoint::FormatUnits(units, decimals), text);
}

void TstFixedPoint::boundTextHidesNoDigit_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    // The least number of decimals to show. Zeros past it are dropped, other digits are kept: 1500
    // at 4 is 0.1500 and shows as 0.15, while 1005 at 3 stays 1.005.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("9.99 at 2 shown with 2") << qint64(999) << 2 << 2 << "9.99";
    QTest::newRow("whole at 0 shown with 2") << qint64(405) << 0 << 2 << "405.00";
    QTest::newRow("zeros dropped down to 2") << qint64(1500) << 4 << 2 << "0.15";
    QTest::newRow("a digit beyond 2 kept") << qint64(1005) << 3 << 2 << "1.005";
    QTest::newRow("negative kept to its last digit") << qint64(-12340) << 4 << 2 << "-1.234";
    QTest::newRow("shortest") << qint64(9900) << 3 << 0 << "9.9";
    // Only zeros after the point may go; the point goes with them, and the zeros of 100 stay.
    QTest::newRow("shortest whole") << qint64(10000) << 2 << 0 << "100";
    QTest::newRow("shortest zero") << qint64(0) << 2 << 0 << "0";
}

void TstFixedPoint::boundTextHidesNoDigit()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(int, shown);
    QFETCH(QString, text);
    QCOMPARE(FixedPoint::FormatUnitsAtLeast(units, decimals, shown), text);
}

void TstFixedPoint::compareAtPrecision_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("result");

    QTest::newRow("0.29 vs 0.28") << 0.29 << 0.28 << 2 << 1;
    QTest::newRow("0.29 vs raw 29") << 0.29 << 29 * 0.01 << 2 << 0;
    QTest::newRow("1.239 vs 1.231") << 1.239 << 1.231 << 2 << 0;
    QTest::newRow("1.24 vs 1.239") << 1.24 << 1.239 << 2 << 1;
    QTest::newRow("1.234 vs 1.231") << 1.234 << 1.231 << 2 << 0;
    // Both sides are cut to -1 before they are compared, so they are equal.
    QTest::newRow("-1.5 vs -1.4 at 0") << -1.5 << -1.4 << 0 << 0;
    QTest::newRow("-1.5 vs -0.4 at 0") << -1.5 << -0.4 << 0 << -1;
    QTest::newRow("-0.004 vs 0.004") << -0.004 << 0.004 << 2 << 0;
    QTest::newRow("2 vs 3") << 2.0 << 3.0 << 0 << -1;
}

void TstFixedPoint::compareAtPrecision()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, decimals);
    QFETCH(int, result);
    QCOMPARE(FixedPoint::Compare(a, b, decimals), result);
    // Swapping the operands must flip the sign, and equal values must stay 0.
    QCOMPARE(FixedPoint::Compare(b, a, decimals), -result);
}

void TstFixedPoint::boundsAreInRange()
{
    QVERIFY(FixedPoint::InRange(0.29, 0.29, 1.0, 2));
    QVERIFY(FixedPoint::InRange(-1.15, -1.15, 0.0, 2));
    QVERIFY(FixedPoint::InRange(12.345, 0.0, 12.345, 3));
    QVERIFY(FixedPoint::InRange(-0.29, -0.29, -0.29, 2));
    QVERIFY(!FixedPoint::InRange(-1.16, -1.15, 0.0, 2));
    QVERIFY(!FixedPoint::InRange(12.346, 0.0, 12.345, 3));
    // Decimals beyond the precision are dropped: still the bound itself.
    QVERIFY(FixedPoint::InRange(0.2999, 0.0, 0.29, 2));
    // 0.30 is 30 units against a bound of 29, whereas 0.2999 above is cut to 29 and passes.
    QVERIFY(!FixedPoint::InRange(0.30, 0.0, 0.29, 2));
    QVERIFY(FixedPoint::InRange(-0.2999, -0.29, 0.0, 2));
    QVERIFY(!FixedPoint::InRange(-0.30, -0.29, 0.0, 2));
}

void TstFixedPoint::floatBoundsTakeTheirDecimal()
{
    // 12.7f widens to about 12.6999998, which plain cutting would turn into 1269. A bound that
    // came from a float has to be read as the decimal it was written as.
    QCOMPARE(FixedPoint::BoundToUnits(double(12.7f), 2), qint64(1270));
    QCOMPARE(FixedPoint::BoundToUnits(double(-0.29f), 2), qint64(-29));
    QCOMPARE(FixedPoint::BoundToUnits(double(12.29f), 2), qint64(1229));
    QCOMPARE(FixedPoint::FloatToUnits(12.3456f, 2), qint64(1234));
    // A double that no float holds converts as a computed value.
    QCOMPARE(FixedPoint::BoundToUnits(999.99, 2), qint64(99999));
    // Floats of this size are 2 apart, so passing this bound through one would give 21474836 and
    // lose the last 47 units.
    QCOMPARE(FixedPoint::BoundToUnits(21474836.47, 2), qint64(2147483647));
}

void TstFixedPoint::s32FieldsRefuseWhatDoesNotFit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint32>("units");

    QTest::newRow("largest length") << 21474836.47 << 2 << true << qint32(2147483647);
    QTest::newRow("smallest length") << -21474836.48 << 2 << true << qint32(-2147483647 - 1);
    // The 32-bit range reaches one unit further down than up, so 21474836.48 is refused while its
    // negative fits.
    QTest::newRow("one unit past the top") << 21474836.48 << 2 << false << qint32(0);
    QTest::newRow("one unit past the bottom") << -21474836.49 << 2 << false << qint32(0);
    QTest::newRow("far beyond") << 1e30 << 2 << false << qint32(0);
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << false << qint32(0);
    // NaN compares false with everything, so a test for too large or too small alone would miss
    // it, and casting it to an integer is undefined.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 2 << false << qint32(0);
}

void TstFixedPoint::s32FieldsRefuseWhatDoesNotFit()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, fits);
    QFETCH(qint32, units);
    // A refused value must leave the output as it was, so 77 has to survive; the units of 0 in
    // those rows are not used.
    qint32 got = 77;
    QCOMPARE(FixedPoint::ToS32Units(value, decimals, &got), fits);
    QCOMPARE(got, fits ? units : qint32(77));
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstFixedPoint)
#include "tst_fixedpoint.moc"
