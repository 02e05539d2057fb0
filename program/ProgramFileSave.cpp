#include "program/ProgramFileSave.h"

#include "core/base/MessageSink.h"
#include "core/base/Tool.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace ProgramFileSave {
namespace {

// Far above any program the machine can hold (9999 components).
const qint64 MAX_FILE_BYTES = 64 * 1024 * 1024;

} // namespace

bool Save(const QString& path, const QByteArray& bytes, const QString& operation)
{
    if (Tool::MakeFileDir(path) != 0) {
        ShowConfirmationInfo(QStringLiteral("Missing file directory"));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Unable to open file" << path << file.errorString();
        ShowConfirmationInfo(operation + QStringLiteral(" Failure!"));
        return false;
    }
    // A short write (disk full, size limit) must never be committed: the
    // file's size on disk is checked before the rename.
    const bool complete = file.write(bytes) == bytes.size() && file.flush()
                          && file.size() == bytes.size();
    if (!complete || !file.commit()) {
        qWarning() << operation << path << file.errorString();
        file.cancelWriting();
        ShowConfirmationInfo(operation + QStringLiteral(" Failure!"));
        return false;
    }
    return true;
}

bool Load(const QString& path, QByteArray* bytes, bool* readError)
{
    *readError = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Unable to open file" << path;
        return false;
    }
    if (file.size() > MAX_FILE_BYTES) {
        *readError = true;
        return true;
    }
    *bytes = file.readAll();
    *readError = file.error() != QFileDevice::NoError || (file.size() != bytes->size() && !file.isSequential());
    return true;
}

} // namespace ProgramFileSave
