/*
 * Writes a byte array to disk as a whole file and reads one back. Save makes the directory, then
 * hands over to WriteWhole, which fills a QSaveFile and ends with CommitWhole. Only Save shows
 * messages to the operator, so WriteWhole passes its failure up as a result and a text. Load
 * stands apart and reads through a plain QFile.
 */
#include "program/ProgramFileSave.h"

#include "core/base/MessageSink.h"
#include "core/base/Tool.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace ProgramFileSave {
namespace {

// Far above any program the machine can hold (RecordLimits::kMaxComponentId
// components).
const qint64 MAX_FILE_BYTES = 64 * 1024 * 1024;

std::function<void(QSaveFile&)>& FlushedHook()
{
    static std::function<void(QSaveFile&)> hook;
    return hook;
}

bool Flushed(QSaveFile& file)
{
    if (!file.flush())
        return false;
    if (FlushedHook())
        FlushedHook()(file);
    return true;
}

} // namespace

bool CommitWhole(QSaveFile& file, qint64 bytes)
{
    // Flush comes first so that bytes still in the buffer reach the file before its size is taken.
    // The tests stop at the first failure, so commit, which does the rename, runs only on a file
    // of the expected size.
    if (!Flushed(file) || file.size() != bytes || !file.commit()) {
        file.cancelWriting();
        return false;
    }
    return true;
}

Written WriteWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return Written::NotOpened;
    }
    if (file.write(bytes) != bytes.size() || !CommitWhole(file, bytes.size())) {
        *error = file.errorString();
        return Written::NotWhole;
    }
    return Written::Whole;
}

bool Save(const QString& path, const QByteArray& bytes, const QString& operation)
{
    if (Tool::MakeFileDir(path) != 0) {
        ShowConfirmationInfo(QStringLiteral("Missing file directory"));
        return false;
    }
    QString error;
    const Written written = WriteWhole(path, bytes, &error);
    if (written == Written::Whole)
        return true;
    if (written == Written::NotOpened)
        qWarning() << "Unable to open file" << path << error;
    else
        qWarning() << operation << path << error;
    ShowConfirmationInfo(operation + QStringLiteral(" Failure!"));
    return false;
}

bool Load(const QString& path, QByteArray* bytes, bool* readError)
{
    *readError = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Unable to open file" << path;
        return false;
    }
    // Tested before readAll so that an oversized file is not loaded into memory. The result is
    // still true, since the file did open; a caller has to look at *readError before it uses
    // *bytes.
    if (file.size() > MAX_FILE_BYTES) {
        *readError = true;
        return true;
    }
    *bytes = file.readAll();
    *readError = file.error() != QFileDevice::NoError || (file.size() != bytes->size() && !file.isSequential());
    return true;
}

} // namespace ProgramFileSave

void ProgramFileSaveTest::SetFlushedHook(std::function<void(QSaveFile&)> hook)
{
    ProgramFileSave::FlushedHook() = std::move(hook);
}
