#pragma once
// The folders of the working directory the software keeps its files in,
// each named here alone: "Files" (the programs and the CAD component
// lists) and "SysParams" (the system stack files and the backup of the
// controller's system parameters). Every path into them is built here.

#include <QString>

namespace WorkFolders {

// The folders' names, relative to the working directory.
QString FilesName();
QString SysParamsName();

// "<working directory>/Files".
QString FilesDir();
// "<working directory>/Files/<fileName>".
QString InFiles(const QString& fileName);
// "<working directory>/SysParams/<fileName>".
QString InSysParams(const QString& fileName);

} // namespace WorkFolders
