#pragma once
// Reads rows of the records database "smt.db" for the record pages. The
// file is opened read-only around each statement (a missing file is never
// created), the statement's values are bound, never pasted into its text,
// and every cell comes back as the text SQLite gives for it, or as NULL.
// Each reading routine passes its own lock, held from opening to closing.

#include "core/RecordsDatabase.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

class QMutex;

// One statement with its values, in the order of its "?" marks. A QString
// binds as text, an int or qint64 as an integer, a double as a real.
struct RecordQuery
{
    QString sql;
    QVariantList binds;
};

struct DbCell
{
    bool null = true;
    QByteArray text; // UTF-8, as the writers store it

    // The cell's text; `fallback` for NULL.
    QString Text(const QString& fallback = QString()) const;
    // The leading whole number of the text (sign and digits), as atoi reads
    // it: 0 when there is none; `fallback` for NULL.
    qint64 Int(qint64 fallback = 0) const;
    // The leading decimal number of the text, as atof reads it.
    double Real(double fallback = 0.0) const;
};
using DbRow = QVector<DbCell>;

class RecordsReader
{
public:
    // How long a read waits for a writer holding the file.
    static constexpr int kBusyTimeoutMs = 250;

    // Runs the query on `path` under `lock` and appends its rows to `rows`.
    // The number of rows read; -1, with nothing appended, when the file
    // cannot be opened or the statement does not run to its end (refused,
    // or stopped by an error or a busy file part-way).
    static int Read(QMutex& lock, const RecordQuery& query, QVector<DbRow>* rows,
                    const QString& path = RecordsDatabasePath());
};

// "yyyyMMddhhmmss" cut into "yyyy-MM-dd hh:mm:ss"; a shorter text gives
// short or empty fields.
QString StampToDisplay(const QString& stamp);
