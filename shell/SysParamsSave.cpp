#include "shell/SysParamsSave.h"

#include "core/OfflineRefusal.h"
#include "shell/DlgTip.h"
#include "shell/MachineMoves.h"

#include <QCoreApplication>

namespace SysParamsSave {

bool Store(QWidget* parent)
{
    const int sent = MachineMoves::SendWaited("CmdSaveToSysFile");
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
