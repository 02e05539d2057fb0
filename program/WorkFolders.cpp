/*
 * Builds the paths of the working folders from the process's current directory, looked up anew on
 * each call.
 */
#include "program/WorkFolders.h"

#include <QDir>

namespace WorkFolders {

QString FilesName()
{
    return QStringLiteral("Files");
}

QString SysParamsName()
{
    return QStringLiteral("SysParams");
}

QString FilesDir()
{
    return QStringLiteral("%1/%2").arg(QDir::currentPath(), FilesName());
}

QString InFiles(const QString& fileName)
{
    return QStringLiteral("%1/%2").arg(FilesDir(), fileName);
}

QString InSysParams(const QString& fileName)
{
    // One arg call fills all places together, so a "%1" within fileName stays.
    return QStringLiteral("%1/%2/%3").arg(QDir::currentPath(), SysParamsName(), fileName);
}

} // namespace WorkFolders
