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
    char* error = nullptr;
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error)
        qWarning("%s", error);
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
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
