// Run control on the receive loop: feeding the controller with the
// loaded program's components as it asks for them, and following its
// progress from component to component and board to board.

#include "core/Machine.h"

#include "core/base/SmtLogging.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/MachineEcSendThread.h"
#include "core/ShellState.h"
#include "program/ProgramFileLoadMgr.h"
#include "program/StackIds.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

void RaiseNoWorkFile()
{
    if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmNoWorkFile);
}

} // namespace

int Machine::SendNextEc()
{
    if (!ShellAccess::IsPresent())
        return -1;
    const quint32 word = StatusWord();
    const quint32 state = word & MachineStatus::RunStateMask;
    if (ShellAccess::CurrentPageId() != kRunPageId || !(word & MachineStatus::WantsNextEcBit)
        || (state != MachineStatus::Step && state != MachineStatus::Continuous))
        return 0;

    QMutexLocker lock(&m_runLock);
    if (!m_pLoadMgr)
        return 0; // unloaded: nothing more is fed
    if (m_bFeedEnded) {
        QueueEndMarker();
        return 0;
    }
    const int r = GetEcRunState(m_nSentEc + 1);
    if (r == -2) {
        // Every component of the send board is queued: on to the next board.
        const qint16 lastSent = m_nSentEc;
        m_nSentEc = -1;
        const int board = GetNextBoard(m_nSendBoard + 1);
        if (board < 0) {
            QueueEndMarker();
            m_nSentEc = lastSent;
            return 0;
        }
        m_nSendBoard = qint16(board);
        const int s = GetBoardRunState(board);
        if (s == -2) {
            QueueEndMarker();
            m_nSentEc = lastSent;
            return 0;
        }
        if (s != 0 && s != 1) {
            qCDebug(lcMachine).noquote() << QStringLiteral("器件文件错误或器件序号不在范围内");
            return -1;
        }
    } else if (r != 0 && r != 1) {
        qWarning().noquote() << QStringLiteral("器件文件错误或器件序号不在范围内");
        return -1;
    }

    S_EComponent rec;
    if (GetEcToSend(m_nSentEc, rec) < 0)
        return 0; // the next request tries the same component again
    if (m_pEcSendThread)
        m_pEcSendThread->AddEc(rec);
    m_nSentEc = qint16(rec.ID);
    return 0;
}

int Machine::OnCurEcChanged(int stateBefore, int blockState)
{
    // A change reported while the controller is stopped, before and in its
    // block, is not counted: a stopped controller places nothing, and the
    // resume point was kept when it stopped.
    if (!ShellAccess::IsPresent() || ShellAccess::CurrentPageId() != kRunPageId
        || !(MachineStatus::IsOnTheRun(stateBefore) || MachineStatus::IsOnTheRun(blockState)))
        return -1;

    QMutexLocker lock(&m_runLock);
    if (!m_pLoadMgr)
        return -1; // unloaded: the run's record and resume point are kept already
    const quint16 n = quint16(CurEc() & 0xFFFF);
    const int r = GetEcRunState(n);
    // The component the run goes on with is settled before anyone hears of
    // the placement: after a board's last one, the next board's first.
    m_nNextEc = qint16(r == 1 ? 0 : n + 1);
    ++m_nRunEcDone;
    ++m_Statistic.numEC;
    // The counted stacks are counted each; components of any other stack
    // only in the total.
    S_EComponent placed;
    if (GetLoadedEcRecord(n, placed) >= 0 && StackIds::IsCounted(placed.STNo))
        ++m_Statistic.ST[placed.STNo];

    if (r == 0) {
        emit RefreshRunEcInfo(n);
    } else if (r == 1) {
        emit RefreshRunEcInfo(n);
        const int s = GetBoardRunState(m_nCurBoard);
        const int next = s == 0 ? GetNextBoard(m_nCurBoard + 1) : -1;
        if (s == 1 || (s == 0 && next < 0)) {
            // The last usable board, even when boards after it are skipped.
            FinishRun();
        } else if (s == 0) {
            m_nCurBoard = qint16(next);
            emit RefreshRunPinBanInfo(m_nCurBoard);
        } else {
            qCDebug(lcMachine).noquote() << tr("拼板文件错误或拼板序号不在范围内");
        }
    } else {
        qCDebug(lcMachine).noquote() << tr("拼板文件错误或拼板序号不在范围内");
    }
    return -1;
}

void Machine::FinishRun()
{
    ++m_Statistic.numPCB;
    EndRunLocked(RunEnd::LastBoard, RunFileLocked());
    RestartBufClr();
    m_nSentEc = -1;
    m_bFeedEnded = true;
    emit RefreshRunEcInfo(-2);
    emit RefreshRunPinBanInfo(0);
}

int Machine::GetNextBoard(int n) const
{
    if (!m_pLoadMgr)
        return -2;
    return m_pLoadMgr->GetNextBoardIndex(qint16(n));
}

int Machine::GetBoardRunState(int n) const
{
    if (!m_pLoadMgr) {
        RaiseNoWorkFile();
        return -1;
    }
    return m_pLoadMgr->GetBoardRunState(quint16(n));
}

int Machine::GetEcRunState(int n) const
{
    if (!ShellAccess::IsPresent() || !m_pLoadMgr)
        return -1;
    return m_pLoadMgr->GetEcRunState(quint16(n));
}

int Machine::GetLoadedEcRecord(int n, S_EComponent& rec) const
{
    if (!m_pLoadMgr) {
        RaiseNoWorkFile();
        return -4;
    }
    return m_pLoadMgr->GetEcRecord(rec, quint16(n));
}

int Machine::GetBoardOffset(qint32 out[2], int n) const
{
    if (!ShellAccess::IsPresent())
        return -1;
    if (!m_pLoadMgr) {
        RaiseNoWorkFile();
        return -4;
    }
    return m_pLoadMgr->GetBoardOffset(out, quint16(n));
}

int Machine::AddBoardOffset(qint32 xy[2], int n) const
{
    qint32 offset[2] = {0, 0};
    if (GetBoardOffset(offset, n) < 0)
        return -1;
    xy[0] += offset[0];
    xy[1] += offset[1];
    return 0;
}

int Machine::GetEcToSend(int n, S_EComponent& rec)
{
    if (!m_pLoadMgr) {
        RaiseNoWorkFile();
        return -4;
    }
    S_EComponent next;
    const int index = m_pLoadMgr->GetNextEnabledEcRecord(qint16(n), next);
    if (index < 0)
        return index;
    next.ID = quint16(index);
    const int board = m_nSendBoard;
    qint32 xy[2] = {next.X, next.Y};
    AddBoardOffset(xy, board); // array panels: the board's place in the array
    next.X = xy[0];
    next.Y = xy[1];
    {
        // The flag and the block it belongs to, as one.
        QMutexLocker calib(&PcbCalibLock());
        if (g_bPcbCalibrated && TransPCBToMachine(next) != 0)
            return -2;
    }
    if (m_pLoadMgr->GetPanelType() == PANEL_COORD) {
        // Coordinate panels: each board's place relative to the first one,
        // in machine coordinates.
        S_Panel here, first;
        if (m_pLoadMgr->GetPanelRecord(here, board) == 0 && m_pLoadMgr->GetPanelRecord(first, 0) == 0) {
            next.X += here.X - first.X;
            next.Y += here.Y - first.Y;
        }
    }
    rec = next;
    return 1;
}
