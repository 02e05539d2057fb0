#include "core/OfflineRefusal.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"

#include <QCoreApplication>

QString OfflineTipText()
{
    // The link loss's message (Machine::OnLinkLost), so one text tells the
    // operator what happened and what helps wherever it is met.
    return QCoreApplication::translate("Machine", "与控制器的连接已断开，机器离线。请检查连接后重新启动程序。");
}

bool RefusedOffline()
{
    if (g_bOnline)
        return false;
    ShowOperatorTip(OfflineTipText());
    return true;
}

bool RefusedNotWritten(int sendResult)
{
    if (!Machine::NothingWritten(sendResult))
        return false;
    ShowOperatorTip(OfflineTipText());
    return true;
}
