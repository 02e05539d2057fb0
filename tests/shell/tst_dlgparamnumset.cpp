/*
 * Types numbers on the keypad DlgParamNumSet and checks the resulting text, its value as a whole
 * number of units and the range check. A unit is one step of the last stored decimal, so with a
 * precision of 2 the text 0.29 is 29 units. A row may preset a value or the number of decimals
 * before exec(), and the value is queried after it returns. Confirming does not check the range:
 * exec() returns 1 for refused entries too, and the caller has to ask ValueInRange().
 */
#include "shell/DlgParamNumSet.h"
#include "tests/common/ModalDriver.h"

#include <QLabel>
#include <QtTest>

class TestDlgParamNumSet : public QObject
{
    Q_OBJECT
private slots:
    void session_data();
    void session();
    void promptSplitsAtParenthesis_data();
    void promptSplitsAtParenthesis();
};

void TestDlgParamNumSet::session_data()
{
    QTest::addColumn<QString>("initial");  // null: SetValue not called
    QTest::addColumn<int>("decimals");     // -1: SetDecimals not called
    QTest::addColumn<bool>("minus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("precision");    // decimals of the stored value
    QTest::addColumn<qint64>("units");     // -1 with `valid` false: refused
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("inRange");

    // A null string, which session() tells apart from an empty one to leave SetValue() out.
    const QString none;
    const QStringList ok{"确定"};
    // In doubles 0.29 * 100 is slightly below 29, so cutting it to an integer would give 28.
    QTest::newRow("0.29 is 29, never 28")
        << none << -1 << false << QStringList{"0", ".", "2", "9", "确定"} << 1 << "0.29" << 2
        << qint64(29) << true << 0.0 << 1.0 << true;
    QTest::newRow("-1.15 with minus")
        << none << -1 << true << QStringList{"-", "1", ".", "1", "5", "确定"} << 1 << "-1.15" << 2
        << qint64(-115) << true << -2.0 << 0.0 << true;
    // The press on the disabled minus key is ignored and the rest is typed as usual, which leaves
    // 1.15.
    QTest::newRow("minus key disabled by default")
        << none << -1 << false << QStringList{"-", "1", ".", "1", "5", "确定"} << 1 << "1.15" << 2
        << qint64(115) << true << -2.0 << 2.0 << true;
    QTest::newRow("upper bound itself accepted")
        << none << -1 << false << QStringList{"9", "9", "9", ".", "9", "9", "确定"} << 1 << "999.99" << 2
        << qint64(99999) << true << 0.0 << 999.99 << true;
    QTest::newRow("lower bound itself accepted")
        << none << -1 << true << QStringList{"-", "0", ".", "3", "确定"} << 1 << "-0.3" << 2
        << qint64(-30) << true << -0.3 << 5.0 << true;
    // Surplus decimals are cut, not rounded: 999.995 gives 99999 units, equal to the bound, where
    // rounding would give 100000 and a refusal.
    QTest::newRow("decimals past the bound dropped: accepted")
        << none << -1 << false << QStringList{"9", "9", "9", ".", "9", "9", "5", "确定"} << 1 << "999.995"
        << 2 << qint64(99999) << true << 0.0 << 999.99 << true;
    QTest::newRow("one unit past the bound: refused")
        << none << -1 << false << QStringList{"1", "0", "0", "0", "确定"} << 1 << "1000"
        << 2 << qint64(100000) << true << 0.0 << 999.99 << false;
    // 12.7f widened to double is about 12.6999998. The bound has to be rounded to 1270 units; cut
    // to 1269 it would refuse 12.70.
    QTest::newRow("a float bound at its decimal: 12.7f accepts 12.70")
        << none << -1 << false << QStringList{"1", "2", ".", "7", "确定"} << 1 << "12.7"
        << 2 << qint64(1270) << true << 0.0 << double(12.7f) << true;
    QTest::newRow("one unit past a float bound: refused")
        << none << -1 << false << QStringList{"1", "2", ".", "7", "1", "确定"} << 1 << "12.71"
        << 2 << qint64(1271) << true << 0.0 << double(12.7f) << false;
    QTest::newRow("below the range: refused")
        << none << -1 << false << QStringList{"0", "确定"} << 1 << "0" << 0 << qint64(0) << true
        << 1.0 << 12.0 << false;
    // An empty text has no value at all. Were it read as 0, it would pass the range from 0 to 12.
    QTest::newRow("empty entry: refused, not 0")
        << QString("5") << -1 << false << QStringList{"退格", "确定"} << 1 << "" << 0 << qint64(-1)
        << false << 0.0 << 12.0 << false;
    QTest::newRow("lone minus: refused")
        << none << -1 << true << QStringList{"-", "确定"} << 1 << "-" << 0 << qint64(-1) << false
        << -9.0 << 9.0 << false;
    // The preset text starts out selected, so 7 replaces it; with one decimal that is 70 units.
    QTest::newRow("shown value is replaced by the first digit")
        << QString("12.5") << -1 << false << QStringList{"7", "确定"} << 1 << "7" << 1 << qint64(70)
        << true << 0.0 << 100.0 << true;
    // The point is refused although 12.5 is selected and would be replaced: the check looks at the
    // whole text.
    QTest::newRow("point refused while the text holds one")
        << QString("12.5") << -1 << false << QStringList{".", "确定"} << 1 << "12.5" << 1
        << qint64(125) << true << 0.0 << 100.0 << true;
    // After a preset without decimals the point key does nothing, so 3, point, 5 reads 35.
    QTest::newRow("whole number value disables the point")
        << QString("100") << -1 << false << QStringList{"3", ".", "5", "确定"} << 1 << "35" << 0
        << qint64(35) << true << 0.0 << 100.0 << true;
    QTest::newRow("decimals full: further digits refused")
        << none << 2 << false << QStringList{"1", ".", "2", "3", "4", "确定"} << 1 << "1.23" << 2
        << qint64(123) << true << 0.0 << 2.0 << true;
    QTest::newRow("no point with zero decimals")
        << none << 0 << false << QStringList{"4", ".", "2", "确定"} << 1 << "42" << 0 << qint64(42)
        << true << 0.0 << 100.0 << true;
    // The length is checked before the selection is considered, so a full field takes no digit
    // until it has been cleared, as the next row does.
    QTest::newRow("ten characters: digits refused even over a selection")
        << QString("1234567890") << -1 << false << QStringList{"5", "确定"} << 1 << "1234567890" << 0
        << qint64(1234567890) << true << 0.0 << 2147483647.0 << true;
    QTest::newRow("ten characters: backspace clears the selection first")
        << QString("1234567890") << -1 << false << QStringList{"退格", "8", "确定"} << 1 << "8" << 0
        << qint64(8) << true << 0.0 << 9.0 << true;
    QTest::newRow("minus only at the start")
        << none << -1 << true << QStringList{"5", "-", "确定"} << 1 << "5" << 0 << qint64(5) << true
        << 0.0 << 9.0 << true;
    // The conversion itself succeeds, since units are 64 bits wide; it is the range check that
    // refuses the value.
    QTest::newRow("out of S32 range: refused")
        << none << -1 << false << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "确定"}
        << 1 << "9999999999" << 0 << qint64(9999999999LL) << true << 0.0 << 2147483647.0 << false;
    // Cancelling does not restore the preset 3; only the result 0 tells the caller to ignore the
    // text.
    QTest::newRow("cancel")
        << QString("3") << -1 << false << QStringList{"4", "取消"} << 0 << "4" << 0 << qint64(4) << true
        << 0.0 << 9.0 << true;
}

