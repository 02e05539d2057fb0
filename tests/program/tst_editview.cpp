/*
 * Checks how the table cursor of an EditProgram moves by row and by page, with nine rows to a
 * page. A table of cases sets a row count, a page start and a cursor, makes one move and compares
 * its result code and the new position. Further tests walk a whole table, keep the table kinds
 * apart and pass kinds that do not exist. A row's index is page start plus cursor. In the down
 * cases, 0 means a move within the page, 1 a page change or wrap, and -1 no move.
 */
#include "ProgramFixture.h"

#include <QtTest>

// Paging and cursor moves of the edit page's tables.
class TstEditView : public QObject
{
    Q_OBJECT

    static S32 run(EditProgram& p, const QString& op)
    {
        // An op that matches none of these names falls through to GoToLastPage, which is how the
        // "last" cases work.
        if (op == QLatin1String("up"))
            return p.CursorUp(TABLE_EC);
        if (op == QLatin1String("down"))
            return p.CursorDown(TABLE_EC);
        if (op == QLatin1String("pageUp"))
            return p.PageUp(TABLE_EC);
        if (op == QLatin1String("pageDown"))
            return p.PageDown(TABLE_EC);
        return p.GoToLastPage(TABLE_EC);
    }

private slots:
    void moves_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newCursor");

        QTest::newRow("down, empty") << 0 << "down" << 0 << 0 << -1 << 0 << 0;
        QTest::newRow("down, 1 row") << 1 << "down" << 0 << 0 << -1 << 0 << 0;
        QTest::newRow("down within page") << 9 << "down" << 0 << 7 << 0 << 0 << 8;
        // A full last page wraps: row 8 of 9 goes back to row 0 with result 1, and the 18-row case
        // below goes from index 17 to 9. A last page of one row returns -1 instead.
        QTest::newRow("down at last of 9: top of the same page") << 9 << "down" << 0 << 8 << 1 << 0 << 0;
        QTest::newRow("down, 10: next page") << 10 << "down" << 0 << 8 << 1 << 9 << 0;
        QTest::newRow("down, 10: last row") << 10 << "down" << 9 << 0 << -1 << 9 << 0;
        QTest::newRow("down, 19: third page") << 19 << "down" << 9 << 8 << 1 << 18 << 0;
        QTest::newRow("down, 19: last row") << 19 << "down" << 18 << 0 << -1 << 18 << 0;
        QTest::newRow("down, 18: last row of last page") << 18 << "down" << 9 << 8 << 1 << 9 << 0;

        QTest::newRow("up, empty") << 0 << "up" << 0 << 0 << 1 << 0 << 0;
        QTest::newRow("up within page") << 9 << "up" << 0 << 4 << 0 << 0 << 3;
        QTest::newRow("up, 10: previous page") << 10 << "up" << 9 << 0 << 1 << 0 << 8;
        QTest::newRow("up, 19: previous page") << 19 << "up" << 18 << 0 << 1 << 9 << 8;
        // One page before 5 would be -4, so the start stops at 0, and the cursor goes to 0 rather
        // than to 8 as after a whole page back.
        QTest::newRow("up from an odd page start") << 19 << "up" << 5 << 0 << 1 << 0 << 0;
        QTest::newRow("up, negative cursor") << 19 << "up" << 9 << -1 << -1 << 9 << -1;

        QTest::newRow("pageUp, first page") << 1 << "pageUp" << 0 << 0 << -1 << 0 << 0;
        QTest::newRow("pageUp keeps the cursor") << 19 << "pageUp" << 18 << 3 << 0 << 9 << 3;
        QTest::newRow("pageUp from 5") << 19 << "pageUp" << 5 << 2 << 0 << 0 << 2;

        QTest::newRow("pageDown, empty") << 0 << "pageDown" << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("pageDown, 1 row") << 1 << "pageDown" << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("pageDown, 9 rows") << 9 << "pageDown" << 0 << 5 << 0 << 0 << 5;
        // The cursor is kept if the new page has such a row. With 10 rows the second page holds
        // index 9 alone, so cursor 5 falls back to 0; with 19 rows index 9 + 5 = 14 exists and 5
        // stays.
        QTest::newRow("pageDown, 10: short last page") << 10 << "pageDown" << 0 << 5 << 0 << 9 << 0;
        QTest::newRow("pageDown, 19: cursor stays") << 19 << "pageDown" << 0 << 5 << 0 << 9 << 5;
        QTest::newRow("pageDown, 19: onto the last row") << 19 << "pageDown" << 9 << 5 << 0 << 18 << 0;
        QTest::newRow("pageDown, 19: on the last page") << 19 << "pageDown" << 18 << 0 << 0 << 18 << 0;

