// Parameter reads and writes, stack records and the system table upload.

#include "core/Machine.h"

#include "core/FramePacker.h"
#include "core/MachineComm.h"
#include "core/MachineEcSendThread.h"
#include "core/ParamValue.h"
#include "program/ProgramRecords.h"

#include <QDebug>
#include <QThread>

#include <vector>

namespace {

enum : quint8 { kTypeRead = 0x02, kTypePatches = 0x81 };
enum : quint16 { kSysTableId = 1, kPositionTableId = 7 };
enum {
    kReadFrameLength = 21,
    kWaitMs = 500,
    kChunks = 24,
    kChunkBytes = 128,
    kChunkPauseMs = 10,
};

const char kWriteTimeout[] = "SendWMachineParam :timeout";

} // namespace

int Machine::SendRMachineParam(int table, const QString& name, quint16 count, bool wait)
{
    if (!g_bOnline)
        return SendOffline;
    const int offset = KnownParamAddr(name, table, "SendRMachineParam");
    if (offset < 0)
        return SendNotBuilt;
    quint8 payload[4];
    FramePacker::PutU16(payload, quint16(offset));
    FramePacker::PutU16(payload + 2, count);
    quint8 frame[kReadFrameLength] = {};
    const int len = FramePacker::Pack(kTypeRead, quint16(table), 0, payload, sizeof payload, frame, sizeof frame);
    if (len < 1)
        return SendOffline;
    return SendOrWait(frame, len, wait, kWaitMs, nullptr);
}

int Machine::SendWMachineParam(const QString& name, int table, const boost::any& value, bool wait,
                               const std::atomic<bool>* abort)
{
    if (!g_bOnline)
        return SendOffline;
    const int offset = KnownParamAddr(name, table, "SendWMachineParam");
    if (offset < 0)
        return SendNotBuilt;
    const quint8 size = GetParamSize(name, table);
    const int type = GetParamType(name, table);
    quint8 payload[3 + ParamValue::kScratch] = {};
    const int n = GetParamValBuf(type, value, payload + 3, ParamValue::kScratch);
    if (n < 1)
        return SendNotBuilt;
    FramePacker::PutU16(payload, quint16(offset));
    payload[2] = size;
    quint8 frame[100] = {};
    const int len = FramePacker::Pack(kTypePatches, quint16(table), 0, payload, n + 3, frame, sizeof frame);
    if (len < 1)
        return SendNotBuilt;
    return SendOrWait(frame, len, wait, kWaitMs, kWriteTimeout, abort);
}

int Machine::SendWMachineParam(const QString& name, int table)
{
    boost::any value;
    GetParamVal(name, table, value);
    return SendWMachineParam(name, table, value, true);
}

int Machine::SetDebugSpeed(const quint8* speed)
{
    if (!g_bOnline)
        return SendOffline;
    const QString name = QStringLiteral("CurDebugSpeed");
    const int offset = KnownParamAddr(name, kPositionTableId, "SetDebugSpeed");
    if (offset < 0 || !speed)
        return SendNotBuilt;
    quint8 payload[4];
    FramePacker::PutU16(payload, quint16(offset));
    payload[2] = GetParamSize(name, kPositionTableId);
    payload[3] = *speed;
    quint8 frame[100] = {};
    const int len = FramePacker::Pack(kTypePatches, kPositionTableId, 0, payload, sizeof payload, frame,
                                      sizeof frame);
    if (len < 1)
        return SendNotBuilt;
    if (!g_pMachineComm)
        return SendNoLink;
    return WaitingSend(frame, len, kWaitMs, kWriteTimeout);
}

int Machine::SendStackFrame(int (Machine::*build)(quint8*, int, int) const, int stack)
{
    if (!g_bOnline)
        return SendOffline;
    quint8 frame[64] = {};
    const int len = (this->*build)(frame, sizeof frame, stack);
    if (len < 1)
        return SendOffline;
    if (!g_pMachineComm)
        return SendNoLink;
    return WaitingSend(frame, len, kWaitMs,
                       build == &Machine::BuildInhaleFrame ? "SendWMahcineParamInhale :timeout" : nullptr);
}

int Machine::SendWMahcineParamInhale(int stack)
{
    return SendStackFrame(&Machine::BuildInhaleFrame, stack);
}

int Machine::SendWMachineStationType(int stack)
{
    return SendStackFrame(&Machine::BuildStationTypeFrame, stack);
}

int Machine::SendWMachineStationTypes()
{
    if (!g_bOnline)
        return SendOffline;
    std::vector<quint8> frame(2100, 0);
    const int len = BuildStationTypesFrame(frame.data(), int(frame.size()));
    if (len < 1)
        return SendOffline;
    if (!g_pMachineComm)
        return SendNotBuilt;
    return WaitingSend(frame.data(), len, kWaitMs, nullptr);
}

int Machine::SendWMachineSysTable()
{
    if (!g_bOnline)
        return SendOffline;
    int result = SendNotBuilt;
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        const int offset = kChunkBytes * chunk;
        const int count = qMin(int(kChunkBytes), ParamTables::kSysTableSize - offset);
        quint8 frame[300] = {};
        const int len = FramePacker::PackPatch(kSysTableId, quint16(chunk), offset, m_tables.SysTable() + offset,
                                               count, frame, sizeof frame);
        if (len < 1)
            return SendOffline;
        result = SendFrameWait(frame, len);
        if (result == SendNoAnswer) {
            qWarning() << "system table upload stopped: chunk" << chunk << "not acknowledged";
            return result;
        }
        QThread::msleep(kChunkPauseMs);
    }
    return result;
}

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
    end.Angle = 0;
    end.Height = 50;
    end.X = 0;
    end.Y = 0;
    m_pEcSendThread->AddEc(end);
}
