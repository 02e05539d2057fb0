/*
 * Checks the records, texts and counts of a program that is built in memory. Each test creates its
 * own manager or LoadProgram, fills it through the fixture's helpers or by direct writes to the
 * tables, and compares what the getters hand back, so no state passes from one test to the next.
 * The expected numbers also fix the return codes that tell a last record from a missing one.
 */
#include "ProgramFixture.h"

#include <QtTest>

class TstProgramModel : public QObject
{
    Q_OBJECT
private slots:
    void newRecordsHaveTheirDefaults()
    {
        const S_EComponent ec;
        QCOMPARE(int(ec.Skip), 6);
        QCOMPARE(int(ec.PHead), 1);
        QCOMPARE(int(ec.STNo), 1);
        QCOMPARE(int(ec.Height), 50);
        QCOMPARE(QByteArray(ec.Explain, 32), QByteArray(32, '\0'));
        const S_Station st;
        QCOMPARE(st.ID, -1);
        QCOMPARE(st.FeedRates, 4);
        QCOMPARE(st.Note, QStringLiteral("??"));
        QCOMPARE(st.Height, 50);
        QCOMPARE(int(st.Status), 6);
        QCOMPARE(st.PHead, 1);

        const ProgramFileMgr mgr;
        S_CalibPoint p;
        // The seeded text shows that the call overwrites Note, and the two checks below tell an
        // empty string from a null one.
        p.Note = QStringLiteral("x");
        mgr.GetCalibPoint(2, p);
        QVERIFY(!p.Note.isNull() && p.Note.isEmpty());
        S_FeedType ft;
        mgr.GetSysFeedType(ft, 99);
        QCOMPARE(ft.Type, 8);
    }

    void componentPayloadIsLittleEndianInFieldOrder()
    {
        S_EComponent ec;
        ec.ID = 0x0102;
        ec.Skip = 5;
        ec.PHead = 2;
        ec.STNo = 81;
        ec.Speed = 60;
        ec.Angle = -9000;
        ec.Height = 120;
        ec.X = 123456;
        ec.Y = -2;
        ec.Spare5 = 0xBEEF;
        ec.SetExplain(QStringLiteral("R1"));
        // Each value has its low byte first: -9000 is 0xDCD8 and gives d8dc, 123456 is 0x0001E240
        // and gives 40e20100. Eight 16-bit fields, four 32-bit ones and two more 16-bit ones make
        // 36 bytes. The text set by SetExplain is not part of them.
        const QByteArray expected = QByteArray::fromHex(
            "0201" "0500" "0200" "5100" "3c00" "d8dc" "7800" "0000"
            "40e20100" "feffffff" "00000000" "00000000" "0000" "efbe");
        QCOMPARE(ec.Payload(), expected);
        QCOMPARE(ec.Payload().size(), 36);
    }

    void textFieldsKeepAtMost31BytesWithoutSplittingACharacter()
    {
        S_EComponent ec;
        ec.SetNote(QString(40, QLatin1Char('a')));
        QCOMPARE(qstrlen(ec.Note), 31u);
        // 16 Chinese characters are 32 GBK bytes: only 15 fit.
        ec.SetExplain(QString(16, QChar(0x7535)));
        // The 31-byte limit would cut the sixteenth character in half, so its first byte is
        // dropped as well, leaving 30.
        QCOMPARE(qstrlen(ec.Explain), 30u);
        QCOMPARE(ec.ExplainText(), QString(15, QChar(0x7535)));
    }

    void baseNameAndSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("no point") << "abc" << "abc" << "";
        QTest::newRow("extension") << "abc.DPV" << "abc" << "dpv";
        // The split is at the first point, not the last, and the suffix comes back in lower case.
        // A point in first position does not split, so the base name is not empty for ".dpv".
        QTest::newRow("two points") << "a.b.dpv" << "a" << "b.dpv";
        QTest::newRow("leading point") << ".dpv" << ".dpv" << "";
    }
    void baseNameAndSuffix()
    {
        QFETCH(QString, name);
        ProgramFileMgr mgr;
        mgr.SetProgramFileName(name);
        QTEST(mgr.GetProgramBaseName(), "base");
        QTEST(mgr.GetProgramSuffix(), "suffix");
    }

    void countsFollowThePanelType()
    {
        LoadProgram p;
        p.addEnabled(4, {});
        p.setArray(3, 2, 1000, 2000, {2, 6});
        QCOMPARE(p.GetBoardCount(), 6);
        QCOMPARE(p.GetTableCount(TABLE_PB), 1);
        QCOMPARE(p.GetPanelCount(), 3);
        QCOMPARE(p.GetTableCount(TABLE_CALIB), 2);
        QCOMPARE(p.GetTableCount(6), -1);
        // 4 components times 6 boards: the two skipped boards still count here.
        QCOMPARE(p.GetEcCount(true), 24);
        // An array without its panel row has no board count at all, hence -1 and not 0.
        p.m_vecPB.clear();
        QCOMPARE(p.GetBoardCount(), -1);
        p.setCoord({{0, 0}, {5000, 0}});
        QCOMPARE(p.GetBoardCount(), 2);
        QCOMPARE(p.GetTableCount(TABLE_PB), 2);

        p.SetPanelType(PANEL_COORD);
        QCOMPARE(p.GetPanelCount(), 1);
        S_Panel pb;
        QCOMPARE(p.GetPanelRecord(pb, 0), 0);
        QCOMPARE(pb.ID, 1);
        QCOMPARE(pb.NumX, 2);
        QCOMPARE(p.GetPanelRecord(pb, 1), -1);
    }

    void recordGettersReportTheLastAndOutOfRange()
    {
        LoadProgram p;
        p.addStacks({1, 2, 3});
        S_EComponent ec;
        // 1 means that more records follow, 0 that this is the last one, -1 that the index is
        // outside and the output keeps its old content.
        QCOMPARE(p.GetEcRecord(ec, 0), 1);
        QCOMPARE(p.GetEcRecord(ec, 2), 0);
        QCOMPARE(int(ec.ID), 3);
        QCOMPARE(p.GetEcRecord(ec, 3), -1);
        QCOMPARE(p.GetEcRecord(ec, -1), -1);
        QCOMPARE(int(ec.ID), 3); // untouched

        p.addStack(7, QStringLiteral("0603-10K")).SizeX = 160;
        S32 size[2] = {9, 9};
        p.GetStackComponentSize(size, 7);
        QCOMPARE(size[0], 160);
        // Unlike GetEcRecord, an unknown stack clears the output, so the 160 from the call before
        // does not survive.
        p.GetStackComponentSize(size, 8);
        QCOMPARE(size[0], 0);
        QCOMPARE(p.GetStackNote(7), QStringLiteral("0603-10K"));
        QVERIFY(p.GetStackNote(8).isEmpty());
        // Only the low 16 bits of the number count: 65543 finds stack 7.
        QCOMPARE(p.SetStackOffsetById(7 + 65536, 11, 22), 0);
        QCOMPARE(p.m_vecST[0].DeltY, 22);
        QCOMPARE(p.SetStackOffsetById(8, 1, 1), -1);
    }
};

QTEST_GUILESS_MAIN(TstProgramModel)
#include "tst_programmodel.moc"
