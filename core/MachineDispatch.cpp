// Frames received from the controller, on the receive loop: the
// table copies are kept up to date, the status and switch words decoded,
// machine alarms raised and the controller's vision and motion events
// turned into signals. Handlers never block: the next frame is read only
// after they return.

#include "core/Machine.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/ShellState.h"
#include "core/base/SmtMessage.h"

#include <QDebug>
#include <QMutexLocker>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Table frames (class 0), machine frames (class 1), events (class 2).
using ControllerIds::kAckTable;
using ControllerIds::kAlarmTable;
using ControllerIds::kPositionTable;
using ControllerIds::kRunTable4;
using ControllerIds::kStatusTable;
using ControllerIds::kSysTableId;
enum : quint16 { kEventsId = 51 };

// Event ids of the event list.
enum : int { kEventMeasure = 3, kEventAtTarget = 6, kEventOrientCalib = 8 };

using ControllerIds::kSwitchWordAt;

// What the controller said last, kept across machines, so that a new
// machine after a restart does not report an unchanged state as new.
std::atomic<quint16> s_lastSwitchWord{0};
std::atomic<quint32> s_lastStatus{0xFFFFFFFFu};
std::atomic<quint16> s_lastCurEc{0xFFFF};

quint16 U16(const quint8* p)
{
    return quint16(p[0] | p[1] << 8);
}

} // namespace

void Machine::ResetLastSeen()
{
    s_lastSwitchWord = 0;
    s_lastStatus = 0xFFFFFFFFu;
    s_lastCurEc = 0xFFFF;
}

void Machine::DispatchMessage(SmtMessage* message)
{
    if (!message)
        return;
    const std::unique_ptr<SmtMessage> owned(message);
    const int frameClass = (message->type >> 3) & 7;
    const int subKind = message->type & 3;
    const quint8* data = message->data;
    const int len = message->len;

    switch (frameClass) {
    case 0:
        switch (message->id) {
        case kSysTableId: OnSysTable(subKind, data, len); break;
        case kStatusTable: OnStatusTable(subKind, data, len); break;
        case kRunTable4: OnRunTable4(subKind, data, len); break;
        case kPositionTable: OnRunTable7(subKind, data, len); break;
        default: break;
        }
        break;
    case 1:
        switch (message->id) {
        case kAlarmTable: OnAlarmTable(subKind, data, len); break;
        case kAckTable: OnAckTable(subKind, data, len); break;
        default: break;
        }
        break;
    case 2:
        if (message->id == kEventsId)
            OnVisualEvent(subKind, data, len);
        break;
    default:
        break;
    }
}

int Machine::OnSysTable(int subKind, const quint8* data, int len)
{
    {
        // What the controller sent is held from now on, except where the
        // program stored bytes not yet sent: the answer may be to a read
        // sent before the store, and the store goes out as stored.
        QMutexLocker lock(&m_held.Lock());
        quint8* copy = m_tables.SysTable();
        std::array<quint8, ParamTables::kSysTableSize> before;
        std::memcpy(before.data(), copy, before.size());
        if (m_tables.ApplyTo(kSysTableId, subKind, data, len, [&](int position, const quint8*, int count) {
                m_held.Receive(position, count, copy, before.data());
            }) < 0)
            return -1;
        if (subKind == ParamTables::WholeBlock)
            m_held.Receive(0, len, copy, before.data());
    }
    if (subKind == ParamTables::WholeBlock) {
        std::fputs("Parse_Table_Sys", stdout);
        std::fflush(stdout);
    }
    quint8 word[2] = {};
    m_tables.Read(kSysTableId, kSwitchWordAt, int(sizeof word), word);
    const quint16 switchWord = U16(word);
    const bool changed = s_lastSwitchWord.exchange(switchWord) != switchWord;
    if (changed || !m_bSysFlagsSeen) {
        m_bSysFlagsSeen = true;
        DecodeSysFlags();
    }
    return 0;
}