        QTest::newRow("last page, empty") << 0 << "last" << 0 << 3 << 0 << -9 << 0;
        QTest::newRow("last page, 1") << 1 << "last" << 0 << 3 << 0 << 0 << 0;
        QTest::newRow("last page, 9") << 9 << "last" << 0 << 3 << 0 << 0 << 0;
        QTest::newRow("last page, 10") << 10 << "last" << 0 << 3 << 0 << 9 << 0;
        QTest::newRow("last page, 19") << 19 << "last" << 0 << 3 << 0 << 18 << 0;
    }
    void moves()
    {
        QFETCH(int, rows);
        QFETCH(QString, op);
        QFETCH(int, start);
        QFETCH(int, cursor);
        EditProgram p;
        p.addEnabled(rows, {});
        p.SetPageStart(TABLE_EC, start);
        p.SetCursor(TABLE_EC, cursor);
        // The move has to run first, since the next two checks read the position it leaves behind.
        QTEST(int(run(p, op)), "result");
        QTEST(int(p.GetPageStart(TABLE_EC)), "newStart");
        QTEST(int(p.GetCursor(TABLE_EC)), "newCursor");
    }

    void walkDownAndBackOverNineteenRows()
    {
        // Every row is reached once going down and once going up.
        EditProgram p;
        // Nineteen rows end on a page of one row, where CursorDown returns -1 and stops the loop.
        // With 18 rows the full last page would wrap with result 1 and the loop would not end.
        p.addEnabled(19, {});
        QList<int> down, up;
        do
            down << p.GetCurrentIndex(TABLE_EC);
        while (p.CursorDown(TABLE_EC) >= 0);
        // The way up starts at index 18, where the first loop stopped. The index test ends it at
        // 0, because a result of 1 does not prove a move: on an empty table CursorUp returns 1 and
        // stays.
        do
            up.prepend(p.GetCurrentIndex(TABLE_EC));
        while (p.GetCurrentIndex(TABLE_EC) > 0 && p.CursorUp(TABLE_EC) >= 0);
        QList<int> all;
        for (int i = 0; i < 19; ++i)
            all << i;
        QCOMPARE(down, all);
        QCOMPARE(up, all);
    }

    void tableKindsOfTheirOwn()
    {
        EditProgram p;
        p.setArray(3, 2, 1000, 1000, {2, 4});
        // An array counts as one panel row; the calibration always as two.
        QCOMPARE(p.GetLastPageStart(TABLE_PB), 0);
        QCOMPARE(p.CursorDown(TABLE_PB), -1);
        QCOMPARE(p.GetTableCount(TABLE_CALIB), 2);
        QCOMPARE(p.CursorDown(TABLE_CALIB), 0);
        QCOMPARE(p.CursorDown(TABLE_CALIB), -1);
        QCOMPARE(p.GetCurrentIndex(TABLE_CALIB), 1);
        // Each kind keeps its own view.
        QCOMPARE(p.GetCurrentIndex(TABLE_EC), 0);
        p.SetPageStart(TABLE_CSV, 9);
        p.SetCursor(TABLE_CSV, 4);
        QCOMPARE(p.GetCurrentIndex(TABLE_CSV), 13);
        QCOMPARE(p.ResetView(TABLE_CSV), 0);
        QCOMPARE(p.GetCurrentIndex(TABLE_CSV), 0);
        p.SetCursor(TABLE_PB, 1);
        p.ResetPanelView();
        QCOMPARE(p.GetCursor(TABLE_PB), 0);
    }

    void unknownKindsMoveNothing()
    {
        EditProgram p;
        // Kinds 6 and -1 lie outside the tables. The setters refuse with -1, the getters give 0,
        // and up and down return 1 and -1 as they do on an empty table.
        QCOMPARE(p.SetCursor(6, 3), -1);
        QCOMPARE(p.SetPageStart(-1, 9), -1);
        QCOMPARE(p.GetCursor(6), 0);
        QCOMPARE(p.GetPageStart(-1), 0);
        QCOMPARE(p.GetCurrentIndex(6), 0);
        QCOMPARE(p.CursorUp(6), 1);
        QCOMPARE(p.CursorDown(6), -1);
        QCOMPARE(p.PageUp(6), -1);
        QCOMPARE(p.PageDown(6), 0);
        QCOMPARE(p.GoToLastPage(6), 0);
    }
};

QTEST_GUILESS_MAIN(TstEditView)
#include "tst_editview.moc"
