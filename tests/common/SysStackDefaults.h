#pragma once
// The two system stack files of a set-up machine, with their defaults
// (offsets 0, feed types 8), written by the program's own writer into
// SysParams/ of the working directory where they are missing.

#include "program/ProgramFileMgr.h"

#include <QFile>

inline bool WriteDefaultSysStackFiles()
{
    ProgramFileMgr defaults;
    bool ok = true;
    if (!QFile::exists(QStringLiteral("SysParams/sysSTInfo.dpv")))
        ok = defaults.WriteSysSTOffsetInfo() && ok;
    if (!QFile::exists(QStringLiteral("SysParams/sysFeedTypeInfo.dpv")))
        ok = defaults.WriteSysFeedTypeInfo() && ok;
    return ok;
}