int Machine::OnStatusTable(int subKind, const quint8* data, int len)
{
    if (m_tables.ApplyTo(kStatusTable, subKind, data, len) < 0)
        return -1;
    if (subKind == ParamTables::NoData)
        return -2;

    SendNextEc();

    // The block's placement is counted before its run state is published:
    // whoever sees the new state (the run page keeping where the run
    // resumes, a start) sees the placement counted. The count looks at the
    // state before the block and the block's own, since a block can report
    // a component placed together with the pause or stop that came after it.
    const quint32 word = m_tables.Status();
    const quint16 curEc = quint16(m_tables.CurEc() & 0xFFFF);
    if (curEc != 0xFFFF && s_lastCurEc.load() != curEc) {
        s_lastCurEc = curEc;
        const int before = m_status.IsDecoded() ? int(m_status.RunStateNow()) : -1;
        OnCurEcChanged(before, int(word & MachineStatus::RunStateMask));
    }

    const bool changed = s_lastStatus.exchange(word) != word;
    // A new machine takes the first status word it sees even when it is
    // the one its predecessor saw last; only a change raises anything.
    if (changed || !m_status.IsDecoded()) {
        DecodeStatus();
        if (changed && IsEmergencyStop()) {
            if (g_pEventLogInfo)
                g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmEmergencyStop);
            emit EmergencyStop();
        }
    }
    return 0;
}

int Machine::OnRunTable4(int subKind, const quint8* data, int len)
{
    return m_tables.ApplyTo(kRunTable4, subKind, data, len) < 0 ? -1 : 0;
}

int Machine::OnRunTable7(int subKind, const quint8* data, int len)
{
    return m_tables.ApplyTo(kPositionTable, subKind, data, len) < 0 ? -1 : 0;
}

int Machine::OnAlarmTable(int subKind, const quint8* data, int len)
{
    if (m_tables.ApplyTo(kAlarmTable, subKind, data, len) < 0)
        return -1;
    RaiseMachineAlarm();
    return 0;
}

void Machine::RaiseMachineAlarm()
{
    const int id = m_tables.AlarmBlock()[0];
    if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(id);
    else
        qCDebug(lcMachine) << "machine alarm" << id << "without an event log";
}

int Machine::OnVisualEvent(int subKind, const quint8* data, int len)
{
    if (!data || len <= 0)
        return -1;
    if (subKind == ParamTables::WholeBlock)
        return len > 4 ? -1 : 0;
    if (subKind != ParamTables::PatchList)
        return 0;

    // Items: u16 event id, count byte, then the event's bytes. The stack
    // number carries over to later measure items of the same list.
    int stack = 0;
    for (int at = 0; at < len;) {
        if (len - at < 2) {
            qWarning() << "event list: item cut at byte" << at << "of" << len;
            break;
        }
        const int id = U16(data + at);
        const bool withValue = id >= 3 && id <= 5;
        const int itemSize = withValue ? 5 : 4;
        if (len - at < itemSize) {
            qWarning() << "event list: event" << id << "cut at byte" << at << "of" << len;
            break;
        }
        const qint16 value = withValue ? qint16(U16(data + at + 3)) : 0;
        at += itemSize;
        if (id == kEventMeasure && at < len)
            stack = data[at++];

        switch (id) {
        case kEventMeasure:
            // The main window reads the request in the slot the signal
            // reaches; without one there is nobody to measure.
            if (ShellAccess::SetVisualRequest(value / 100.0f, stack))
                emit VisualEcCalib();
            else
                qCDebug(lcMachine) << "measure request dropped: no main window";
            break;
        case kEventAtTarget:
            emit MachineAtTargetPos();
            ShellAccess::SetAtTarget(true);
            break;
        case kEventOrientCalib:
            emit VisualMachineOrientCalib();
            break;
        default:
            break;
        }
    }
    return 0;
}
