#include "core/OfflineRefusal.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/base/MessageSink.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

namespace {

// The one box with the offline text. The loss is reported on the receive
// loop, the boxes open on the GUI thread.
QMutex g_offlineLock;
bool g_offlineBoxOpen = false; // a box with the offline text is open
bool g_lossBoxQueued = false;  // the loss's box is on its way to the GUI thread

// Opens the box `show` shows (GUI thread) unless a box with the offline
// text is open; the loss's box also stays away once a tip took its place.
void showOfflineBox(bool lossBox, const std::function<void()>& show)
{
    {
        QMutexLocker lock(&g_offlineLock);
        if (lossBox && !g_lossBoxQueued)
            return;
        g_lossBoxQueued = false;
        if (g_offlineBoxOpen)
            return;
        g_offlineBoxOpen = true;
    }
    show();
    QMutexLocker lock(&g_offlineLock);
    g_offlineBoxOpen = false;
}

void showOfflineTip()
{
    showOfflineBox(false, [] { ShowOperatorTip(OfflineTipText()); });
}

} // namespace

QString OfflineTipText()
{
    // The link loss's message (Machine::OnLinkLost), so one text tells the
    // operator what happened and what helps wherever it is met.
    return QCoreApplication::translate("Machine", "与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
}

void ShowLinkLossBox()
{
    const QString text = OfflineTipText();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        ShowConfirmation(text);
        return;
    }
    {
        QMutexLocker lock(&g_offlineLock);
        if (g_offlineBoxOpen)
            return;
        g_lossBoxQueued = true;
    }
    // Never a box on a worker thread: on the GUI thread at once, else
    // queued to it.
    QMetaObject::invokeMethod(
        app, [text]() { showOfflineBox(true, [&text] { ShowConfirmation(text); }); }, Qt::AutoConnection);
}

bool RefusedOffline()
{
    if (g_bOnline)
        return false;
    showOfflineTip();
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
    if (sendResult == Machine::SendNotBuilt)
        ShowOperatorTip(NotBuiltTipText());
    else
        showOfflineTip();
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
    if (!RefusedNotWritten(fetchResult)) {
        if (g_bOnline)
            ShowOperatorTip(UnansweredTipText());
        else
            showOfflineTip();
    }
    return true;
}
