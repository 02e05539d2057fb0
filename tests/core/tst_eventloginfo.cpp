/*
 * Drives an EventLogInfo against a real SQLite file, smt.db in the working directory, and compares
 * what it emits, what it lists as active alarms and what ends up in the log table. Records go in
 * from the test thread or from several threads at once. The rows are written later than the call
 * that logs them, so most tests poll for them while the event loop runs. Write failures are
 * provoked by a lock from a second connection or by a directory in the file's place. Each test
 * starts without the file, so row counts begin at zero.
 */
#include "core/EventLogInfo.h"
#include "core/RecordsDatabase.h"
#include "tests/core/RecordsTestSupport.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Keeps order and duplicates: one test compares the order of the list, another counts on a doubled
// code showing up.
QList<int> Codes(const QList<S_AlarmInfo>& alarms)
{
    QList<int> codes;
    for (const S_AlarmInfo& alarm : alarms)
        codes << alarm.code;
    return codes;
}

// A held lock on "smt.db" from a second connection, as a record page or a
// settings page would hold it.
class DbLock
{
public:
    // The caller's BEGIN picks the lock. A plain BEGIN takes none by itself, so the SELECT below
    // is what makes this connection a reader; BEGIN EXCLUSIVE shuts out writers at once. The log
    // table has to exist already, or the SELECT fails and a plain BEGIN holds nothing.
    explicit DbLock(const char* begin)
    {
        sqlite3_open("smt.db", &m_db);
        sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr);
        // A read inside the transaction keeps the shared lock until the end.
        sqlite3_exec(m_db, "SELECT count(*) FROM log;", nullptr, nullptr, nullptr);
    }
    ~DbLock() { Release(); }
    void Release()
    {
        // Lets a test release early: the destructor then finds a null pointer and does nothing.
        if (!m_db)
            return;
        sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

class TestEventLogInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsFromSeveralThreads();
    void storedFields();
    void ownTextRecordCarriesItsCode();
    void failedWriteIsKept_data();
    void failedWriteIsKept();
    void queuedRecordsAreWrittenAtStop();
    void activeAlarmList();
    void alarmRaisedOnceFromSeveralThreads();
};

// QtTest runs this before every test function and data row. A row that stopped halfway may have
// left a directory under the file's name, so both kinds are removed; whichever call does not apply
// just fails, and its result is ignored.
void TestEventLogInfo::init()
{
    QFile::remove(QStringLiteral("smt.db"));
    QDir().rmdir(QStringLiteral("smt.db"));
}

void TestEventLogInfo::recordsFromSeveralThreads()
{
    const int kThreads = 4;
    const int kPerThread = 300;
    const int kTotal = (kThreads + 1) * kPerThread;   // the test thread logs too

    EventLogInfo writer;
    // As the context of the lambdas, it has emissions from other threads queued to the test
    // thread. Only that thread appends to the lists, so they need no lock.
    QObject gui;
    QList<S_EventLog> history1, history2, alarms;
    connect(&writer, &EventLogInfo::RecLogNew, &gui,
            [&](const S_EventLog& log) { history1 << log; });
    connect(&writer, &EventLogInfo::RecLogNew, &gui,
            [&](const S_EventLog& log) { history2 << log; });
    connect(&writer, &EventLogInfo::RecAlarmLogNew, &gui,
            [&](const S_EventLog& log) { alarms << log; });

    // Producer p logs content p * 10000 + i; every third record is an alarm.
    auto produce = [&writer](int p) {
        for (int i = 0; i < kPerThread; ++i) {
            S_EventLog log;
            log.type = i % 3 == 0 ? 0 : 6;
            // Content carries producer and index: record 7 of producer 3 is 30007, taken apart
            // below by / and % 10000. This holds while kPerThread stays at 10000 or less.
            log.content = p * 10000 + i;
            log.val = i + 0.25;
            log.text = QStringLiteral("record %1").arg(i);
            writer.AddLog(log);
        }
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int p = 1; p <= kThreads; ++p) {
        threads.emplace_back(QThread::create(produce, p));
        threads.back()->start();
    }
    produce(0);
    for (auto& thread : threads)
        QVERIFY(thread->wait(30000));

    // Indexes 0, 3, ... 297 are alarms, hence the rounding up: (300 + 2) / 3 = 100 for each
    // producer, 500 for the five.
    const int kAlarms = (kThreads + 1) * ((kPerThread + 2) / 3);
    // Generous waits: on a loaded machine 1500 records take a while.
    QTRY_COMPARE_WITH_TIMEOUT(history1.size(), kTotal, 20000 * TimeScale());
    QTRY_COMPARE_WITH_TIMEOUT(history2.size(), kTotal, 20000 * TimeScale());
    QTRY_COMPARE_WITH_TIMEOUT(alarms.size(), kAlarms, 20000 * TimeScale());
    for (const QList<S_EventLog>* seen : {&history1, &history2, &alarms}) {
        QSet<int> contents;
        for (const S_EventLog& log : *seen)
            contents.insert(log.content);
        QCOMPARE(contents.size(), seen->size());   // no record twice
    }
    for (const S_EventLog& log : qAsConst(alarms))
        QCOMPARE(log.type, 0);
    // Whichever producer came first, its first record has index 0.
    QCOMPARE(history1.first().text, QStringLiteral("record 0"));

    // Every record is in the table, each producer's in the order it logged them.
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("log"), kTotal, 20000 * TimeScale());
    const QList<QStringList> rows =
        QueryRows("SELECT time, type, content, val FROM log ORDER BY rowid;");
    // A producer not met yet reads as 0, so its first row must be index 0; a gap, a swap or a
    // repeat then fails at that row.
    QHash<int, int> next;   // producer -> next expected index
    for (const QStringList& row : rows) {
        QCOMPARE(row.at(0).size(), 14);
        const int content = row.at(2).toInt();
        const int producer = content / 10000;
        const int index = content % 10000;
        QCOMPARE(index, next.value(producer));
        next[producer] = index + 1;
        QCOMPARE(row.at(1).toInt(), index % 3 == 0 ? 0 : 6);
        QCOMPARE(row.at(3).toDouble(), index + 0.25);
    }
    QCOMPARE(next.size(), kThreads + 1);
}

