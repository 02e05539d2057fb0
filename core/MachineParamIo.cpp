// Parameter reads and writes, stack records and the system table upload.

#include "core/Machine.h"

#include "core/ControllerIds.h"
#include "core/FramePacker.h"
#include "core/MachineComm.h"
#include "core/MachineEcSendThread.h"
#include "core/ParamValue.h"
#include "program/ProgramRecords.h"
#include "program/StackIds.h"

#include <QDebug>
#include <QThread>

#include <vector>

namespace {

using ControllerIds::kInhaleBytes;
using ControllerIds::kPositionTable;
using ControllerIds::kStationRecordBytes;
using ControllerIds::kSysTableId;
using ControllerIds::kTypePatches;
using ControllerIds::kTypeRead;
// 24 chunks of 128 bytes cover at most 3072 bytes of the system table; a larger table would need
// more chunks.
enum {
    kReadFrameLength = 21,
    kWaitMs = 500,
    kChunks = 24,
    kChunkBytes = 128,
    kChunkPauseMs = 10,
    kChunkWaitMs = 1000, // a chunk waits as SendFrameWait does
};

const char kWriteTimeout[] = "SendWMachineParam :timeout";

// A read request for `count` bytes of `table` from `offset`.
int BuildReadFrame(int table, int offset, quint16 count, quint8* frame, int size)
{
    // The request carries the offset in bytes 0 and 1 and the byte count in bytes 2 and 3.
    quint8 payload[4];
    FramePacker::PutU16(payload, quint16(offset));
    FramePacker::PutU16(payload + 2, count);
    return FramePacker::Pack(kTypeRead, quint16(table), 0, payload, sizeof payload, frame, size);
}

} // namespace

// Asks for `count` bytes starting at the named parameter, so a count larger than the parameter
// reads on into what follows it. The result tells only how the send went; the bytes read are not
// handed back here.
int Machine::SendRMachineParam(int table, const QString& name, quint16 count, bool wait)
{
    if (!g_bOnline)
        return SendOffline;
    const int offset = KnownParamAddr(name, table, "SendRMachineParam");
    if (offset < 0)
        return SendNotBuilt;
    quint8 frame[kReadFrameLength] = {};
    const int len = BuildReadFrame(table, offset, count, frame, sizeof frame);
    if (len < 1)
        return SendOffline;
    return SendOrWait(frame, len, wait, kWaitMs, nullptr);
}

// Takes a raw offset and does not look at g_bOnline, so both are the caller's to check. The
// request is sent once, and `abort` can end the wait.
int Machine::SendSysRead(int offset, int count, int waitMs, const std::atomic<bool>* abort)
{
    quint8 frame[kReadFrameLength] = {};
    const int len = BuildReadFrame(kSysTableId, offset, quint16(count), frame, sizeof frame);
    if (len < 1)
        return SendNotBuilt;
    return WaitingSend(frame, len, waitMs, nullptr, abort, 1);
}

int Machine::BuildParamWrite(const QString& name, int table, int offset, const boost::any& value, quint8* out,
                             int size) const
{
    quint8 payload[3 + ParamValue::kScratch] = {};
    // The value is encoded straight into its place behind the three header bytes, so a value that
    // cannot be encoded is refused before anything is packed.
    const int n = GetParamValBuf(GetParamType(name, table), value, payload + 3, ParamValue::kScratch);
    if (n < 1)
        return SendNotBuilt;
    FramePacker::PutU16(payload, quint16(offset));
    // The length byte comes from the dictionary while n counts the bytes encoded, so the two must
    // agree. A value encoded in 4 bytes makes a payload of 7.
    payload[2] = GetParamSize(name, table);
    const int len = FramePacker::Pack(kTypePatches, quint16(table), 0, payload, n + 3, out, size);
    return len < 1 ? int(SendNotBuilt) : len;
}

