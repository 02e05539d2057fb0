/*
 * Writes event-log and statistic rows to an SQLite file over one connection. Opening creates the
 * tables asked for; each kind of insert prepares its statement on first use, then binds, steps and
 * resets it, so later inserts reuse it. Begin, Commit and Rollback share m_inTransaction with
 * Close, which rolls back what is still open before it lets the statements go. Failures come back
 * as false, and those that SQLite reports while opening, preparing, binding or stepping leave
 * their text in m_error.
 */
#include "core/RecordsDatabase.h"

#include "core/EventLogRecord.h"
#include "core/StatisticRecord.h"
#include "core/base/Tool.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

bool BindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes: `utf8` is gone when this returns, before the
    // statement is stepped.
    return sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT)
           == SQLITE_OK;
}

// The value is kept to three decimals, as the record pages show it.
double RoundedValue(double val)
{
    bool ok = false;
    // Goes through text to round: 1.23456 becomes "1.235" and then 1.235.
    const double rounded = QString::number(val, 'f', 3).toDouble(&ok);
    return ok ? rounded : val;
}

QString StatisticColumns()
{
    QStringList columns{QStringLiteral("loadTime"), QStringLiteral("endTime"),
                        QStringLiteral("workFile"), QStringLiteral("numPCB"),
                        QStringLiteral("numEC"), QStringLiteral("remark")};
    // The stack columns follow the six fixed ones. InsertStatistic binds by position, so a change
    // of order here needs the same change there.
    for (int i = 0; i < StackIds::kRecords; ++i)
        columns << QStringLiteral("ST%1").arg(i);
    return columns.join(QLatin1Char(','));
}

} // namespace

QString RecordsDatabasePath()
{
    return QStringLiteral("smt.db");
}

RecordsDatabase::RecordsDatabase(const QString& path)
    : m_path(path)
{
}

RecordsDatabase::~RecordsDatabase()
{
    Close();
}

bool RecordsDatabase::Open()
{
    return OpenWith(true, true);
}

bool RecordsDatabase::Open(Table table)
{
    return OpenWith(table == Table::Log, table == Table::Statistic);
}

bool RecordsDatabase::OpenWith(bool log, bool statistic)
{
    // An open connection is kept as it is, and no tables are created on this path.
    if (m_db)
        return true;
    m_error.clear();
    const QByteArray path = m_path.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Fail reads the message from
        // it, so it must run before Close releases it.
        Fail("open");
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The chain stops at the first failure, and Close leaves m_error alone, so LastError() still
    // tells which step failed.
    if (!Exec("PRAGMA synchronous = OFF;") || (log && !EnsureLogTable())
        || (statistic && !EnsureStatisticTable())) {
        Close();
        return false;
    }
    return true;
}

