// Feeds arbitrary bytes to every reader of program, stack and CAD files.
// A program read back from its own writing must write the same bytes.
#include "program/CsvListReader.h"
#include "program/ProgramFileMgr.h"
#include "program/ProgramFileParser.h"
#include "program/ProgramFileWriter.h"
#include "program/SysStackText.h"

#include <QDateTime>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray reread(const QByteArray& bytes, const QDateTime& when)
{
    ProgramFileMgr p;
    ProgramFileParser::Parse(bytes, p);
    return ProgramFileWriter::Build(p, QStringLiteral("fuzz"), when);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QDateTime when(QDate(2026, 1, 5), QTime(8, 30));

    const QByteArray once = reread(bytes, when);
    if (reread(once, when) != once)
        std::abort();

    ProgramFileMgr single;
    ProgramFileParser::Parse(bytes, single);
    ProgramFileWriter::BuildSingleBoard(single, QStringLiteral("fuzz"), when);

    QVector<S_CsvRow> rows;
    CsvListReader::Parse(bytes, rows);

    S_StOffset offsets[StackIds::kRecords];
    SysStackText::ParseOffsets(bytes, offsets);
    S_FeedType types[StackIds::kRecords];
    SysStackText::ParseFeedTypes(bytes, types);
    return 0;
}
