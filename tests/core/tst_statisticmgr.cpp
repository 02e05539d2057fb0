/*
 * Checks that records handed to StatisticMgr reach the statistic table of "smt.db" in the working
 * directory. The tests queue records with AddRecord and read the table back through separate
 * queries, either polling while the writer lives or looking once after its scope has ended. They
 * share that one file name, so init() clears it before each test. Two tests prepare the path
 * first, one with a directory that blocks opening and one with a table that has an extra column.
 */
#include "core/StatisticMgr.h"
#include "tests/core/RecordsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestStatisticMgr : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsAreStoredAsGiven();
    void failedOpenKeepsTheRecord();
    void queuedRecordsAreWrittenAtStop();
    void newDatabaseHasTheStatisticColumns();
    void stack100ColumnOfAnOlderFileIsKeptUnused();
};

namespace {

// The fixed times make the stored text predictable: this loadTime is expected back as
// "20260304050607".
S_Statistic Record(const QString& workFile)
{
    S_Statistic record;
    record.workFile = workFile;
    record.loadTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    record.endTime = QDateTime(QDate(2026, 3, 4), QTime(15, 16, 17));
    return record;
}

} // namespace

void TestStatisticMgr::init()
{
    // Whichever kind of entry is there, one of the two calls removes it and the other fails
    // without effect. The directory case arises when failedOpenKeepsTheRecord ends early.
    QFile::remove(QStringLiteral("smt.db"));
    QDir().rmdir(QStringLiteral("smt.db"));
}

void TestStatisticMgr::recordsAreStoredAsGiven()
{
    // The quotes would break an SQL statement that pasted the text in unescaped, and the Chinese
    // characters show that the encoding survives the round trip.
    S_Statistic first = Record(QStringLiteral("主板'A'.dpv"));
    first.remark = QStringLiteral("夜班 it's");
    // An invalid time is expected back as an empty string, the second entry of the expected row.
    first.endTime = QDateTime();   // never set
    first.numPCB = 3;
    // Above 2147483647, so a detour through a signed 32-bit integer would change the value.
    first.numEC = 4000000000u;
    first.ST[1] = 5;
    first.ST[99] = 2;
    {
        StatisticMgr writer;
        writer.AddRecord(first);
        writer.AddRecord(Record(QStringLiteral("second.dpv")));
        writer.AddRecord(Record(QStringLiteral("third.dpv")));
        // Polled while the writer is still alive, so records have to be written during normal
        // running and not just at its destruction.
        QTRY_COMPARE(CountRows("statistic"), 3);
    }

    QList<QStringList> rows = QueryRows("SELECT workFile FROM statistic ORDER BY rowid;");
    QCOMPARE(rows, (QList<QStringList>{{first.workFile}, {"second.dpv"}, {"third.dpv"}}));

    rows = QueryRows("SELECT * FROM statistic ORDER BY rowid LIMIT 1;");
    // SELECT * returns the columns in table order, so this list checks their order as well as
    // their values.
    QStringList expected{QStringLiteral("20260304050607"), QString(), first.workFile,
                         QStringLiteral("3"), QStringLiteral("4000000000"), first.remark};
    for (int i = 0; i < StackIds::kRecords; ++i)
        expected << QString::number(first.ST[i]);
    QCOMPARE(rows.first(), expected);
}

void TestStatisticMgr::failedOpenKeepsTheRecord()
{
    // SQLite cannot open a directory as a database file, so the writer's attempts fail until it is
    // removed.
    QVERIFY(QDir().mkdir(QStringLiteral("smt.db")));
    DbWarningWatch watch;
    StatisticMgr writer;
    writer.AddRecord(Record(QStringLiteral("kept.dpv")));
    // Without waiting for a failure first, the directory could be gone before the writer tried,
    // and the test would pass without a failed open.
    QTRY_VERIFY(watch.Warnings() > 0);

    // The record is not added again, so the row can only come from the writer keeping it and
    // retrying.
    QVERIFY(QDir().rmdir(QStringLiteral("smt.db")));
    QTRY_COMPARE(CountRows("statistic"), 1);
    QCOMPARE(QueryRows("SELECT workFile FROM statistic;"), (QList<QStringList>{{"kept.dpv"}}));
}

void TestStatisticMgr::queuedRecordsAreWrittenAtStop()
{
    {
        StatisticMgr writer;
        for (int i = 0; i < 3; ++i)
            writer.AddRecord(Record(QStringLiteral("run%1.dpv").arg(i)));
    }
    // Read once without polling: the destructor must not return before the queue is written, in
    // the order the records were added.
    QCOMPARE(QueryRows("SELECT workFile FROM statistic ORDER BY rowid;"),
             (QList<QStringList>{{"run0.dpv"}, {"run1.dpv"}, {"run2.dpv"}}));
}

void TestStatisticMgr::newDatabaseHasTheStatisticColumns()
{
    {
        StatisticMgr writer;
        writer.AddRecord(Record(QStringLiteral("new.dpv")));
    }
    QStringList expected{"loadTime", "endTime", "workFile", "numPCB", "numEC", "remark"};
    // The literal 100 is independent of StackIds::kRecords, so changing that constant shows up
    // here as a changed table layout.
    for (int i = 0; i < 100; ++i)
        expected << QStringLiteral("ST%1").arg(i);
    QStringList columns;
    for (const QStringList& row : QueryRows("SELECT name FROM pragma_table_info('statistic');"))
        columns << row.first();
    QCOMPARE(columns.size(), 106);
    QCOMPARE(columns, expected);
}

void TestStatisticMgr::stack100ColumnOfAnOlderFileIsKeptUnused()
{
    // A file whose table has a column for stack 100 after ST99, with one
    // row in it.
    QString columns = QStringLiteral("loadTime TEXT, endTime TEXT, workFile TEXT, "
                                     "numPCB INTEGER, numEC INTEGER, remark TEXT");
    // The inclusive bound gives ST0 to ST100, 101 columns, one more than a new table has.
    for (int i = 0; i <= 100; ++i)
        columns += QStringLiteral(", ST%1 INTEGER").arg(i);
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open("smt.db", &db), SQLITE_OK);
    const QByteArray create = QStringLiteral("CREATE TABLE statistic (%1);").arg(columns).toUtf8();
    QCOMPARE(sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "INSERT INTO statistic (workFile, ST99, ST100) VALUES ('old.dpv', 9, 3);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);

    {
        StatisticMgr writer;
        S_Statistic record = Record(QStringLiteral("new.dpv"));
        record.ST[99] = 4;
        writer.AddRecord(record);
    }
    // The old row keeps its 3, and the new row's ST100 reads back empty because the writer gives
    // it no value.
    QCOMPARE(QueryRows("SELECT workFile, ST99, ST100 FROM statistic ORDER BY rowid;"),
             (QList<QStringList>{{"old.dpv", "9", "3"}, {"new.dpv", "4", ""}}));
    // 6 general columns and 101 stack columns make 107, so the table was not rebuilt without
    // ST100.
    QCOMPARE(QueryRows("SELECT * FROM statistic LIMIT 1;").first().size(), 107);
}

QTEST_GUILESS_MAIN(TestStatisticMgr)
#include "tst_statisticmgr.moc"
