/*
 * Follows a CAD list from its text to a finished program. SplitLine cuts a line into cells, Parse
 * turns the lines after the heading into S_CsvRow records, and ConvertCsvToProgram builds
 * components and stacks from the rows in m_vecCsv. Most of the conversion tests fill m_vecCsv
 * directly, so a failure there does not come from the parser. Tests that look at messages create a
 * RecordingSink before they touch a program.
 */
#include "ProgramFixture.h"
#include "ProgramTestSupport.h"

#include "program/CsvListReader.h"

#include <QtTest>

typedef QList<int> Ints;

namespace {

S_CsvRow row(const QString& designator, double x, double y, const QString& layer, int angle,
             const QString& comment)
{
    S_CsvRow r;
    r.Designator = designator;
    r.Coord[0] = x;
    r.Coord[1] = y;
    r.Layer = layer;
    r.Angle = angle;
    r.Comment = comment;
    return r;
}

} // namespace

class TstCadList : public QObject
{
    Q_OBJECT
private slots:
    // Quotes are dropped from a cell and shield the commas between them; two quotes in a row
    // inside a quoted cell stand for one. A comma at the end opens one more, empty cell, and an
    // empty line gives one empty cell, not an empty list.
    void splitsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("plain") << "a,,b," << QStringList{"a", "", "b", ""};
        QTest::newRow("quoted comma") << "\"C0603, 10uF\",x" << QStringList{"C0603, 10uF", "x"};
        QTest::newRow("quotes inside a cell") << "12.50\"mm\",3" << QStringList{"12.50mm", "3"};
        QTest::newRow("doubled quote") << "\"5\"\" tray\",y" << QStringList{"5\" tray", "y"};
        QTest::newRow("empty") << "" << QStringList{""};
    }
    void splitsLines()
    {
        // QFETCH finds a column by its name and checks its type, so both must stay the same as in
        // the matching _data slot.
        QFETCH(QString, line);
        QTEST(CsvListReader::SplitLine(line), "cells");
    }

    void readsTheSampleList()
    {
        RecordingSink sink;
        QVERIFY(writeBytes(filesPath(QStringLiteral("two_sided.csv")), readBytes(sample(QStringLiteral("cad/two_sided.csv")))));
        ProgramFileEditMgr p(QStringLiteral("two_sided.csv"), true);
        QVERIFY(sink.messages.isEmpty());
        QCOMPARE(p.GetProgramFileName(), QStringLiteral("two_sided.csv"));
        QCOMPARE(p.GetPcbFileName(), QStringLiteral("two_sided.csv"));
        QCOMPARE(p.GetCsvRowCount(), 5); // a short row and a row without designator are passed over
        S_CsvRow r;
        p.GetCsvRow(r, 0);
        QCOMPARE(r.Designator, QStringLiteral("R1"));
        QCOMPARE(r.Footprint, QStringLiteral("0603"));
        // QCOMPARE on doubles allows a small relative difference, so exact hundredths are tested
        // on the converted integers in coordinatesAreReadExactly instead.
        QCOMPARE(r.Coord[0], 12.5);
        QCOMPARE(r.Coord[1], 3.2);
        QCOMPARE(r.Layer, QStringLiteral("T"));
        QCOMPARE(r.Angle, 90);
        QCOMPARE(r.Comment, QStringLiteral("10K"));
        p.GetCsvRow(r, 2);
        QCOMPARE(r.Footprint, QStringLiteral("C0603, 10uF"));
        QCOMPARE(r.Coord[1], -4.03);
        QCOMPARE(r.Comment, QStringLiteral("电容,10uF"));
        p.GetCsvRow(r, 4);
        QCOMPARE(r.Comment, QStringLiteral("芯片"));
    }

    void cellRules()
    {
        const QByteArray heading("h\r\n");
        // A designator keeps 30 characters, so five of these 35 are cut.
        const QByteArray longName(35, 'R');
        QVector<S_CsvRow> rows;
        // A row needs at least eleven cells, and further ones are ignored. R3 has ten and is
        // passed over, so R4 becomes rows[2] and R5 rows[3].
        QVERIFY(CsvListReader::Parse(heading + longName + ",f,1,2,0,0,0,0,T,45.5,c,extra,more\n"
                                     "R2,f,1,2,0,0,0,0,T,90,c\n" // ten commas: eleven cells
                                     "R3,f,1,2,0,0,0,0,T,90\n"
                                     "R4,f,1,2,0,0,0,0,T,-89.6,c\n"
                                     "R5,f,1,2,0,0,0,0,T,89.9999999,c\n",
                                     rows));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].Designator, QString(30, QLatin1Char('R')));
        // The rotation's integer part, never rounded up.
        QCOMPARE(rows[0].Angle, 45);
        // The cut goes toward zero, not down: -89.6 gives -89, where a floor would give -90.
        QCOMPARE(rows[2].Angle, -89);
        QCOMPARE(rows[3].Angle, 89);
        // A heading alone is a valid list. Parse appends to the vector it is given without
        // clearing it, so the four rows stay, and a caller that wants a fresh list has to clear it
        // first.
        QVERIFY(CsvListReader::Parse(heading, rows));
        QCOMPARE(rows.size(), 4);
    }

    // A coordinate cell is a decimal text: read exactly and cut to
    // hundredths, so the component gets the digits written, never one more.
    void coordinatesAreReadExactly_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("nines beyond the hundredths") << QByteArray("12.34999999") << 1234;
        QTest::newRow("third decimal dropped") << QByteArray("12.345") << 1234;
        // In double arithmetic 0.29 * 100 is slightly below 29, and cutting that product would
        // give 28. The digits of the text have to decide.
        QTest::newRow("a hundredth not held by a double") << QByteArray("0.29") << 29;
        QTest::newRow("negative") << QByteArray("-0.29") << -29;
        // Negative values are cut toward zero too: -701, not -702.
        QTest::newRow("negative with nines") << QByteArray("-7.0199999") << -701;
        QTest::newRow("unit kept out") << QByteArray("20.05mm") << 2005;
        QTest::newRow("no number") << QByteArray("x") << 0;
    }
    void coordinatesAreReadExactly()
    {
        QFETCH(QByteArray, cell);
        QFETCH(int, hundredths);
        EditProgram p;
        QVERIFY(CsvListReader::Parse("h\nR1,f," + cell + "," + cell + ",0,0,0,0,T,0,c\n", p.m_vecCsv));
        QCOMPARE(p.m_vecCsv.size(), 1);
        QCOMPARE(p.ConvertCsvToProgram(S_ConvertSet()), 0);
        S_EComponent ec;
        p.GetEcRecord(ec, 0);
        QCOMPARE(int(ec.X), hundredths);
        QCOMPARE(int(ec.Y), hundredths);
    }

    void unreadableListsAreReported()
    {
        RecordingSink sink;
        EditProgram p;
        p.m_vecCsv.append(S_CsvRow());
        // A file that cannot be opened still empties the list, so the row appended just before is
        // gone.
        QCOMPARE(p.ReadPCBFileInfo(QStringLiteral("missing.csv")), -1);
        QCOMPARE(p.GetCsvRowCount(), 0);
        // The length is passed because QByteArray would otherwise end the text at the zero byte.
        // That byte makes the read fail, and unlike with the missing file the row already in the
        // list stays.
        QVERIFY(writeBytes(filesPath(QStringLiteral("bin.csv")), QByteArray("h\nR1,\0,1", 8)));
        p.m_vecCsv.append(S_CsvRow());
        QCOMPARE(p.ReadPCBFileInfo(QStringLiteral("bin.csv")), -1);
        QCOMPARE(p.GetCsvRowCount(), 1);
        QCOMPARE(sink.messages, (QStringList{"Unable to open file)", "ReadPCBFileInfo Failure!"}));
        // A list with nothing below its heading is read successfully and replaces the old rows
        // with none.
        QVERIFY(writeBytes(filesPath(QStringLiteral("head.csv")), "Designator,Footprint\r\n"));
        QCOMPARE(p.ReadPCBFileInfo(QStringLiteral("head.csv")), 0);
        QCOMPARE(p.GetCsvRowCount(), 0);
    }

    // The component angle is the rotation plus 90 degrees, brought into the range from above -180
    // up to 180 and stored in hundredths: 180 + 90 = 270 becomes -90, so -9000. For 2147483647 the
    // remainder by 360 is 127, then 217 becomes -143. Adding 90 in an int before reducing would
    // overflow.
    void angles_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("angle");
        QTest::newRow("0") << 0 << 9000;
        QTest::newRow("90") << 90 << 18000;
        QTest::newRow("180") << 180 << -9000;
        QTest::newRow("270") << 270 << 0;
        QTest::newRow("-90") << -90 << 0;
        QTest::newRow("-300") << -300 << 15000;
        QTest::newRow("huge") << 2147483647 << -14300;
    }
    void angles()
    {
        QFETCH(int, rotation);
        EditProgram p;
        p.m_vecCsv.append(row(QStringLiteral("R1"), 0, 0, QStringLiteral("T"), rotation, QStringLiteral("x")));
        QCOMPARE(p.ConvertCsvToProgram(S_ConvertSet()), 0);
        S_EComponent ec;
        p.GetEcRecord(ec, 0);
        QTEST(int(ec.Angle), "angle");
    }

    // X1, with its lower-case layer, is expected on both sides, and mirroring leaves its x alone,
    // while the B rows change sign: 7.25 becomes -725. Comments differing only in case share a
    // stack, so R1, R2 and X1 make a count of three. Stack numbers follow the first appearance of
    // a comment among the rows taken.
    void converts_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("mirror");
        QTest::addColumn<int>("twoHeads");
        QTest::addColumn<QStringList>("components"); // id stack head x y [designator]
        QTest::addColumn<QStringList>("stacks");     // id note cnt
        QTest::newRow("top")
            << 1 << 1 << 0
            << QStringList{"1 1 1 1250 320 R1", "2 2 1 500 600 R3", "3 1 1 2005 320 R2", "4 1 1 100 100 X1",
                           "5 3 1 3000 1500 U1"}
            << QStringList{"1 10K 3", "2 4.7K 1", "3 芯片 1"};
        // With two heads the components are grouped by stack, and the heads alternate along that
        // new order: R1, R2, X1, R3, U1 get 1, 2, 1, 2, 1. The ids still show the order of the
        // list.
        QTest::newRow("top, two heads")
            << 1 << 0 << 1
            << QStringList{"1 1 1 1250 320 R1", "3 1 2 2005 320 R2", "4 1 1 100 100 X1", "2 2 2 500 600 R3",
                           "5 3 1 3000 1500 U1"}
            << QStringList{"1 10K 3", "2 4.7K 1", "3 芯片 1"};
        QTest::newRow("bottom mirrored")
            << 0 << 1 << 0
            << QStringList{"1 1 1 -725 -403 C1", "2 2 1 100 100 X1", "3 3 1 -101 29 C2"}
            << QStringList{"1 电容,10uF 1", "2 10K 1", "3 4.7K 1"};
        QTest::newRow("bottom unmirrored")
            << 0 << 0 << 0
            << QStringList{"1 1 1 725 -403 C1", "2 2 1 100 100 X1", "3 3 1 101 29 C2"}
            << QStringList{"1 电容,10uF 1", "2 10K 1", "3 4.7K 1"};
    }
    void converts()
    {
        QFETCH(int, top);
        QFETCH(int, mirror);
        QFETCH(int, twoHeads);
        EditProgram p;
        p.m_vecCsv = {row("R1", 12.5, 3.2, "T", 90, "10K"), row("C1", 7.25, -4.03, "B", 0, "电容,10uF"),
                      row("R3", 5, 6, "T", 0, "4.7K"), row("R2", 20.05, 3.2, "T", 180, "10k"),
                      row("X1", 1, 1, "t", 0, "10K"), row("C2", 1.01, 0.29, "B", -90, "4.7K"),
                      row("U1", 30, 15, "T", 270, "芯片")};
        // A tray that exists before the conversion has to outlive it.
        p.m_vecIC.append(S_ICTray{81, 1, 1, 2, 2, 1, 1, 0});
        S_ConvertSet options;
        options.top = quint8(top);
        options.bottomMirror = quint8(mirror);
        options.useDoubleHead = quint8(twoHeads);
        QCOMPARE(p.ConvertCsvToProgram(options), 0);
        QStringList components, stacks;
        for (const S_EComponent& ec : p.m_vecEC)
            components << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(ec.ID).arg(ec.STNo).arg(ec.PHead)
                              .arg(ec.X).arg(ec.Y).arg(ec.ExplainText());
        for (const S_Station& st : p.m_vecST)
            stacks << QStringLiteral("%1 %2 %3").arg(st.ID).arg(st.Note).arg(st.Cnt);
        QTEST(components, "components");
        QTEST(stacks, "stacks");
        QCOMPARE(dumpProgram(p).filter(QRegularExpression("^P ")), QStringList{"P 1 0 0 2 2"});
        QCOMPARE(p.GetIcTrayCount(), 1);
        S_EComponent ec;
        p.GetEcRecord(ec, 0);
        QCOMPARE(ec.NoteText(), p.GetStackNote(ec.STNo));
    }

    // Ids start at 1, so 65534 rows end at 0xFFFE. In 16 bits the id 70000 would wrap to 4464 and
    // look valid, which is why the number of rows taken has to be checked, not the last id.
    void componentIdsNeverWrap_data()
    {
        QTest::addColumn<int>("topRows");
        QTest::addColumn<int>("result");
        QTest::newRow("the last id") << 65534 << 0;
        QTest::newRow("one too many") << 65535 << -2;
        QTest::newRow("far too many") << 70000 << -2;
    }
    void componentIdsNeverWrap()
    {
        // 0xFFFF ends a program: a list needing it, or more, is refused whole
        // with a message. A bottom row the conversion leaves out needs no id.
        QFETCH(int, topRows);
        QFETCH(int, result);
        RecordingSink sink;
        EditProgram p;
        // These two components are the program before the conversion: success replaces them, a
        // refusal must leave them.
        p.addEnabled(2, {});
        // The remainder by 50 holds the number of different comments, and so of stacks, at 50, so
        // that only the component limit is put to the test.
        for (int i = 0; i < topRows; ++i)
            p.m_vecCsv.append(row(QStringLiteral("R%1").arg(i), 1, 1, QStringLiteral("T"), 0,
                                  QStringLiteral("P%1").arg(i % 50)));
        p.m_vecCsv.append(row(QStringLiteral("B1"), 1, 1, QStringLiteral("B"), 0, QStringLiteral("P1")));
        S_ConvertSet options;
        options.top = 1;
        QCOMPARE(p.ConvertCsvToProgram(options), result);
        if (result == 0) {
            QCOMPARE(p.GetEcCount(false), topRows);
            S_EComponent last;
            p.GetEcRecord(last, topRows - 1);
            QCOMPARE(int(last.ID), 0xFFFE);
            QVERIFY(sink.messages.isEmpty());
        } else {
            QCOMPARE(p.GetEcCount(false), 2); // the program as it was
            QCOMPARE(sink.messages.size(), 1);
            QVERIFY(sink.messages.first().contains(QString::number(topRows)));
        }
    }

    // An empty list gives -1, distinct from the -2 for too many components, and is noticed before
    // the old components are dropped.
    void conversionWithoutRowsChangesNothing()
    {
        EditProgram p;
        p.addEnabled(2, {});
        QCOMPARE(p.ConvertCsvToProgram(S_ConvertSet()), -1);
        QCOMPARE(p.GetEcCount(false), 2);
    }
};

QTEST_GUILESS_MAIN(TstCadList)
#include "tst_cadlist.moc"
