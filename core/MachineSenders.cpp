// Commands to the controller and the common send-and-wait.

#include "core/Machine.h"
#include "core/MotionTools.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/FramePacker.h"
#include "core/HeadTravel.h"
#include "core/MachineComm.h"
#include "core/ParamDictionary.h"
#include "core/SendWaitHook.h"
#include "core/SendWaitTestScale.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <cstring>

namespace {

using ControllerIds::kAlarmNoAnswer;
using ControllerIds::kBufferClearNumber;
using ControllerIds::kCommandTable;
using ControllerIds::kPositionTable;
using ControllerIds::kSystemCommandTable;
using ControllerIds::kTypeBlock;
using ControllerIds::kTypeCommand;
enum { kCmdFrameLength = 21, kNamedCmdWaitMs = 1000, kValueCmdWaitMs = 500, kShortWaitMs = 500 };

void TimeoutLine(const char* line)
{
    qCDebug(lcLink).noquote().nospace() << line << "\r\n";
}

// Sleeps `ms`, in short steps so that `abort` (may be null) ends it early.
void Pause(int ms, const std::atomic<bool>* abort)
{
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0 && !(abort && *abort); left = ms - clock.elapsed())
        QThread::msleep(quint32(qMin<qint64>(left, 20)));
}

} // namespace

AckWaiters::Ticket Machine::PostAndWrite(MachineComm* comm, const quint8* frame, int len, int waitMs, bool waited,
                                         int* written, const std::atomic<bool>* abort)
{
    QMutexLocker lock(&comm->SendLock());
    // Looked at under the write-order lock: a frame aborted before another
    // thread's next write (the component queue emptied before the buffer
    // clear) never goes out after it.
    if (abort && *abort) {
        *written = 0;
        return 0;
    }
    const AckWaiters::Ticket ticket = m_ackWaiters.Post(AckWaiters::RecordFor(frame, len), waitMs, waited);
    *written = comm->WriteData(frame, len);
    if (*written < 0) {
        m_ackWaiters.Withdraw(ticket); // nothing went out, nothing answers
        return 0;
    }
    m_ackWaiters.Written(ticket); // its window: its wait from here
    return ticket;
}

