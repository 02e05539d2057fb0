// The rows of the parameter list pages over the machine's dictionary: what
// an item takes from the dictionary, the paging window, the bounds taken
// from their decimal text and the range check of an entry.

#include "core/Machine.h"
#include "params/ParamRows.h"

#include <QtTest>

// Runs the row and paging logic of ParamRows without any window, against a dictionary loaded once
// into the global g_pMachine. Each _data slot fills a table, and QtTest runs the slot of the same
// name once for each row of it. The tests build items with Add or Describe, which look the key up
// through that global, so it must be set before they run. Values to be checked are whole units of
// the last decimal place: 405.00 at two decimals is 40500.
class TestParamRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void itemsFromTheDictionary_data();
    void itemsFromTheDictionary();
    void noMachineBuildsNoRows();
    void paging_data();
    void paging();
    void boundsFromTheirDecimalText_data();
    void boundsFromTheirDecimalText();
    void rangeCheck_data();
    void rangeCheck();
    void entries_data();
    void entries();
    void promptShowsTwoDecimals();
};

void TestParamRows::initTestCase()
{
    // QtTest runs no test slot when initTestCase fails, so a dictionary that does not load stops
    // here instead of failing every lookup.
    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
}

void TestParamRows::cleanupTestCase()
{
    delete g_pMachine;
    // Nulled so that a later check of the global finds no machine rather than a deleted one.
    g_pMachine = nullptr;
}

void TestParamRows::itemsFromTheDictionary_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("unit");
    // The values streamed into a row must have exactly the column's type, hence the f suffixes
    // below; a plain 0.0 would be a double and QtTest would stop on it.
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::newRow("up camera X") << "OriginDevX" << 904 << 4 << 4 << 2 << "mm" << 0.0f << 405.0f;
    QTest::newRow("head 1 Y") << "PasteHeadY_0" << 916 << 4 << 4 << 2 << "mm" << -100.0f << 100.0f;
    QTest::newRow("coefficient") << "X/YCalibConstY" << 972 << 4 << 4 << 4 << "" << 0.5f << 1.5f;
    QTest::newRow("pump speed") << "VcuuPumpSpeed" << 52 << 2 << 2 << 0 << "%" << 0.0f << 100.0f;
    // A key the dictionary lacks still makes a row, with its caption and key kept and everything
    // else zero or empty.
    QTest::newRow("unknown key") << "NoSuchKey" << 0 << 0 << 0 << 0 << "" << 0.0f << 0.0f;
}

void TestParamRows::itemsFromTheDictionary()
{
    QFETCH(QString, key);
    ParamRows rows(2);
    rows.Add(QStringLiteral("caption"), key, 1);
    QCOMPARE(rows.Count(), 1);
    const ParamItem& item = rows.Item(0);
    QCOMPARE(item.label, QStringLiteral("caption"));
    QCOMPARE(item.key, key);
    QCOMPARE(item.table, 1u);
    // QTEST reads the column as the type of its first argument, so the fields are cast to int to
    // match the columns.
    QTEST(int(item.offset), "offset");
    QTEST(int(item.size), "size");
    QTEST(int(item.type), "type");
    QTEST(int(item.decimals), "decimals");
    QTEST(item.unit, "unit");
    QTEST(item.range.fMin, "min");
    QTEST(item.range.fMax, "max");
}

void TestParamRows::noMachineBuildsNoRows()
{
    Machine* machine = g_pMachine;
    g_pMachine = nullptr;
    ParamRows rows(2);
    rows.Add(QStringLiteral("X"), QStringLiteral("OriginDevX"), 1);
    // Put back before the first check: a failing QCOMPARE returns at once, which would leave the
    // global null for the tests that follow and leak the machine.
    g_pMachine = machine;
    QCOMPARE(rows.Count(), 0);
    QCOMPARE(rows.RowCount(), 0);
    QVERIFY(!rows.CanGoUp() && !rows.CanGoDown());
    QCOMPARE(rows.ItemAt(0, 0), -1);
}

void TestParamRows::paging_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<QString>("steps"); // u up, d down, U page up, D page down
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("lastItem"); // item of column 0 in shown row 5, -1 none
    QTest::newRow("start") << 18 << 2 << "" << 0 << false << true << 10;
    // 18 items at two a row make R = 9 rows; with six shown the last top is 9 - 6 = 3, and shown
    // row 5 begins with item (3 + 5) * 2 = 16.
    QTest::newRow("page down stops at R - 6") << 18 << 2 << "D" << 3 << true << false << 16;
    QTest::newRow("down three times") << 18 << 2 << "ddd" << 3 << true << false << 16;
    QTest::newRow("down beyond the end") << 18 << 2 << "dddd" << 3 << true << false << 16;
    QTest::newRow("page up from 3") << 18 << 2 << "DU" << 0 << false << true << 10;
    // 17 items still need 9 rows: the count is rounded up, and the last row holds item 16 alone.
    QTest::newRow("odd count") << 17 << 2 << "D" << 3 << true << false << 16;
    QTest::newRow("six rows never page") << 12 << 2 << "dD" << 0 << false << false << 10;
    // Three rows only, so shown row 5 has no item.
    QTest::newRow("fewer than six rows") << 6 << 2 << "D" << 0 << false << false << -1;
    QTest::newRow("stacks: page down to 24") << 120 << 4 << "DDDDD" << 24 << true << false << 116;
    // Four page downs reach 24, up gives 23, down returns to 24 and the second down stays there,
    // as 30 rows less 6 is 24.
    QTest::newRow("stacks: down from 23") << 120 << 4 << "DDDDudd" << 24 << true << false << 116;
    // 20 rows put the last top at 14, so the third page down moves by 2 instead of 6.
    QTest::newRow("IC stacks: 6, 12, 14") << 40 << 2 << "DDD" << 14 << true << false << 38;
    QTest::newRow("IC stacks: 6, 12") << 40 << 2 << "DD" << 12 << true << true << 34;
}

