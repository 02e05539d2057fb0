#pragma once
// Writing a file whole without ever leaving half a file: the bytes go to a
// temporary file beside the target, which is renamed over it only once it
// holds them all, so a failed write keeps the old file and the target is
// never removed first. Program and stack files (Save), the backup of the
// system parameters and the file pages' copies go this way.

#include <QByteArray>
#include <QString>

#include <functional>

class QSaveFile;

namespace ProgramFileSave {

// The end of every whole write: `file`, open and given `bytes` bytes, is
// renamed over its target when it holds them all on disk (a write the disk
// cuts short can still report every byte taken, so the size on disk is
// checked before the rename); otherwise the writing is cancelled. False
// then, the target as it was.
bool CommitWhole(QSaveFile& file, qint64 bytes);

enum class Written { Whole, NotOpened, NotWhole };
// Writes `bytes` as the whole file `path` (CommitWhole). Shows nothing, so
// any thread may write: what failed is returned, and why in *error.
Written WriteWhole(const QString& path, const QByteArray& bytes, QString* error);

// Makes the file's directory when it is missing (one level) and saves.
// On failure the operator is told: "Missing file directory" when the
// directory cannot be made, otherwise "<operation> Failure!"; false.
bool Save(const QString& path, const QByteArray& bytes, const QString& operation);

// Reads a whole file of ours. False when it cannot be opened (with the
// debug line "Unable to open file"); *readError is set when it opened but
// could not be read to its end or is far too large for a program file.
bool Load(const QString& path, QByteArray* bytes, bool* readError);

} // namespace ProgramFileSave

namespace ProgramFileSaveTest {
// Called by CommitWhole with the file once its flush has succeeded, before
// its size is checked: a hook that shortens the file stands for a disk that
// took every byte and holds fewer. Tests only; null removes it.
void SetFlushedHook(std::function<void(QSaveFile&)> hook);
}
