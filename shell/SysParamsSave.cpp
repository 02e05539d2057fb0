/*
 * Sends the store and reduces its result to stored or not: only a positive result counts as
 * stored.
 */
#include "shell/SysParamsSave.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "shell/MachineMoves.h"

#include <QCoreApplication>

namespace SysParamsSave {

int Send()
{
    return g_pMachine ? g_pMachine->SaveToSysFile() : Machine::SendOffline;
}

bool Store()
{
    const int sent = Send();
    if (sent > 0)
        return true;
    // RefusedNotWritten has already shown its tip here; going on would report one failed save
    // twice.
    if (RefusedNotWritten(sent))
        return false;
    // Written, and the controller never said it stored them.
    ShowOperatorTip(QCoreApplication::translate("FormSmt", "系统文件保存失败"));
    return false;
}

void Switch(bool on, const char* closeCmd, const char* openCmd)
{
    if (!g_pMachine)
        return;
    if (MachineMoves::SendKeyCommand(on ? closeCmd : openCmd))
        Store();
}

void SwitchSysStackOffsets()
{
    // Checked here as well because the argument calls IsSysSTBiasOpen before Switch can test the
    // pointer.
    if (g_pMachine)
        Switch(g_pMachine->IsSysSTBiasOpen(), "CmdSysSTBiasClose", "CmdSysSTBiasOpen");
}

} // namespace SysParamsSave