// Sends the value given, not the one stored in the tables. For the system table the outcome is
// also passed to KeepWrittenSysBytes.
int Machine::SendWMachineParam(const QString& name, int table, const boost::any& value, bool wait,
                               const std::atomic<bool>* abort)
{
    if (!g_bOnline)
        return SendOffline;
    const int offset = KnownParamAddr(name, table, "SendWMachineParam");
    if (offset < 0)
        return SendNotBuilt;
    quint8 frame[100] = {};
    const int len = BuildParamWrite(name, table, offset, value, frame, sizeof frame);
    // A negative length is already a result code, so it goes back to the caller unchanged.
    if (len < 1)
        return len;
    const int result = SendOrWait(frame, len, wait, kWaitMs, kWriteTimeout, abort);
    if (table == kSysTableId) {
        // The bytes the frame carried; a send that waited for no answer
        // leaves them as one left unanswered.
        quint8 bytes[ParamValue::kScratch] = {};
        const int n = GetParamValBuf(GetParamType(name, table), value, bytes, int(sizeof bytes));
        // An error is passed on as it is, waited for or not. A send without a wait that went well
        // is passed on as SendNoAnswer, but the caller still gets the real result.
        KeepWrittenSysBytes(offset, bytes, n, wait || result < 0 ? result : int(SendNoAnswer));
    }
    return result;
}

// Sends the value the tables hold now. The system table goes through SendSysRange; the other
// tables use the overload above and wait for the answer.
int Machine::SendWMachineParam(const QString& name, int table)
{
    if (table != kSysTableId) {
        boost::any value;
        GetParamVal(name, table, value);
        return SendWMachineParam(name, table, value, true);
    }
    if (!g_bOnline)
        return SendOffline;
    const int offset = KnownParamAddr(name, table, "SendWMachineParam");
    if (offset < 0)
        return SendNotBuilt;
    // The value is read inside the builder, so the frame carries what the table holds when it is
    // built, not when this method was called.
    return SendSysRange(offset, GetParamSize(name, table), [&](quint8* out, int size) {
        boost::any value;
        GetParamVal(name, table, value);
        return BuildParamWrite(name, table, offset, value, out, size);
    }, kWaitMs, kWriteTimeout);
}

int Machine::SetDebugSpeed(const quint8* speed)
{
    if (!g_bOnline)
        return SendOffline;
    const QString name = QStringLiteral("CurDebugSpeed");
    const int offset = KnownParamAddr(name, kPositionTable, "SetDebugSpeed");
    // A null speed is refused here because the byte is read through the pointer below.
    if (offset < 0 || !speed)
        return SendNotBuilt;
    quint8 payload[4];
    FramePacker::PutU16(payload, quint16(offset));
    payload[2] = GetParamSize(name, kPositionTable);
    // The payload has room for one value byte, so the length from the dictionary has to be 1.
    payload[3] = *speed;
    quint8 frame[100] = {};
    const int len = FramePacker::Pack(kTypePatches, kPositionTable, 0, payload, sizeof payload, frame,
                                      sizeof frame);
    if (len < 1)
        return SendNotBuilt;
    if (!g_pMachineComm)
        return SendNoLink;
    return WaitingSend(frame, len, kWaitMs, kWriteTimeout);
}

// Shared by the two single-stack writes. `first` names record 0 and `width` is the record size;
// both must match what `build` uses, since SendSysRange is told this range while `build` fills the
// frame for its own.
int Machine::SendStackFrame(int (Machine::*build)(quint8*, int, int) const, const char* first, int width, int stack)
{
    if (!g_bOnline)
        return SendOffline;
    const int base = KnownParamAddr(QString::fromLatin1(first), kSysTableId, "SendStackFrame");
    if (base < 0)
        return SendNotBuilt;
    const int offset = base + width * stack;
    // Tested before the send, so SendSysRange is not given a range outside the table.
    if (stack < 0 || stack >= StackIds::kRecords || offset + width > ParamTables::kSysTableSize)
        return SendOffline;
    if (!g_pMachineComm)
        return SendNoLink;
    // The builder is compared only to choose the timeout text: the inhale write has one, the
    // station write passes null.
    return SendSysRange(offset, width, [&](quint8* out, int size) { return (this->*build)(out, size, stack); },
                        kWaitMs,
                        build == &Machine::BuildInhaleFrame ? "SendWMahcineParamInhale :timeout" : nullptr);
}

int Machine::SendWMahcineParamInhale(int stack)
{
    return SendStackFrame(&Machine::BuildInhaleFrame, "InhaleX_0", kInhaleBytes, stack);
}

