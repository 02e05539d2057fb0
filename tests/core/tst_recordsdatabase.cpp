// "smt.db" when it is not in order: the start-up check that moves a damaged
// file aside and reports one that cannot be written, the writers' fallback
// file when the records still cannot be written at their stop, the writer's
// back-off while the database refuses, and the event log that does not
// depend on the statistic table.

#include "tests/core/RecordsTestSupport.h"
#include "tests/program/ProgramTestSupport.h"

#include "core/EventLogInfo.h"
#include "core/RecordsDatabase.h"
#include "core/RecordsDbCheck.h"
#include "core/RecordsFallback.h"
#include "core/StatisticMgr.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// A records database with a few hundred log rows, so that cutting the file
// loses pages the tables point to.
void MakeFilledDatabase()
{
    RecordsDatabase db;
    QVERIFY(db.Open());
    QVERIFY(db.Begin());
    for (int i = 0; i < 2000; ++i) {
        S_EventLog log;
        log.time = QStringLiteral("20261214101010");
        log.content = i;
        QVERIFY(db.InsertLog(log));
    }
    QVERIFY(db.Commit());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList DamagedCopies()
{
    return QDir().entryList({QStringLiteral("smt.db.damaged-*")}, QDir::Files);
}

// How often a thread of this process, found by name, has gone to sleep.
qint64 VoluntarySwitches(const QString& threadName)
{
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        if (ReadAll(QStringLiteral("/proc/self/task/%1/comm").arg(task)).trimmed() != threadName.toUtf8())
            continue;
        for (const QByteArray& line : ReadAll(QStringLiteral("/proc/self/task/%1/status").arg(task)).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return -1;
}

} // namespace

class TestRecordsDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void checkAtStart_data();
    void checkAtStart();
    void unwritableAtStopGoesToFallbackFile();
    void lastingFailureBacksOff();
    void eventLogDoesNotNeedTheStatisticTable();
};

void TestRecordsDatabase::init()
{
    for (const QString& name : QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name.startsWith(QLatin1String("smt.db"))) {
            QDir(name).removeRecursively();
            QFile::remove(name);
        }
    }
}

void TestRecordsDatabase::checkAtStart_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("outcome");
    QTest::newRow("missing: made") << "missing" << int(S_RecordsDbCheck::Ok);
    QTest::newRow("in order") << "filled" << int(S_RecordsDbCheck::Ok);
    QTest::newRow("not a database") << "garbage" << int(S_RecordsDbCheck::Replaced);
    QTest::newRow("truncated") << "truncated" << int(S_RecordsDbCheck::Replaced);
    QTest::newRow("no journal can be made (read-only place)") << "nojournal" << int(S_RecordsDbCheck::Unusable);
    QTest::newRow("cannot be opened") << "directory" << int(S_RecordsDbCheck::Unusable);
}

