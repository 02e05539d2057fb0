/*
 * Checks the two system tables, stack offsets and feed types, with 100 entries each, and the text
 * files that hold them. The tests write the tables out and read them into a second program, or
 * feed prepared text to SysStackText or to the read methods. Reading is all or nothing: a refused
 * file leaves the table in memory as it was and produces one message, which RecordingSink
 * collects. The files are at fixed relative paths, so the tests share them and rely on init() to
 * clear the directory.
 */
#include "ProgramFixture.h"
#include "ProgramTestSupport.h"

#include "program/SysStackText.h"

#include <QtTest>

namespace {

const QString offsetFile = QStringLiteral("SysParams/sysSTInfo.dpv");
const QString feedFile = QStringLiteral("SysParams/sysFeedTypeInfo.dpv");

} // namespace

class TstSysStackFiles : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so a file left by an
    // earlier test is not read by a later one.
    void init()
    {
        QDir(QStringLiteral("SysParams")).removeRecursively();
    }

    void offsetsRoundTripExactly()
    {
        RecordingSink sink;
        EditProgram p;
        // Values such as 29 are sensitive to rounding: 0.29 times 100 in floating point is
        // slightly below 29, and cutting it off would give 28.
        const S32 values[] = {29, -5, 1250, -29, 3, 999999, -999999, 0};
        for (int k = 0; k < 100; ++k) {
            p.m_SysStOffset[k].DetaX = values[k % 8];
            // The shift by three makes X and Y differ in every entry, so mixing them up would
            // show.
            p.m_SysStOffset[k].DetaY = values[(k + 3) % 8];
            p.m_SysFeedType[k].Type = k % 5 - 1;
        }
        p.m_SysStOffset[2].DetaX = 120;
        p.m_SysStOffset[2].DetaY = -75;
        QVERIFY(p.WriteSysSTOffsetInfo());
        QVERIFY(p.WriteSysFeedTypeInfo());

        const QList<QByteArray> lines = readBytes(offsetFile).split('\n');
        // The heading takes 10 line feeds and each of the 100 entries 2, which makes 210; split()
        // returns one piece more. Entry k is therefore at piece 10 + 2 * k, and entry 2 at piece
        // 14.
        QCOMPARE(lines.size(), 106 * 2 - 2 + 1);
        QCOMPARE(lines[0], QByteArray("FILE     sysSTInfo \r"));
        QVERIFY(QRegularExpression("^DATE     \\d\\d-\\d\\d-\\d\\d \\r$").match(QString::fromLatin1(lines[2])).hasMatch());
        QVERIFY(QRegularExpression("^TIME     \\d\\d-\\d\\d-\\d\\d \\r$").match(QString::fromLatin1(lines[4])).hasMatch());
        QCOMPARE(lines.mid(6, 4), (QList<QByteArray>{"\r", "\r", "Table No. ID DetaX DetaY \r", ""}));
        // The row number counts from 0, the ID from 1. Offsets are written in units of 100 without
        // trailing zeros: 120 becomes 1.2.
        QCOMPARE(lines[14], QByteArray("sysSTOffset 2 3 1.2 -0.75 \r"));
        QVERIFY(readBytes(feedFile).contains("\nsysFeedType 99 100 3 \r\n\n"));
        QVERIFY(readBytes(feedFile).endsWith(" \r\n\n"));

        EditProgram back;
        back.ReadSysSTOffsetInfo();
        back.ReadSysFeedTypeInfo();
        for (int k = 0; k < 100; ++k) {
            S_StOffset o;
            back.GetSysStackOffset(o, k);
            QCOMPARE(int(o.ID), k + 1);
            QCOMPARE(o.DetaX, p.m_SysStOffset[k].DetaX);
            QCOMPARE(o.DetaY, p.m_SysStOffset[k].DetaY);
            S_FeedType f;
            back.GetSysFeedType(f, k);
            QCOMPARE(f.Type, p.m_SysFeedType[k].Type);
        }
        QVERIFY(sink.messages.isEmpty());
    }

    void dataLinesFillEntriesInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("xs"); // DetaX of entries 0..2
        // The two numbers in front are read over: the first data line fills entry 0 even though it
        // names row 5.
        QTest::newRow("positions not used")
            << QByteArray("sysSTOffset 5 6 1 1\nsysSTOffset 9 10 2 2\nsysSTOffset 2 3 3 3\n")
            << QList<int>{100, 200, 300};
        // A line without its second offset does not move on to the next entry, so the following
        // line overwrites entry 0 and entry 1 stays 0.
        QTest::newRow("short line filled again")
            << QByteArray("sysSTOffset 0 1 12.5\r\nsysSTOffset 0 1 0.29 4\r\n") << QList<int>{29, 0, 0};
        QTest::newRow("extra blanks") << QByteArray("  sysSTOffset   0  1  -0.05   7 \r\n") << QList<int>{-5, 0, 0};
        // 12.345 gives 1234: further digits are cut off, not rounded.
        QTest::newRow("third decimal dropped") << QByteArray("sysSTOffset 0 1 12.345 0\n") << QList<int>{1234, 0, 0};
    }
    void dataLinesFillEntriesInFileOrder()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, xs);
        S_StOffset entries[100];
        QVERIFY(SysStackText::ParseOffsets(text, entries));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(entries[k].DetaX, xs[k]);
    }

    void missingFilesAreNamedAndKeepTheTables()
    {
        RecordingSink sink;
        EditProgram p;
        p.ReadSysSTOffsetInfo();
        p.ReadSysFeedTypeInfo();
        QCOMPARE(sink.messages, (QStringList{"Unable to open file(sysSTInfo.dpv)",
                                             "Unable to open file(sysFeedTypeInfo.dpv)"}));
        S_FeedType f;
        p.GetSysFeedType(f, 50);
        // 8 is the default type, so the failed read has not touched the entry.
        QCOMPARE(f.Type, 8);
    }

    void malformedFileIsRefused()
    {
        RecordingSink sink;
        // The length is given because the text would otherwise end at its first zero byte. The
        // first line alone is valid and would set entry 0 to 500, so the 77 expected below shows
        // that nothing is stored before the whole text has been accepted.
        QVERIFY(writeBytes(offsetFile, QByteArray("sysSTOffset 0 1 5 5\n\0\0", 22)));
        EditProgram p;
        p.m_SysStOffset[0].DetaX = 77;
        p.ReadSysSTOffsetInfo();
        QCOMPARE(p.m_SysStOffset[0].DetaX, 77);
        QCOMPARE(sink.messages, QStringList{"ReadSysSTOffsetInfo Failure!"});
    }

    void aCutFileIsRefusedAtEveryByte()
    {
        RecordingSink sink;
        EditProgram p;
        for (int k = 0; k < 100; ++k)
            p.m_SysFeedType[k].Type = k % 5;
        QVERIFY(p.WriteSysFeedTypeInfo());
        const QByteArray whole = readBytes(feedFile);
        // Cut after a line end: fewer lines, read as far as they go; cut
        // anywhere else: the last line has no end and the file is refused.
        for (int size = 1; size < whole.size(); ++size) {
            S_FeedType entries[100];
            const bool atLineEnd = whole.at(size - 1) == '\n';
            QVERIFY2(SysStackText::ParseFeedTypes(whole.left(size), entries) == atLineEnd,
                     qPrintable(QString::number(size)));
        }

        // The cut leaves the line of row 57 with just its name and number, and no line end.
        QVERIFY(writeBytes(feedFile, whole.left(whole.lastIndexOf("sysFeedType 57") + 15)));
        EditProgram back;
        // Entry 60 lies behind the cut; the 42 shows that a refused file does not reset entries it
        // never reached either.
        back.m_SysFeedType[60].Type = 42;
        back.ReadSysFeedTypeInfo();
        QCOMPARE(back.m_SysFeedType[60].Type, 42);
        QCOMPARE(sink.messages, QStringList{"ReadSysFeedTypeInfo Failure!"});
    }

    void writerReportsAFailure()
    {
        RecordingSink sink;
        // A plain file with the directory's name makes it impossible to create the directory.
        QVERIFY(writeBytes(QStringLiteral("SysParams"), "not a directory"));
        EditProgram p;
        QVERIFY(!p.WriteSysFeedTypeInfo());
        QCOMPARE(sink.messages, QStringList{"Missing file directory"});
        // init() clears only a directory, so this file would remain and make later writes fail.
        QFile::remove(QStringLiteral("SysParams"));
    }

    void stackEditorStoresByStackId()
    {
        EditProgram p;
        p.addStack(5, QStringLiteral("a"));
        p.addStack(101, QStringLiteral("b"));
        S_Station edited;
        edited.DeltX = 11;
        edited.DeltY = -22;
        // The second argument is a row of the stack table, but the entry is chosen by the ID found
        // there: row 0 holds stack 5, which is stored in entry 4.
        p.SetSysStackOffset(edited, 0);
        p.SetSysFeedType(3, 0);
        p.SetSysStackOffset(edited, 1); // id 101: no entry
        p.SetSysFeedType(4, 2);         // no stack 2
        QCOMPARE(p.m_SysStOffset[4].DetaX, 11);
        QCOMPARE(p.m_SysStOffset[4].DetaY, -22);
        QCOMPARE(p.m_SysFeedType[4].Type, 3);
        int changed = 0;
        for (int k = 0; k < 100; ++k)
            changed += (p.m_SysStOffset[k].DetaX != 0) + (p.m_SysFeedType[k].Type != 8);
        // One offset and one feed type differ from their defaults, so the calls for ID 101 and for
        // the missing row wrote nowhere.
        QCOMPARE(changed, 2);
    }
};

QTEST_GUILESS_MAIN(TstSysStackFiles)
#include "tst_sysstackfiles.moc"
