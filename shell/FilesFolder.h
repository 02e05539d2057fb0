#pragma once
// The folder "Files" of the working directory as the pages that list it see
// it (the work-file list, the file browser, the CSV list, the chooser, the
// import and export pages): which of its files a list shows, and the
// removal of a listed file the operator confirmed. The import page lists
// the removable disk's root the same way. GUI thread.

#include "shell/FileListItem.h"

#include <QVector>

#include <functional>

class QFileInfo;

namespace FilesFolder {

// A program file: its suffix is "dpv" to the letter, so A.DPV is none.
bool IsProgramFile(const QFileInfo& file);

// The regular files of the folder at `path` that `keep` takes, by name
// with case ignored (hidden files left out), as rows: the name in lower
// case beside the name on disk, the size cut to 32 bits, the last
// modification. `isCsv` is set when `markCsv` is and the suffix in lower
// case is "csv". A missing folder lists nothing.
QVector<S_FileListItem> ListFolder(const QString& path, const std::function<bool(const QFileInfo&)>& keep,
                                   bool markCsv);
// ListFolder of the folder `dir` of the working directory.
QVector<S_FileListItem> List(const QString& dir, const std::function<bool(const QFileInfo&)>& keep,
                             bool markCsv);

// Removes the listed file `fileName` (its name on disk) once the operator
// confirmed it: the file is made owner-writable first, so that one marked
// read-only goes too; its other permissions stay, so a file whose removal
// fails (the folder refusing it) stays as readable as it was. True when it
// is gone.
bool RemoveListed(const QString& fileName);

} // namespace FilesFolder