void TestDlgParamNumSet::session()
{
    QFETCH(QString, initial);
    QFETCH(int, decimals);
    QFETCH(bool, minus);
    QFETCH(QStringList, keys);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(int, precision);
    QFETCH(qint64, units);
    QFETCH(bool, valid);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, inRange);

    DlgParamNumSet pad;
    pad.m_strPrompt = QStringLiteral("值(%1-%2)").arg(min).arg(max);
    if (!initial.isNull())
        pad.SetValue(initial);
    // Left out for -1, so that the decimals following from the preset value, or the default, stay
    // in force.
    if (decimals >= 0)
        pad.SetDecimals(decimals);
    pad.m_nAllowMinus = minus ? 1 : 0;

    ModalDriver::WhenModal([keys](QWidget* w) { ModalDriver::Press(w, keys); });
    QCOMPARE(pad.exec(), result);
    QCOMPARE(pad.GetValueText(), text);
    // Compared only for a valid entry; the units column holds a mere placeholder in the other
    // rows.
    qint64 got = -1;
    QCOMPARE(pad.ValueUnits(precision, &got), valid);
    if (valid)
        QCOMPARE(got, units);
    QCOMPARE(pad.ValueInRange(min, max, precision), inRange);
    // Checked for confirmed, valid entries without a minus sign.
    if (result == 1 && valid && !text.contains('-'))
        QCOMPARE(pad.m_dValue, text.toDouble()); // no offset added to the typed number
}

void TestDlgParamNumSet::promptSplitsAtParenthesis_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("shown");
    // A line break goes in before the opening parenthesis, so the name and its range stand on two
    // lines.
    QTest::newRow("range") << "年(2010-2099)" << "年\r\n(2010-2099)";
    // Both ranges share one pair of parentheses and stay together on the second line.
    QTest::newRow("two ranges") << "栈号(1-60,101-130)" << "栈号\r\n(1-60,101-130)";
    // Without a parenthesis the prompt is shown as given, including its own line break.
    QTest::newRow("no parenthesis") << "X\r\nY" << "X\r\nY";
}

void TestDlgParamNumSet::promptSplitsAtParenthesis()
{
    QFETCH(QString, prompt);
    QFETCH(QString, shown);
    DlgParamNumSet pad;
    pad.m_strPrompt = prompt;
    QString seen;
    ModalDriver::WhenModal([&seen](QWidget* w) {
        // Read while the dialog is open, so it is the text the operator would see; m_strPrompt
        // itself is not compared.
        seen = w->findChild<QLabel*>("label_text")->text();
        ModalDriver::Press(w, "取消");
    });
    QCOMPARE(pad.exec(), 0);
    QCOMPARE(seen, shown);
}

QTEST_MAIN(TestDlgParamNumSet)
#include "tst_dlgparamnumset.moc"
