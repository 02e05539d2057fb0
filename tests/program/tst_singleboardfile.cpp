/*
 * Checks the export that turns a panel program into a program for one board, with a component row
 * for every placement. Two tests copy a sample into the files directory, load it, export it and
 * read the result back through flattened(), which makes one text line per row; the array test also
 * compares raw bytes. The last test exports a program built in memory whose panel yields no board.
 */
#include "ProgramFixture.h"
#include "ProgramTestSupport.h"

#include <QtTest>

namespace {

// "board offsetX offsetY [explain]" of every component read back.
QStringList flattened(const QString& name)
{
    ProgramFileLoadMgr back(name);
    QStringList out;
    for (int i = 0; i < back.GetEcCount(false); ++i) {
        S_EComponent ec;
        back.GetEcRecord(ec, i);
        out << QStringLiteral("%1 %2 %3 %4").arg(ec.ID).arg(ec.X).arg(ec.Y).arg(ec.ExplainText());
    }
    return out;
}

} // namespace

class TstSingleBoardFile : public QObject
{
    Q_OBJECT
private slots:
    void arrayLeavesOutSkippedBoards()
    {
        RecordingSink sink;
        QVERIFY(writeBytes(filesPath(QStringLiteral("array.dpv")), readBytes(sample(QStringLiteral("programs/array.dpv")))));
        ProgramFileEditMgr p(QStringLiteral("array.dpv"), false);
        // Taken before the export and compared after it: writing must not change the loaded
        // program.
        const QStringList before = dumpProgram(p);
        QVERIFY(p.WriteSingleBoardFileInfo(QStringLiteral("array_single")));
        QCOMPARE(dumpProgram(p), before);

        // 3 x 2 boards at 25 mm x 40 mm, boards 2 and 6 (1-based) skipped.
        const QStringList rows = flattened(QStringLiteral("array_single"));
        // 4 components on the 4 boards that are not skipped. IDs run on without gaps, while the P
        // suffix keeps the board number counted from 0, so P1 and P5 do not occur.
        QCOMPARE(rows.size(), 16);
        // Positions are in hundredths of a millimetre. R1 is at 500, 500 and board 2 is two
        // columns further: 500 + 2 * 2500 = 5500.
        QCOMPARE(rows.mid(0, 5), (QStringList{"1 500 500 R1_P0", "2 1500 500 R2_P0", "3 500 1500 R3_P0",
                                              "4 1500 1500 R4_P0", "5 5500 500 R1_P2"}));
        QCOMPARE(rows.at(8), QStringLiteral("9 500 4500 R1_P3"));
        // Board 4 is in column 1 and row 1: 1500 + 2500 = 4000 and 1500 + 4000 = 5500.
        QCOMPARE(rows.at(15), QStringLiteral("16 4000 5500 R4_P4"));

        const QByteArray bytes = readBytes(filesPath(QStringLiteral("array_single.dpv")));
        QVERIFY(bytes.contains("PANELYPE,0\r\n\n"));
        // The panel table keeps its heading but has no row, and the component table follows at
        // once. Positions are written in millimetres, so 500 becomes 5.
        QVERIFY(bytes.contains("Table,No.,ID,IntervalX,IntervalY,NumX,NumY\r\n\n\r\n"
                               "Table,No.,ID,PHead,STNo.,DeltX,DeltY,Angle,Height,Skip,Speed,Explain,Note\r\n\n"
                               "EComponent,0,1,1,1,5,5,0,0.3,6,0,R1_P0,0402-1K\r\n\n"));
        QVERIFY(bytes.contains("EComponent,15,16,2,2,40,55,0,0.3,6,0,R4_P4,0402-4.7K\r\n\n\r\n\r\nTable,No.,ID,CenterX"));

        ProgramFileLoadMgr back(QStringLiteral("array_single"));
        QCOMPARE(back.GetPanelType(), 0);
        QCOMPARE(back.GetBoardCount(), 1);
        QCOMPARE(dumpProgram(back).filter(QRegularExpression("^S ")), before.filter(QRegularExpression("^S ")));
    }

    void coordinateListUsesEachBoardsPosition()
    {
        RecordingSink sink;
        QVERIFY(writeBytes(filesPath(QStringLiteral("coord.dpv")), readBytes(sample(QStringLiteral("programs/coord.dpv")))));
        ProgramFileEditMgr p(QStringLiteral("coord"), false);
        QVERIFY(p.WriteSingleBoardFileInfo(QStringLiteral("coord_single")));
        // Boards at (10, 10), (60, 10) and (10, 70) mm: moved relative to the first.
        QCOMPARE(flattened(QStringLiteral("coord_single")),
                 (QStringList{"1 200 300 Q1_P0", "2 800 300 Q2_P0", "3 5200 300 Q1_P1",
                              "4 5800 300 Q2_P1", "5 200 6300 Q1_P2", "6 800 6300 Q2_P2"}));
    }

    void noBoardsGiveNoRows_data()
    {
        QTest::addColumn<int>("panelType");
        QTest::addColumn<int>("numX");
        QTest::newRow("no columns") << 1 << 0;
        QTest::newRow("other panel type") << 2 << 2;
    }
    void noBoardsGiveNoRows()
    {
        QFETCH(int, panelType);
        QFETCH(int, numX);
        RecordingSink sink;
        EditProgram p;
        p.addEnabled(3, {});
        p.setArray(numX, 2, 100, 100);
        p.m_nPanelType = panelType;
        // Having nothing to place is no error: the file is written, just without component rows.
        QVERIFY(p.WriteSingleBoardFileInfo(QStringLiteral("none")));
        QVERIFY(!readBytes(filesPath(QStringLiteral("none.dpv"))).contains("EComponent"));
    }
};

QTEST_GUILESS_MAIN(TstSingleBoardFile)
#include "tst_singleboardfile.moc"
