/*
 * Tests how records are added, inserted, deleted and overwritten in the tables of a program. The
 * current record is the page start plus the cursor, so a test sets these, runs an operation and
 * compares the ids and the new position. Later tests cover what one table does to another, such as
 * a component that creates its missing stack. The helper addStacks adds components on the given
 * stacks, while addStack adds a stack record.
 */
#include "EditFixture.h"

#include <QtTest>

typedef QList<int> Ints;

// Appending, inserting, deleting and overwriting records.
class TstEditRecords : public QObject
{
    Q_OBJECT

    // Ten records of a kind with the ids 1, 2, 4, 5 ... 11 (3 is free).
    static void fill(EditProgram& p, int kind)
    {
        // The gap shows how a new id is found: the free 3 is taken, whereas the count plus one
        // would give 11, which is in use, and the highest id plus one would give 12.
        addRecordsOfKind(p, kind, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11});
    }

private slots:
    void addInsertDelete_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("result");
        QTest::addColumn<Ints>("ids");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newCursor");

        const Ints appended{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 3};
        for (int kind : {int(TABLE_EC), int(TABLE_ST), int(TABLE_PB)}) {
            const QByteArray k = QByteArray::number(kind) + ": ";
            // The new record goes in front of the current row and becomes current itself, so start
            // and cursor stay as they are.
            QTest::newRow((k + "insert at first row").constData()) << kind << "insert" << 0 << 0 << 0
                << Ints{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11} << 0 << 0;
            QTest::newRow((k + "insert at middle row").constData()) << kind << "insert" << 0 << 5 << 0
                << Ints{1, 2, 4, 5, 6, 3, 7, 8, 9, 10, 11} << 0 << 5;
            QTest::newRow((k + "insert at last row").constData()) << kind << "insert" << 9 << 0 << 0
                << Ints{1, 2, 4, 5, 6, 7, 8, 9, 10, 3, 11} << 9 << 0;
            // Start 9 plus cursor 4 is row 13, which does not exist. The insert turns into an
            // append, but the position is left alone, unlike with add.
            QTest::newRow((k + "insert past the end").constData()) << kind << "insert" << 9 << 4 << 0
                << appended << 9 << 4;
            // Adding ignores the current row and moves the position to the new record: start 9
            // plus cursor 1 is row 10, the last of eleven.
            QTest::newRow((k + "add from first row").constData()) << kind << "add" << 0 << 0 << 0 << appended << 9 << 1;
            QTest::newRow((k + "add from middle row").constData()) << kind << "add" << 0 << 5 << 0 << appended << 9 << 1;
            QTest::newRow((k + "add from last row").constData()) << kind << "add" << 9 << 0 << 0 << appended << 9 << 1;
            // After a delete the record before the deleted one is current. Deleting row 5 gives
            // cursor 4, and deleting row 9 turns the page back to start 0 with cursor 8, the new
            // last row. Row 0 has none before it, so the cursor stays at 0.
            QTest::newRow((k + "delete first row").constData()) << kind << "delete" << 0 << 0 << 0
                << Ints{2, 4, 5, 6, 7, 8, 9, 10, 11} << 0 << 0;
            QTest::newRow((k + "delete middle row").constData()) << kind << "delete" << 0 << 5 << 0
                << Ints{1, 2, 4, 5, 6, 8, 9, 10, 11} << 0 << 4;
            QTest::newRow((k + "delete last row").constData()) << kind << "delete" << 9 << 0 << 0
                << Ints{1, 2, 4, 5, 6, 7, 8, 9, 10} << 0 << 8;
            // Row 10 equals the record count and is the first row outside the table, so nothing is
            // deleted or moved.
            QTest::newRow((k + "delete past the end").constData()) << kind << "delete" << 9 << 1 << -1
                << Ints{1, 2, 4, 5, 6, 7, 8, 9, 10, 11} << 9 << 1;
        }
    }
    void addInsertDelete()
    {
        QFETCH(int, kind);
        QFETCH(QString, op);
        QFETCH(int, start);
        QFETCH(int, cursor);
        EditProgram p;
        fill(p, kind);
        p.SetPageStart(kind, start);
        p.SetCursor(kind, cursor);
        S32 result = 0;
        if (op == QLatin1String("insert"))
            result = p.InsertRecord(kind);
        else if (op == QLatin1String("add"))
            result = p.AddRecord(kind, -1);
        else
            result = p.DeleteCurrentRecord(kind);
        QTEST(int(result), "result");
        QTEST(idsOfKind(p, kind), "ids");
        QTEST(int(p.GetPageStart(kind)), "newStart");
        QTEST(int(p.GetCursor(kind)), "newCursor");
    }

    void newRecordsCarryTheirDefaults()
    {
        EditProgram p;
        QCOMPARE(p.AddRecord(TABLE_EC, -1), 0);
        QCOMPARE(p.AddEcAtPosition(QPoint(1250, -3)), 0);
        // Makes row 0 current whatever row the two adds left, so the inserted record, with id 3,
        // comes first.
        p.SetCursor(TABLE_EC, 0);
        QCOMPARE(p.InsertRecord(TABLE_EC), 0);
        // The outer parentheses are needed because the preprocessor would otherwise split the
        // macro arguments at the commas inside the braces.
        QCOMPARE(p.ids(), (Ints{3, 1, 2}));
        // The insert has shifted the others: row 0 is the inserted record, row 1 the added one and
        // row 2 the one added at a position.
        const S_EComponent& added = p.m_vecEC[1];
        QCOMPARE(int(added.Skip), 6);
        QCOMPARE(int(added.PHead), 1);
        QCOMPARE(int(added.STNo), 1);
        QCOMPARE(int(added.Height), 50);
        QCOMPARE(added.ExplainText(), QStringLiteral("??"));
        QCOMPARE(added.NoteText(), QStringLiteral("??"));
        // The point goes into the record unscaled.
        QCOMPARE(p.m_vecEC[2].X, 1250);
        QCOMPARE(p.m_vecEC[2].Y, -3);
        // An inserted component gets a single blank in both texts, where an added one gets two
        // question marks.
        QCOMPARE(p.m_vecEC[0].ExplainText(), QStringLiteral(" "));
        QCOMPARE(p.m_vecEC[0].NoteText(), QStringLiteral(" "));

        QCOMPARE(p.AddRecord(TABLE_ST, -1), 0);
        const S_Station& st = p.m_vecST[0];
        QCOMPARE(st.ID, 1);
        QCOMPARE(st.FeedRates, 4);
        QCOMPARE(st.Note, QStringLiteral("??"));
        QCOMPARE(int(st.Status), 6);
        QCOMPARE(p.AddRecord(TABLE_PB, -1), 0);
        QCOMPARE(p.m_vecPB[0].ID, 1);
        QCOMPARE(p.m_vecPB[0].NumX, 2);

        // These calls do not serve trays or calibration points and answer -1. A tray is added
        // through AddIcTray.
        QCOMPARE(p.AddRecord(TABLE_ICTRAY, -1), -1);
        QCOMPARE(p.InsertRecord(TABLE_CALIB), -1);
        QCOMPARE(p.DeleteCurrentRecord(TABLE_CALIB), -1);
    }

    void arrayPanelSkipsBoardsOnce()
    {
        EditProgram p;
        p.setArray(3, 2, 1000, 2000, {5});
        // Board 5 is already listed, so the call reports success but adds no second record. The
        // result alone does not tell whether the table grew.
        QCOMPARE(p.AddRecord(TABLE_PB, 5), 0);
        QCOMPARE(p.GetPanelCount(), 2);
        QCOMPARE(p.AddRecord(TABLE_PB, 7), 0);
        QCOMPARE(p.GetPanelCount(), 3);
        QCOMPARE(p.m_vecPB[2].ID, 7);
        // In an array the new board does not become current; the position stays on the array
        // definition in row 0.
        QCOMPARE(p.GetCurrentIndex(TABLE_PB), 0);
        // Inserting would put a record before the array definition.
        QCOMPARE(p.InsertRecord(TABLE_PB), -1);
        QCOMPARE(p.m_vecPB[0].NumX, 3);
        QCOMPARE(p.GetPanelCount(), 3);
        // Deleting counts every panel record, the skipped boards too.
        p.SetCursor(TABLE_PB, 2);
        // Row 2 is board 7, so the definition and board 5 remain.
        QCOMPARE(p.DeleteCurrentRecord(TABLE_PB), 0);
        QCOMPARE(p.GetPanelCount(), 2);
        QCOMPARE(p.m_vecPB[1].ID, 5);
    }

    // With the ids from 1 up to the limit in use there is no free one. The limit applies to ids
    // searched for one new record; ConvertCsvToProgram numbers components well beyond 9999.
    void noFreeIdAddsNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("records");
        QTest::newRow("components 1..9999") << int(TABLE_EC) << 9999;
        QTest::newRow("stacks 1..99") << int(TABLE_ST) << 99;
        QTest::newRow("panels 1..99") << int(TABLE_PB) << 99;
    }
    void noFreeIdAddsNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, records);
        EditProgram p;
        addRecordsOfKind(p, kind, idRange(records));
        QCOMPARE(int(p.FindFreeId(kind)), -1);
        QCOMPARE(int(p.AddRecord(kind, -1)), -1);
        QCOMPARE(int(p.InsertRecord(kind)), -1);
        if (kind == TABLE_EC)
            QCOMPARE(int(p.AddEcAtPosition(QPoint(0, 0))), -1);
        // A refused call must leave both the table and the page where they were.
        QCOMPARE(int(p.GetTableCount(kind)), records);
        QCOMPARE(int(p.GetPageStart(kind)), 0);
    }

    // Deleting stack 65 also removes components 1, 3 and 4 and the tray with that id. All three
    // cursors stood on rows that vanish, so each has to end on a row that still exists: the
    // component cursor goes from 4 to 1, the other two from 1 to 0.
    void deletingAnIcStackTakesItsComponentsAndTray()
    {
        EditProgram p;
        p.addStacks({65, 2, 65, 65, 2});
        p.addStack(2, QStringLiteral("a"));
        p.addStack(65, QStringLiteral("ic"));
        p.AddIcTray(2); // a tray of another id stays
        p.AddIcTray(65);
        p.SetCursor(TABLE_EC, 4);
        p.SetCursor(TABLE_ICTRAY, 1);
        p.SetCursor(TABLE_ST, 1);
        QCOMPARE(p.DeleteCurrentRecord(TABLE_ST), 0);
        QCOMPARE(p.stacks(), (Ints{2, 2}));
        QCOMPARE(p.ids(), (Ints{2, 5}));
        QCOMPARE(p.GetCursor(TABLE_EC), 1);
        QCOMPARE(p.GetIcTrayCount(), 1);
        QCOMPARE(p.m_vecIC[0].ID, 2);
        QCOMPARE(p.GetCursor(TABLE_ICTRAY), 0);
        QCOMPARE(p.GetStackCount(), 1);
        QCOMPARE(p.GetCursor(TABLE_ST), 0);
    }

    void overwritingRecords()
    {
        EditProgram p;
        p.addEc(1, 1);
        p.addStack(1, QStringLiteral("a"));
        S_EComponent ec;
        ec.ID = 7;
        ec.STNo = 12;
        ec.SetNote(QStringLiteral("电阻0603"));
        // Since row 1 does not exist, stack 12, which the component names, must not be created
        // either.
        p.SetEcRecord(ec, 1); // outside the table: nothing
        QCOMPARE(p.GetStackCount(), 1);
        // Overwriting a component also makes sure that its stack exists. Stack 12 is missing, so
        // it is added with the component's note and the defaults of a new stack.
        p.SetEcRecord(ec, 0);
        QCOMPARE(p.ids(), (Ints{7}));
        QCOMPARE(p.GetStackCount(), 2);
        const S_Station& st = p.m_vecST[1];
        QCOMPARE(st.ID, 12);
        QCOMPARE(st.Note, QStringLiteral("电阻0603"));
        QCOMPARE(st.FeedRates, 4);
        QCOMPARE(st.Height, 50);
        QCOMPARE(int(st.Status), 6);
        QCOMPARE(st.PHead, 1);
        p.SetEcRecord(ec, 0); // the stack exists now
        QCOMPARE(p.GetStackCount(), 2);

        S_CalibPoint pt;
        pt.ID = 2;
        pt.X = 500;
        pt.Note = QStringLiteral("Mark2");
        // The index comes last here but first in GetCalibPoint.
        p.SetCalibPoint(pt, 3);
        p.SetCalibPoint(pt, 1);
        S_CalibPoint back;
        p.GetCalibPoint(1, back);
        QCOMPARE(back.X, 500);
        QCOMPARE(back.Note, QStringLiteral("Mark2"));
    }

    void componentsFoundAndRestackedByName()
    {
        EditProgram p;
        p.addStacks({1, 1, 2});
        p.m_vecEC[1].SetNote(QStringLiteral("电容"));
        p.m_vecEC[2].SetNote(QStringLiteral("电容"));
        // The whole note has to match, and the first of several matches is returned.
        QCOMPARE(p.FindEcIndexByNote(QStringLiteral("电容")), 1);
        QCOMPARE(p.FindEcIndexByNote(QStringLiteral("电")), -1);
        // Restacking reaches all components with the note, not just the first, and needs no stack
        // record with the number 9.
        p.SetStationByNote(QStringLiteral("电容"), 9);
        QCOMPARE(p.stacks(), (Ints{1, 9, 9}));
    }
};

QTEST_GUILESS_MAIN(TstEditRecords)
#include "tst_editrecords.moc"