void RecordsDatabase::Close()
{
    if (!m_db)
        return;
    if (m_inTransaction)
        Rollback();
    // Statements must be finalized before sqlite3_close, which refuses while any remain;
    // finalizing a null one does nothing. Clearing the pointers makes the next connection prepare
    // its own.
    sqlite3_finalize(m_insertLog);
    sqlite3_finalize(m_insertStatistic);
    m_insertLog = nullptr;
    m_insertStatistic = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool RecordsDatabase::Begin()
{
    if (!m_db)
        return false;
    // Taking the write lock up front lets the busy timeout wait for it.
    m_inTransaction = Exec("BEGIN IMMEDIATE;");
    return m_inTransaction;
}

bool RecordsDatabase::Commit()
{
    if (!m_db || !m_inTransaction)
        return false;
    if (!Exec("COMMIT;"))
        return false;   // still open: the caller rolls back or closes
    m_inTransaction = false;
    return true;
}

void RecordsDatabase::Rollback()
{
    if (!m_db || !m_inTransaction)
        return;
    // Bypasses Exec so that m_error keeps the failure that led to the rollback.
    sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    m_inTransaction = false;
}

bool RecordsDatabase::InsertLog(const S_EventLog& log)
{
    // Prepare also fails when the database is not open, so no separate check is needed here.
    if (!Prepare(&m_insertLog,
                 "INSERT INTO log (time,type,content,val) VALUES (?,?,?,?);"))
        return false;
    sqlite3_stmt* stmt = m_insertLog;
    if (!BindText(stmt, 1, log.time)
        || sqlite3_bind_int(stmt, 2, log.type) != SQLITE_OK
        || sqlite3_bind_int(stmt, 3, log.content) != SQLITE_OK
        || sqlite3_bind_double(stmt, 4, RoundedValue(log.val)) != SQLITE_OK) {
        Fail("bind");
        return false;
    }
    return Step(stmt);
}

bool RecordsDatabase::InsertStatistic(const S_Statistic& record)
{
    if (!m_insertStatistic) {
        QStringList marks;
        // One mark per column: six fixed ones plus the stacks, so 3 stacks would give 9 marks.
        for (int i = 0; i < 6 + StackIds::kRecords; ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO statistic (%1) VALUES (%2);")
                                .arg(StatisticColumns(), marks.join(QLatin1Char(',')));
        if (!Prepare(&m_insertStatistic, sql.toLatin1()))
            return false;
    }
    sqlite3_stmt* stmt = m_insertStatistic;
    // Parameters count from 1 in the order of StatisticColumns(); the first bind that fails skips
    // the rest.
    bool ok = BindText(stmt, 1, Tool::DateTimeToText(record.loadTime))
              && BindText(stmt, 2, Tool::DateTimeToText(record.endTime))
              && BindText(stmt, 3, record.workFile)
              && sqlite3_bind_int64(stmt, 4, record.numPCB) == SQLITE_OK
              && sqlite3_bind_int64(stmt, 5, record.numEC) == SQLITE_OK
              && BindText(stmt, 6, record.remark);
    // ST0 goes to parameter 7, ST1 to 8 and so on, after the six fixed columns.
    for (int i = 0; ok && i < StackIds::kRecords; ++i)
        ok = sqlite3_bind_int64(stmt, 7 + i, record.ST[i]) == SQLITE_OK;
    if (!ok) {
        Fail("bind");
        return false;
    }
    return Step(stmt);
}

bool RecordsDatabase::ClearTable(Table table)
{
    // Refused inside a caller's transaction: SQLite does not nest them, and the commit below would
    // end the caller's.
    if (!m_db || m_inTransaction)
        return false;
    const char* sql = table == Table::Log ? "DELETE FROM log;" : "DELETE FROM statistic;";
    if (!Begin())
        return false;
    if (!Exec(sql) || !Commit()) {
        Rollback();
        return false;
    }
    return true;
}

bool RecordsDatabase::Exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql),
                                           QString::fromUtf8(message ? message : ""));
    // The message is allocated by SQLite and must be released with its own function.
    sqlite3_free(message);
    return false;
}

bool RecordsDatabase::EnsureLogTable()
{
    return Exec("CREATE TABLE IF NOT EXISTS log "
                "(time TEXT, type INTEGER, content INTEGER, val REAL);")
        && Exec("CREATE INDEX IF NOT EXISTS log_time ON log (time);");
}

bool RecordsDatabase::EnsureStatisticTable()
{
    QString stacks;
    // Each piece brings its own leading comma, as in ", ST0 INTEGER", because the list is put
    // straight after "remark TEXT".
    for (int i = 0; i < StackIds::kRecords; ++i)
        stacks += QStringLiteral(", ST%1 INTEGER").arg(i);
    const QString create = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS statistic (loadTime TEXT, endTime TEXT, workFile TEXT,"
        " numPCB INTEGER, numEC INTEGER, remark TEXT%1);").arg(stacks);
    return Exec(create.toLatin1().constData());
}

bool RecordsDatabase::Prepare(sqlite3_stmt** stmt, const QByteArray& sql)
{
    if (!m_db)
        return false;
    // A statement already prepared is reused and `sql` is ignored, so each pointer must stay with
    // one SQL text.
    if (*stmt)
        return true;
    if (sqlite3_prepare_v2(m_db, sql.constData(), sql.size() + 1, stmt, nullptr) == SQLITE_OK)
        return true;
    *stmt = nullptr;
    Fail("prepare");
    return false;
}

bool RecordsDatabase::Step(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    // An INSERT returns no rows, so SQLITE_DONE is its only success. The message is read before
    // the calls below can change it.
    if (rc != SQLITE_DONE)
        Fail("insert");
    // Needed after success and failure alike: a stepped statement takes no new bindings until it
    // is reset.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

void RecordsDatabase::Fail(const char* what)
{
    // SQLite keeps only the message of the latest call, so Fail must directly follow the call that
    // failed. A null handle means SQLite could not allocate one.
    m_error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                           m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                                : QStringLiteral("out of memory"));
}