int Machine::SendWMachineStationType(int stack)
{
    // The builder raises the travel alarms for this stack while the frame is made; a record beyond
    // the limits is still sent.
    return SendStackFrame(&Machine::BuildStationTypeFrame, "StationType_0", kStationRecordBytes, stack);
}

int Machine::SendWMachineStationTypes()
{
    if (!g_bOnline)
        return SendOffline;
    const int base = KnownParamAddr(QStringLiteral("StationType_0"), kSysTableId, "SendWMachineStationTypes");
    if (base < 0 || base + StackIds::kRecords * kStationRecordBytes > ParamTables::kSysTableSize)
        return SendOffline;
    if (!g_pMachineComm)
        return SendNotBuilt;
    // All records go out as one range in one frame, so one result stands for all of them.
    return SendSysRange(base, StackIds::kRecords * kStationRecordBytes, [this](quint8* out, int size) {
        return BuildStationTypesFrame(out, size);
    }, kWaitMs, nullptr);
}

// Uploads the table chunk by chunk. `taken` gets the end of the last chunk that succeeded;
// `written` can lie one chunk further, when the last one went out but was not answered. Either
// pointer may be null.
int Machine::SendWMachineSysTable(int* taken, int* written)
{
    // Both are cleared before the online test, so a refused upload leaves 0 in them rather than
    // old values.
    if (taken)
        *taken = 0;
    if (written)
        *written = 0;
    if (!g_bOnline)
        return SendOffline;
    int result = SendNotBuilt;
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        const int offset = kChunkBytes * chunk;
        // The last chunk is cut to what is left of the table, so the copy does not read past its
        // end.
        const int count = qMin(int(kChunkBytes), ParamTables::kSysTableSize - offset);
        if (!g_pMachineComm) {
            result = SendNotBuilt; // as a missing link leaves every chunk
            // Nothing of the chunk went out: its stored bytes are not the
            // controller's.
            m_held.Settle(offset, count, m_held.LastStore(), false);
            QThread::msleep(kChunkPauseMs);
            continue;
        }
        // A chunk all held goes out without a read before it: left
        // unanswered, it is the chunk that was written.
        const bool readFirst = !m_held.Holds(offset, count);
        result = SendSysRange(offset, count, [&](quint8* out, int size) {
            return FramePacker::PackPatch(kSysTableId, quint16(chunk), offset, m_tables.SysTable() + offset, count,
                                          out, size);
        }, kChunkWaitMs, nullptr);
        // Without a read first, the missing answer can only be the write's, so the chunk counts as
        // written. After a read first it may have been the read that stayed unanswered, and
        // `written` stays where it was.
        if (result == SendNoAnswer && !readFirst && written)
            *written = offset + count;
        // Either outcome ends the upload at once with its own code, so the caller can tell an
        // unanswered chunk from one that did not go out.
        if (result == SendNoAnswer || result == SendNotWritten) {
            qWarning() << "system table upload stopped: chunk" << chunk
                       << (result == SendNoAnswer ? "not acknowledged" : "not written");
            return result;
        }
        // A link lost within the send is treated like the missing link above: the loop goes on to
        // the next chunk. Other failures end the upload as SendOffline.
        if (result == SendNoLink) {
            result = SendNotBuilt;
        } else if (result < 1) {
            return SendOffline;
        } else {
            // Chunk 3 starts at 384, so its success sets the mark to 512, provided the table
            // reaches that far.
            if (taken)
                *taken = offset + count;
            if (written)
                *written = offset + count;
        }
        QThread::msleep(kChunkPauseMs);
    }
    return result;
}

// The marker goes through the same queue as the components, so it is sent after those queued
// before it, and ClearEc drops it like them.
void Machine::QueueEndMarker()
{
    if (!g_bOnline || !m_pEcSendThread)
        return;
    S_EComponent end;
    end.ID = 0xFFFF;
    end.Skip = 6;
    end.PHead = 255;
    end.STNo = 255;
    end.Speed = 0;
    // BuildEcFrame adds the system compensation to this record too, so these zeros reach the
    // controller as the compensation itself.
    end.Angle = 0;
    end.Height = 50;
    end.X = 0;
    end.Y = 0;
    // AddEc queues a copy, so the local record may end with this method.
    m_pEcSendThread->AddEc(end);
}
