// The move keys of the manual test page: none is guarded, each does
// nothing without a machine.

#include "run/FormDebug.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/base/Tool.h"
#include "program/StackIds.h"
#include "shell/DlgParamNumSet.h"
#include "shell/DlgWaiting.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "shell/RangeTip.h"

namespace {

using ControllerIds::kPositionTable;

} // namespace

bool FormDebug::IsTeachableStack(int n)
{
    return StackIds::IsFeeder(n) || StackIds::IsIcTray(n);
}

bool FormDebug::IsTeachablePin(int n)
{
    return StackIds::IsFeeder(n);
}

bool FormDebug::AskNumber(const QString& prompt, bool (*accept)(int), int* n)
{
    DlgParamNumSet pad(nullptr);
    pad.m_strPrompt = prompt;
    pad.SetValue(Tool::FilterNumberText(QString()));
    if (pad.exec() != 1)
        return false;
    *n = pad.m_strValue.toInt(nullptr, 10); // 0 when not a number
    if (accept(*n))
        return true;
    ShowRangeTip();
    return false;
}

void FormDebug::btnToFarClicked()
{
    MachineMoves::MoveToFar();
}

void FormDebug::btnMachineOriginClicked()
{
    if (!g_pMachine)
        return;
    // A move never written (offline, or the port refusing it) moves
    // nothing: the position copy stays and no waiting dialog shows the
    // head at the origin.
    if (!MachineMoves::SendKeyMove("CmdToOrigZeroV"))
        return;
    g_pMachine->ClearCurPos();
    DlgWaiting waiting(this);
    waiting.m_nTickLimit = DlgWaiting::kOriginReturnTicks;
    waiting.exec();
}

void FormDebug::btnPCBOriginClicked()
{
    if (!g_pMachine)
        return;
    qint32 origin[2];
    if (!MachineMoves::MoveToHeldPlace(g_pMachine->PcbOriginAt(), MotionTool::kDownCamera, origin))
        return;
    OrientDialogRegistry::Run(this, OrientKind::kPcbOriginLook, MotionTool::kHead1, 0);
}

void FormDebug::btnSTTakePosClicked()
{
    // Offline no number is asked for a move that cannot be sent.
    if (!g_pMachine || RefusedOffline())
        return;
    const QString prompt = QStringLiteral("%1(%2-%3,%4-%5)")
                               .arg(tr("料栈取料位置"))
                               .arg(StackIds::kFirstFeeder)
                               .arg(StackIds::kLastFeeder)
                               .arg(StackIds::kFirstIcTray)
                               .arg(StackIds::kLastIcTray);
    int n = 0;
    // A machine deleted while the keypad was open sends nothing.
    if (!AskNumber(prompt, &IsTeachableStack, &n) || !g_pMachine || !MachineMoves::MoveToStack(n))
        return;
    OrientDialogRegistry::Run(this, OrientKind::kStackLook, MotionTool::kHead1, n);
}

void FormDebug::btnPBeltPosClicked()
{
    if (!g_pMachine || RefusedOffline())
        return;
    const QString prompt = QStringLiteral("%1(%2-%3)")
                               .arg(tr("拉针位置"))
                               .arg(StackIds::kFirstFeeder)
                               .arg(StackIds::kLastFeeder);
    int n = 0;
    if (!AskNumber(prompt, &IsTeachablePin, &n) || !g_pMachine)
        return;
    // A move never written (the link lost while the keypad was open, or the
    // port refusing it) leaves the head where it is: nothing to teach.
    if (!MachineMoves::SendKeyMove("CmdToPinPos", quint8(n)))
        return;
    OrientDialogRegistry::Run(this, OrientKind::kPinLook, MotionTool::kPin, n);
}

void FormDebug::btnMoveClicked()
{
    if (!g_pMachine)
        return;
    // A reference never cleared: no read, no dialog whose jog keys would
    // move nothing.
    if (!MachineMoves::SendKeyCommand("CmdClearRefCoord"))
        return;
    g_pMachine->SendRMachineParam(kPositionTable, QStringLiteral("StartX"), 16, false);
    OrientDialogRegistry::Run(this, OrientKind::kFree, MotionTool::kHead1, 0);
}

void FormDebug::HeadToUpCamera(const char* command, int kind, int tool)
{
    if (!g_pMachine)
        return;
    // A move never written: no lamp, no dialog over a head that stayed.
    if (!MachineMoves::SendKeyMove(command))
        return;
    // Not a move: an arrival reported meanwhile is the head's.
    MachineMoves::SendWaited("CmdULampOn");
    OrientDialogRegistry::Run(this, kind, tool, 0);
    // The lamp goes off however the dialog ended.
    MachineMoves::SendWaited("CmdULampOff");
}

void FormDebug::btnPH1ToUPClicked()
{
    HeadToUpCamera("CmdPst1ToUCamrPos", OrientKind::kHead1OverUpCamera, MotionTool::kHead1);
}

void FormDebug::btnPH2ToUpClicked()
{
    HeadToUpCamera("CmdPst2ToUCamrPos", OrientKind::kHead2OverUpCamera, MotionTool::kHead2);
}
