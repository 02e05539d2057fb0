/*
 * Tests the checks an edit program offers on its records: which ids are taken, which id is free
 * next, whether two stacks share an id and whether a component or stack lacks its text. The tests
 * fill an EditProgram with records and query it directly. The finders return a bool and put the id
 * into an optional out parameter. Since 0 and -1 can be ids of real records, the bool alone tells
 * whether something was found.
 */
#include "EditFixture.h"

#include <QtTest>

typedef QList<int> Ints;

// Ids in use, free ids, duplicate stacks and empty names.
class TstProgramChecks : public QObject
{
    Q_OBJECT
private slots:
    void freeIds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Ints>("ids");
        QTest::addColumn<int>("free");
        // The lowest unused id counting from 1 wins, so 1, 2, 4 gives 3, and having 0 or -1 in use
        // changes nothing. Kinds that hand out no ids give -1.
        QTest::newRow("components with a gap") << int(TABLE_EC) << Ints{1, 2, 4} << 3;
        QTest::newRow("no components") << int(TABLE_EC) << Ints{} << 1;
        QTest::newRow("stacks, 0 and -1 are not free ids") << int(TABLE_ST) << Ints{0, -1, 1} << 2;
        QTest::newRow("panels") << int(TABLE_PB) << Ints{2, 1, 3} << 4;
        QTest::newRow("IC trays have none") << int(TABLE_ICTRAY) << Ints{} << -1;
        QTest::newRow("calibration has none") << int(TABLE_CALIB) << Ints{} << -1;
    }
    void freeIds()
    {
        QFETCH(int, kind);
        QFETCH(Ints, ids);
        EditProgram p;
        addRecordsOfKind(p, kind, ids);
        QTEST(int(p.FindFreeId(kind)), "free");
    }

    void freeIdLimits()
    {
        EditProgram p;
        addRecordsOfKind(p, TABLE_EC, idRange(9999));
        // Components stop at 9999 and stacks at 99; with those ids taken the answer is -1.
        // Changing the record at index 5000 from 5001 to 10000 opens 5001 again, and 10000 itself
        // lies beyond the limit.
        QCOMPARE(p.FindFreeId(TABLE_EC), -1);
        p.m_vecEC[5000].ID = 10000;
        QCOMPARE(p.FindFreeId(TABLE_EC), 5001);
        addRecordsOfKind(p, TABLE_ST, idRange(99));
        QCOMPARE(p.FindFreeId(TABLE_ST), -1);
    }

    void idsInUse()
    {
        EditProgram p;
        p.addEc(3, 1);
        p.addEc(65535, 1);
        p.addStack(7, QStringLiteral("s"));
        p.setArray(3, 2, 100, 100, {4});
        p.AddIcTray(85);
        QVERIFY(p.IdExists(TABLE_EC, 3));
        QVERIFY(p.IdExists(TABLE_EC, 65535));
        // Component ids are 16 bits wide, and 65535 must not be taken for -1.
        QVERIFY(!p.IdExists(TABLE_EC, -1));
        QVERIFY(p.IdExists(TABLE_ST, 7));
        QVERIFY(!p.IdExists(TABLE_ST, 3));
        // In array mode the skipped boards are panel records too.
        QVERIFY(p.IdExists(TABLE_PB, 4));
        QVERIFY(p.IdExists(TABLE_PB, 1));
        QVERIFY(!p.IdExists(TABLE_PB, 2));
        // Asked by table kind, any IC tray id counts as in use, although only tray 85 was added.
        // Asked by the name ICTray below, the id is really looked up, so 7 is not found.
        QVERIFY(p.IdExists(TABLE_ICTRAY, 12345));

        QVERIFY(p.IdExistsIn(QStringLiteral("EC"), 3));
        QVERIFY(p.IdExistsIn(QStringLiteral("ST"), 7));
        QVERIFY(p.IdExistsIn(QStringLiteral("PB"), 4));
        QVERIFY(p.IdExistsIn(QStringLiteral("ICTray"), 85));
        QVERIFY(!p.IdExistsIn(QStringLiteral("ICTray"), 7));
        QVERIFY(!p.IdExistsIn(QStringLiteral("ec"), 3));
        QVERIFY(!p.IdExistsIn(QStringLiteral("CSV"), 3));
    }

    void duplicateStacks_data()
    {
        QTest::addColumn<Ints>("ids");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("id");
        QTest::newRow("none") << Ints{} << false << 0;
        QTest::newRow("one stack") << Ints{4} << false << 0;
        QTest::newRow("all differ") << Ints{1, 2, 3} << false << 0;
        QTest::newRow("3, 5, 3, 5") << Ints{3, 5, 3, 5} << true << 3;
        // The search goes by the earliest record whose id occurs again, not by the first pair to
        // be completed: 3 repeats sooner, but 5 stands first.
        QTest::newRow("5, 3, 3, 5: the first that recurs") << Ints{5, 3, 3, 5} << true << 5;
        QTest::newRow("twice 0") << Ints{0, 2, 0} << true << 0;
        QTest::newRow("twice -1") << Ints{-1, 4, -1} << true << -1;
    }
    void duplicateStacks()
    {
        QFETCH(Ints, ids);
        EditProgram p;
        for (int id : ids)
            p.addStack(id, QStringLiteral("s"));
        S32 id = 0;
        QTEST(p.FindDuplicateStackId(&id), "found");
        QTEST(int(id), "id");
        QCOMPARE(p.FindDuplicateStackId(), p.FindDuplicateStackId(&id));
    }

    void emptyNames_data()
    {
        QTest::addColumn<QString>("explain");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("stackNote");
        QTest::addColumn<bool>("noExplain");
        QTest::addColumn<bool>("noNote");
        QTest::addColumn<bool>("noStackName");
        QTest::newRow("named") << "R1" << "0603" << "0603" << false << false << false;
        QTest::newRow("placeholders") << "??" << "??" << "??" << false << false << false;
        QTest::newRow("blanks") << " " << " " << " " << false << false << false;
        QTest::newRow("empty designator") << "" << "0603" << "0603" << true << false << false;
        QTest::newRow("empty comment") << "R1" << "" << "0603" << false << true << false;
        QTest::newRow("empty stack name") << "R1" << "0603" << "" << false << false << true;
    }
    void emptyNames()
    {
        QFETCH(QString, explain);
        QFETCH(QString, note);
        QFETCH(QString, stackNote);
        EditProgram p;
        // The record with the empty text has id 0 (component) or -1 (stack),
        // which a check must still report.
        p.addEc(5, 1).SetExplain(QStringLiteral("C1"));
        p.m_vecEC[0].SetNote(QStringLiteral("c"));
        S_EComponent& ec = p.addEc(0, 1);
        ec.SetExplain(explain);
        ec.SetNote(note);
        p.addStack(2, QStringLiteral("a"));
        p.addStack(-1, stackNote);
        // No record here has id 99, so it shows whether a finder wrote to its argument. It is set
        // again before the next call because the previous finder may have overwritten it.
        S32 id = 99;
        QTEST(p.FindEcWithoutExplain(&id), "noExplain");
        QCOMPARE(int(id), explain.isEmpty() ? 0 : 99);
        id = 99;
        QTEST(p.FindEcWithoutNote(&id), "noNote");
        QCOMPARE(int(id), note.isEmpty() ? 0 : 99);
        id = 99;
        QTEST(p.FindStackWithoutName(&id), "noStackName");
        QCOMPARE(int(id), stackNote.isEmpty() ? -1 : 99);
    }

    void insertedComponentsAreNamed()
    {
        EditProgram p;
        // The inserted record must already carry a designator and a comment, or the two finders
        // would report it at once.
        QCOMPARE(p.InsertRecord(TABLE_EC), 0);
        QVERIFY(!p.FindEcWithoutExplain());
        QVERIFY(!p.FindEcWithoutNote());
    }
};

QTEST_GUILESS_MAIN(TstProgramChecks)
#include "tst_programchecks.moc"
