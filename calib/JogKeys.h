#pragma once
// The four arrow keys of the teaching dialogs: a press sends the axis's
// step command, the release "CmdMotorStop", both without waiting. A key
// held when the dialog goes away or the machine reports an emergency stop
// gets its stop then, so no jog is ever left running; a release without a
// press sends nothing. A press never written is refused as every held
// key's is (RefusedPress.h): its tip, the key not drawn down, and a
// release that sends nothing. A stop never written shows its tip too (the
// refusal's, OfflineRefusal.h): the head may still be running.

#include "shell/RefusedPress.h"

#include <QtGlobal>

class QEvent;
class QObject;

class JogKeys
{
public:
    void Bind(QObject* top, QObject* down, QObject* left, QObject* right);

    // Acts on a press or release of a bound key. True when the key must
    // not see the event (a refused press and its release): the dialog's
    // event filter swallows it.
    bool Handle(QObject* watched, const QEvent* event);
    // Sends the stop for a held key; nothing when none is held.
    void StopHeld();
    bool IsHeld() const { return m_bHeld; }

    // 1 -> 5 -> 1; the caption that names the new speed ("L" or "H").
    static quint8 NextSpeed(quint8 speed) { return speed == 1 ? 5 : 1; }
    // Sends the jog speed to the controller: the send's result, 0 without a
    // machine.
    static int SendSpeed(quint8 speed);
    // The speed key: sends the next speed and takes it into `speed`; false,
    // after the refusal's tip and with `speed` as it was, when it was never
    // written.
    static bool ChangeSpeed(quint8* speed);

private:
    // The command's send result; 0 without a machine.
    static int Send(const char* command);

    QObject* m_keys[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_bHeld = false;
    RefusedPress m_refusedPress;
};
