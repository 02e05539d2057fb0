#include "shell/MachineMoves.h"

#include "core/DebugBlock.h"
#include "core/Machine.h"
#include "shell/DlgWaiting.h"

#include <QString>

namespace MachineMoves {

int SendWaited(const char* command)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), true);
}

bool MoveTo(qint32 x, qint32 y, int tool, int option)
{
    if (!g_pMachine)
        return false;
    DlgWaiting::ForgetArrival();
    S_DebugBlock block;
    block.nX = x;
    block.nY = y;
    block.nTool = quint8(tool);
    block.nOption = quint8(option);
    if (g_pMachine->SendDebugFrame(&block) < 0)
        return false;
    SendWaited("CmdToSetPos");
    return true;
}

} // namespace MachineMoves
