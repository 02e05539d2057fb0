/*
 * Runs one SQL statement on a connection opened for that call alone and copies the result into
 * text cells, which DbCell converts on demand. Values go in through Bind, rows gather in a local
 * list, and only a complete run hands them to the caller.
 */
#include "records/RecordsReader.h"

#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

#include <cstdlib>

QString DbCell::Text(const QString& fallback) const
{
    return null ? fallback : QString::fromUtf8(text);
}

qint64 DbCell::Int(qint64 fallback) const
{
    return null ? fallback : std::strtoll(text.constData(), nullptr, 10);
}

double DbCell::Real(double fallback) const
{
    return null ? fallback : std::strtod(text.constData(), nullptr);
}

namespace {

bool Bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone before the
        // statement is stepped.
        return sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT)
               == SQLITE_OK;
    }
    }
}

} // namespace

int RecordsReader::Read(QMutex& lock, const RecordQuery& query, QVector<DbRow>* rows,
                        const QString& path)
{
    QMutexLocker locker(&lock);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        // A failed open can still leave a handle that must be closed; closing a null one does
        // nothing.
        sqlite3_close(db);
        return -1;
    }
    // Set before the prepare, which reads the schema and can already meet a writer's lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    QVector<DbRow> read;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = query.sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &stmt, nullptr);
    // SQLite numbers its parameters from 1, the list from 0. The first value that fails to bind
    // ends the loop and keeps the statement from being stepped.
    for (int i = 0; rc == SQLITE_OK && i < query.binds.size(); ++i)
        rc = Bind(stmt, i + 1, query.binds.at(i)) ? SQLITE_OK : SQLITE_ERROR;
    if (rc == SQLITE_OK) {
        const int columns = sqlite3_column_count(stmt);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            DbRow row(columns);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                    continue;
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row[c].null = false;
                // The bytes are copied because the next step invalidates the pointer; the length
                // is asked for after the text, so it is that of the UTF-8 form.
                row[c].text = QByteArray(text, sqlite3_column_bytes(stmt, c));
            }
            read.append(row);
        }
    }
    // The statement must go before its connection, as sqlite3_close refuses to close while one is
    // left.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Only a statement that ran to its end gives rows: the rows of one cut
    // short are not all the rows asked for.
    if (rc != SQLITE_DONE)
        return -1;
    if (rows)
        *rows += read;
    return read.size();
}

QString StampToDisplay(const QString& stamp)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2), stamp.mid(8, 2),
             stamp.mid(10, 2), stamp.mid(12, 2));
}
