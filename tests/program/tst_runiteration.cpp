/*
 * Checks how a run finds its next component and board and how it recognises its end. The first
 * tests fix the codes of the state and index getters for tables with skipped rows, arrays with
 * skipped boards, odd array sizes and coordinate lists. The last one sends a whole program through
 * RunWalk, which combines these getters: one loop fills a queue, a second consumes it and works
 * out the board by itself. A change to one code can therefore break the walk even where the single
 * getters still look plausible.
 */
#include "ProgramFixture.h"

#include <QtTest>

typedef QList<int> Ints;

namespace {

// Walks a loaded program the way the run control does: the send side
// queues components board by board until it has nothing left, the place
// side follows the reports and must see the end of the run exactly once,
// after the last placed component.
struct RunWalk {
    QStringList placed; // "board:component"
    int ends = 0;
    bool endAfterLast = false;

    // QFAIL and QCOMPARE return only from this method, not from the test that calls it. After a
    // failure here the caller continues with incomplete results.
    void run(const ProgramFileLoadMgr& p)
    {
        QList<QPair<int, int>> queue;
        int sendBoard = p.GetNextBoardIndex(0);
        int sentEc = -1;
        // The bound ends the loop even if the getters never report an end.
        for (int guard = 0; guard < 1000 && sendBoard >= 0; ++guard) {
            // Asks about the row after the last one sent. With components 1 and 3 enabled out of
            // five, row 0 gives 0, row 2 gives 1, and row 4 gives -2, which means this board is
            // finished.
            int r = p.GetEcRunState(sentEc + 1);
            if (r == -2) {
                const int b = p.GetNextBoardIndex(qint16(sendBoard + 1));
                if (b < 0 || p.GetBoardRunState(quint16(b)) == -2)
                    break; // end marker
                sendBoard = b;
                // Back to before the first row, so that the next board starts with its first
                // enabled component.
                sentEc = -1;
            } else if (r != 0 && r != 1) {
                QFAIL("bad component state");
            }
            S_EComponent ec;
            // The search starts after the given row, so -1 includes row 0 and a row already sent
            // is not found again.
            const int i = p.GetNextEnabledEcRecord(qint16(sentEc), ec);
            if (i < 0)
                QFAIL("no component to send");
            queue.append({sendBoard, i});
            sentEc = i;
        }
        int curBoard = p.GetNextBoardIndex(0);
        for (const auto& item : queue) {
            // The place side derives its board from the reports alone; this comparison shows
            // whether it still agrees with the send side.
            QCOMPARE(item.first, curBoard);
            placed << QStringLiteral("%1:%2").arg(curBoard).arg(item.second);
            // Cleared at every placement, so the flag stays set only if nothing is placed after
            // the end was reported.
            endAfterLast = false;
            // Only the last enabled component of a board may move the place side on to another
            // board.
            if (p.GetEcRunState(item.second) != 1)
                continue;
            const int s = p.GetBoardRunState(quint16(curBoard));
            if (s == 1) {
                ++ends;
                endAfterLast = true;
                // Back to board 0 as after a finished run: if the queue still held components of
                // another board, the comparison above would fail.
                curBoard = 0;
            } else if (s == 0) {
                const int b = p.GetNextBoardIndex(qint16(curBoard + 1));
                if (b >= 0)
                    curBoard = b;
            }
        }
    }
};

} // namespace

