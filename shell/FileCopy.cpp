/*
 * Copies a file block by block into a QSaveFile and counts the bytes as it goes. A read error, a
 * short write or a wrong total cancels the writing; otherwise ProgramFileSave::CommitWhole gets
 * the file and the count to finish the job. The block hook lets a test break off the copy at a
 * chosen offset.
 */
#include "shell/FileCopy.h"

#include "program/ProgramFileSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

std::function<bool(qint64)>& BlockHook()
{
    static std::function<bool(qint64)> hook;
    return hook;
}

// Same file as the file system sees it: equal paths, or both existing and
// resolving to one canonical path (links, "a/../b", "./x").
bool SameFile(const QString& source, const QString& target)
{
    if (source == target)
        return true;
    const QString a = QFileInfo(source).canonicalFilePath();
    const QString b = QFileInfo(target).canonicalFilePath();
    // A missing file has an empty canonical path; without the isEmpty test two missing files would
    // count as the same one.
    return !a.isEmpty() && a == b;
}

} // namespace

void FileCopyTest::SetBlockHook(std::function<bool(qint64)> hook)
{
    BlockHook() = std::move(hook);
}

bool CopyFileReplace(const QString& source, const QString& target)
{
    if (SameFile(source, target))
        return true;
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A file of 150000 bytes is read as blocks of 65536, 65536 and 18928.
    enum { kBlock = 64 * 1024 };
    qint64 copied = 0;
    for (;;) {
        const QByteArray block = in.read(kBlock);
        // An empty block means either the end of the file or a read error; only error() tells them
        // apart.
        if (block.isEmpty()) {
            if (in.error() != QFileDevice::NoError) {
                out.cancelWriting();
                return false;
            }
            break;
        }
        if (BlockHook() && !BlockHook()(copied)) {
            out.cancelWriting();
            return false;
        }
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
        copied += block.size();
    }
    if (copied != in.size()) { // the source shrank or vanished under us
        out.cancelWriting();
        return false;
    }
    return ProgramFileSave::CommitWhole(out, copied);
}

bool IsPlainFileName(const QString& name)
{
    // Only the whole names "." and ".." are refused, so "a..b" passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