void TestParamRows::paging()
{
    QFETCH(int, items);
    QFETCH(int, perRow);
    QFETCH(QString, steps);
    ParamRows rows(perRow);
    // Keys repeat after 100 items while captions stay distinct. A repeated key still gets its own
    // row: 120 items must give 30 rows.
    for (int i = 0; i < items; ++i)
        rows.Add(QStringLiteral("p%1").arg(i), QStringLiteral("InhaleX_%1").arg(i % 100), 1);
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'u': rows.Up(); break;
        case 'd': rows.Down(); break;
        case 'U': rows.PageUp(); break;
        default: rows.PageDown(); break;
        }
    }
    QTEST(rows.Top(), "top");
    QTEST(rows.CanGoUp(), "up");
    QTEST(rows.CanGoDown(), "down");
    QTEST(rows.ItemAt(5, 0), "lastItem");
    // Row 6 lies just outside the window and column perRow just outside the row; both give -1 even
    // when more items follow.
    QCOMPARE(rows.ItemAt(6, 0), -1);
    QCOMPARE(rows.ItemAt(0, perRow), -1);
}

void TestParamRows::boundsFromTheirDecimalText_data()
{
    QTest::addColumn<float>("bound");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("units");
    // The float nearest 12.7 lies slightly below it, so scaling by 100 and cutting off would give
    // 1269; going by the decimal text gives 1270.
    QTest::newRow("12.7f") << 12.7f << 2 << qint64(1270);
    QTest::newRow("463.03f") << 463.03f << 2 << qint64(46303);
    QTest::newRow("0.29f") << 0.29f << 2 << qint64(29);
    QTest::newRow("-0.29f") << -0.29f << 2 << qint64(-29);
    QTest::newRow("1.5f at 4") << 1.5f << 4 << qint64(15000);
    QTest::newRow("0.1f at 3") << 0.1f << 3 << qint64(100);
    QTest::newRow("65535") << 65535.0f << 0 << qint64(65535);
    QTest::newRow("1e6") << 1e6f << 2 << qint64(100000000);
}

void TestParamRows::boundsFromTheirDecimalText()
{
    QFETCH(float, bound);
    QFETCH(int, decimals);
    QTEST(ParamRows::BoundUnits(bound, decimals), "units");
}

void TestParamRows::rangeCheck_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<bool>("accepted");
    // Both ends of the range belong to it: the maximum 463.00 is 46300 units and passes, 46301
    // does not.
    QTest::newRow("maximum") << "PCBOriginY" << qint64(46300) << true;
    QTest::newRow("one beyond the maximum") << "PCBOriginY" << qint64(46301) << false;
    QTest::newRow("minimum") << "PasteHeadX_0" << qint64(-10000) << true;
    QTest::newRow("one below the minimum") << "PasteHeadX_0" << qint64(-10001) << false;
    // This item has four decimals, so its maximum 1.5 is 15000 units, not 150.
    QTest::newRow("coefficient maximum") << "X/YCalibConstX" << qint64(15000) << true;
    QTest::newRow("coefficient beyond") << "X/YCalibConstX" << qint64(15001) << false;
    QTest::newRow("16-bit in range") << "VcuuPumpSpeed" << qint64(100) << true;
    QTest::newRow("16-bit beyond") << "VcuuPumpSpeed" << qint64(101) << false;
}

void TestParamRows::rangeCheck()
{
    QFETCH(QString, key);
    QFETCH(qint64, units);
    const ParamItem item = ParamRows::Describe(QString(), key, 1);
    QTEST(ParamRows::Accepts(item, units), "accepted");
}

void TestParamRows::entries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    // An entry without digits counts as zero and is accepted; only text that is no number, such as
    // 1.2.3, is refused.
    QTest::newRow("empty is 0") << "" << 2 << true << qint64(0);
    QTest::newRow("point is 0") << "." << 2 << true << qint64(0);
    QTest::newRow("minus is 0") << "-" << 2 << true << qint64(0);
    QTest::newRow("exact") << "405.00" << 2 << true << qint64(40500);
    QTest::newRow("negative") << "-0.29" << 2 << true << qint64(-29);
    QTest::newRow("more decimals") << "1.2345" << 4 << true << qint64(12345);
    QTest::newRow("garbage") << "1.2.3" << 2 << false << qint64(0);
}

void TestParamRows::entries()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    // Set beforehand so the refused row compares a defined value; it passes whether EntryUnits
    // leaves the output alone or writes 0.
    qint64 units = 0;
    QTEST(ParamRows::EntryUnits(text, decimals, &units), "ok");
    QTEST(units, "units");
}

void TestParamRows::promptShowsTwoDecimals()
{
    ParamItem item = ParamRows::Describe(QStringLiteral("贴头1坐标X"), QStringLiteral("PasteHeadX_0"), 1);
    QCOMPARE(ParamRows::Prompt(item), QStringLiteral("贴头1坐标X(-100.00-100.00)"));
    // The coefficient is held to four decimals, yet its prompt shows the bounds with two.
    item = ParamRows::Describe(QStringLiteral("K"), QStringLiteral("X/YCalibConstX"), 1);
    QCOMPARE(ParamRows::Prompt(item), QStringLiteral("K(0.50-1.50)"));
}

QTEST_MAIN(TestParamRows)
#include "tst_paramrows.moc"
