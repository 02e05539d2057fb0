/*
 * Tests what a change to a stack does to its components, to the IC trays and to the offset and
 * feed type tables. Components and trays refer to a stack by number, not by row, so renumbering
 * has to take them into account. Renumbering, turning and copying the current stack depend on the
 * stack cursor, while ApplyStackFieldToComponents and CommitStackRecord are handed a filled
 * record. In the setup addStack adds a stack record, and addStacks adds components on the given
 * stacks.
 */
#include "ProgramFixture.h"

#include "core/base/FixedPoint.h"

#include <QtTest>

typedef QList<int> Ints;

// Stack operations: renumbering, settings copied to the components, turns
// and the stack editor's commit.
class TstEditStacks : public QObject
{
    Q_OBJECT

    static S32 hundredths(double degrees) { return S32(FixedPoint::ToUnits(degrees, 2)); }

    // Gives the ids of the stack records in table order. The similar p.stacks() gives the stack
    // number of each component instead.
    static Ints stackIds(const EditProgram& p)
    {
        Ints out;
        for (const S_Station& st : p.m_vecST)
            out << st.ID;
        return out;
    }
    static Ints trayIds(const EditProgram& p)
    {
        Ints out;
        for (const S_ICTray& t : p.m_vecIC)
            out << t.ID;
        return out;
    }

private slots:
    void changeStackId_data()
    {
        QTest::addColumn<Ints>("stacks");   // the current stack is row 0
        QTest::addColumn<Ints>("trays");
        QTest::addColumn<int>("newId");
        QTest::addColumn<Ints>("newStacks");
        QTest::addColumn<Ints>("newTrays");
        QTest::addColumn<int>("feedRates");

        // An IC stack such as 65 or 70 has feed rate 0 and needs a tray under its own id; 85 is a
        // plain stack with rate 4. Moving onto an IC id adds the tray if it is absent, and moving
        // from an IC id to a free plain one deletes it.
        QTest::newRow("free id") << Ints{5, 7} << Ints{} << 9
            << Ints{9, 7} << Ints{} << 4;
        QTest::newRow("used id: the stacks swap") << Ints{5, 7} << Ints{} << 7
            << Ints{7, 5} << Ints{} << 4;
        QTest::newRow("onto an IC stack") << Ints{5, 7} << Ints{} << 65
            << Ints{65, 7} << Ints{65} << 0;
        QTest::newRow("onto an IC stack with a tray") << Ints{5, 7} << Ints{65} << 65
            << Ints{65, 7} << Ints{65} << 0;
        QTest::newRow("onto 80..99: a plain stack") << Ints{5, 7} << Ints{} << 85
            << Ints{85, 7} << Ints{} << 4;
        QTest::newRow("IC stack onto a free id") << Ints{65, 7} << Ints{65} << 20
            << Ints{20, 7} << Ints{} << 4;
        // Between two IC ids the old tray 65 is kept and tray 70 is added behind it.
        QTest::newRow("IC stack onto an IC stack") << Ints{65, 7} << Ints{65} << 70
            << Ints{70, 7} << Ints{65, 70} << 0;
        // In a swap the other stack takes over id 65, so the tray under that id is still needed.
        // The feed rate follows the new id: the current stack, now 20, gets 4.
        QTest::newRow("IC stack swapped: its tray stays") << Ints{65, 20} << Ints{65} << 20
            << Ints{20, 65} << Ints{65} << 4;
        QTest::newRow("plain stack swapped with an IC stack") << Ints{5, 65} << Ints{65} << 65
            << Ints{65, 5} << Ints{65} << 0;
    }
    void changeStackId()
    {
        QFETCH(Ints, stacks);
        QFETCH(Ints, trays);
        QFETCH(int, newId);
        EditProgram p;
        for (int id : stacks)
            p.addStack(id, QStringLiteral("s"));
        for (int id : trays)
            p.AddIcTray(id);
        // Components on the first, the second and the first stack.
        p.addStacks({stacks[0], stacks[1], stacks[0]});
        // In a swap each component has to be judged by its old number. Changing 5 to 7 and then 7
        // to 5 in two passes would put all three components on stack 5.
        p.ChangeStackId(stacks[0], newId);
        QTEST(stackIds(p), "newStacks");
        QFETCH(Ints, newStacks);
        QCOMPARE(p.stacks(), (Ints{newStacks[0], newStacks[1], newStacks[0]}));
        QTEST(trayIds(p), "newTrays");
        QTEST(p.m_vecST[0].FeedRates, "feedRates");
    }

