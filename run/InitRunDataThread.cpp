/*
 * Turns the program's tray and stack records into named machine parameters and sends them from a
 * worker thread, while the page that started it sits in a modal dialog. run() takes the IC trays
 * first, then the other stacks, then the read requests for the trays' start elements. Values are
 * stored in the machine's table copy under a name ending in the stack number, and a send call then
 * passes the station on. The steps share m_nFailures: once it is above zero the loops stop, and
 * the page undoes the load.
 */
#include "run/InitRunDataThread.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "program/ProgramFileLoadMgr.h"
#include "program/StackIds.h"
#include "run/FormWorkFile.h"

#include <QDebug>

namespace {

using ControllerIds::kSysTableId;

// The pitch between the first and the last element's centre over `count`
// elements (0.01 mm, truncated); 0 for fewer than two elements.
qint32 TrayStep(qint32 first, qint32 last, qint32 count)
{
    // One element has no gap to its neighbour, and a count of 1 would divide by zero below.
    if (count < 2)
        return 0;
    // Centres at 1000 and 4000 with 4 elements have three gaps: 3000 / 3 = 1000. The subtraction
    // runs in 64 bits because the difference of two qint32 values can overflow 32.
    return qint32((qint64(last) - first) / (count - 1));
}

QString Name(const char* prefix, int stack)
{
    return QString::fromLatin1(prefix) + QString::number(stack);
}

} // namespace

InitRunDataThread::InitRunDataThread(FormWorkFile* page)
    : QThread(page)
    , m_pWorkFile(page)
{
    // The connection type is chosen when the signal is emitted, so the slot runs in the thread the
    // machine object lives in, not in this one.
    if (g_pMachine)
        connect(this, &InitRunDataThread::WaitingFinished, g_pMachine, &Machine::OnWaitingFinished);
}

InitRunDataThread::~InitRunDataThread() = default;

void InitRunDataThread::Count(int result)
{
    if (result < 0)
        ++m_nFailures;
}

void InitRunDataThread::SetHundredths(Machine& machine, const QString& name, qint32 value)
{
    // Divided as a decimal, so a value below 100 keeps its hundredths.
    if (!machine.SetSysParamVal(name, FixedPoint::FromUnits(value, 2), kSysTableId))
        ++m_nFailures;
}

void InitRunDataThread::SetPlain(Machine& machine, const QString& name, qint32 value)
{
    if (!machine.SetSysParamVal(name, double(value), kSysTableId))
        ++m_nFailures;
}

void InitRunDataThread::run()
{
    Machine* machine = g_pMachine;
    const ProgramFileLoadMgr* program = machine ? machine->LoadMgr() : nullptr;
    if (machine && program) {
        SendIcTrayData(*machine, *program);
        SendStackData(*machine, *program);
        RequestIcTrayStep(*machine, *program);
    } else {
        // With nothing to send the run must not look complete: SendRunData() takes zero failures
        // as success.
        ++m_nFailures;
    }
    // Emitted on both paths, since the page waits in the dialog whatever the result was.
    emit WaitingFinished();
}

void InitRunDataThread::SendIcTrayData(Machine& machine, const ProgramFileLoadMgr& program)
{
    // Failures are looked at between trays: after a refused store or write the rest of that tray
    // is still sent, then the loop ends.
    for (int i = 0; i < program.GetIcTrayCount() && m_nFailures == 0; ++i) {
        S_ICTray tray;
        program.GetIcTrayRecord(tray, i);
        const int n = tray.ID;
        if (!StackIds::IsIcTray(n)) {
            qWarning() << "IC tray" << i << "has stack number" << n << "outside the IC trays; not sent";
            continue;
        }
        // IntervalX and IntervalY are used as the last element's centre, not as a spacing; the
        // pitch is worked out from them here.
        SetHundredths(machine, Name("StationX_", n), TrayStep(tray.CenterX, tray.IntervalX, tray.NumX));
        SetHundredths(machine, Name("StationY_", n), TrayStep(tray.CenterY, tray.IntervalY, tray.NumY));
        // Element counts take the same division by 100 as lengths: 12 elements are stored as 0.12.
        SetHundredths(machine, Name("StationDevX_", n), tray.NumX);
        SetHundredths(machine, Name("StationDevY_", n), tray.NumY);
        if (m_pWorkFile->m_bNewRun) {
            SetHundredths(machine, Name("StationStep_", n), tray.Start);
        } else {
            // The station record carries the start element too: when
            // resuming, it must carry the controller's own, not an older
            // copy, or the tray would go back to elements already taken.
            Count(machine.SendRMachineParam(kSysTableId, Name("StationStep_", n), 2, true));
            if (m_nFailures) {
                // The record is not sent: what was stored of it is given up,
                // so the copy takes the controller's values again.
                machine.ForgetSysBytes(machine.GetParamAddr(Name("StationType_", n), kSysTableId),
                                       ControllerIds::kStationRecordBytes);
                return;
            }
        }
        // Has to follow the stores above, because the record is sent from the table copy.
        Count(machine.SendWMachineStationType(n));
        SetHundredths(machine, Name("InhaleX_", n), tray.CenterX);
        SetHundredths(machine, Name("InhaleY_", n), tray.CenterY);
        Count(machine.SendWMahcineParamInhale(n));
    }
}

void InitRunDataThread::SendStackData(Machine& machine, const ProgramFileLoadMgr& program)
{
    const bool sysOffsets = machine.IsSysSTBiasOpen();
    for (int i = 0; i < program.GetStackCount() && m_nFailures == 0; ++i) {
        S_Station st;
        program.GetStackRecord(st, i);
        const int n = st.ID;
        if (n < 0 || n >= StackIds::kRecords || StackIds::IsIcTray(n))
            continue; // IC trays have their own data
        qint32 dx = 0;
        qint32 dy = 0;
        if (sysOffsets) {
            // The system offset of stack n is looked up at n - 1, so stack 1 reads entry 0, and
            // stack 0 has no entry and keeps 0, 0.
            if (n - 1 >= 0 && n - 1 < StackIds::kRecords) {
                S_StOffset offset;
                program.GetSysStackOffset(offset, n - 1);
                dx = offset.DetaX;
                dy = offset.DetaY;
            }
        } else {
            int step[2] = {0, 0};
            Tool::GetFeedStep(n, step);
            dx = st.DeltX + step[0];
            dy = st.DeltY + step[1];
        }
        SetHundredths(machine, Name("StationDevX_", n), dx);
        SetHundredths(machine, Name("StationDevY_", n), dy);
        // Stored undivided, unlike the offsets above: a value of 4 stays 4.
        SetPlain(machine, Name("StationStep_", n), st.FeedRates);
        SetPlain(machine, Name("StationType_", n), st.nPullStripSpeed);
        Count(machine.SendWMachineStationType(n));
    }
}

void InitRunDataThread::RequestIcTrayStep(Machine& machine, const ProgramFileLoadMgr& program)
{
    for (int i = 0; i < program.GetIcTrayCount() && m_nFailures == 0; ++i) {
        S_ICTray tray;
        if (program.GetIcTrayRecord(tray, i) != 0 || !StackIds::IsIcTray(tray.ID))
            continue;
        Count(machine.SendRMachineParam(kSysTableId, Name("StationStep_", tray.ID), 2, false));
    }
}
