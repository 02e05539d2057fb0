#include "calib/JogKeys.h"

#include "core/Machine.h"
#include "shell/MachineMoves.h"

#include <QEvent>
#include <QWidget>

namespace {

using MachineMoves::kCommandTable;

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
    // A disabled key still passes its presses through the filter.
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->isEnabled())
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        // A second press while one key is held stops the first jog first.
        StopHeld();
        Send(kStepCommands[key]);
        m_bHeld = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        StopHeld();
        return true;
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

void JogKeys::SendSpeed(quint8 speed)
{
    if (g_pMachine)
        g_pMachine->SetDebugSpeed(&speed);
}

void JogKeys::Send(const char* command)
{
    if (g_pMachine)
        g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), false);
}
