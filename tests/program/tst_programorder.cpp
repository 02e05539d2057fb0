/*
 * Checks operations that reorder a program's tables, and the geometry of its boards and
 * components. The ordering tests fill an EditProgram with components whose IDs start as 1, 2, 3
 * and so on, run one operation, and read the new row order from ids(), stacks() or heads(). An ID
 * thus shows where a row came from, until RenumberIds replaces the IDs by row position. The
 * geometry tests set up a panel or plain coordinates and compare offsets and distances at the
 * edges of their ranges.
 */
#include "ProgramFixture.h"

#include <QtTest>

typedef QList<int> Ints;

class TstProgramOrder : public QObject
{
    Q_OBJECT
private slots:
    void sortComponentsIsStable_data()
    {
        QTest::addColumn<Ints>("stacks");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<Ints>("ids");
        QTest::newRow("stack up") << Ints{3, 1, 3, 1} << "Material stack" << true << Ints{2, 4, 1, 3};
        // Rows with equal keys keep their order in both directions, so descending is not the
        // ascending list reversed, which would be 3, 1, 4, 2.
        QTest::newRow("stack down") << Ints{3, 1, 3, 1} << "Material stack" << false << Ints{1, 3, 2, 4};
        // Key names are matched with their case; a name that is not found leaves the rows as they
        // are.
        QTest::newRow("unknown key") << Ints{3, 1, 3, 1} << "material stack" << true << Ints{1, 2, 3, 4};
        QTest::newRow("id down") << Ints{3, 1, 3, 1} << "Comp.ID" << false << Ints{4, 3, 2, 1};
    }
    void sortComponentsIsStable()
    {
        QFETCH(Ints, stacks);
        QFETCH(QString, key);
        QFETCH(bool, ascending);
        EditProgram p;
        p.addStacks(stacks);
        p.SortTable(TABLE_EC, key, ascending);
        QTEST(p.ids(), "ids");
    }

    void sortByFarApartCoordinates()
    {
        // Keys far apart must not wrap when compared.
        EditProgram p;
        p.addStacks({1, 1, 1});
        // The difference of the first two keys is 4000000000, more than a signed 32-bit value
        // holds, so a comparison by 32-bit subtraction would get the wrong sign.
        p.m_vecEC[0].X = 2000000000;
        p.m_vecEC[1].X = -2000000000;
        p.m_vecEC[2].X = 0;
        p.SortTable(TABLE_EC, QStringLiteral("X"), true);
        QCOMPARE(p.ids(), (Ints{2, 3, 1}));
    }

    void sortStacksByCount()
    {
        EditProgram p;
        p.addStack(1, QStringLiteral("a"), 1);
        p.addStack(2, QStringLiteral("b"), 5);
        p.addStack(3, QStringLiteral("c"), 2);
        p.SortTable(TABLE_ST, QStringLiteral("Cnt"), false);
        QCOMPARE(p.m_vecST[0].ID, 2);
        QCOMPARE(p.m_vecST[2].ID, 1);
        // IDs follow the current row order, so the stack sorted to the front gets 1 whatever its
        // ID was before.
        p.RenumberIds(TABLE_ST);
        QCOMPARE(p.m_vecST[0].ID, 1);
        QCOMPARE(p.m_vecST[2].ID, 3);
        // -9999 is the answer for a row outside the table: row 3 of three stacks, and row 0 of an
        // empty component table.
        QCOMPARE(p.GetSortKey(TABLE_ST, QStringLiteral("Cnt"), 3), -9999);
        QCOMPARE(p.GetSortKey(TABLE_EC, QStringLiteral("X"), 0), -9999);
    }

