/*
 * Turns a folder's entries into list rows and removes a listed file. List() only builds the path
 * and leaves the work to ListFolder(), where the caller's filter picks the files. The directory
 * listing sets the row order.
 */
#include "shell/FilesFolder.h"

#include "program/WorkFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FilesFolder {

bool IsProgramFile(const QFileInfo& file)
{
    return file.suffix() == QLatin1String("dpv");
}

QVector<S_FileListItem> ListFolder(const QString& path, const std::function<bool(const QFileInfo&)>& keep,
                                   bool markCsv)
{
    QVector<S_FileListItem> rows;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        // The filter is asked about regular files only. It must hold a function, as calling an
        // empty std::function throws.
        if (!info.isFile() || !keep(info))
            continue;
        S_FileListItem item;
        item.name = info.fileName().toLower();
        item.fileName = info.fileName();
        item.size = qint32(info.size());
        item.lastModified = info.lastModified();
        // Compared in lower case, so A.CSV is marked too, unlike the exact test in IsProgramFile.
        item.isCsv = markCsv && info.suffix().toLower() == QLatin1String("csv");
        rows.append(item);
    }
    return rows;
}

QVector<S_FileListItem> List(const QString& dir, const std::function<bool(const QFileInfo&)>& keep,
                             bool markCsv)
{
    return ListFolder(QStringLiteral("%1/%2/").arg(QDir::currentPath(), dir), keep, markCsv);
}

bool RemoveListed(const QString& fileName)
{
    const QString path = WorkFolders::InFiles(fileName);
    // The outcome is not checked here; the removal alone decides the answer.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

} // namespace FilesFolder
