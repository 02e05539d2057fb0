#pragma once
// The records database "smt.db" as the two record writers use it: one
// connection, opened for one batch of writes. Opening sets a busy timeout,
// turns synchronous writes off and creates the tables "log" and "statistic"
// when they are missing. Every insert binds its values.

#include <QString>

struct S_EventLog;
struct S_Statistic;
struct sqlite3;
struct sqlite3_stmt;

// The records database the program uses, in the working directory:
// "smt.db". Its writers, readers and check take it unless told otherwise.
QString RecordsDatabasePath();

class RecordsDatabase
{
public:
    // How long a write waits for a reader or another writer to let go.
    static constexpr int kBusyTimeoutMs = 1000;

    explicit RecordsDatabase(const QString& path = RecordsDatabasePath());
    ~RecordsDatabase();   // rolls back an open transaction and closes

    RecordsDatabase(const RecordsDatabase&) = delete;
    RecordsDatabase& operator=(const RecordsDatabase&) = delete;

    // The record tables that can be emptied as a whole.
    enum class Table { Log, Statistic };

    // Opens the file (creating it when missing) and both tables.
    bool Open();
    // Opens the file and only the one table the caller writes, so one
    // table that cannot be brought up to date does not stop the other.
    bool Open(Table table);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // One write transaction; Begin takes the write lock at once.
    bool Begin();
    bool Commit();
    void Rollback();

    bool InsertLog(const S_EventLog& log);
    bool InsertStatistic(const S_Statistic& record);

    // Deletes every row of the table in one transaction; false, nothing
    // deleted, when the database refuses (LastError() says why).
    bool ClearTable(Table table);

    // The text of the last failure, for the writers' warnings.
    QString LastError() const { return m_error; }

private:
    bool Exec(const char* sql);
    bool OpenWith(bool log, bool statistic);
    bool EnsureLogTable();
    bool EnsureStatisticTable();
    bool Prepare(sqlite3_stmt** stmt, const QByteArray& sql);
    bool Step(sqlite3_stmt* stmt);
    void Fail(const char* what);

    QString m_path;
    QString m_error;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insertLog = nullptr;
    sqlite3_stmt* m_insertStatistic = nullptr;
    bool m_inTransaction = false;
};
