// The system stack files in "SysParams", read into and written from the
// manager's two tables.
#include "program/ProgramFileMgr.h"

#include "program/ProgramFileSave.h"
#include "program/SysStackText.h"
#include "program/WorkFolders.h"

#include "core/base/MessageSink.h"

#include <QFile>
#include <algorithm>
#include <new>

namespace {

QString stackFilePath(const char* name)
{
    return WorkFolders::InSysParams(QLatin1String(name) + QStringLiteral(".dpv"));
}

// Reads one stack file into a copy of the table and takes the copy only
// when the whole file was read.
template <typename Entry, typename Parse>
void readTable(const char* name, const char* operation, Entry* table, Parse parse)
{
    // The table changes only at the last step, so a missing file, a read error or a failed parse
    // leaves the entries as they were, and the operator gets a message.
    QByteArray bytes;
    bool readError = false;
    if (!ProgramFileSave::Load(stackFilePath(name), &bytes, &readError)) {
        ShowConfirmationInfo(QStringLiteral("Unable to open file(%1.dpv)").arg(QLatin1String(name)));
        return;
    }
    Entry copy[StackIds::kRecords];
    // The copy starts from the current entries, because the parsers fill only the entries the file
    // reaches; the others must keep their values.
    std::copy(table, table + StackIds::kRecords, copy);
    bool ok = !readError;
    try {
        ok = ok && parse(bytes, copy);
    } catch (const std::bad_alloc&) {
        // Running out of memory while parsing counts as a failed read and does not leave this
        // function.
        ok = false;
    }
    if (!ok) {
        ShowConfirmationInfo(QLatin1String(operation) + QStringLiteral(" Failure!"));
        return;
    }
    std::copy(copy, copy + StackIds::kRecords, table);
}

} // namespace

void ProgramFileMgr::ReadSysSTOffsetInfo()
{
    readTable("sysSTInfo", "ReadSysSTOffsetInfo", m_SysStOffset, SysStackText::ParseOffsets);
    // The table as it stands now becomes the baseline that SysStackOffsetsChanged compares with.
    std::copy(m_SysStOffset, m_SysStOffset + StackIds::kRecords, m_SysStOffsetOnDisk);
}

void ProgramFileMgr::ReadSysFeedTypeInfo()
{
    readTable("sysFeedTypeInfo", "ReadSysFeedTypeInfo", m_SysFeedType, SysStackText::ParseFeedTypes);
}

bool ProgramFileMgr::WriteSysSTOffsetInfo()
{
    if (!ProgramFileSave::Save(stackFilePath("sysSTInfo"),
                               SysStackText::BuildOffsets(m_SysStOffset, QDateTime::currentDateTime()),
                               QStringLiteral("WriteSysSTOffsetInfo")))
        return false;
    // The baseline moves only after a successful save, so after a failed one the edits still count
    // as changed.
    std::copy(m_SysStOffset, m_SysStOffset + StackIds::kRecords, m_SysStOffsetOnDisk);
    return true;
}

bool ProgramFileMgr::SysStackOffsetsChanged() const
{
    return !std::equal(m_SysStOffset, m_SysStOffset + StackIds::kRecords, m_SysStOffsetOnDisk,
                       [](const S_StOffset& a, const S_StOffset& b) {
                           // Entries are compared field by field, and a difference in a single one
                           // of the 100 stacks is enough.
                           return a.ID == b.ID && a.DetaX == b.DetaX && a.DetaY == b.DetaY;
                       });
}

bool ProgramFileMgr::WriteSysFeedTypeInfo()
{
    return ProgramFileSave::Save(stackFilePath("sysFeedTypeInfo"),
                                 SysStackText::BuildFeedTypes(m_SysFeedType, QDateTime::currentDateTime()),
                                 QStringLiteral("WriteSysFeedTypeInfo"));
}

bool ProgramFileMgr::WriteMissingSysStackFiles()
{
    // A fresh manager supplies the initial tables, so the tables and the baseline of this object
    // are not touched. A file that exists is not overwritten.
    ProgramFileMgr defaults;
    bool ok = true;
    if (!QFile::exists(stackFilePath("sysSTInfo")))
        ok = defaults.WriteSysSTOffsetInfo() && ok;
    // The write stands before "&& ok" so that it is still tried when the first file could not be
    // written.
    if (!QFile::exists(stackFilePath("sysFeedTypeInfo")))
        ok = defaults.WriteSysFeedTypeInfo() && ok;
    return ok;
}
