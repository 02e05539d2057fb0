#pragma once
// Small helpers for the record writer tests: reading "smt.db" directly and
// waiting for a writer's warning instead of for time.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sqlite3.h>

#include <atomic>

// Every row of the statement's result, each cell as UTF-8 text ("" for NULL).
inline QList<QStringList> QueryRows(const char* sql, const char* path = "smt.db")
{
    QList<QStringList> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    // A writer of the program may hold the file a moment (longer on a
    // loaded machine): wait for it as the program's own connections do,
    // instead of reading nothing.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            rows << row;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline int CountRows(const char* table)
{
    const QList<QStringList> rows =
        QueryRows(QByteArray("SELECT count(*) FROM ").append(table).constData());
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
}

// Counts the warnings about "smt.db" from any thread while it lives.
class DbWarningWatch
{
public:
    DbWarningWatch()
    {
        Count() = 0;
        Previous() = qInstallMessageHandler(&DbWarningWatch::Handle);
    }
    ~DbWarningWatch() { qInstallMessageHandler(Previous()); }
    int Warnings() const { return Count(); }

private:
    static std::atomic<int>& Count()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static QtMessageHandler& Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg && text.contains(QLatin1String("smt.db")))
            ++Count();
        if (Previous())
            Previous()(type, context, text);
    }
};
