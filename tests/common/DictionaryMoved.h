#pragma once
// A parameter dictionary in which two numeric parameters of a table have
// traded places: a copy of the working dictionary whose rows give each the
// other's number. Two of the same size trade their places and nothing else
// moves, so a row shows whether the program asks a place by its name or
// still reads it where the working dictionary has it. The machine is then
// built anew on the copy (RebuildMachineOn, DictionaryWithout.h).

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace DictionaryMovedDetail {

// The number of the row of `table` named `name`, or -1.
inline int NumberOf(sqlite3* db, int table, const QByteArray& name)
{
    sqlite3_stmt* select = nullptr;
    int number = -1;
    if (sqlite3_prepare_v2(db, "SELECT nParamID FROM paraminfonumeric WHERE nTblID = ?1 AND strName = ?2;", -1,
                           &select, nullptr)
            == SQLITE_OK
        && sqlite3_bind_int(select, 1, table) == SQLITE_OK
        && sqlite3_bind_text(select, 2, name.constData(), name.size(), SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_step(select) == SQLITE_ROW)
        number = sqlite3_column_int(select, 0);
    // A second row of that name would leave the place in doubt.
    if (number >= 0 && sqlite3_step(select) != SQLITE_DONE)
        number = -1;
    sqlite3_finalize(select);
    return number;
}

inline bool SetNumber(sqlite3* db, int table, const QByteArray& name, int number)
{
    sqlite3_stmt* update = nullptr;
    const bool ok =
        sqlite3_prepare_v2(db, "UPDATE paraminfonumeric SET nParamID = ?1 WHERE nTblID = ?2 AND strName = ?3;", -1,
                           &update, nullptr)
            == SQLITE_OK
        && sqlite3_bind_int(update, 1, number) == SQLITE_OK && sqlite3_bind_int(update, 2, table) == SQLITE_OK
        && sqlite3_bind_text(update, 3, name.constData(), name.size(), SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1;
    sqlite3_finalize(update);
    return ok;
}

} // namespace DictionaryMovedDetail

// A copy at `path` of the working dictionary ("smt_param.db") in which the
// numeric parameters `a` and `b` of `table` have each other's numbers;
// false unless each was found once and both were changed.
inline bool DictionaryWithPlacesSwapped(int table, const QString& a, const QString& b, const QString& path)
{
    using namespace DictionaryMovedDetail;
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral("smt_param.db"), path))
        return false;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    const QByteArray nameA = a.toUtf8();
    const QByteArray nameB = b.toUtf8();
    const int numberA = ok ? NumberOf(db, table, nameA) : -1;
    const int numberB = ok ? NumberOf(db, table, nameB) : -1;
    ok = ok && numberA >= 0 && numberB >= 0 && numberA != numberB && SetNumber(db, table, nameA, numberB)
        && SetNumber(db, table, nameB, numberA);
    sqlite3_close(db);
    return ok;
}