int Machine::WaitingSend(const quint8* frame, int len, int waitMs, const char* timeoutLine,
                         const std::atomic<bool>* abort, int tries)
{
    MachineComm* comm = g_pMachineComm;
    if (!comm)
        return SendNoLink;
    // The product's wait, unless a test shortened it: the try's window,
    // its wait and the pause after a refused write alike.
    waitMs = SendWaitTestScale::Scaled(waitMs);
    SendWaitScope held;
    bool anyWritten = false;
    for (int sent = 1; sent <= tries; ++sent) {
        int written = -1;
        const AckWaiters::Ticket ticket = PostAndWrite(comm, frame, len, waitMs, true, &written, abort);
        if (ticket) {
            anyWritten = true;
            // The scope may split the wait to show the operator a long one;
            // only its last part gives the send up. An answer in doubt (it
            // may have been another send's) counts as none: the next try.
            int waited = 0;
            bool doubtful = false;
            const bool answered = held.Wait(
                [&](int ms) {
                    if (doubtful)
                        return false;
                    waited += ms;
                    return m_ackWaiters.Wait(ticket, ms, abort, &doubtful, waited >= waitMs);
                },
                waitMs);
            if (answered)
                return written;
        } else {
            // The port refused the frame, or the send was aborted before
            // it went out: the wait passes as it would have, unless aborted.
            Pause(waitMs, abort);
        }
        if (abort && *abort)
            break;
        if (sent < tries && timeoutLine)
            TimeoutLine(timeoutLine);
    }
    // A frame that never reached the port is not "unanswered": the
    // controller cannot have acted on it, and its callers must know that.
    if (!anyWritten) {
        if (!(abort && *abort))
            qWarning() << "the port took none of" << tries << "writes of a frame; nothing sent";
        return SendNotWritten;
    }
    // Never silent: the operator sees the controller did not answer. Of the
    // single-try senders the component thread raises its own alarm; the
    // buffer-clear thread's clears raise none.
    if (tries > 1 && !(abort && *abort) && g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(kAlarmNoAnswer);
    return SendNoAnswer;
}

int Machine::SendOrWait(const quint8* frame, int len, bool wait, int waitMs, const char* timeoutLine,
                        const std::atomic<bool>* abort)
{
    MachineComm* comm = g_pMachineComm;
    if (!comm)
        return SendNoLink;
    if (!wait) {
        int written = -1;
        PostAndWrite(comm, frame, len, waitMs, false, &written);
        return written;
    }
    return WaitingSend(frame, len, waitMs, timeoutLine, abort);
}

int Machine::SendNoWait(const quint8* frame, int len)
{
    return SendOrWait(frame, len, false, kNamedCmdWaitMs, nullptr);
}

int Machine::SendUnposted(const quint8* frame, int len)
{
    MachineComm* comm = g_pMachineComm;
    if (!comm)
        return SendNoLink;
    QMutexLocker lock(&comm->SendLock());
    return comm->WriteData(frame, len);
}

int Machine::KnownCmdNumber(int table, const QString& name) const
{
    const int number = GetCmdNumber(name, table);
    if (number < 0)
        qWarning() << "command" << name << "of table" << table << "is not in the dictionary; no frame built";
    return number;
}

int Machine::BuildCmdFrame(int table, int number, quint8* out, int size, quint8 value)
{
    if (!out || size <= 20)
        return -1;
    quint8 payload[4];
    FramePacker::PutU16(payload, quint16(number));
    payload[2] = 1;
    payload[3] = value;
    return FramePacker::Pack(kTypeCommand, quint16(table), 0, payload, sizeof payload, out, size);
}

int Machine::BuildBufClrFrame(quint8* out, int size)
{
    if (!g_bOnline || !out || size <= 20)
        return -1;
    std::memset(out, 0, size_t(size));
    return BuildCmdFrame(kSystemCommandTable, kBufferClearNumber, out, size, 0);
}

int Machine::BuildNamedCmdFrame(int table, const QString& name, quint8* out, int size) const
{
    if (!out || size < kCmdFrameLength)
        return -1;
    const int number = KnownCmdNumber(table, name);
    if (number < 0)
        return -1;
    quint8 code = 255;
    GetCmdCode(name, table, code);
    return BuildCmdFrame(table, number, out, size, code);
}

int Machine::SendMachineSingleCmd(int table, const QString& name, bool wait)
{
    if (!g_bOnline)
        return SendOffline;
    quint8 frame[kCmdFrameLength] = {};
    const int len = BuildNamedCmdFrame(table, name, frame, sizeof frame);
    if (len < 1) // the name is not in the dictionary
        return SendNotBuilt;
    return SendOrWait(frame, len, wait, kNamedCmdWaitMs, "SendMachineSingleCmd :timeout");
}

int Machine::SendMachineSingleCmd(int table, const QString& name, quint8 value, bool wait)
{
    if (!g_bOnline)
        return SendOffline;
    const int number = KnownCmdNumber(table, name);
    if (number < 0)
        return SendNotBuilt;
    qCDebug(lcLink).noquote() << QStringLiteral("nTblID= %1   nParamID = %2---------\n").arg(table).arg(number);
    quint8 frame[kCmdFrameLength] = {};
    const int len = BuildCmdFrame(table, number, frame, sizeof frame, value);
    if (len < 1)
        return SendNotBuilt;
    return SendOrWait(frame, len, wait, kValueCmdWaitMs, "SendMachineSingleCmd :timeout");
}

int Machine::SendDebugFrame(const S_DebugBlock* block)
{
    if (!g_bOnline)
        return SendOffline;
    if (!block)
        return SendNotBuilt;
    quint8 payload[sizeof(S_DebugBlock)] = {};
    FramePacker::PutS32(payload, block->nX);
    FramePacker::PutS32(payload + 4, block->nY);
    FramePacker::PutS32(payload + 8, block->nAux1);
    FramePacker::PutS32(payload + 12, block->nAux2);
    payload[16] = block->nTool;
    payload[17] = block->nOption;
    payload[18] = block->nSpare[0];
    payload[19] = block->nSpare[1];
    quint8 frame[sizeof payload + 17] = {};
    const int len = FramePacker::Pack(kTypeBlock, kPositionTable, 0, payload, int(sizeof payload), frame,
                                      sizeof frame);
    if (len < 1)
        return SendNotBuilt;
    if (!g_pMachineComm)
        return SendNoLink;
    return WaitingSend(frame, len, kShortWaitMs, "SendDebugFrame :timeout");
}

int Machine::SendCmdBufClearFrame()
{
    if (!g_bOnline)
        return SendOffline;
    quint8 frame[kCmdFrameLength] = {};
    const int len = BuildBufClrFrame(frame, sizeof frame);
    if (len < 1)
        return SendNotBuilt;
    if (!g_pMachineComm)
        return SendNoLink;
    const int result =
        WaitingSend(frame, len, kShortWaitMs, "SendCmdBufClearFrame :timeout");
    if (result > 0)
        TimeoutLine("SendCmdBufClearFrame :return");
    return result;
}

int Machine::SendFrameWait(const quint8* frame, int len)
{
    if (!g_pMachineComm)
        return SendNotBuilt;
    const int result = WaitingSend(frame, len, kNamedCmdWaitMs, nullptr);
    return result == SendNoLink ? SendNotBuilt : result;
}

int Machine::MoveToFarPos()
{
    S_DebugBlock block;
    block.nX = HeadTravel::kMaxX;
    block.nY = HeadTravel::kMaxY;
    block.nTool = MotionTool::kDownCamera;
    block.nOption = 1;
    const int blockSent = SendDebugFrame(&block);
    if (blockSent < 0)
        return blockSent;
    return SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdToSetPos"), true);
}

int Machine::SaveToSysFile()
{
    return SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdSaveToSysFile"), true);
}

int Machine::OnAckTable(int subKind, const quint8* data, int len)
{
    return m_ackWaiters.OnAckTable(subKind, data, len);
}
