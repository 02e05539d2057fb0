#pragma once
// A records database "smt.db" in the test's working directory, made by the
// writers' own schema, with rows put in by plain statements so a test can
// also store what the writers never would (NULL cells, odd texts).

#include "core/RecordsDatabase.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace RecordsDb {

// An empty "smt.db" with the writers' tables.
inline bool Create()
{
    QFile::remove(QStringLiteral("smt.db"));
    RecordsDatabase db;
    return db.Open();
}

// Runs statements on "smt.db"; false at the first that fails.
inline bool Exec(const QString& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open("smt.db", &db) == SQLITE_OK;
    // The event log writer may hold the file for a moment.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error)
        qWarning("%s", error);
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

// The first cell of the statement's first row as a number; -1 when it
// cannot be read (waiting a while for a writer holding the file).
inline int Count(const char* sql)
{
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2("smt.db", &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int(stmt, 0);
        else
            qWarning("%s", sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

inline QString Stamp(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// One log row per value, the newest with val 0: type 3 (parameter), code 0,
// a minute apart, so line i of the history reads "... 运行速度 i".
inline bool FillNumberedLog(int rows, const QDateTime& newest)
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < rows; ++i)
        sql += QStringLiteral("INSERT INTO log VALUES ('%1',3,0,%2);")
                   .arg(Stamp(newest.addSecs(-60 * i)))
                   .arg(i);
    return Exec(sql + QStringLiteral("COMMIT;"));
}

} // namespace RecordsDb
