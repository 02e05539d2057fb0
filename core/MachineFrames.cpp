// Frames of data for the controller: stack records, the system table,
// components, the vision answers, positions and the main-window words.

#include "core/Machine.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/FramePacker.h"
#include "core/HeadTravel.h"
#include "core/MainWindowValues.h"
#include "core/SysCompensation.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "program/ProgramRecords.h"
#include "program/StackIds.h"

#include <QDebug>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using ControllerIds::kComponentTable;
using ControllerIds::kInhaleBytes;
using ControllerIds::kStationRecordBytes;
using ControllerIds::kStatusTable;
using ControllerIds::kSysTableId;
using ControllerIds::kTypeBlock;
using ControllerIds::kTypePatches;
// Third argument block ids for the frames below: kWordsId goes with the two main-window words,
// kVisionId with both the vision result and the vision failure.
enum : quint16 { kWordsId = 5, kVisionId = 6 };

bool ShortBuffer(const quint8* out, int size)
{
    // A buffer of 17 bytes is refused and one of 18 passes. This is only the first gate:
    // BuildEcFrame and BuildSysTableFrame ask for more room on their own.
    return !out || size <= 17;
}

// value x 100 as a signed 16-bit word, the fraction dropped toward zero;
// values beyond the word are held at its ends.
qint16 Hundredths(float value)
{
    // 1.239 becomes 123 and -1.239 becomes -123. The units stay in 64 bits until both ends are
    // tested, so 400.0 (40000) is held at 32767 instead of wrapping to a negative word.
    const qint64 units = FixedPoint::FloatToUnits(value, 2);
    if (units >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (units <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(units);
}

// `field` + `compensation` (mm or degrees) in hundredths; false when the sum
// leaves [min, max].
bool Compensated(qint64 field, double compensation, qint64 min, qint64 max, qint64* out)
{
    // A NaN or infinite compensation has no integer value, so it is refused before the conversion.
    if (!std::isfinite(compensation))
        return false;
    // The field is already in hundredths: 1000 with a compensation of 0.25 gives 1000 + 25 = 1025.
    // The sum is made in 64 bits, so it cannot wrap before the range test.
    const qint64 sum = field + FixedPoint::ToUnits(compensation, 2);
    if (sum < min || sum > max)
        return false;
    *out = sum;
    return true;
}

bool ValidStack(int stack)
{
    return stack >= 0 && stack < StackIds::kRecords;
}

} // namespace

// Adds the system compensation to the record itself and packs it as a patch of the component
// table. Because *ec is changed, a second call with the same record would add the compensation
// twice; the send thread passes its own copy, used for one frame.
int Machine::BuildEcFrame(S_EComponent* ec, quint8* out, int size)
{
    if (ShortBuffer(out, size))
        return -1;
    if (size <= 56 || !ec)
        return SendNotBuilt;
    std::memset(out, 0, size_t(size));
    // The compensation is read from SettingsFile in mm and degrees. A sum the
    // record's field cannot hold is refused, never wrapped.
    qint64 x = 0;
    qint64 y = 0;
    qint64 angle = 0;
    const qint64 s32Min = std::numeric_limits<qint32>::min();
    const qint64 s32Max = std::numeric_limits<qint32>::max();
    // All three sums are worked out before any is stored, so a refused record keeps the position
    // it came with.
    if (!Compensated(ec->X, g_dSysXCp, s32Min, s32Max, &x) || !Compensated(ec->Y, g_dSysYCp, s32Min, s32Max, &y)
        || !Compensated(ec->Angle, g_dSysAngleCp, std::numeric_limits<qint16>::min(),
                        std::numeric_limits<qint16>::max(), &angle)) {
        qWarning() << "component" << ec->ID << "at" << ec->X << ec->Y << "angle" << ec->Angle
                   << "leaves its fields with the system compensation" << g_dSysXCp << g_dSysYCp
                   << g_dSysAngleCp << "; not sent";
        return SendNotBuilt;
    }
    // The casts lose nothing: Compensated has held each sum to the range of its field.
    ec->X = qint32(x);
    ec->Y = qint32(y);
    ec->Angle = qint16(angle);
    quint8 payload[S_EComponent::PAYLOAD_SIZE];
    ec->WritePayload(payload);
    return FramePacker::PackPatch(kComponentTable, 0, 0, payload, sizeof payload, out, size);
}

// Sends x, y and angle as three 16-bit words in hundredths. Without a main window there is no
// result to read, and the answer is SendNotBuilt.
int Machine::BuildVisualResultFrame(quint8* out, int size)
{
    if (ShortBuffer(out, size))
        return -1;
    const MainWindowValues* window = CurrentMainWindowValues();
    if (!window)
        return SendNotBuilt;
    const MainWindowValues::VisualResult r = window->CurrentVisualResult();
    quint8 payload[6];
    // A negative value travels as its two's complement: -1.50 is -150, sent as 65386.
    FramePacker::PutU16(payload, quint16(Hundredths(r.x)));
    FramePacker::PutU16(payload + 2, quint16(Hundredths(r.y)));
    FramePacker::PutU16(payload + 4, quint16(Hundredths(r.angle)));
    return FramePacker::Pack(kTypeBlock, kVisionId, 0, payload, sizeof payload, out, size);
}

// The failure goes out under the same id and with the same six bytes as a result, so only the 0xA5
// filling tells the two apart.
int Machine::BuildVisualFailFrame(quint8* out, int size)
{
    if (ShortBuffer(out, size))
        return -1;
    // Nothing is read from the window, but without one a failure is refused just as a result is.
    if (!CurrentMainWindowValues())
        return SendNotBuilt;
    const quint8 payload[6] = {0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
    return FramePacker::Pack(kTypeBlock, kVisionId, 0, payload, sizeof payload, out, size);
}

int Machine::BuildWordsFrame(quint8* out, int size)
{
    if (ShortBuffer(out, size))
        return -1;
    const MainWindowValues* window = CurrentMainWindowValues();
    if (!window)
        return SendNotBuilt;
    qint32 first = 0;
    qint32 second = 0;
    window->Words(first, second);
    quint8 payload[4];
    // Only the low 16 bits of each word fit: 65537 would go out as 1.
    FramePacker::PutU16(payload, quint16(first));
    FramePacker::PutU16(payload + 2, quint16(second));
    return FramePacker::Pack(kTypeBlock, kWordsId, 0, payload, sizeof payload, out, size);
}

int Machine::BuildInhaleFrame(quint8* out, int size, int stack) const
{
    if (ShortBuffer(out, size) || !ValidStack(stack))
        return -1;
    // The dictionary gives the address of record 0, and the other stacks follow at steps of
    // kInhaleBytes, so stack 2 starts at base + 2 * kInhaleBytes.
    const int base = KnownParamAddr(QStringLiteral("InhaleX_0"), 1, "BuildInhaleFrame");
    const int offset = base + kInhaleBytes * stack;
    // An unknown name gives a base of -1, and the offset made from it is not used. The second test
    // keeps the whole record inside the table.
    if (base < 0 || offset + kInhaleBytes > ParamTables::kSysTableSize)
        return -1;
    // The same offset picks the bytes here and names their place in the frame, so the record lands
    // where it was read.
    return FramePacker::PackPatch(kSysTableId, 0, offset, m_tables.SysTable() + offset, kInhaleBytes, out, size);
}

// Packs one stack's station record and raises an alarm when its coordinates lie beyond the head's
// travel. The alarm does not hold the frame back: it is built either way.
int Machine::BuildStationTypeFrame(quint8* out, int size, int stack) const
{
    if (ShortBuffer(out, size) || !ValidStack(stack))
        return -1;
    const int base = KnownParamAddr(QStringLiteral("StationType_0"), 1, "BuildStationTypeFrame");
    const int offset = base + kStationRecordBytes * stack;
    if (base < 0 || offset + kStationRecordBytes > ParamTables::kSysTableSize)
        return -1;
    const quint8* record = m_tables.SysTable() + offset;
    // Compared unsigned: a negative coordinate lies beyond the limit too.
    const quint32 x = quint32(FramePacker::GetS32(record + 4));
    // Cast to unsigned, -1 becomes 4294967295, so one comparison catches both ends.
    const quint32 y = quint32(FramePacker::GetS32(record + 8));
    if (g_pEventLogInfo) {
        // Each stack has its own alarm number: stack 3 raises kAlarmStackX + 3.
        if (x > quint32(HeadTravel::kMaxX))
            g_pEventLogInfo->RaiseAlarm(Tool::kAlarmStackX + stack);
        if (y > quint32(HeadTravel::kMaxY))
            g_pEventLogInfo->RaiseAlarm(Tool::kAlarmStackY + stack);
    }
    return FramePacker::PackPatch(kSysTableId, 0, offset, record, kStationRecordBytes, out, size);
}

// Packs the station records of all stacks as one patch. Unlike the single-record frame it does not
// look at the coordinates, so it raises no alarm.
int Machine::BuildStationTypesFrame(quint8* out, int size) const
{
    if (ShortBuffer(out, size))
        return -1;
    const int base = KnownParamAddr(QStringLiteral("StationType_0"), 1, "BuildStationTypesFrame");
    const int bytes = kStationRecordBytes * StackIds::kRecords;
    if (base < 0 || base + bytes > ParamTables::kSysTableSize)
        return -1;
    return FramePacker::PackPatch(kSysTableId, 0, base, m_tables.SysTable() + base, bytes, out, size);
}

int Machine::BuildSysTableFrame(quint8* out, int size) const
{
    // The whole table is the payload, so the buffer must exceed its size by more than 17 bytes;
    // the small-buffer test would not do.
    if (!out || size <= ParamTables::kSysTableSize + 17)
        return -1;
    return FramePacker::Pack(kTypeBlock, kSysTableId, 0, m_tables.SysTable(), ParamTables::kSysTableSize, out,
                             size);
}

int Machine::BuildOriginDevFrame(qint32 x, qint32 y, quint8* out, int size) const
{
    if (ShortBuffer(out, size))
        return -1;
    const int offsetX = KnownParamAddr(QStringLiteral("OriginDevX"), 1, "BuildOriginDevFrame");
    const int offsetY = KnownParamAddr(QStringLiteral("OriginDevY"), 1, "BuildOriginDevFrame");
    if (offsetX < 0 || offsetY < 0)
        return -1;
    // Two patches of 7 bytes each: a 2-byte offset, a 1-byte length and a 4-byte value. The second
    // starts at byte 7, and both axes travel in one frame.
    quint8 payload[14];
    FramePacker::PutU16(payload, quint16(offsetX));
    payload[2] = 4;
    FramePacker::PutS32(payload + 3, x);
    FramePacker::PutU16(payload + 7, quint16(offsetY));
    payload[9] = 4;
    FramePacker::PutS32(payload + 10, y);
    return FramePacker::Pack(kTypePatches, kSysTableId, 0, payload, sizeof payload, out, size);
}

int Machine::BuildBoardPosFrame(qint32 x, qint32 y, quint8* out, int size) const
{
    if (ShortBuffer(out, size))
        return -1;
    const int offset = KnownParamAddr(QStringLiteral("CurBoardX"), kStatusTable, "BuildBoardPosFrame");
    if (offset < 0)
        return -1;
    // Only the address of CurBoardX is looked up. y goes into the four bytes right after x, so the
    // status table must keep them next to each other.
    quint8 xy[8];
    FramePacker::PutS32(xy, x);
    FramePacker::PutS32(xy + 4, y);
    return FramePacker::PackPatch(kStatusTable, 0, offset, xy, sizeof xy, out, size);
}

int Machine::KnownParamAddr(const QString& name, int table, const char* who) const
{
    // The name is looked up before its address is asked for, so a missing parameter ends in a
    // warning and -1. Callers must test for a negative value before using it as an offset.
    if (GetParamNumber(name, table) < 0) {
        qWarning().noquote() << who << ": parameter" << name << "of table" << table
                             << "is not in the dictionary";
        return -1;
    }
    return GetParamAddr(name, table);
}
