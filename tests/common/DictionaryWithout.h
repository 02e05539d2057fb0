#pragma once
// A parameter dictionary that lacks some entries, for the rows of keys whose
// command or record cannot be built: a copy of the working dictionary
// without them, and the machine built anew on such a copy, as a restart
// does.

#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// A copy at `path` of the working dictionary ("smt_param.db") without the
// rows of `table` (a table name of the dictionary's own) named `names`;
// false unless exactly one row went for each name.
inline bool DictionaryWithoutRows(const char* table, const QStringList& names, const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral("smt_param.db"), path))
        return false;
    const QByteArray sql = QByteArray("DELETE FROM ") + table + " WHERE strName = ?1;";
    sqlite3* db = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.constData(), -1, &remove, nullptr) == SQLITE_OK;
    for (const QString& name : names) {
        if (!ok)
            break;
        const QByteArray text = name.toUtf8();
        ok = sqlite3_bind_text(remove, 1, text.constData(), text.size(), SQLITE_TRANSIENT) == SQLITE_OK
            && sqlite3_step(remove) == SQLITE_DONE && sqlite3_changes(db) == 1 && sqlite3_reset(remove) == SQLITE_OK;
    }
    sqlite3_finalize(remove);
    sqlite3_close(db);
    return ok;
}

// The same without the command `name`.
inline bool DictionaryWithout(const QString& name, const QString& path)
{
    return DictionaryWithoutRows("paraminfocmd", {name}, path);
}

// g_pMachine deleted, the link's receive loop stopped first, and a new one
// made on the dictionary at `path`; the loop then runs again, handing the
// controller's frames to the new machine. False when the dictionary did not
// load (the new machine is in place all the same).
inline bool RebuildMachineOn(const QString& path)
{
    StopLinkAndDeleteMachine();
    g_pMachine = new Machine;
    const bool loaded = g_pMachine->LoadParamInfo(path) == 0;
    if (g_pMachineComm)
        g_pMachineComm->Start();
    return loaded;
}