void TestEventLogInfo::storedFields()
{
    EventLogInfo writer;
    S_EventLog given;
    // A time long past, so the check below shows that AddLog overwrites it.
    given.time = QStringLiteral("19990101000000");
    given.type = EventKind::System;
    given.content = 3;
    given.val = 1.23456;
    given.text = QStringLiteral("不存");
    writer.AddLog(given);
    // The caller's record carries the time it was logged at.
    const QDateTime stamped =
        QDateTime::fromString(given.time, QStringLiteral("yyyyMMddhhmmss"));
    QVERIFY(stamped.isValid());
    QVERIFY(qAbs(stamped.secsTo(QDateTime::currentDateTime())) < 60);

    S_EventLog defaults;
    writer.AddLog(defaults);

    QTRY_COMPARE(CountRows("log"), 2);
    // SELECT * also pins the columns: four of them, with the text left out. The value 1.23456 is
    // stored rounded to 1.235.
    const QList<QStringList> rows = QueryRows("SELECT * FROM log ORDER BY rowid;");
    QCOMPARE(rows.at(0),
             (QStringList{given.time, QStringLiteral("4"), QStringLiteral("3"),
                          QStringLiteral("1.235")}));
    QCOMPARE(rows.at(1),
             (QStringList{defaults.time, QStringLiteral("5"), QStringLiteral("-1"),
                          QStringLiteral("-9999.0")}));
}

void TestEventLogInfo::ownTextRecordCarriesItsCode()
{
    // The history shows a record of code kOwnText by its own text, any
    // other code by the text of its kind's table.
    EventLogInfo writer;
    QSignalSpy logged(&writer, &EventLogInfo::RecLogNew);
    writer.AddLogText(EventKind::System, QStringLiteral("以下料栈未能初始化: 7"));
    // Compared without waiting, so the signal has to be emitted within AddLogText; only the row
    // may come later.
    QCOMPARE(logged.count(), 1);
    const S_EventLog log = logged.at(0).at(0).value<S_EventLog>();
    QCOMPARE(log.type, int(EventKind::System));
    QCOMPARE(log.content, S_EventLog::kOwnText);
    QCOMPARE(log.val, S_EventLog::kNoValue);
    QCOMPARE(log.text, QStringLiteral("以下料栈未能初始化: 7"));
    QTRY_COMPARE(CountRows("log"), 1);
    const QList<QStringList> rows = QueryRows("SELECT type, content FROM log;");
    QCOMPARE(rows.at(0), (QStringList{QString::number(EventKind::System), QString::number(S_EventLog::kOwnText)}));
}

void TestEventLogInfo::failedWriteIsKept_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("a reader holds the file: the commit fails") << QStringLiteral("reader");
    QTest::newRow("a writer holds the file: the batch cannot start") << QStringLiteral("writer");
    QTest::newRow("the file cannot be opened") << QStringLiteral("unopenable");
}

