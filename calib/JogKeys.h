#pragma once
// The four arrow keys of the teaching dialogs: a press sends the axis's
// step command, the release "CmdMotorStop", both without waiting. A key
// held when the dialog goes away or the machine reports an emergency stop
// gets its stop then, so no jog is ever left running; a release without a
// press sends nothing.

#include <QtGlobal>

class QEvent;
class QObject;

class JogKeys
{
public:
    void Bind(QObject* top, QObject* down, QObject* left, QObject* right);

    // Acts on a press or release of a bound key; true when it was one.
    bool Handle(QObject* watched, const QEvent* event);
    // Sends the stop for a held key; nothing when none is held.
    void StopHeld();
    bool IsHeld() const { return m_bHeld; }

    // 1 -> 5 -> 1; the caption that names the new speed ("L" or "H").
    static quint8 NextSpeed(quint8 speed) { return speed == 1 ? 5 : 1; }
    // Sends the jog speed to the controller (nothing without a machine).
    static void SendSpeed(quint8 speed);

private:
    static void Send(const char* command);

    QObject* m_keys[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_bHeld = false;
};
