/*
 * Probes the database file and, if it is damaged, renames it aside and probes the new file made in
 * its place. ProbeFile tells damage from other failures, such as a lock that is not released; only
 * damage leads to the rename. ProbeFile closes its connections on every way out, so the file is no
 * longer held when it is renamed. The outcome, the new name and the error text go back together in
 * S_RecordsDbCheck.
 */
#include "core/RecordsDbCheck.h"

#include "core/RecordsDatabase.h"

#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

namespace {

enum class Probe { Ok, Damaged, Failed };

bool IsDamage(int code)
{
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Opens the file, checks every page and tries one write that is rolled back.
Probe ProbeFile(const QString& path, QString* error)
{
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    auto fail = [&](const char* what) {
        // Code and message are read before the close, which frees the handle they come from.
        const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                              db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                 : QStringLiteral("out of memory"));
        sqlite3_close(db);
        return IsDamage(code) ? Probe::Damaged : Probe::Failed;
    };
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return fail("open");
    sqlite3_busy_timeout(db, RecordsDatabase::kBusyTimeoutMs);

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
        return fail("check");
    QString verdict;
    // An intact file gives the single row "ok"; otherwise the rows describe problems, and the
    // first is enough for the error text.
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW)
        return fail("check");
    // Problems arrive as an ordinary row, not as an error code, so IsDamage would not see them.
    if (verdict != QLatin1String("ok")) {
        *error = QStringLiteral("check: %1").arg(verdict);
        sqlite3_close(db);
        return Probe::Damaged;
    }

    // Rewriting the header's version number needs the journal and the
    // file itself, as every record does; the rollback leaves both as they
    // were.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("write");
    sqlite3_stmt* version = nullptr;
    int value = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &version, nullptr) == SQLITE_OK
        && sqlite3_step(version) == SQLITE_ROW)
        value = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    const QByteArray set = QByteArray("PRAGMA user_version = ") + QByteArray::number(value) + ';';
    if (sqlite3_exec(db, set.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const Probe probe = fail("write");
        return probe;
    }
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    // The tables the writers use.
    RecordsDatabase records(path);
    // A failure here counts as Failed, not Damaged, so the file stays in place.
    if (!records.Open()) {
        *error = records.LastError();
        return Probe::Failed;
    }
    return Probe::Ok;
}

} // namespace

S_RecordsDbCheck CheckRecordsDatabase(const QString& path)
{
    S_RecordsDbCheck result;
    const Probe first = ProbeFile(path, &result.error);
    if (first == Probe::Ok)
        return result;
    if (first == Probe::Failed) {
        result.outcome = S_RecordsDbCheck::Unusable;
        return result;
    }

    // Damaged: kept aside with the time in its name, with its journal.
    const QString aside = QStringLiteral("%1.damaged-%2")
                              .arg(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    // QFile::rename does not overwrite, so an existing file of that name ends the check as
    // Unusable.
    if (!QFile::rename(path, aside)) {
        result.outcome = S_RecordsDbCheck::Unusable;
        return result;
    }
    // A journal left under the old name could be taken by SQLite for the new file's. The result is
    // ignored because often there is no journal.
    QFile::rename(path + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
    // Set before the second probe, so the caller learns where the old records are even if the new
    // file fails.
    result.movedTo = aside;
    QString error;
    if (ProbeFile(path, &error) != Probe::Ok) {
        result.outcome = S_RecordsDbCheck::Unusable;
        result.error = error;
        return result;
    }
    // `error` still holds the damage found in the old file.
    result.outcome = S_RecordsDbCheck::Replaced;
    return result;
}
