#include "shell/MachineMoves.h"

#include "core/DebugBlock.h"
#include "core/Machine.h"
#include "shell/DlgWaiting.h"

#include <QString>

namespace MachineMoves {

namespace {

bool SendBlock(qint32 x, qint32 y, int tool, int option)
{
    S_DebugBlock block;
    block.nX = x;
    block.nY = y;
    block.nTool = quint8(tool);
    block.nOption = quint8(option);
    return g_pMachine->SendDebugFrame(&block) >= 0;
}

} // namespace

int SendWaited(const char* command)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), true);
}

int SendMove(const char* command)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    DlgWaiting::ForgetArrival();
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), true);
}

int SendMove(const char* command, quint8 value)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    DlgWaiting::ForgetArrival();
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), value, true);
}

bool MoveTo(qint32 x, qint32 y, int tool, int option)
{
    if (!g_pMachine || !SendBlock(x, y, tool, option))
        return false;
    SendMove("CmdToSetPos");
    return true;
}

bool MoveToStack(qint32 x, qint32 y, int stack)
{
    if (!g_pMachine || !SendBlock(x, y, 3, 1))
        return false;
    SendMove("CmdToSTPos", quint8(stack));
    return true;
}

} // namespace MachineMoves
