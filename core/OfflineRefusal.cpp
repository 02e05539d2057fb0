#include "core/OfflineRefusal.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"

#include <QCoreApplication>

QString OfflineTipText()
{
    // The link loss's message (Machine::OnLinkLost), so one text tells the
    // operator what happened and what helps wherever it is met.
    return QCoreApplication::translate("Machine", "与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
}

bool RefusedOffline()
{
    if (g_bOnline)
        return false;
    ShowOperatorTip(OfflineTipText());
    return true;
}

QString NotBuiltTipText()
{
    return QCoreApplication::translate("Machine", "命令无法生成，未发送给控制器。请检查参数字典 smt_param.db。");
}

bool RefusedNotWritten(int sendResult)
{
    if (!Machine::NothingWritten(sendResult))
        return false;
    // A command the dictionary cannot build is no matter of the link: a
    // restart would not bring it.
    ShowOperatorTip(sendResult == Machine::SendNotBuilt ? NotBuiltTipText() : OfflineTipText());
    return true;
}

QString UnansweredTipText()
{
    return QCoreApplication::translate("Machine", "控制器没有应答读取请求。请再按一次该键；如果仍然失败，请检查控制器。");
}

bool RefusedUnread(int fetchResult)
{
    if (fetchResult >= 0)
        return false;
    // Written and unanswered: with the link up the next press may well be
    // answered, and nothing needs a restart. A link lost meanwhile is the
    // offline case.
    if (!RefusedNotWritten(fetchResult))
        ShowOperatorTip(g_bOnline ? UnansweredTipText() : OfflineTipText());
    return true;
}