    void changeStackIdNeedsACurrentStack()
    {
        EditProgram p;
        p.addStack(5, QStringLiteral("s"));
        p.addStacks({5});
        // Row 1 is past the only stack. Without a current stack nothing may change, although stack
        // 5 exists and has a component.
        p.SetCursor(TABLE_ST, 1);
        p.ChangeStackId(5, 9);
        QCOMPARE(stackIds(p), (Ints{5}));
        QCOMPARE(p.stacks(), (Ints{5}));
    }

    // Each known field number changes one column, and the others keep the values the components
    // started with. The stack's status ends up in the component's Skip.
    void applyStackField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("skip");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("head");
        QTest::addColumn<int>("angle");
        QTest::newRow("0 height") << 0 << 120 << 0 << 6 << "old" << 1 << 17000;
        QTest::newRow("1 speed") << 1 << 50 << 60 << 6 << "old" << 1 << 17000;
        QTest::newRow("2 status") << 2 << 50 << 0 << 5 << "old" << 1 << 17000;
        QTest::newRow("3 note") << 3 << 50 << 0 << 6 << "0603-贴片电阻" << 1 << 17000;
        QTest::newRow("4 head") << 4 << 50 << 0 << 6 << "old" << 2 << 17000;
        // 17000 + 2000 = 19000 is past 18000, so a full turn of 36000 is taken off, which gives
        // -17000.
        QTest::newRow("5 angle compensation") << 5 << 50 << 0 << 6 << "old" << 1 << -17000;
        QTest::newRow("6 unknown") << 6 << 50 << 0 << 6 << "old" << 1 << 17000;
    }
    void applyStackField()
    {
        QFETCH(int, field);
        EditProgram p;
        p.addStacks({5, 6, 5});
        for (S_EComponent& ec : p.m_vecEC) {
            ec.Angle = 17000;
            ec.SetNote(QStringLiteral("old"));
        }
        const S_EComponent untouched = p.m_vecEC[1];
        S_Station st;
        st.ID = 5;
        st.Height = 120;
        st.Speed = 60;
        st.Status = 5;
        st.Note = QStringLiteral("0603-贴片电阻");
        st.PHead = 2;
        st.AngleComp = 2000;
        p.ApplyStackFieldToComponents(st, field);
        for (int i : {0, 2}) {
            const S_EComponent& ec = p.m_vecEC[i];
            QTEST(int(ec.Height), "height");
            QTEST(int(ec.Speed), "speed");
            QTEST(int(ec.Skip), "skip");
            QTEST(ec.NoteText(), "note");
            QTEST(int(ec.PHead), "head");
            QTEST(int(ec.Angle), "angle");
        }
        // The component on stack 6 is compared as raw bytes, so a change to a field without a
        // column of its own is noticed too.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&p.m_vecEC[1]), sizeof(S_EComponent)),
                 QByteArray(reinterpret_cast<const char*>(&untouched), sizeof(S_EComponent)));
    }

    // The first component really is on stack 100, so only the range check keeps its height at 50.
    // Id 0 is inside the range and works.
    void applyStackFieldOnlyForIds0To99()
    {
        EditProgram p;
        p.addStacks({100, 0});
        S_Station st;
        st.Height = 300;
        st.ID = 100;
        p.ApplyStackFieldToComponents(st, 0);
        QCOMPARE(int(p.m_vecEC[0].Height), 50);
        st.ID = -1;
        p.ApplyStackFieldToComponents(st, 0);
        QCOMPARE(int(p.m_vecEC[0].Height), 50);
        st.ID = 0;
        p.ApplyStackFieldToComponents(st, 0);
        QCOMPARE(int(p.m_vecEC[1].Height), 300);
    }

    // A result beyond 180 either way is turned back by 360: 170 + 20 = 190 becomes -170, and -170
    // - 90 = -260 becomes 100. Exactly 180 or -180 stays as it is, so both forms of the half turn
    // can occur.
    void angleOperationsKeepHundredths_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("comp");
        QTest::addColumn<double>("expected");
        QTest::newRow("comp past +180") << "comp" << 170.0 << 20.0 << -170.0;
        QTest::newRow("comp past -180") << "comp" << -170.0 << -20.0 << 170.0;
        QTest::newRow("comp 0 keeps 45.50") << "comp" << 45.5 << 0.0 << 45.5;
        QTest::newRow("comp with hundredths") << "comp" << 179.99 << 0.02 << -179.99;
        QTest::newRow("comp to +360") << "comp" << 180.0 << 180.0 << 0.0;
        QTest::newRow("comp to -360") << "comp" << -180.0 << -180.0 << 0.0;
        QTest::newRow("comp to 180 stays") << "comp" << 90.0 << 90.0 << 180.0;
        // 300 degrees is 30000 and fits in 16 bits, but the sum 60000 does not. It has to be
        // formed in a wider type before it is brought back to -12000.
        QTest::newRow("comp to 600") << "comp" << 300.0 << 300.0 << -120.0;
        QTest::newRow("-90 from -170") << "minus90" << -170.0 << 0.0 << 100.0;
        QTest::newRow("-90 from 90") << "minus90" << 90.0 << 0.0 << 0.0;
        QTest::newRow("-90 from -90") << "minus90" << -90.0 << 0.0 << -180.0;
        QTest::newRow("-90 from 45.50") << "minus90" << 45.5 << 0.0 << -44.5;
        QTest::newRow("180 from 0") << "180" << 0.0 << 0.0 << 180.0;
        QTest::newRow("180 from 180") << "180" << 180.0 << 0.0 << 0.0;
        QTest::newRow("180 from 90") << "180" << 90.0 << 0.0 << -90.0;
        QTest::newRow("180 from 1") << "180" << 1.0 << 0.0 << -179.0;
        QTest::newRow("180 from -0.25") << "180" << -0.25 << 0.0 << 179.75;
    }
    void angleOperationsKeepHundredths()
    {
        QFETCH(QString, op);
        QFETCH(double, angle);
        QFETCH(double, comp);
        QFETCH(double, expected);
        EditProgram p;
        p.addStack(3, QStringLiteral("s"));
        p.addStacks({3, 4});
        p.m_vecEC[0].Angle = qint16(hundredths(angle));
        p.m_vecEC[1].Angle = qint16(hundredths(angle));
        if (op == QLatin1String("comp")) {
            // The compensation is set in a copy, so the value applied comes from the record passed
            // in, not from the stack table.
            S_Station st = p.m_vecST[0];
            st.AngleComp = qint16(hundredths(comp));
            p.ApplyStackFieldToComponents(st, ProgramFileEditMgr::FIELD_ANGLE_COMP);
        } else if (op == QLatin1String("minus90")) {
            p.RotateStackComponentsMinus90();
        } else {
            p.RotateStackComponents180();
        }
        QCOMPARE(int(p.m_vecEC[0].Angle), int(hundredths(expected)));
        QCOMPARE(int(p.m_vecEC[1].Angle), int(hundredths(angle))); // other stack
    }

    // The component is on stack 1 in both attempts, so its angle is kept only by the missing
    // current stack: first the table is empty, then the cursor is past its end.
    void turnsNeedACurrentStack()
    {
        EditProgram p;
        p.addStacks({1});
        p.m_vecEC[0].Angle = 9000;
        p.RotateStackComponents180(); // no stack at all
        p.addStack(1, QStringLiteral("s"));
        p.SetCursor(TABLE_ST, 1); // past the last stack
        p.RotateStackComponentsMinus90();
        QCOMPARE(int(p.m_vecEC[0].Angle), 9000);
    }

    void currentStackToItsComponents()
    {
        EditProgram p;
        p.addStack(1, QStringLiteral("a"));
        S_Station& st = p.addStack(2, QStringLiteral("b"));
        st.PHead = 2;
        st.Height = 75;
        st.Speed = 30;
        st.Status = 1;
        p.addStacks({2, 1});
        p.SetCursor(TABLE_ST, 1);
        p.ApplyCurrentStackToComponents();
        QCOMPARE(int(p.m_vecEC[0].PHead), 2);
        QCOMPARE(int(p.m_vecEC[0].Height), 75);
        QCOMPARE(int(p.m_vecEC[0].Speed), 30);
        QCOMPARE(int(p.m_vecEC[0].Skip), 1);
        // This component is on stack 1, which is not current, and keeps its defaults.
        QCOMPARE(int(p.m_vecEC[1].PHead), 1);
        QCOMPARE(int(p.m_vecEC[1].Height), 50);
        p.SetCursor(TABLE_ST, 5); // no such row: nothing
        p.ApplyCurrentStackToComponents();
        QCOMPARE(int(p.m_vecEC[1].Skip), 6);
    }

    void commitStoresOffsetAndFeedTypeUnderOneId_data()
    {
        QTest::addColumn<int>("committedId");
        QTest::addColumn<bool>("offsetsOn");
        QTest::newRow("same id, offsets on") << 7 << true;
        QTest::newRow("same id, offsets off") << 7 << false;
        QTest::newRow("new id, offsets on") << 9 << true;
    }
    void commitStoresOffsetAndFeedTypeUnderOneId()
    {
        QFETCH(int, committedId);
        QFETCH(bool, offsetsOn);
        EditProgram p;
        p.addStack(7, QStringLiteral("s"));
        S_Station rec = p.m_vecST[0];
        rec.ID = committedId;
        rec.DeltX = 125;
        rec.DeltY = -29;
        rec.FeedType = 3;
        // The offset is stored only when offsets are on, the feed type in either case. Both go
        // under the id in the record, not under the one the row had before.
        p.CommitStackRecord(rec, 0, offsetsOn);
        QCOMPARE(p.m_vecST[0].ID, committedId);
        // The tables start at id 1, so stack 7 uses index 6.
        const S_StOffset& off = p.m_SysStOffset[committedId - 1];
        QCOMPARE(off.DetaX, offsetsOn ? 125 : 0);
        QCOMPARE(off.DetaY, offsetsOn ? -29 : 0);
        QCOMPARE(p.m_SysFeedType[committedId - 1].Type, 3);
        // The entries of the old id 7 keep their starting values, since the commit moves nothing
        // out of them.
        if (committedId != 7) {
            QCOMPARE(p.m_SysStOffset[6].DetaX, 0);
            QCOMPARE(p.m_SysFeedType[6].Type, 8);
        }
        // Outside the table, or an id outside 1..100: nothing.
        rec.ID = 101;
        rec.FeedType = 5;
        // There is only row 0, so this call must not store anything.
        p.CommitStackRecord(rec, 1, true);
        p.CommitStackRecord(rec, 0, true);
        // The stack record itself does take the id 101. Only the offset and feed type tables,
        // which end at index 99, are left out.
        QCOMPARE(p.m_vecST[0].ID, 101);
        QCOMPARE(p.m_SysFeedType[99].Type, 8);
    }

    void icTraysFollowStackIds()
    {
        EditProgram p;
        p.AddIcTray(65);
        // A second tray for the same id is not added.
        p.AddIcTray(65);
        QCOMPARE(trayIds(p), (Ints{65}));
        const S_ICTray& t = p.m_vecIC[0];
        QCOMPARE(t.CenterX, 10000);
        QCOMPARE(t.IntervalY, 20000);
        QCOMPARE(t.NumX, 1);
        QCOMPARE(t.NumY, 1);
        QCOMPARE(t.Start, 0);
        // Appending directly gets past the check in AddIcTray and makes a duplicate, which shows
        // that DeleteIcTrayById removes all trays with the id, not just the first.
        p.m_vecIC.append(t);
        p.AddIcTray(70);
        p.DeleteIcTrayById(65);
        QCOMPARE(trayIds(p), (Ints{70}));
    }
};

QTEST_GUILESS_MAIN(TstEditStacks)
#include "tst_editstacks.moc"