class TstRunIteration : public QObject
{
    Q_OBJECT
private slots:
    void componentRunState_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Ints>("skipped");
        QTest::addColumn<Ints>("states"); // for n = -1, 0, 1, ...
        // -2 belongs to the row directly after the last enabled one, even inside the table: here
        // row 3 gives -2, while row 4 and beyond give -1.
        QTest::newRow("tail skipped") << 5 << Ints{3, 4} << Ints{-1, 0, 0, 1, -2, -1, -1};
        QTest::newRow("all skipped") << 3 << Ints{0, 1, 2} << Ints{-1, -2, -2, -1};
        QTest::newRow("one enabled") << 1 << Ints{} << Ints{-1, 1, -2};
        QTest::newRow("one skipped") << 1 << Ints{0} << Ints{-1, -2, -2, -1};
        // A skipped row is judged by what follows it: from row 1 on only row 3 is enabled, so rows
        // 1, 2 and 3 all report the last component.
        QTest::newRow("middle skipped") << 4 << Ints{1, 2} << Ints{-1, 0, 1, 1, 1, -2};
        QTest::newRow("empty") << 0 << Ints{} << Ints{-1, -2, -1};
    }
    void componentRunState()
    {
        QFETCH(int, count);
        QFETCH(Ints, skipped);
        QFETCH(Ints, states);
        LoadProgram p;
        p.addEnabled(count, skipped);
        Ints got;
        // The list starts with n = -1, so the entry at position k belongs to n = k - 1.
        for (int n = -1; n < states.size() - 1; ++n)
            got << p.GetEcRunState(n);
        QCOMPARE(got, states);
    }

    void boardsOfAnArray_data()
    {
        QTest::addColumn<Ints>("skipped");  // 1-based board numbers
        QTest::addColumn<Ints>("next");     // GetNextBoardIndex(0..6)
        QTest::addColumn<Ints>("states");   // GetBoardRunState(0..7)
        QTest::newRow("none") << Ints{} << Ints{0, 1, 2, 3, 4, 5, -1}
                              << Ints{0, 0, 0, 0, 0, 1, -2, -1};
        // Skipped boards are numbered from 1 but the getters count from 0, so boards 1 and 5 drop
        // out: asking from 1 gives 2, and board 4 is the last. Unlike the component state, -2 then
        // holds up to the board count, 6, and only 7 gives -1.
        QTest::newRow("2 and 6") << Ints{2, 6} << Ints{0, 2, 2, 3, 4, -1, -1}
                                 << Ints{0, 0, 0, 0, 1, -2, -2, -1};
        QTest::newRow("5 and 6") << Ints{6, 5} << Ints{0, 1, 2, 3, -1, -1, -1}
                                 << Ints{0, 0, 0, 1, -2, -2, -2, -1};
        QTest::newRow("all") << Ints{1, 2, 3, 4, 5, 6} << Ints{-1, -1, -1, -1, -1, -1, -1}
                             << Ints{-2, -2, -2, -2, -2, -2, -2, -1};
    }
    void boardsOfAnArray()
    {
        QFETCH(Ints, skipped);
        LoadProgram p;
        p.addEnabled(2, {});
        p.setArray(3, 2, 1000, 1000, skipped);
        Ints next, states;
        for (int n = 0; n <= 6; ++n)
            next << p.GetNextBoardIndex(qint16(n));
        for (int n = 0; n <= 7; ++n)
            states << p.GetBoardRunState(quint16(n));
        QTEST(next, "next");
        QTEST(states, "states");
        QCOMPARE(p.IsBoardSkipped(2), skipped.contains(2));
    }

    void arrayCountsThatGiveNoBoard_data()
    {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<int>("boards");
        QTest::addColumn<int>("components"); // GetEcCount(true) with 3 components
        QTest::newRow("3 x 2") << 3 << 2 << 6 << 18;
        // The product of the two would be 6, so the signs have to be checked before multiplying.
        QTest::newRow("both negative") << -2 << -3 << 0 << 0;
        QTest::newRow("one negative") << -1 << 5 << 0 << 0;
        QTest::newRow("zero columns") << 0 << 5 << 0 << 0;
        // 46341 * 46341 is 2147488281, just above the largest signed 32-bit value, 2147483647.
        QTest::newRow("product beyond 32 bits") << 46341 << 46341 << 0 << 0;
        // The board count still fits, but three components on each board do not, so the component
        // count stops at the 32-bit maximum.
        QTest::newRow("largest product") << 65535 << 32767 << 2147385345 << 2147483647;
    }
    void arrayCountsThatGiveNoBoard()
    {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(int, boards);
        QFETCH(int, components);
        LoadProgram p;
        p.addEnabled(3, {});
        p.setArray(nx, ny, 100000, 100000);
        QCOMPARE(p.m_vecPB[0].NumX, nx); // kept as written, for the editor
        QCOMPARE(p.GetBoardCount(), boards);
        QCOMPARE(p.GetEcCount(true), components);
        // Iteration and offsets agree with the count.
        S32 offset[2] = {7, 7};
        QCOMPARE(p.GetNextBoardIndex(0), boards > 0 ? 0 : -1);
        QCOMPARE(p.GetBoardRunState(0), boards > 0 ? 0 : -2);
        QCOMPARE(p.GetBoardOffset(offset, 0), boards > 0 ? 0 : -1);
        QCOMPARE(p.GetBoardOffset(offset, 65534), boards > 65534 ? 65534 : -1);
        // Board 65534 is the last column of the first row. Its offset would be 65534 * 100000 =
        // 6553400000 and is limited to the maximum instead of wrapping.
        if (boards > 65534) // far boards stay inside 32 bits
            QCOMPARE(offset[0], S32(0x7FFFFFFF));
        // Zero columns are left out because the offset then treats the array as one column and
        // does not give 0 for y.
        if (nx != 0) {
            S32 x = 7, y = 7;
            p.GetBoardOffsetInArray(5, x, y);
            QCOMPARE(x, boards > 5 ? (5 % nx) * 100000 : 0);
            QCOMPARE(y, boards > 5 ? (5 / nx) * 100000 : 0);
        }
    }

    void boardsOfACoordinateList()
    {
        LoadProgram p;
        p.setCoord({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
        QCOMPARE(p.GetNextBoardIndex(3), 3);
        // A coordinate list answers -2 where an array answers -1 when no board is left, so callers
        // should test for a negative value, as RunWalk does.
        QCOMPARE(p.GetNextBoardIndex(4), -2);
        QCOMPARE(p.GetNextBoardIndex(-1), -2);
        QCOMPARE(p.GetBoardRunState(3), 1);
        QCOMPARE(p.GetBoardRunState(4), -2);
        QCOMPARE(p.GetBoardRunState(5), -1);
        // With a panel type that is neither array nor coordinate list, no board is found although
        // the coordinates are still there.
        p.m_nPanelType = 2;
        QCOMPARE(p.GetNextBoardIndex(0), -2);
        QCOMPARE(p.GetBoardRunState(0), -1);
    }

    void nextEnabledComponent()
    {
        LoadProgram p;
        p.addEnabled(5, {0, 1, 4});
        S_EComponent ec;
        QCOMPARE(p.GetNextEnabledEcRecord(-1, ec), 2);
        QCOMPARE(int(ec.ID), 3);
        QCOMPARE(p.GetNextEnabledEcRecord(2, ec), 3);
        // -2 means that the start row is valid but nothing enabled follows it; -1 means that the
        // start row itself is out of range.
        QCOMPARE(p.GetNextEnabledEcRecord(3, ec), -2);
        QCOMPARE(p.GetNextEnabledEcRecord(-2, ec), -1);
        QCOMPARE(p.GetNextEnabledEcRecord(5, ec), -1);
        QCOMPARE(p.GetNextEnabledEcIndex(0), 2);
        // Here 0 stands for no further component, although row 0 is skipped: this getter's 0
        // cannot be told from a real row number.
        QCOMPARE(p.GetNextEnabledEcIndex(3), 0);
        QCOMPARE(p.GetNextEnabledEcIndex(-1), 0);
    }

    void lookupsById()
    {
        LoadProgram p;
        p.addEc(10, 5, true, 1);
        p.addEc(20, 5, false, 1);
        p.addEc(30, 5, false, 2);
        S_EComponent ec;
        QCOMPARE(p.FindEcIndexById(30), 2);
        QCOMPARE(p.FindEcIndexById(40), -1);
        QCOMPARE(p.GetPreviousEcId(20), 10);
        QCOMPARE(p.GetPreviousEcId(10), -1);
        // Component 10 is skipped, so the search goes on to the next enabled row and returns its
        // index.
        QCOMPARE(p.GetEnabledEcRecordFromId(10, ec), 1);
        QCOMPARE(int(ec.ID), 20);
        S_EComponent pair[2];
        QCOMPARE(p.GetEcPairFromId(10, pair, 2), 2);
        QCOMPARE(int(pair[0].ID), 20);
        QCOMPARE(int(pair[1].ID), 30);
        QCOMPARE(p.GetEcPairFromId(10, pair, 1), -1);
        // Both components now use the same head and no longer form a pair, so just one is
        // returned.
        p.m_vecEC[2].PHead = 1;
        QCOMPARE(p.GetEcPairFromId(10, pair, 2), 1);
    }

    void runOverAnArrayReportsItsEnd_data()
    {
        QTest::addColumn<Ints>("skippedBoards");
        QTest::addColumn<QStringList>("placed");
        const QStringList board0{"0:1", "0:3"};
        QTest::newRow("board 2 skipped")
            << Ints{2} << QStringList{"0:1", "0:3", "2:1", "2:3", "3:1", "3:3", "4:1", "4:3", "5:1", "5:3"};
        // Board 5, counted from 0, is skipped, so the end has to be reported with 4:3 and not be
        // expected from a board that never comes.
        QTest::newRow("last board skipped")
            << Ints{2, 6} << QStringList{"0:1", "0:3", "2:1", "2:3", "3:1", "3:3", "4:1", "4:3"};
        QTest::newRow("two last boards skipped")
            << Ints{5, 6} << QStringList{"0:1", "0:3", "1:1", "1:3", "2:1", "2:3", "3:1", "3:3"};
        QTest::newRow("only the first board") << Ints{2, 3, 4, 5, 6} << board0;
    }
    void runOverAnArrayReportsItsEnd()
    {
        QFETCH(Ints, skippedBoards);
        LoadProgram p;
        p.addEnabled(5, {0, 2, 4}); // components 1 and 3 are placed
        p.setArray(3, 2, 2500, 4000, skippedBoards);
        RunWalk walk;
        walk.run(p);
        QTEST(walk.placed, "placed");
        QCOMPARE(walk.ends, 1);
        QVERIFY(walk.endAfterLast);
    }
};

QTEST_GUILESS_MAIN(TstRunIteration)
#include "tst_runiteration.moc"
