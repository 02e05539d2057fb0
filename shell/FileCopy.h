#pragma once
// Copying one file over another for the file pages (browser, import,
// export, USB backup). The new file is written beside the target under a
// temporary name and renamed over it only when it is complete, so a copy
// that fails part way (a disk pulled, a full disk) leaves the old target
// as it was.

#include <QString>

#include <functional>

// Copies `source` to `target`, replacing a file at `target`. True when the
// two name the same file (nothing is copied); false when the source does
// not exist or the copy failed, the target then unchanged.
bool CopyFileReplace(const QString& source, const QString& target);

// A name that stays inside the folder it is joined to: not empty, not "."
// or "..", no directory separator.
bool IsPlainFileName(const QString& name);

namespace FileCopyTest {
// Called before each block is written with the bytes copied so far; a
// false answer stands for a read error at that point. Tests only.
void SetBlockHook(std::function<bool(qint64 copied)> hook);
}
