#pragma once
// Saving a program or stack file without ever leaving half a file: the
// bytes go to a temporary file beside the target, which is then renamed
// over it. A failed save keeps the old file.

#include <QByteArray>
#include <QString>

namespace ProgramFileSave {

// Makes the file's directory when it is missing (one level) and saves.
// On failure the operator is told: "Missing file directory" when the
// directory cannot be made, otherwise "<operation> Failure!"; false.
bool Save(const QString& path, const QByteArray& bytes, const QString& operation);

// Reads a whole file of ours. False when it cannot be opened (with the
// debug line "Unable to open file"); *readError is set when it opened but
// could not be read to its end or is far too large for a program file.
bool Load(const QString& path, QByteArray* bytes, bool* readError);

} // namespace ProgramFileSave
