/*
 * Keeps byte copies of controller tables current from received payloads and hands out snapshots of
 * them. A payload enters through ApplyTo, which finds the copy, takes its lock and lets Apply
 * decode the payload; Patch then checks and writes one patch at a time. Readers go through Read,
 * on which ReadS32s and ReadS32 are built, while Status and CurEc assemble their words from the
 * status copy under the block lock.
 */
#include "core/ParamTables.h"

#include "core/ControllerIds.h"

#include <QDebug>
#include <QMutexLocker>

#include <cstring>

namespace {

using ControllerIds::kAckTable;
using ControllerIds::kAlarmTable;
using ControllerIds::kPositionTable;
using ControllerIds::kRunTable4;
using ControllerIds::kStatusTable;
using ControllerIds::kSysTableId;

// Low byte first, and the cast brings back the sign: FF FF gives -1. A position can therefore be
// negative, which Patch has to refuse.
qint16 S16(const quint8* p)
{
    return static_cast<qint16>(quint16(p[0]) | quint16(p[1]) << 8);
}

// One patch: `count` bytes to position `position` x `stride`, when it fits.
bool Patch(quint8* copy, int size, int stride, int position, const quint8* bytes, int count,
           const ParamTables::PatchVisitor& visit)
{
    // 64 bits keep the product and the sum with count from overflowing before the check. With
    // stride 4 and a 20-byte copy, position 4 with 4 bytes ends at 20 and fits, while 4 bytes at
    // position 5 would start at 20 and are dropped.
    const qint64 at = qint64(position) * stride;
    if (count < 0 || at < 0 || at + count > size) {
        qWarning() << "table patch dropped: position" << position << "count" << count
                   << "outside a copy of" << size << "bytes";
        return false;
    }
    std::memcpy(copy + at, bytes, size_t(count));
    if (visit)
        visit(position, bytes, count);
    return true;
}

// The copies guarded by the block lock; the alarm and acknowledgement
// blocks are read on the receive loop (the latter under the waiters' lock).
bool UnderBlockLock(int table)
{
    return table == kStatusTable || table == kRunTable4 || table == kPositionTable;
}

} // namespace

ParamTables::ParamTables()
{
    std::memset(m_sysTable, 0, sizeof m_sysTable);
    std::memset(m_status, 0, sizeof m_status);
    // No current component until the controller reports one: a status read
    // that covers only the status word must not stand for component 0.
    m_status[4] = 0xFF;
    // Bytes 4 to 7 are now FF FF 00 00, which CurEc returns as 65535, not as -1.
    m_status[5] = 0xFF;
    std::memset(m_runTable4, 0, sizeof m_runTable4);
    std::memset(m_curPos, 0, sizeof m_curPos);
    std::memset(m_alarmBlock, 0, sizeof m_alarmBlock);
    std::memset(m_ackBlock, 0, sizeof m_ackBlock);
}

int ParamTables::Apply(quint8* copy, int size, int stride, int subKind, const quint8* data, int len,
                       const PatchVisitor& visit)
{
    if (!data || len <= 0 || !copy)
        return -1;
    switch (subKind) {
    case WholeBlock:
        if (len > size)
            return -1;
        // A block shorter than the copy replaces only its start; the bytes after it keep their old
        // values.
        std::memcpy(copy, data, size_t(len));
        return 0;
    case PatchList:
        // position s16, count u8, the bytes; repeated to the end
        for (int at = 0; at < len;) {
            if (len - at < 3) {
                qWarning() << "table patch dropped: header cut at byte" << at << "of" << len;
                break;
            }
            const int position = S16(data + at);
            const int count = data[at + 2];
            // An overrunning count leaves no way to find the next header, so the loop ends here;
            // patches applied before it stay.
            if (count > len - at - 3) {
                qWarning() << "table patch dropped: count" << count << "runs past the payload";
                break;
            }
            Patch(copy, size, stride, position, data + at + 3, count, visit);
            // Moves on even when Patch refused the position, so one bad position does not cost the
            // patches after it. 01 00 02 AA BB is position 1 with count 2 and advances by 5.
            at += count + 3;
        }
        return 0;
    case OnePatch: {
        // position s16, count s16, the bytes
        if (len < 4) {
            qWarning() << "table patch dropped: header cut," << len << "bytes";
            return 0;
        }
        const int position = S16(data);
        const int count = S16(data + 2);
        // This count is signed, unlike the single byte in a patch list, so negative values must be
        // refused too. Bytes left over after the patch are ignored.
        if (count < 0 || count > len - 4) {
            qWarning() << "table patch dropped: count" << count << "runs past the payload";
            return 0;
        }
        Patch(copy, size, stride, position, data + 4, count, visit);
        return 0;
    }
    default:
        return 0;
    }
}

quint8* ParamTables::Copy(int table, int* size, int* stride)
{
    return const_cast<quint8*>(static_cast<const ParamTables*>(this)->Copy(table, size, stride));
}

