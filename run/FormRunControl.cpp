// Run, Step and Stop with their shared click guard, the check of the
// program's component records before the machine moves, and the end of a
// run as the 500 ms tick (or a start before it) finds it.

#include "run/FormRun.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/base/MessageSink.h"
#include "core/base/Tool.h"
#include "program/ProgramFileLoadMgr.h"

int FormRun::CheckProgram(int& check) const
{
    check = 0;
    if (!g_pMachine)
        return -1;
    const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
    if (!program)
        return -2;
    // Array counts that give no board (negative, or a product beyond 32
    // bits): nothing could be placed.
    if (program->GetBoardCount() <= 0)
        return -4;
    const int count = program->GetEcCount(false);
    for (int i = 0; i < count; ++i) {
        S_EComponent rec;
        program->GetEcRecord(rec, i);
        check = Machine::CheckEcInfo(rec);
        if (check != 0)
            return -3;
    }
    return 0;
}

void FormRun::ReportNoProgram(const QString& text)
{
    ShowConfirmation(text);
    if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmNoWorkFile);
}

bool FormRun::PreRunCheckPasses()
{
    int check = 0;
    const int r = CheckProgram(check);
    if (check != 0 || r == -4) {
        ShowOperatorTip(check != 0 ? Tool::GetEcCheckText(check) : tr("无可用的拼板"));
        return false;
    }
    if (r < 0) {
        ReportNoProgram(QStringLiteral("file error!"));
        return false;
    }
    return true;
}

void FormRun::btnRunClicked()
{
    if (!m_tClick.Accept())
        return;
    if (!PreRunCheckPasses())
        return;
    if (g_pMachine->IsRunContinue())
        return;
    TakeRunEndIn();
    if (!g_pMachine->IsRunStep())
        ShowBoardCaption(g_pMachine->m_nCurBoard);
    g_pMachine->StartRun(1);
}

void FormRun::btnStepClicked()
{
    if (!m_tClick.Accept() || !g_pMachine)
        return;
    // A step sends components as a run does: the same records must pass.
    if (!PreRunCheckPasses())
        return;
    TakeRunEndIn();
    g_pMachine->StartRun(0);
}

void FormRun::btnStopClicked()
{
    if (!m_tClick.Accept() || !g_pMachine)
        return;
    // The link's loss has already ended the run; the operator is told why
    // the key does nothing.
    if (RefusedOffline())
        return;
    g_pMachine->StopRun();
}

void FormRun::TakeRunEndIn()
{
    // The 500 ms tick, and Run or Step before it: the controller may have
    // ended a run since the last tick (by itself, or for a camera failure),
    // however short the run and whether or not a tick saw it running, and
    // the resume point is kept before a start reads it, or the run would go
    // on from an older one.
    if (g_pMachine->TakeRunEnd()) {
        HandleRunEnd();
        RefreshCounters();
    }
}

void FormRun::HandleRunEnd()
{
    // Whatever stopped the controller, the run it reported has ended: a
    // step run too, so the next Step is gated again.
    g_pMachine->EndRun(Machine::RunEnd::SeenStopped);
}
