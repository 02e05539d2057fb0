#pragma once
// One row of a file list page. `name` is what the list shows (the file name
// in lower case); `fileName` is the name on disk, by which the file is
// opened, renamed and removed.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

struct S_FileListItem
{
    QString name;
    qint32 size = 0;
    QDateTime lastModified;
    bool isCsv = false;
    QString fileName;
};