const quint8* ParamTables::Copy(int table, int* size, int* stride) const
{
    const quint8* copy = nullptr;
    int n = 0, s = 1;
    switch (table) {
    case kSysTableId: copy = m_sysTable; n = kSysTableSize; s = 1; break;
    // Where the stride equals the copy's size, only position 0 can bring bytes; position 1 already
    // starts at the end.
    case kStatusTable: copy = m_status; n = kStatusSize; s = kStatusSize; break;
    case kRunTable4: copy = m_runTable4; n = kRunTable4Size; s = kRunTable4Size; break;
    case kPositionTable: copy = m_curPos; n = kCurPosSize; s = kCurPosSize; break;
    case kAlarmTable: copy = m_alarmBlock; n = kAlarmSize; s = kAlarmSize; break;
    case kAckTable: copy = m_ackBlock; n = kAckSize; s = 4; break;
    default: break;
    }
    if (size)
        *size = n;
    if (stride)
        *stride = s;
    return copy;
}

int ParamTables::ApplyTo(int table, int subKind, const quint8* data, int len, const PatchVisitor& visit)
{
    int size = 0, stride = 1;
    quint8* copy = Copy(table, &size, &stride);
    if (!copy)
        return -1;
    // A locker given null does nothing, so a call holds at most one of these two locks. The
    // visitor runs inside Apply with that lock held, and the block lock is not recursive: a
    // visitor for table 2, 4 or 7 would deadlock if it called Status, CurEc, ClearCurPos or Read
    // for one of those tables.
    QMutexLocker sysLock(table == kSysTableId ? m_sysLock : nullptr);
    QMutexLocker blockLock(UnderBlockLock(table) ? &m_blockLock : nullptr);
    return Apply(copy, size, stride, subKind, data, len, visit);
}

bool ParamTables::Read(int table, int offset, int size, quint8* out) const
{
    // The alarm and acknowledgement blocks are refused because neither lock taken below covers
    // them.
    if (table != kSysTableId && table != kStatusTable && table != kRunTable4 && table != kPositionTable)
        return false;
    int copySize = 0;
    const quint8* copy = Copy(table, &copySize);
    if (!out || size < 0 || offset < 0 || qint64(offset) + size > copySize) {
        qWarning() << "table read dropped: table" << table << "offset" << offset << "size" << size
                   << "outside a copy of" << copySize << "bytes";
        return false;
    }
    QMutexLocker sysLock(table == kSysTableId ? m_sysLock : nullptr);
    QMutexLocker blockLock(UnderBlockLock(table) ? &m_blockLock : nullptr);
    std::memcpy(out, copy + offset, size_t(size));
    return true;
}

bool ParamTables::ReadS32s(int table, int offset, qint32* out, int count) const
{
    // Limits the stack buffer to 32 bytes; a single Read fills it, so all the numbers come from
    // one hold of the lock.
    enum { kMostNumbers = 8 };
    quint8 bytes[4 * kMostNumbers] = {};
    if (!out || count < 0 || count > kMostNumbers) {
        qWarning() << "table read dropped:" << count << "numbers asked at once";
        return false;
    }
    // A refused Read leaves the zeroed buffer as it is, so the loop can run regardless and then
    // yields zeros.
    const bool read = Read(table, offset, 4 * count, bytes);
    for (int i = 0; i < count; ++i) {
        const quint8* p = bytes + 4 * i;
        out[i] = static_cast<qint32>(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                                     | quint32(p[3]) << 24);
    }
    return read;
}

qint32 ParamTables::ReadS32(int table, int offset) const
{
    qint32 value = 0;
    ReadS32s(table, offset, &value, 1);
    return value;
}

quint32 ParamTables::Status() const
{
    QMutexLocker lock(&m_blockLock);
    return quint32(m_status[0]) | quint32(m_status[1]) << 8 | quint32(m_status[2]) << 16
        | quint32(m_status[3]) << 24;
}

qint32 ParamTables::CurEc() const
{
    QMutexLocker lock(&m_blockLock);
    // Built unsigned so that the top byte never shifts into a sign bit; the cast afterwards
    // restores negative numbers.
    const quint32 u = quint32(m_status[4]) | quint32(m_status[5]) << 8 | quint32(m_status[6]) << 16
        | quint32(m_status[7]) << 24;
    return static_cast<qint32>(u);
}

void ParamTables::ClearCurPos(int offset, int count)
{
    // An offset needs a matching count: 8 with 12 ends at 20 and is cleared, but 8 with the
    // default count of 20 is dropped.
    if (offset < 0 || count < 0 || offset + count > kCurPosSize) {
        qWarning() << "position block clear dropped: offset" << offset << "count" << count;
        return;
    }
    QMutexLocker lock(&m_blockLock);
    std::memset(m_curPos + offset, 0, size_t(count));
}