void TestEventLogInfo::failedWriteIsKept()
{
    QFETCH(QString, holder);
    {
        // Creates the file before it is locked or replaced, in a scope of its own so that this
        // object is gone by then.
        RecordsDatabase db;
        QVERIFY(db.Open());
    }
    std::unique_ptr<DbLock> lock;
    if (holder == QLatin1String("reader")) {
        lock.reset(new DbLock("BEGIN;"));
    } else if (holder == QLatin1String("writer")) {
        lock.reset(new DbLock("BEGIN EXCLUSIVE;"));
    } else {
        QVERIFY(QFile::remove(QStringLiteral("smt.db")));
        QVERIFY(QDir().mkdir(QStringLiteral("smt.db")));
    }

    // Set up before the writer, so that no early warning is missed.
    DbWarningWatch watch;
    EventLogInfo writer;
    for (int i = 0; i < 3; ++i) {
        S_EventLog log;
        log.content = i;
        writer.AddLog(log);
    }
    // Proves that a write failed while the obstacle stood. Without this wait the lock could be
    // gone before the first attempt, and the test would pass without testing anything.
    QTRY_VERIFY_WITH_TIMEOUT(watch.Warnings() > 0, 10000 * TimeScale());

    if (lock)
        lock->Release();
    else
        QVERIFY(QDir().rmdir(QStringLiteral("smt.db")));
    // Logged after the obstacle is gone; it must land behind the three kept records, each of them
    // written once.
    S_EventLog last;
    last.content = 3;
    writer.AddLog(last);

    QTRY_COMPARE_WITH_TIMEOUT(CountRows("log"), 4, 10000 * TimeScale());
    const QList<QStringList> rows = QueryRows("SELECT content FROM log ORDER BY rowid;");
    QCOMPARE(rows, (QList<QStringList>{{"0"}, {"1"}, {"2"}, {"3"}}));
}

void TestEventLogInfo::queuedRecordsAreWrittenAtStop()
{
    {
        EventLogInfo writer;
        for (int i = 0; i < 200; ++i) {
            S_EventLog log;
            log.content = i;
            writer.AddLog(log);
        }
    }
    // Compared without waiting: the writer's destructor must have written the whole queue before
    // it returned.
    QCOMPARE(CountRows("log"), 200);
}

void TestEventLogInfo::activeAlarmList()
{
    EventLogInfo writer;
    QSignalSpy logged(&writer, &EventLogInfo::RecLogNew);
    QSignalSpy alarms(&writer, &EventLogInfo::RecAlarmLogNew);
    QVERIFY(!writer.HasActiveAlarms());

    writer.RaiseAlarm(81);
    writer.RaiseAlarm(82);
    writer.RaiseAlarm(81);   // already active: nothing added, nothing logged
    QCOMPARE(Codes(writer.ActiveAlarms()), (QList<int>{81, 82}));
    QCOMPARE(logged.count(), 2);
    QCOMPARE(alarms.count(), 2);
    const S_EventLog raised = alarms.at(0).at(0).value<S_EventLog>();
    QCOMPARE(raised.type, 0);
    QCOMPARE(raised.content, 81);
    QCOMPARE(raised.val, S_EventLog::kNoValue);
    QVERIFY(writer.HasActiveAlarms());

    // Once removed, the same id is raised and logged again, at the end.
    S_AlarmInfo removed;
    QVERIFY(writer.TakeFirstAlarm(&removed));
    QCOMPARE(removed.code, 81);
    writer.RaiseAlarm(81);
    QCOMPARE(Codes(writer.ActiveAlarms()), (QList<int>{82, 81}));
    QCOMPARE(alarms.count(), 3);

    // The list is 82, 81 here, so index 2 is just past the end and index 1 is the 81 raised again.
    QVERIFY(!writer.RemoveAlarmAt(2));
    QVERIFY(!writer.RemoveAlarmAt(-1));
    QVERIFY(writer.RemoveAlarmAt(1, &removed));
    QCOMPARE(removed.code, 81);
    QVERIFY(writer.TakeFirstAlarm());
    QVERIFY(!writer.TakeFirstAlarm());
    QVERIFY(!writer.HasActiveAlarms());
}

// Eight threads raise the same 50 ids, 400 calls in all; each id may be listed, signalled and
// stored once.
void TestEventLogInfo::alarmRaisedOnceFromSeveralThreads()
{
    EventLogInfo writer;
    // Counted where the pages receive them: a spy appending on eight
    // threads at once would itself race.
    int alarms = 0;
    QObject receiver;
    connect(&writer, &EventLogInfo::RecAlarmLogNew, &receiver, [&alarms] { ++alarms; }, Qt::QueuedConnection);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(QThread::create([&writer] {
            for (int id = 1; id <= 50; ++id)
                writer.RaiseAlarm(id);
        }));
    }
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        QVERIFY(thread->wait(30000));

    const QList<int> codes = Codes(writer.ActiveAlarms());
    QCOMPARE(codes.size(), 50);
    // With the size check above, this rules out one id listed twice in place of another.
    QCOMPARE(QSet<int>(codes.begin(), codes.end()).size(), 50);
    QTRY_COMPARE_WITH_TIMEOUT(alarms, 50, 20000 * TimeScale());
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("log"), 50, 20000 * TimeScale());
}

QTEST_GUILESS_MAIN(TestEventLogInfo)
#include "tst_eventloginfo.moc"