void TestRecordsDatabase::checkAtStart()
{
    QFETCH(QString, state);
    QFETCH(int, outcome);
    if (state == QLatin1String("filled") || state == QLatin1String("truncated")
        || state == QLatin1String("nojournal"))
        MakeFilledDatabase();
    if (state == QLatin1String("garbage")) {
        QFile file(QStringLiteral("smt.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
    } else if (state == QLatin1String("truncated")) {
        QFile file(QStringLiteral("smt.db"));
        QVERIFY(file.resize(file.size() / 2));
    } else if (state == QLatin1String("nojournal")) {
        // Root may write anywhere: a directory in the journal's place stops
        // every write as a read-only directory would.
        QVERIFY(QDir().mkdir(QStringLiteral("smt.db-journal")));
    } else if (state == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(QStringLiteral("smt.db")));
    }
    const QByteArray before = QFileInfo(QStringLiteral("smt.db")).isFile() ? ReadAll(QStringLiteral("smt.db")) : QByteArray();

    const S_RecordsDbCheck check = CheckRecordsDatabase();
    QCOMPARE(int(check.outcome), outcome);
    QCOMPARE(check.error.isEmpty(), outcome == S_RecordsDbCheck::Ok);

    if (outcome == S_RecordsDbCheck::Replaced) {
        // The damaged file is kept, byte for byte, under a name with the
        // time; the new file takes records.
        QCOMPARE(DamagedCopies(), QStringList{QFileInfo(check.movedTo).fileName()});
        QCOMPARE(ReadAll(check.movedTo), before);
        RecordsDatabase db;
        QVERIFY(db.Open());
        QVERIFY(db.Begin());
        QVERIFY(db.InsertLog(S_EventLog()));
        QVERIFY(db.Commit());
        QCOMPARE(CountRows("log"), 1);
    } else {
        QVERIFY(DamagedCopies().isEmpty());
    }
    if (state == QLatin1String("filled"))
        QCOMPARE(CountRows("log"), 2000);
}

void TestRecordsDatabase::unwritableAtStopGoesToFallbackFile()
{
    MakeFilledDatabase();
    QVERIFY(QDir().mkdir(QStringLiteral("smt.db-journal")));
    RecordingSink sink;
    {
        auto writer = std::make_unique<EventLogInfo>();
        StatisticMgr statistics;
        S_EventLog log;
        log.type = EventKind::System;
        log.content = 7;
        writer->AddLog(log);
        S_Statistic run;
        run.workFile = QStringLiteral("board\\tA.dpv");
        run.numEC = 12;
        run.ST[3] = 12;
        statistics.AddRecord(run);
        writer.reset();
    }
    const QList<QByteArray> lines = ReadAll(RecordsFallbackPath()).split('\n');
    QCOMPARE(lines.size(), 3); // two lines and the end
    const QList<QByteArray> log = lines.at(0).split('\t');
    QCOMPARE(log.size(), 5);
    QCOMPARE(log.at(0), QByteArray("log"));
    QCOMPARE(log.at(2), QByteArray("4"));
    QCOMPARE(log.at(3), QByteArray("7"));
    const QList<QByteArray> run = lines.at(1).split('\t');
    QCOMPARE(run.size(), 7 + StackIds::kRecords);
    QCOMPARE(run.at(0), QByteArray("statistic"));
    QCOMPARE(run.at(3), QByteArray("board\\tA.dpv"));
    QCOMPARE(run.at(5), QByteArray("12"));
    QCOMPARE(run.at(7 + 3), QByteArray("12"));
    // The operator is told of both, with the file's name.
    QCOMPARE(sink.messages.size(), 2);
    for (const QString& message : sink.messages)
        QVERIFY(message.contains(RecordsFallbackPath()));
    QVERIFY(QDir().rmdir(QStringLiteral("smt.db-journal")));
    QCOMPARE(CountRows("log"), 2000);
}

void TestRecordsDatabase::lastingFailureBacksOff()
{
    QVERIFY(QDir().mkdir(QStringLiteral("smt.db")));
    DbWarningWatch watch;
    {
        EventLogInfo writer;
        writer.AddLogText(EventKind::System, QStringLiteral("kept"));
        QTRY_VERIFY(watch.Warnings() > 0);
        // Tries every 5 ms would put the writer to sleep some 200 times a
        // second; backing off to a try a second, it sleeps a handful.
        QTest::qWait(1500);
        const qint64 before = VoluntarySwitches(QStringLiteral("EventLogInfo"));
        QVERIFY(before >= 0);
        QTest::qWait(1000);
        const qint64 sleeps = VoluntarySwitches(QStringLiteral("EventLogInfo")) - before;
        QVERIFY2(sleeps < 20, qPrintable(QStringLiteral("%1 sleeps in a second").arg(sleeps)));

        // Once the database takes records again, the kept one is written.
        QVERIFY(QDir().rmdir(QStringLiteral("smt.db")));
        QTRY_COMPARE_WITH_TIMEOUT(CountRows("log"), 1, 5000 * TimeScale());
    }
}

void TestRecordsDatabase::eventLogDoesNotNeedTheStatisticTable()
{
    // A statistic "table" the writer cannot bring up to date.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open("smt.db", &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE VIEW statistic AS SELECT 1 AS loadTime;", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    {
        EventLogInfo writer;
        writer.AddLogText(EventKind::System, QStringLiteral("written"));
    }
    QCOMPARE(CountRows("log"), 1);
}

QTEST_GUILESS_MAIN(TestRecordsDatabase)
#include "tst_recordsdatabase.moc"
