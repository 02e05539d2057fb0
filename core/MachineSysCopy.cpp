// What the copy of the system table holds, and the senders' reads of what
// it does not: nothing goes back to the controller that did not come from
// it or from the program itself.

#include "core/Machine.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/MachineComm.h"

#include <QMutexLocker>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

using ControllerIds::kAlarmNoAnswer;
enum { kReadPiece = 128, kReadWaitMs = 500 };

bool InsideTable(int offset, int count)
{
    return offset >= 0 && count > 0 && offset + count <= ParamTables::kSysTableSize;
}

// Why a read of the range from the controller cannot go out, or 0.
int RefuseSysRead(int offset, int count, const quint8* out)
{
    if (!g_bOnline)
        return Machine::SendOffline;
    if (!out || !InsideTable(offset, count))
        return Machine::SendNotBuilt;
    if (!g_pMachineComm)
        return Machine::SendNoLink;
    return 0;
}

} // namespace

bool Machine::HoldsSysBytes(int offset, int count) const
{
    return m_held.Holds(offset, count);
}

bool Machine::WriteSysBytes(int offset, const quint8* bytes, int count, quint8 mark)
{
    if (!bytes || !InsideTable(offset, count))
        return false;
    // The bytes and their mark change together.
    QMutexLocker lock(&m_held.Lock());
    std::memcpy(m_tables.SysTable() + offset, bytes, size_t(count));
    m_held.Set(offset, count, HeldBytes::State(mark));
    return true;
}

bool Machine::StoreSysBytes(int offset, const quint8* bytes, int count)
{
    return WriteSysBytes(offset, bytes, count, HeldBytes::Stored);
}

bool Machine::PutBackSysBytes(int offset, const quint8* bytes, int count)
{
    return WriteSysBytes(offset, bytes, count, HeldBytes::NotHeld);
}

void Machine::KeepWrittenSysBytes(int offset, const quint8* bytes, int count, int result)
{
    // Never written, the copy stays as it was.
    if (NothingWritten(result) || count < 1)
        return;
    WriteSysBytes(offset, bytes, count, result > 0 ? HeldBytes::Received : HeldBytes::NotHeld);
}

void Machine::ForgetSysBytes(int offset, int count)
{
    m_held.Set(offset, count, HeldBytes::NotHeld);
}

int Machine::FetchSysGaps(int offset, int count, HeldBytes::Mask mask, int waitMs, int* tries,
                          const std::function<void()>& whileHeld, const std::atomic<bool>* abort)
{
    // Unanswered only when a read went out; reads the port never took
    // cannot have been answered, and raise no alarm 90.
    bool anyWritten = false;
    for (;;) {
        if (abort && *abort)
            return anyWritten ? SendNoAnswer : SendNotWritten;
        if (*tries <= 0) {
            if (!anyWritten)
                return SendNotWritten;
            if (g_pEventLogInfo)
                g_pEventLogInfo->RaiseAlarm(kAlarmNoAnswer);
            return SendNoAnswer;
        }
        int gapAt = 0;
        int gapCount = 0;
        {
            QMutexLocker lock(&m_held.Lock());
            if (!m_held.FirstGap(offset, count, mask, &gapAt, &gapCount)) {
                whileHeld();
                return 0;
            }
        }
        // The answer's bytes arrive before its acknowledgement; whether
        // they came is what counts, not whose acknowledgement ended the wait.
        const int read = SendSysRead(gapAt, gapCount, waitMs, abort);
        if (read == SendNoLink)
            return SendNoLink;
        if (!NothingWritten(read))
            anyWritten = true;
        if (!m_held.Holds(gapAt, gapCount, mask))
            --*tries;
    }
}

int Machine::SendSysRange(int offset, int count, const std::function<int(quint8*, int)>& build, int waitMs,
                          const char* timeoutLine)
{
    int tries = kSendTries;
    std::vector<quint8> frame(size_t(count) + 100, 0);
    int len = 0;
    // The stores this send carries: those made before the frame is built.
    quint64 carried = m_held.LastStore();
    const int fetched = FetchSysGaps(offset, count, HeldBytes::AnyHeld, waitMs, &tries, [&] {
        carried = m_held.LastStore();
        len = build(frame.data(), int(frame.size()));
    });
    if (fetched < 0 || len < 1) {
        m_held.Settle(offset, count, carried, false);
        return fetched < 0 ? fetched : len;
    }
    const int result = WaitingSend(frame.data(), len, waitMs, timeoutLine, nullptr, tries);
    // Taken, the stored bytes are the controller's; else, as it may or may
    // not have taken them, they are read again before they count.
    m_held.Settle(offset, count, carried, result > 0);
    // A single try left gives no alarm of its own; the reads took the others.
    if (result == SendNoAnswer && tries == 1 && g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(kAlarmNoAnswer);
    return result;
}

int Machine::FetchSysBytes(int offset, int count, quint8* out, const std::atomic<bool>* abort)
{
    if (!out || !InsideTable(offset, count))
        return SendNotBuilt;
    {
        // Held bytes need no controller: they are what it holds.
        QMutexLocker lock(&m_held.Lock());
        if (m_held.Holds(offset, count)) {
            std::memcpy(out, m_tables.SysTable() + offset, size_t(count));
            return 0;
        }
    }
    if (const int refused = RefuseSysRead(offset, count, out))
        return refused;
    int tries = kSendTries;
    return FetchSysGaps(offset, count, HeldBytes::AnyHeld, kReadWaitMs, &tries, [&] {
        std::memcpy(out, m_tables.SysTable() + offset, size_t(count));
    }, abort);
}

int Machine::FetchSysS32s(int offset, qint32* out, int count)
{
    enum { kMostNumbers = 8 };
    if (!out || count < 1 || count > kMostNumbers)
        return SendNotBuilt;
    quint8 bytes[4 * kMostNumbers] = {};
    const int fetched = FetchSysBytes(offset, 4 * count, bytes);
    if (fetched < 0)
        return fetched;
    for (int i = 0; i < count; ++i)
        out[i] = qFromLittleEndian<qint32>(bytes + 4 * i);
    return 0;
}

int Machine::ReadSysBytes(int offset, int count, quint8* out)
{
    if (const int refused = RefuseSysRead(offset, count, out))
        return refused;
    // Only what the controller sends from now on counts.
    ForgetSysBytes(offset, count);
    for (int at = offset; at < offset + count; at += kReadPiece) {
        const int n = qMin(int(kReadPiece), offset + count - at);
        int tries = kSendTries;
        const int result = FetchSysGaps(at, n, HeldBytes::ReceivedOnly, kReadWaitMs, &tries, [&] {
            std::memcpy(out + (at - offset), m_tables.SysTable() + at, size_t(n));
        });
        if (result < 0)
            return result;
    }
    return 0;
}
