// Run control on the GUI thread: run, step, stop, unloading the work file,
// the counters and the resume point.

#include "core/ControllerIds.h"
#include "core/Machine.h"

#include "core/MachineEcSendThread.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/SendWaitHook.h"
#include "core/StatisticMgr.h"
#include "program/ProgramFileLoadMgr.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

namespace {
using ControllerIds::kCommandTable;
// How long leaving the run page waits for the stopped block after its
// stop: as long as the stop itself waits for its acknowledgement.
const int kStoppedBlockWaitMs = 1000;
}

void Machine::StartRun(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    // A refusal leaves m_nRunStarted alone: a finished run still waiting for
    // its production record keeps its mark.
    if (!g_bPcbCalibrated && (mode == 1 || !m_bStepping)) {
        ShowOperatorTip(QStringLiteral("PCB Not Calibrated!"));
        return;
    }
    // Offline every sender sends nothing: the start refuses before it
    // changes anything. A touch the link's loss overtook (its queued end has
    // not run yet) changes nothing either: that end still finds the lost
    // run's record owed and queues it once.
    if (RefusedOffline())
        return;

    if (mode == 0) {
        const bool stopped = IsStopped();
        if (stopped) {
            ClearQueueAndBuffer();
            QMutexLocker lock(&m_runLock);
            m_nSentEc = qint16(m_nNextEc - 1);
        }
        const int board = m_pLoadMgr ? m_pLoadMgr->GetNextBoardIndex(m_nCurBoard) : -1;
        if (board < 0) {
            ShowOperatorTip(tr("无可用的拼板"));
            return;
        }
        {
            QMutexLocker lock(&m_runLock);
            if (stopped) {
                m_nSendBoard = qint16(board);
                m_bFeedEnded = false;
            }
            m_nCurBoard = qint16(board);
        }
        // See the run's command below: a step never written owes nothing.
        // Nor does it touch the run time: a continuous run the controller
        // goes on with keeps its timer and accumulator. The GUI thread
        // delivers no tick while the send waits, so the time taken once the
        // step was written is still the time at the touch.
        if (RefusedNotWritten(SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdStep"), true)))
            return;
        StopRunTimer();
        m_nRunTimeAcc = m_nRunTime.load();
        m_bStepping = true;
        m_nRunStarted = 1;
        return;
    }

    if (IsStopped()) {
        ClearQueueAndBuffer();
        const int board = m_pLoadMgr ? m_pLoadMgr->GetNextBoardIndex(m_nResumeBoard) : -1;
        {
            QMutexLocker lock(&m_runLock);
            m_nNextEc = m_nResumeEc.load();
            m_nCurBoard = m_nResumeBoard.load();
            m_nSentEc = qint16(m_nResumeEc - 1);
            if (board >= 0) {
                m_nSendBoard = qint16(board);
                m_nCurBoard = qint16(board);
            }
            m_bFeedEnded = false;
        }
        if (board < 0) {
            ShowOperatorTip(tr("无可用的拼板"));
            return;
        }
    }
    // From a pause this goes on where the controller stopped. A run that
    // ended while paused (its last placement reported after the pause)
    // keeps answering with the end of the program, so the controller ends
    // its run instead of being fed the program once more.
    //
    // The link can go during the buffer clear above (three tries of half a
    // second): then this command is never written, and nothing is timed,
    // stepped or owed for a run that never began. What moved before it
    // stays moved: the place position and the board taken from the resume
    // point, and the emptied queue, which a run from stopped sets again
    // the same way. A command written and left unanswered still starts:
    // the controller may have taken it.
    if (RefusedNotWritten(SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdContinue"), true)))
        return;
    StartRunTimer();
    m_RunClock.start();
    m_nRunStarted = 1;
}

void Machine::ClearQueueAndBuffer()
{
    // However the run stopped (the stop button, the controller by itself, a
    // camera failure), components still queued for the old run would reach
    // the controller after its buffer is cleared and be placed again when
    // the run resumes at the first unplaced one.
    if (m_pEcSendThread)
        m_pEcSendThread->ClearEc();
    SendCmdBufClearFrame();
}

void Machine::StopRun()
{
    // A pause or stop never written leaves the run as it was, with the
    // offline tip: the controller goes on, and so does the step run. The run
    // timer is touched only once the pause was written, so a refusal leaves
    // it exactly as it was, running or stopped by an earlier pause left
    // unanswered. One written and left unanswered counts as given.
    if (IsRunContinue()) {
        const int paused = SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdPause"), true);
        if (RefusedNotWritten(paused))
            return;
        // The GUI thread delivers no tick while the send waits: the time
        // stops at the touch, not at the answer.
        StopRunTimer();
        m_bStepping = false;
        if (paused < 0)
            ShowOperatorTip(tr("控制器未应答暂停命令，请检查机器！"));
        m_nRunTimeAcc = m_nRunTime.load();
    } else if (IsPaused() || IsRunStep()) {
        // The queue is left as it is, whatever the stop's answer: an
        // acknowledgement does not prove the stop arrived (another frame's
        // on the same record can be taken for it), and a controller still
        // paused goes on with the queue when Run continues it. What drains
        // into a controller that did stop is cleared with its buffer when
        // the next run or step starts (ClearQueueAndBuffer).
        const int stopped = SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdStop"), true);
        if (RefusedNotWritten(stopped))
            return;
        if (stopped < 0)
            ShowOperatorTip(tr("控制器未应答停止命令，请检查机器！"));
        EndRun(RunEnd::StopKey);
    } else {
        m_bStepping = false;
        StopRunTimer();
    }
}

void Machine::UnloadWorkFile(bool ask)
{
    if (m_bStepping || IsRunning() || IsPaused()) {
        if (ask && !AskOperatorConfirm(tr("退出文件加载将终止贴片机运行")))
            return;
        SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdStop"), true);
        // The block that reports the stop can also report the placement a
        // pause let finish; it is counted only while the program is loaded.
        // So the program stays until the controller is seen stopped, and the
        // resume point and the record below include that placement. A
        // controller that does not report its stop in time (a dead link, an
        // unanswered stop) is left as it is: whatever it reports later
        // counts nothing.
        WaitUntilReportedStopped(kStoppedBlockWaitMs);
        RestartBufClr();
        QMutexLocker lock(&m_runLock);
        m_nSentEc = qint16(m_nNextEc - 1);
    }

    // Feeding stops here: from now on the receive loop finds no program.
    ProgramFileLoadMgr* program = nullptr;
    {
        QMutexLocker lock(&m_runLock);
        program = m_pLoadMgr;
        m_pLoadMgr = nullptr;
    }
    const bool hadProgram = program != nullptr;
    QString name;
    if (program) {
        name = program->GetProgramFileName();
        delete program;
    }

    QThread::msleep(10);

    {
        QMutexLocker lock(&m_runLock);
        // Once the operator agreed, whatever the controller did with the
        // stop: the step run is over, the run timer stops, and the next run
        // page finds no run behind it. Without a program no resume point
        // is kept: there is nothing to resume.
        EndRunLocked(RunEnd::Leaving, hadProgram ? name : QString());
    }
    ClearRunCount();
}

bool Machine::WaitUntilReportedStopped(int timeoutMs)
{
    SendWaitScope held;
    return held.Wait(
        [this](int ms) {
            QElapsedTimer clock;
            clock.start();
            while (!IsStopped()) {
                if (clock.elapsed() >= ms)
                    return false;
                QThread::msleep(2);
            }
            return true;
        },
        timeoutMs);
}

void Machine::KeepResumePoint()
{
    QMutexLocker lock(&m_runLock);
    KeepResumePointLocked();
}

void Machine::KeepResumePointLocked()
{
    m_nResumeEc = m_nNextEc.load();
    m_nResumeBoard = m_nCurBoard.load();
    m_nResumeEcDone = m_nRunEcDone.load();
}

void Machine::ClearRunCount()
{
    QMutexLocker lock(&m_runLock);
    m_nRunTime = 0;
    m_nRunTimeAcc = 0;
    m_nNextEc = 0;
    m_nCurBoard = 0;
    m_nRunEcDone = 0;
    m_Statistic.numEC = 0;
    m_Statistic.numPCB = 0;
    m_Statistic.ST.fill(0);
    m_Statistic.workFile.clear();
}

void Machine::ResetPanelIndex()
{
    if (!m_pLoadMgr)
        return;
    const int board = m_pLoadMgr->GetNextBoardIndex(0);
    if (board >= 0)
        m_nCurBoard = qint16(board);
}

bool Machine::InstallWorkFile(ProgramFileLoadMgr* program)
{
    ProgramFileLoadMgr* previous = nullptr;
    {
        QMutexLocker lock(&m_runLock);
        previous = m_pLoadMgr;
        m_pLoadMgr = program;
    }
    delete previous;
    if (!program)
        return false;

    S_PcbCalib calib;
    program->GetPcbCalib(calib);
    SetPcbCalibration(calib.Factor, calib.nFinished != 0);

    const QString name = program->GetProgramFileName();
    const int count = program->GetEcCount(false);
    if (name == m_strResumeFile && count == m_nResumeEcCount) {
        QMutexLocker lock(&m_runLock);
        m_nNextEc = m_nResumeEc.load();
        const int board = m_nResumeBoard;
        m_nCurBoard = qint16(board >= 0 && board < program->GetBoardCount() ? board : 0);
        m_nSentEc = qint16(m_nNextEc - 1);
        return true;
    }
    {
        QMutexLocker lock(&m_runLock);
        m_nResumeEc = 0;
        m_nResumeBoard = 0;
        m_nResumeEcDone = 0;
        m_strResumeFile = name;
        m_nResumeEcCount = count;
        m_nNextEc = 0;
        m_nCurBoard = 0;
        m_nSentEc = -1;
    }
    ResetPanelIndex();
    return false;
}

QString Machine::GetRunTimeText() const
{
    const quint32 s = quint32(m_nRunTime.load()) / 1000u;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600u, 2, 10, zero)
        .arg((s % 3600u) / 60u, 2, 10, zero)
        .arg(s % 60u, 2, 10, zero);
}
