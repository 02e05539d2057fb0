#pragma once
// A parameter dictionary that lacks one command, for the rows of keys whose
// command cannot be built: a copy of the working dictionary without it, and
// the machine built anew on such a copy, as a restart does.

#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

// A copy at `path` of the working dictionary ("smt_param.db") without the
// command `name`; false unless exactly one row went.
inline bool DictionaryWithout(const QString& name, const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral("smt_param.db"), path))
        return false;
    const QByteArray sql = QStringLiteral("DELETE FROM paraminfocmd WHERE strName = '%1';").arg(name).toUtf8();
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) == 1;
    sqlite3_close(db);
    return ok;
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
