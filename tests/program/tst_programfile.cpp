/*
 * Tests reading and writing of .dpv program files: text files of comma- or blank-separated rows
 * that a CalibFator row must close. Samples are copied into the Files directory, loaded through a
 * manager, saved and compared byte for byte; smaller tests feed rows straight to ProgramFileParser
 * and compare dumps. The rest covers failure: a damaged file must leave the program in memory
 * unchanged, and a failed save must leave the old file on disk. A RecordingSink, created before
 * the manager under test, collects the messages meant for the operator.
 */
#include "ProgramFixture.h"
#include "ProgramTestSupport.h"

#include "program/ProgramFileParser.h"
#include "program/ProgramFileSave.h"
#include "program/ProgramTextForms.h"

#include "core/base/GbkText.h"
#include "tests/common/FileSizeLimit.h"

#include <QSaveFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// QVERIFY returns only from this helper, so a failed copy marks the test as failed but the caller
// carries on.
void installSample(const QString& name)
{
    QVERIFY(writeBytes(filesPath(name), readBytes(sample(QStringLiteral("programs/") + name))));
}

// Parses rows after a "separated" line into a fresh manager, without the
// defaults a file read adds.
QStringList parsed(const QByteArray& rows)
{
    ProgramFileMgr p;
    // The rows have no closing CalibFator row, so Parse reports failure and its result is ignored
    // here. The rows it has read are in p all the same, which is why a caller that must keep its
    // program cannot parse straight into it.
    ProgramFileParser::Parse("separated\r\n" + rows, p);
    QStringList dump = dumpProgram(p);
    dump.removeFirst();          // panel type line
    dump = dump.mid(0, dump.size() - 5); // calibration block
    return dump;
}


} // namespace

