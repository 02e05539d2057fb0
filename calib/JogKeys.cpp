#include "calib/JogKeys.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/OfflineRefusal.h"

#include <QEvent>
#include <QWidget>

namespace {

using ControllerIds::kCommandTable;

// In the order of Bind().
const char* const kStepCommands[4] = {"CmdMotorStepYp", "CmdMotorStepYn", "CmdMotorStepXn",
                                      "CmdMotorStepXp"};

} // namespace

void JogKeys::Bind(QObject* top, QObject* down, QObject* left, QObject* right)
{
    m_keys[0] = top;
    m_keys[1] = down;
    m_keys[2] = left;
    m_keys[3] = right;
}

bool JogKeys::Handle(QObject* watched, const QEvent* event)
{
    int key = -1;
    for (int i = 0; i < 4; ++i)
        if (watched && watched == m_keys[i])
            key = i;
    if (key < 0)
        return false;
    // A disabled key still passes its presses through the filter: they do
    // nothing.
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->isEnabled())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // A second press while one key is held stops the first jog first.
        StopHeld();
        // A step the controller never got starts no jog.
        if (m_refusedPress.Refuse(watched, Send(kStepCommands[key])))
            return true;
        m_bHeld = true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Every held key ends a refused press this way, though here it
        // changes nothing: a refused press leaves m_bHeld false, so its
        // release would send no stop anyway, and the key, never drawn
        // down, ignores it. (A release made while the modal tip is open
        // never comes here: Qt drops it at the dialog's blocked window.)
        if (m_refusedPress.EndsRefused(watched))
            return true;
        // A stop never written may leave the head running: the operator
        // is told. The stops of a dialog's end or an emergency stop are
        // not the operator's key and stay silent.
        if (m_bHeld) {
            m_bHeld = false;
            RefusedNotWritten(Send("CmdMotorStop"));
        }
    }
    return false;
}

void JogKeys::StopHeld()
{
    if (!m_bHeld)
        return;
    m_bHeld = false;
    Send("CmdMotorStop");
}

int JogKeys::SendSpeed(quint8 speed)
{
    return g_pMachine ? g_pMachine->SetDebugSpeed(&speed) : 0;
}

bool JogKeys::ChangeSpeed(quint8* speed)
{
    const quint8 next = NextSpeed(*speed);
    if (RefusedNotWritten(SendSpeed(next)))
        return false;
    *speed = next;
    return true;
}

int JogKeys::Send(const char* command)
{
    // Not waited for: a refused write comes back at once as the write's
    // negative result, which counts as nothing written.
    return g_pMachine ? g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), false) : 0;
}
