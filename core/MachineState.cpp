// The machine state: decoding of the status and switch words, the queries
// on the system table copy, the component record limits and the run-time
// timer.

#include "core/Machine.h"

#include "core/ControllerIds.h"
#include "core/MotionTools.h"
#include "program/ProgramRecords.h"

#include <QTimer>

namespace {

using ControllerIds::kSwitchWordAt; // word 23
using ControllerIds::kSysTableId;

} // namespace

void Machine::DecodeStatus()
{
    m_status.Decode(m_tables.Status());
}

void Machine::DecodeSysFlags()
{
    quint8 word[2] = {};
    m_tables.Read(kSysTableId, kSwitchWordAt, int(sizeof word), word);
    // Low byte first: bytes 0x34, 0x12 give 0x1234. The buffer starts zeroed, so a byte the read
    // leaves untouched counts as cleared flags.
    m_status.DecodeSysFlags(quint16(word[0] | word[1] << 8));
}

bool Machine::IsCalibTypeThree()
{
    return g_nCalibType == 3;
}

qint32* Machine::GetPcbOriginPtr()
{
    const int at = PcbOriginAt();
    // Points into the table copy itself, so a write through it changes that copy; null when the
    // name has no place there.
    return at < 0 ? nullptr : reinterpret_cast<qint32*>(m_tables.SysTable() + at);
}

int Machine::GetPcbOrigin(qint32 xy[2])
{
    return FetchSysS32s(PcbOriginAt(), xy, 2);
}

int Machine::PcbOriginAt() const
{
    return SysPlaceOf(QStringLiteral("PCBOriginX"));
}

bool Machine::CheckCoordLimit(qint32 x, qint32 y, int tool) const
{
    // The reference points: head 2's place and the down camera's.
    qint32 ref[2] = {0, 0};
    // Other tools, and a name without a place in the table, are measured from 0, 0.
    if (tool == MotionTool::kHead2 || tool == MotionTool::kDownCamera) {
        const int at = SysPlaceOf(tool == MotionTool::kHead2 ? QStringLiteral("PasteHeadX_1") : QStringLiteral("LaserX"));
        if (at >= 0)
            m_tables.ReadS32s(kSysTableId, at, ref, 2);
    }
    // Widened to 64 bits so the subtraction cannot overflow; a point exactly on the reference
    // passes.
    return qint64(x) - ref[0] >= 0 && qint64(y) - ref[1] >= 0;
}

bool Machine::CheckEcX(qint32 x)
{
    // A negative value wraps to a huge unsigned one (-1 becomes 4294967295), so one comparison
    // enforces 0 to 99999.
    return quint32(x) <= 99999u;
}

bool Machine::CheckEcY(qint32 y)
{
    return quint32(y) <= 99999u;
}

bool Machine::CheckEcHeight(int height)
{
    return quint16(height) <= 999;
}

bool Machine::CheckEcAngle(int angle)
{
    const qint16 a = qint16(angle);
    return a >= -18000 && a <= 18000;
}

bool Machine::CheckEcStation(int station)
{
    const qint16 s = qint16(station);
    return s >= 1 && s <= 100;
}

bool Machine::CheckEcPHead(int head)
{
    const qint16 h = qint16(head);
    return h == 1 || h == 2;
}

// Gives the number of the first check that fails, or 0: Y of 100000 with station 0 returns 2, not
// 5.
int Machine::CheckEcInfo(const S_EComponent& rec)
{
    if (!CheckEcX(rec.X))
        return 1;
    if (!CheckEcY(rec.Y))
        return 2;
    if (!CheckEcHeight(rec.Height))
        return 3;
    if (!CheckEcAngle(rec.Angle))
        return 4;
    if (!CheckEcStation(rec.STNo))
        return 5;
    if (!CheckEcPHead(rec.PHead))
        return 6;
    return 0;
}

void Machine::StartRunTimer()
{
    // Starting an active QTimer again would restart its interval, so a running one is left alone.
    if (m_pRunTimer && !m_pRunTimer->isActive())
        m_pRunTimer->start(200);
}

void Machine::StopRunTimer()
{
    if (m_pRunTimer && m_pRunTimer->isActive())
        m_pRunTimer->stop();
}

bool Machine::IsRunTimerActive() const
{
    return m_pRunTimer && m_pRunTimer->isActive();
}

void Machine::TimerProc()
{
    const qint64 elapsed = m_RunClock.isValid() ? m_RunClock.elapsed() : 0;
    // Adds the time EndRunLocked kept: 5000 kept and 1200 on the clock show 6200.
    m_nRunTime = qint32(elapsed + m_nRunTimeAcc);
}

void Machine::OnWaitingFinished()
{
    emit MachineAtTargetPos();
}
