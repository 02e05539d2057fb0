#include "shell/SysParamsSave.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "shell/DlgTip.h"

#include <QCoreApplication>

namespace SysParamsSave {

int Send()
{
    return g_pMachine ? g_pMachine->SaveToSysFile() : Machine::SendOffline;
}

bool Store(QWidget* parent)
{
    const int sent = Send();
    if (sent > 0)
        return true;
    if (RefusedNotWritten(sent))
        return false;
    // Written, and the controller never said it stored them.
    DlgTip tip(parent);
    tip.m_strText = QCoreApplication::translate("FormSmt", "系统文件保存失败");
    tip.exec();
    return false;
}

} // namespace SysParamsSave