    void moveAndRenumber_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("result");
        QTest::addColumn<Ints>("ids");
        // The record is taken out and put in again, so the rows between shift by one place; it is
        // not a swap of two rows.
        QTest::newRow("first to last") << 0 << 3 << 0 << Ints{2, 3, 4, 1};
        QTest::newRow("last to first") << 3 << 0 << 0 << Ints{4, 1, 2, 3};
        QTest::newRow("past the end") << 4 << 0 << -1 << Ints{1, 2, 3, 4};
        QTest::newRow("negative") << 0 << -1 << -1 << Ints{1, 2, 3, 4};
    }
    void moveAndRenumber()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        EditProgram p;
        p.addStacks({1, 1, 1, 1});
        QTEST(p.MoveRecord(TABLE_EC, from, to), "result");
        QTEST(p.ids(), "ids");
        p.RenumberIds(TABLE_EC);
        QCOMPARE(p.ids(), (Ints{1, 2, 3, 4}));
    }

    void dualHeads_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<Ints>("stacks");
        QTest::addColumn<Ints>("order");
        QTest::addColumn<Ints>("heads");
        // The plain variant sorts by stack and then alternates the heads by row, starting with
        // head 1, so both heads may pick from the same stack in turn.
        QTest::newRow("plain") << false << Ints{2, 1, 2, 1, 1} << Ints{1, 1, 1, 2, 2} << Ints{1, 2, 1, 2, 1};
        // The grouped variant merges two neighbouring runs row by row, so each head stays on one
        // stack: head 1 on stack 1, head 2 on stack 2.
        QTest::newRow("grouped 3+3") << true << Ints{1, 1, 1, 2, 2, 2} << Ints{1, 2, 1, 2, 1, 2}
                                     << Ints{1, 2, 1, 2, 1, 2};
        // Two pairs use up stack 2; the two rows of stack 1 that are left follow at the end, and
        // the heads go on alternating.
        QTest::newRow("grouped 4+2") << true << Ints{1, 1, 1, 1, 2, 2} << Ints{1, 2, 1, 2, 1, 1}
                                     << Ints{1, 2, 1, 2, 1, 2};
        QTest::newRow("grouped runs of one") << true << Ints{1, 2, 3} << Ints{1, 2, 3} << Ints{1, 2, 1};
        // The rows are sorted into 1, 1, 2, 2 before the merge, so the caller need not sort first.
        QTest::newRow("grouped unsorted") << true << Ints{2, 1, 2, 1} << Ints{1, 2, 1, 2} << Ints{1, 2, 1, 2};
    }
    void dualHeads()
    {
        QFETCH(bool, grouped);
        QFETCH(Ints, stacks);
        EditProgram p;
        p.addStacks(stacks);
        if (grouped)
            p.AssignDualHeadsGrouped();
        else
            p.AssignDualHeads();
        QTEST(p.stacks(), "order");
        QTEST(p.heads(), "heads");
    }

    void groupedKeepsEachStacksRowOrder()
    {
        EditProgram p;
        p.addStacks({1, 1, 1, 1, 2, 2});
        p.AssignDualHeadsGrouped();
        // Stack 1 has IDs 1 to 4 and stack 2 has 5 and 6. The merge takes 1, 5, 2, 6, then the
        // rest 3, 4, and neither stack has its own rows reordered.
        QCOMPARE(p.ids(), (Ints{1, 5, 2, 6, 3, 4}));
    }

    void interleaveRefusesBadRuns()
    {
        EditProgram p;
        p.addStacks({1, 1, 2, 2});
        // The arguments are the first row and length of the run, then the first row and length of
        // the block to merge into it.
        QCOMPARE(p.InterleaveStationRun(2, 2, 2, 2), -1); // block not after the run
        QCOMPARE(p.InterleaveStationRun(0, 1, 1, 2), -1); // block longer than the run
        QCOMPARE(p.InterleaveStationRun(0, 2, 2, 3), -1); // block past the table
        // All three refusals must happen before any row is moved.
        QCOMPARE(p.ids(), (Ints{1, 2, 3, 4}));
        S32 r = 0, t = 0, d = 0;
        QVERIFY(!p.GetStationRun(4, r, t, d));
        // The run of stack 2 fills rows 2 and 3 and ends the table, so t is 4, the row after it,
        // and d is 0.
        QVERIFY(p.GetStationRun(2, r, t, d));
        QCOMPARE(r, 2);
        QCOMPARE(t, 4);
        QCOMPARE(d, 0);
    }

    void findStackIgnoresCase()
    {
        EditProgram p;
        p.addStack(4, QStringLiteral("0603-10k"));
        QCOMPARE(p.FindStackIdByNote(QStringLiteral("0603-10K")), 4);
        // The whole note has to match; a similar one is not enough.
        QCOMPARE(p.FindStackIdByNote(QStringLiteral("0603-1K")), -1);
    }

    void boardOffsets_data()
    {
        QTest::addColumn<bool>("array");
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Boards count from 0 along the columns: with 3 columns, board 4 is in column 4 % 3 = 1
        // and row 4 / 3 = 1, which gives one interval each way.
        QTest::newRow("array board 4") << true << 4 << 4 << 1000 << 2000;
        QTest::newRow("array board 0") << true << 0 << 0 << 0 << 0;
        // The -7 values are the ones the test puts in beforehand: a refused board leaves the
        // output alone.
        QTest::newRow("array board 6") << true << 6 << -1 << -7 << -7;
        // For a coordinate list the call confirms the board number but reports offset 0, 0,
        // although this board is at 200, 200.
        QTest::newRow("coord board 2") << false << 2 << 2 << 0 << 0;
        QTest::newRow("coord board 3") << false << 3 << -1 << -7 << -7;
    }
    void boardOffsets()
    {
        QFETCH(bool, array);
        QFETCH(int, board);
        EditProgram p;
        if (array)
            p.setArray(3, 2, 1000, 2000, {5});
        else
            p.setCoord({{0, 0}, {100, 100}, {200, 200}});
        S32 xy[2] = {-7, -7};
        QTEST(p.GetBoardOffset(xy, quint16(board)), "result");
        QTEST(xy[0], "x");
        QTEST(xy[1], "y");
    }

    void offsetInArrayWithoutColumnsDoesNotDivideByZero()
    {
        EditProgram p;
        p.setArray(0, 3, 1000, 500);
        S32 x = -1, y = -1;
        // Zero columns count as one, so board 2 is in row 2 and gets 2 * 500 = 1000.
        p.GetBoardOffsetInArray(2, x, y);
        QCOMPARE(x, 0);
        QCOMPARE(y, 1000);
    }

    void distanceOfFarComponentsDoesNotOverflow_data()
    {
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<double>("distance");
        QTest::newRow("3-4-5") << 0 << 0 << 300 << 400 << 500.0;
        // 40000 squared is 1600000000, which still fits 32 signed bits, but the sum of two such
        // squares does not. In the next row a single square, 199998 * 199998, is already too
        // large.
        QTest::newRow("400 mm square") << 0 << 0 << 40000 << 40000 << 56568.542;
        QTest::newRow("corners of the table") << -99999 << -99999 << 99999 << 99999 << 282839.9;
    }
    void distanceOfFarComponentsDoesNotOverflow()
    {
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        QFETCH(double, distance);
        QVERIFY(qAbs(ComponentDistance(x1, y1, x2, y2) - distance) < 0.1);
    }
};

QTEST_GUILESS_MAIN(TstProgramOrder)
#include "tst_programorder.moc"
