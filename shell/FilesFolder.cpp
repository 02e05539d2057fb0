#include "shell/FilesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FilesFolder {

QString PathOf(const QString& fileName)
{
    return QStringLiteral("%1/Files/%2").arg(QDir::currentPath(), fileName);
}

bool IsProgramFile(const QFileInfo& file)
{
    return file.suffix() == QLatin1String("dpv");
}

QVector<S_FileListItem> List(const QString& dir, const std::function<bool(const QFileInfo&)>& keep,
                             bool markCsv)
{
    QVector<S_FileListItem> rows;
    const QString path = QStringLiteral("%1/%2/").arg(QDir::currentPath(), dir);
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        if (!info.isFile() || !keep(info))
            continue;
        S_FileListItem item;
        item.name = info.fileName().toLower();
        item.fileName = info.fileName();
        item.size = qint32(info.size());
        item.lastModified = info.lastModified();
        item.isCsv = markCsv && info.suffix().toLower() == QLatin1String("csv");
        rows.append(item);
    }
    return rows;
}

bool RemoveListed(const QString& fileName)
{
    const QString path = PathOf(fileName);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

} // namespace FilesFolder
