/*
 * Builds and parses the text of the two system stack tables. Both builders put the same header
 * before one row per stack, and both parsers hand a row handler to the shared parse, which picks
 * out the rows by their key. The position of a row, not the number written in it, decides which
 * entry it fills. The entries passed in must hold StackIds::kRecords elements.
 */
#include "program/SysStackText.h"

#include "program/ProgramTextForms.h"

using namespace ProgramTextForms;

namespace SysStackText {
namespace {

// The second LF leaves an empty line after each row; on reading, it splits into no cells and is
// skipped, as is the blank before the CR.
const char LINE_END[] = " \r\n\n";

QByteArray header(const char* fileName, const QDateTime& now)
{
    QByteArray out;
    out += QByteArray("FILE     ") + fileName + LINE_END;
    out += "DATE     " + now.date().toString(QStringLiteral("yy-MM-dd")).toLatin1() + LINE_END;
    out += "TIME     " + now.time().toString(QStringLiteral("hh-mm-ss")).toLatin1() + LINE_END;
    out += "\r\n\r\n";
    return out;
}

// Calls take(parts) for every data line with the given key, until it says
// the table is full. False when no line of a stack file was seen.
template <typename Take>
bool parse(const QByteArray& bytes, const char* dataKey, Take take)
{
    // Every line of a stack file ends with a line end: a last line without
    // one was cut short.
    if (LooksBinary(bytes) || !bytes.endsWith('\n'))
        return false;
    // A heading alone is enough to recognise the file, so one without data rows succeeds and
    // changes no entry. Lines with an unknown key are passed over.
    bool recognised = false;
    for (const QByteArray& line : Lines(bytes)) {
        const QList<QByteArray> parts = SplitCells(line, ' ');
        if (parts.isEmpty())
            continue;
        const QByteArray& key = parts[0];
        if (key == "Table" || key == "FILE" || key == "DATE" || key == "TIME") {
            recognised = true;
        } else if (key == dataKey) {
            recognised = true;
            if (!take(parts))
                break;
        }
    }
    return recognised;
}

} // namespace

QByteArray BuildOffsets(const S_StOffset* entries, const QDateTime& now)
{
    QByteArray out = header("sysSTInfo", now);
    out += QByteArray("Table No. ID DetaX DetaY") + LINE_END;
    // The ID column comes from the index, not from the entry: offsets 150 and -5 in entry 0 give
    // "sysSTOffset 0 1 1.5 -0.05".
    for (int k = 0; k < StackIds::kRecords; ++k)
        out += "sysSTOffset " + Int(k) + ' ' + Int(k + 1) + ' ' + Mm(entries[k].DetaX) + ' '
             + Mm(entries[k].DetaY) + LINE_END;
    return out;
}

QByteArray BuildFeedTypes(const S_FeedType* entries, const QDateTime& now)
{
    QByteArray out = header("sysFeedTypeInfo", now);
    out += QByteArray("Table No. ID Type") + LINE_END;
    for (int k = 0; k < StackIds::kRecords; ++k)
        out += "sysFeedType " + Int(k) + ' ' + Int(k + 1) + ' ' + Int(entries[k].Type) + LINE_END;
    return out;
}

bool ParseOffsets(const QByteArray& bytes, S_StOffset* entries)
{
    int k = 0;
    return parse(bytes, "sysSTOffset", [&](const QList<QByteArray>& parts) {
        // Cells 1 and 2, the number and the ID, are only counted; the ID is set from the position.
        if (parts.size() >= 3)
            entries[k].ID = quint8(k + 1);
        if (parts.size() >= 4)
            entries[k].DetaX = ReadMm32(parts[3]);
        if (parts.size() >= 5) {
            entries[k].DetaY = ReadMm32(parts[4]);
            // Only a row with both offsets moves on to the next entry; after a shorter one, the
            // next row fills the same entry again.
            ++k;
        }
        // Stops after entry 99, so entries[100] is never written.
        return k < StackIds::kRecords;
    });
}

bool ParseFeedTypes(const QByteArray& bytes, S_FeedType* entries)
{
    int k = 0;
    return parse(bytes, "sysFeedType", [&](const QList<QByteArray>& parts) {
        if (parts.size() >= 3)
            entries[k].ID = quint8(k + 1);
        if (parts.size() >= 4) {
            entries[k].Type = ReadInt(parts[3]);
            ++k;
        }
        return k < StackIds::kRecords;
    });
}

} // namespace SysStackText