class TstProgramFile : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init before each test function and data row, so no file of an earlier one
        // is left to be read or to show up in a directory listing.
        QDir(QStringLiteral("Files")).removeRecursively();
    }

    void samplesRoundTripByteForByte_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"single.dpv", "array.dpv", "coord.dpv", "trays.dpv"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void samplesRoundTripByteForByte()
    {
        QFETCH(QString, name);
        RecordingSink sink;
        installSample(name);
        const QByteArray golden = readBytes(filesPath(name));
        ProgramFileEditMgr first(name, false);
        QVERIFY(first.WriteProgramFileInfo(name));
        const QByteArray written = readBytes(filesPath(name));
        // Saving stamps the current date, so date and time are masked; the remaining bytes must
        // equal the sample.
        QCOMPARE(maskDateTime(written), maskDateTime(golden));

        const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
        QVERIFY(written.contains("\r\nDATE," + date + "\r\n"));

        ProgramFileEditMgr second(name, false);
        QCOMPARE(dumpProgram(second), dumpProgram(first));
        QVERIFY(second.WriteProgramFileInfo(name));
        QCOMPARE(maskDateTime(readBytes(filesPath(name))), maskDateTime(golden));
    }

    void smallValuesAndChineseTextsReadExactly()
    {
        RecordingSink sink;
        installSample(QStringLiteral("single.dpv"));
        ProgramFileEditMgr p(QStringLiteral("single"), false);
        S_Station st;
        p.GetStackRecord(st, 0);
        // In binary floating point 0.29 * 100 is slightly below 29, and cutting it off would give
        // 28, so these small values show whether the conversion is exact.
        QCOMPARE(st.DeltX, 29);
        QCOMPARE(st.DeltY, -29);
        p.GetStackRecord(st, 1);
        QCOMPARE(st.DeltX, 3);
        QCOMPARE(st.Note, QStringLiteral("电容-100nF"));
        S_EComponent ec;
        p.GetEcRecord(ec, 1);
        QCOMPARE(ec.X, 29);
        QCOMPARE(ec.Y, -29);
        QCOMPARE(int(ec.Angle), -9000);
        p.GetEcRecord(ec, 2);
        QCOMPARE(QByteArray(ec.Note), QByteArray("\xb5\xe7\xc8\xdd-100nF")); // GBK bytes
        QCOMPARE(p.GetPcbFileName(), QStringLiteral("demo_top.csv"));
        S_CalibFactor f;
        p.GetCalibFactor(f);
        QCOMPARE(f.SMTX2, 110003);
        QCOMPARE(f.DeltaAngle, 0.0123);
    }

    void millimetreForms_data()
    {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0.29") << 29 << QByteArray("0.29");
        QTest::newRow("-0.29") << -29 << QByteArray("-0.29");
        QTest::newRow("0.03") << 3 << QByteArray("0.03");
        QTest::newRow("1.5") << 150 << QByteArray("1.5");
        QTest::newRow("-0.05") << -5 << QByteArray("-0.05");
        QTest::newRow("0") << 0 << QByteArray("0");
        QTest::newRow("9999.99") << 999999 << QByteArray("9999.99");
        // The text has six significant digits: 12345.67 becomes 12345.7, and 21474836.47 goes over
        // to an exponent.
        QTest::newRow("six digits") << 1234567 << QByteArray("12345.7");
        QTest::newRow("exponent") << 2147483647 << QByteArray("2.14748e+07");
    }
    void millimetreForms()
    {
        QFETCH(int, hundredths);
        QFETCH(QByteArray, text);
        QCOMPARE(ProgramTextForms::Mm(hundredths), text);
        // Below 1000000 hundredths the value has at most six digits and nothing is lost. Beyond
        // that, 12345.7 would read back as 1234570, not 1234567.
        if (qAbs(hundredths) < 1000000)
            QCOMPARE(ProgramTextForms::ReadMm(text), qint64(hundredths));
    }

    void cellsRead_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<int>("asMm");
        QTest::newRow("blanks") << QByteArray(" 7 ") << 7 << 700;
        // An integer cell is read whole or not at all: 12.5 gives 0, not 12, while the same cell
        // read as millimetres gives 1250.
        QTest::newRow("fraction in an int") << QByteArray("12.5") << 0 << 1250;
        QTest::newRow("empty") << QByteArray("") << 0 << 0;
        QTest::newRow("text") << QByteArray("abc") << 0 << 0;
        QTest::newRow("beyond 32 bits") << QByteArray("4294967296") << 0 << 0;
        // Digits past the hundredths are cut toward zero, not rounded: 12.345 gives 1234, and
        // -0.299 below gives -29, not -30.
        QTest::newRow("third decimal dropped") << QByteArray("12.345") << 0 << 1234;
        QTest::newRow("negative half dropped") << QByteArray("-0.005") << 0 << 0;
        QTest::newRow("negative toward zero") << QByteArray("-0.299") << 0 << -29;
        QTest::newRow("exponent") << QByteArray("1.5e+02") << 0 << 15000;
        QTest::newRow("small exponent") << QByteArray("3e-05") << 0 << 0;
    }
    void cellsRead()
    {
        QFETCH(QByteArray, cell);
        QTEST(ProgramTextForms::ReadInt(cell), "asInt");
        QTEST(ProgramTextForms::ReadMm32(cell), "asMm");
    }

    void rowsRead_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("dump");
        QTest::newRow("station of two cells")
            << QByteArray("Station,0\r\nStation\r\n")
            << QStringList{"S -1 0 0 4 ?? 50 0 6 0 0 0"};
        QTest::newRow("tray of two cells") << QByteArray("ICTray,0\r\n") << QStringList{"I 80 0 0 0 0 1 1 0"};
        QTest::newRow("component of 12 cells")
            << QByteArray("EComponent,0,5,2,3,1,2,45,1,7,50,R5\r\n")
            << QStringList{"E 5 2 3 100 200 4500 100 7 50 [R5] []"};
        QTest::newRow("component of 20 cells")
            << QByteArray("EComponent,0,5,2,3,1,2,45,1,7,50,R5,N,x,x,x,x,x,x,x\r\n")
            << QStringList{"E 5 2 3 100 200 4500 100 7 50 [R5] [N]"};
        // The id keeps its low 16 bits: 70000 - 65536 = 4464.
        QTest::newRow("16-bit id") << QByteArray("EComponent,0,70000\r\n")
                                   << QStringList{"E 4464 1 1 0 0 0 50 6 0 [] []"};
        QTest::newRow("designator of 40 bytes")
            << QByteArray("EComponent,0,1,1,1,0,0,0,0,6,0," + QByteArray(40, 'D') + ",n\r\n")
            << QStringList{"E 1 1 1 0 0 0 0 6 0 [" + QString(31, QLatin1Char('D')) + "] [n]"};
        // The designator keeps 31 bytes, as in the case above. One byte for the A and 15
        // characters of two bytes fill them exactly, and the sixteenth character is dropped.
        QTest::newRow("Chinese designator cut between characters")
            << QByteArray("EComponent,0,1,1,1,0,0,0,0,6,0,A" + QByteArray("\xb5\xe7", 2).repeated(16) + ",n\r\n")
            << QStringList{"E 1 1 1 0 0 0 0 6 0 [A" + QString(15, QChar(0x7535)) + "] [n]"};
        QTest::newRow("coordinate rows under an array type")
            << QByteArray("PANELYPE,1\r\nPanel_Coord,0,3,1.5,2\r\n") << QStringList{"P 3 150 200 2 2"};
        // Lines end at LF, and a CR is dropped just before it; elsewhere it is part of the cell.
        QTest::newRow("carriage return inside a line stays")
            << QByteArray("Station,0,4,0,0,4,a\rb\r\n") << QStringList{"S 4 0 0 4 a\rb 50 0 6 0 0 0"};
    }
    void rowsRead()
    {
        QFETCH(QByteArray, rows);
        QTEST(parsed(rows), "dump");
    }

    void blankSeparatedFilesRead()
    {
        ProgramFileMgr p;
        // Without a first line "separated" the cells are split at blanks, and a run of blanks
        // counts as one. The CalibFator row has its name and 14 values, which Parse needs to
        // return true.
        QVERIFY(ProgramFileParser::Parse("Station  0 4   1.5 0 8 SOT23\r\nEComponent 0 9 2\n"
                                         "CalibFator 0 0 0 0 0 0 0 0 0 0 0 0 0  0\r\n\n",
                                         p));
        QCOMPARE(dumpProgram(p).mid(1, 2),
                 (QStringList{"S 4 150 0 8 SOT23 50 0 6 0 0 0", "E 9 2 1 0 0 0 50 6 0 [] []"}));
        ProgramFileMgr q;
        // The mark is recognised with blanks before it and a comma behind it. Between commas an
        // empty cell keeps its place and reads as 0, unlike a missing one, which takes its
        // default: here the id is 0, not -1.
        QVERIFY(ProgramFileParser::Parse("  separated,\r\nStation,0,,,,,x y\r\nCalibFator,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n", q));
        QCOMPARE(dumpProgram(q).at(1), QStringLiteral("S 0 0 0 0 x y 50 0 6 0 0 0"));
    }

    void calibrationPointsFillThreeAtMost()
    {
        ProgramFileMgr p;
        // The first row has no cells beyond its number and takes up no slot, the next three fill
        // the points in order, and the fifth is dropped. Parse's result is ignored, as the text
        // has no CalibFator row.
        ProgramFileParser::Parse("separated\r\nCalibPoint,0\nCalibPoint,0,9,1,2,A\nCalibPoint,1,9,3\n"
                                 "CalibPoint,2,9,5,6,C\nCalibPoint,3,9,7,8,D\nPcbCalib,0,1\n",
                                 p);
        QCOMPARE(dumpProgram(p).mid(1, 4),
                 (QStringList{"C 1 0 0", "CP 0 100 200 [A]", "CP 0 300 0 []", "CP 0 500 600 [C]"}));
    }

    void emptyProgramReadsBackWithDefaults()
    {
        RecordingSink sink;
        EditProgram empty;
        // Without panel records the panel table is written as a heading with no rows. The three
        // default records checked below come from loading through ProgramFileLoadMgr, not from the
        // file.
        empty.m_vecPB.clear();
        QVERIFY(empty.WriteProgramFileInfo(QStringLiteral("empty.dpv")));
        const QByteArray bytes = readBytes(filesPath(QStringLiteral("empty.dpv")));
        QVERIFY(bytes.contains("Table,No.,ID,DeltX,DeltY\r\n\n\r\n\r\nTable,No.,ID,PHead"));
        QVERIFY(bytes.endsWith("CalibFator,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n\n"));
        ProgramFileLoadMgr p(QStringLiteral("empty"));
        QCOMPARE(dumpProgram(p).mid(1, 3), (QStringList{"S 1 0 0 4 ?? 50 0 6 0 0 0", "P 1 0 0 2 2",
                                                        "E 1 1 1 0 0 0 50 6 0 [?] [??]"}));
        QCOMPARE(p.GetIcTrayCount(), 0);
    }

    void pathUsesTheBaseName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("bare") << "abc";
        QTest::newRow("extension") << "abc.dpv";
        QTest::newRow("two points") << "abc.x.dpv";
        // The directory part is dropped, so the path stays inside Files, and the name ends at its
        // first point: abc.x.dpv gives abc.dpv too.
        QTest::newRow("directory part") << "../../abc.dpv";
    }
    void pathUsesTheBaseName()
    {
        QFETCH(QString, name);
        QCOMPARE(ProgramFileMgr::ProgramFilePath(name), filesPath(QStringLiteral("abc.dpv")));
    }

    void textsWithSeparatorsStayInOneRow()
    {
        RecordingSink sink;
        EditProgram p;
        p.addStack(1, QStringLiteral("a,b\nc"));
        p.addEc(1, 1).SetNote(QStringLiteral("x,y"));
        QVERIFY(p.WriteProgramFileInfo(QStringLiteral("sep")));
        ProgramFileLoadMgr back(QStringLiteral("sep"));
        // A comma would start a new cell and a line feed a new row, so saving turns them into a
        // semicolon and a blank. The change is permanent: loading does not restore them.
        QCOMPARE(back.GetStackNote(1), QStringLiteral("a;b c"));
        S_EComponent ec;
        back.GetEcRecord(ec, 0);
        QCOMPARE(ec.NoteText(), QStringLiteral("x;y"));
    }

    void malformedFileIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the text contains a NUL, at which a plain C string would
        // end: 24 bytes of rows, then the NUL and 0x01.
        QTest::newRow("binary") << QByteArray("separated\r\nStation,0,7\r\n\0\x01\x02", 26);
        QTest::newRow("not a program") << QByteArray("hello\nworld\n");
        const QByteArray factor("CalibFator,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        const QByteArray rows("separated\r\nStation,0,7\r\nEComponent,0,1,1,1,10,20,0,50,6\r\n");
        QTest::newRow("no factor row") << rows;
        QTest::newRow("only blank lines") << QByteArray("\r\n\n");
        // The factor row marks the end of a whole file, so it needs its line end, its full 15
        // cells and no rows after it. The next case cuts off the last ",0" and leaves 14 cells.
        QTest::newRow("factor row without its line end") << rows + factor;
        QTest::newRow("factor row short of a cell") << rows + factor.left(factor.size() - 2) + "\r\n";
        QTest::newRow("rows after the factor row") << rows + factor + "\r\n" + rows;
    }
    void malformedFileIsRefusedAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        RecordingSink sink;
        QVERIFY(writeBytes(filesPath(QStringLiteral("bad.dpv")), bytes));
        EditProgram p;
        p.addStack(3, QStringLiteral("kept"));
        p.m_strPcbFile = QStringLiteral("old.csv");
        const QStringList before = dumpProgram(p);
        p.ReadProgramFileInfo(QStringLiteral("bad"));
        QCOMPARE(dumpProgram(p), before);
        QCOMPARE(sink.messages, QStringList{"ReadProgramFileInfo Failure!"});
    }

    void everyCutOfAWrittenFileIsRefused()
    {
        // A skipped component among enabled ones: cut short, its row would
        // read as an enabled component at 0, 0.
        RecordingSink sink;
        EditProgram written;
        written.addStack(1, QStringLiteral("R0603"));
        written.addEc(1, 1).X = 1234;
        written.addEc(2, 1, true).X = 5678;
        written.addEc(3, 1).X = 910;
        written.m_PcbCalib.Factor.DeltaAngle = 1.5;
        QVERIFY(written.WriteProgramFileInfo(QStringLiteral("whole")));
        const QByteArray whole = readBytes(filesPath(QStringLiteral("whole.dpv")));
        ProgramFileMgr complete;
        QVERIFY(ProgramFileParser::Parse(whole, complete));
        QVERIFY(whole.endsWith("\r\n\n"));
        // Without its very last LF the file still ends with a whole row.
        ProgramFileMgr lastLfLost;
        QVERIFY(ProgramFileParser::Parse(whole.left(whole.size() - 1), lastLfLost));
        QCOMPARE(dumpProgram(lastLfLost), dumpProgram(complete));
        // Size 0 is left out, since an empty file counts as a new program, and the cut by one byte
        // was accepted above. A fresh manager for each cut keeps the rows of one out of the next.
        for (int size = 1; size < whole.size() - 1; ++size) {
            ProgramFileMgr scratch;
            QVERIFY2(!ProgramFileParser::Parse(whole.left(size), scratch), qPrintable(QString::number(size)));
        }

        // Loaded over a program: reported, the program in memory unchanged.
        QVERIFY(writeBytes(filesPath(QStringLiteral("whole.dpv")), whole.left(whole.indexOf("EComponent,1"))));
        // The file now stops right before a component row, so its last line is whole; the missing
        // factor row is what gives the cut away.
        EditProgram p;
        p.addStack(3, QStringLiteral("kept"));
        const QStringList before = dumpProgram(p);
        p.ReadProgramFileInfo(QStringLiteral("whole"));
        QCOMPARE(dumpProgram(p), before);
        QCOMPARE(sink.messages, QStringList{"ReadProgramFileInfo Failure!"});
    }

    void longTextCellsAreCutOnReading()
    {
        // A damaged file with a 10 MB stack name and a long list name (two
        // bytes a character): the program keeps 255 bytes of each, never
        // half a character.
        const QByteArray huge(10 * 1024 * 1024, 'n');
        Fixture<ProgramFileMgr> p;
        QVERIFY(ProgramFileParser::Parse("separated\r\nPCBFILE," + GbkText::Encode(QString(200, QChar(0x7535)))
                                             + "\r\nStation,0,1,0,0,4," + huge + "\r\nCalibPoint,0,1,0,0," + huge
                                             + "\r\nCalibFator,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
                                         p));
        // 127 characters of two bytes take 254 bytes; byte 255 would be half of the next character
        // and is left out.
        QCOMPARE(p.m_strPcbFile, QString(127, QChar(0x7535)));
        QCOMPARE(p.GetStackNote(1), QString(255, QLatin1Char('n')));
        QCOMPARE(p.m_PcbCalib.Points[0].Note, QString(255, QLatin1Char('n')));
    }

    void emptyFileIsANewProgram()
    {
        // The work-file page's New creates the file empty; it opens as one
        // default component, stack and panel record.
        RecordingSink sink;
        QVERIFY(writeBytes(filesPath(QStringLiteral("new.dpv")), QByteArray()));
        ProgramFileLoadMgr p(QStringLiteral("new"));
        QCOMPARE(dumpProgram(p).mid(1, 3), (QStringList{"S 1 0 0 4 ?? 50 0 6 0 0 0", "P 1 0 0 2 2",
                                                        "E 1 1 1 0 0 0 50 6 0 [?] [??]"}));
        QCOMPARE(p.GetIcTrayCount(), 0);
        QVERIFY2(!sink.messages.contains(QStringLiteral("ReadProgramFileInfo Failure!")),
                 qPrintable(sink.messages.join(QLatin1Char('|'))));
    }

    void missingFileLeavesTheManagerEmpty()
    {
        RecordingSink sink;
        ProgramFileMgr p;
        // A missing file is neither an error nor a new program: it brings no message and no
        // default records.
        p.ReadProgramFileInfo(QStringLiteral("nothere"));
        QCOMPARE(p.GetEcCount(false), 0);
        QCOMPARE(p.GetStackCount(), 0);
        QVERIFY(sink.messages.isEmpty());
    }

    void failedWriteKeepsTheOldFile()
    {
        RecordingSink sink;
        installSample(QStringLiteral("array.dpv"));
        const QByteArray old = readBytes(filesPath(QStringLiteral("array.dpv")));
        EditProgram p;
        p.addEnabled(200, {});
        {
            // 200 rows that start with the ten letters of EComponent take over 2000 bytes, far
            // past the 512 allowed. The inner block ends the limit before the files are read back.
            FileSizeLimit limit(512);
            QVERIFY(!p.WriteProgramFileInfo(QStringLiteral("array.dpv")));
        }
        QCOMPARE(readBytes(filesPath(QStringLiteral("array.dpv"))), old);
        QCOMPARE(sink.messages, QStringList{"WriteProgramFileInfo Failure!"});
        QCOMPARE(QDir(QStringLiteral("Files")).entryList(QDir::Files), QStringList{"array.dpv"});
    }

    void diskHoldingLessThanFlushedKeepsTheOldFile_data()
    {
        // What the file holds after a flush that reported every byte: a
        // count, or (negative) that many bytes fewer than were flushed.
        QTest::addColumn<int>("held");
        QTest::newRow("one byte short") << -1;
        QTest::newRow("one byte held") << 1;
    }
    void diskHoldingLessThanFlushedKeepsTheOldFile()
    {
        // Every byte taken and flushed, and the file still holds fewer:
        // only its size on disk shows it. The old file stays, the operator
        // hears of it, and no temporary file is left behind.
        QFETCH(int, held);
        RecordingSink sink;
        installSample(QStringLiteral("array.dpv"));
        const QByteArray old = readBytes(filesPath(QStringLiteral("array.dpv")));
        EditProgram p;
        p.addEnabled(3, {});
        qint64 flushed = -1;
        // The hook gets the flushed file and shortens it: -1 leaves flushed - 1 bytes, and 1
        // leaves a single byte.
        ProgramFileSaveTest::SetFlushedHook([&flushed, held](QSaveFile& file) {
            flushed = file.size();
            file.resize(held < 0 ? flushed + held : held);
        });
        // The hook refers to this function's locals and would outlast them, so the guard clears it
        // on every way out, a failed check included.
        const auto noHook = qScopeGuard([] { ProgramFileSaveTest::SetFlushedHook(nullptr); });
        QVERIFY(!p.WriteProgramFileInfo(QStringLiteral("array.dpv")));
        QVERIFY(flushed > 1);
        QCOMPARE(readBytes(filesPath(QStringLiteral("array.dpv"))), old);
        QCOMPARE(sink.messages, QStringList{"WriteProgramFileInfo Failure!"});
        QCOMPARE(QDir(QStringLiteral("Files")).entryList(QDir::Files), QStringList{"array.dpv"});
    }

    void writeIntoReadOnlyDirectoryKeepsTheOldFile()
    {
        if (geteuid() == 0)
            QSKIP("permissions do not bind root; the size-limit case covers the failing save");
        RecordingSink sink;
        installSample(QStringLiteral("coord.dpv"));
        const QByteArray old = readBytes(filesPath(QStringLiteral("coord.dpv")));
        QFile::setPermissions(QStringLiteral("Files"), QFile::ReadOwner | QFile::ExeOwner);
        EditProgram p;
        // The result is kept until the permissions are back, since a failing QVERIFY returns at
        // once and would leave a directory that init could not empty.
        const bool written = p.WriteProgramFileInfo(QStringLiteral("coord"));
        QFile::setPermissions(QStringLiteral("Files"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(readBytes(filesPath(QStringLiteral("coord.dpv"))), old);
    }

    void missingDirectoryIsReported()
    {
        RecordingSink sink;
        QVERIFY(writeBytes(QStringLiteral("Files"), "a file where the directory belongs"));
        EditProgram p;
        QVERIFY(!p.WriteProgramFileInfo(QStringLiteral("x")));
        QCOMPARE(sink.messages, QStringList{"Missing file directory"});
        // The removeRecursively in init does nothing to a plain file, so this test removes its
        // own.
        QFile::remove(QStringLiteral("Files"));
    }
};

QTEST_GUILESS_MAIN(TstProgramFile)
#include "tst_programfile.moc"
