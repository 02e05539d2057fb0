#pragma once
// The one refusal of every key whose command needs the controller. While
// the controller's link is lost, or when a send says its frame never
// reached the port, the key sends nothing and changes nothing: no icon,
// question, keypad, copy or waiting dialog. The operator gets one tip, the
// link loss's own text, that says the machine is offline and that a
// restart brings it back. A read the controller took and did not answer,
// the link up, is refused the same way with a tip of its own: the key
// works again once the controller answers. GUI thread; the tip goes
// through the operator dialogs (OperatorDialogs.h).
//
// The offline text is before the operator in one box at a time: the link
// loss's box (ShowLinkLossBox) and the refusals' offline tip both go
// through here. While a box with it is open, neither opens another: a loss
// seen under the key's tip adds no box, nor does a refusal under the
// loss's box. The loss's box is handed to the GUI thread; a refusal that
// comes before it is shown shows its tip in its place, so the key that met
// the loss still answers its press at once and the loss's box then stays
// away. Once the box is closed, each later refusal shows its tip again.

#include <QString>

// True, after the tip, while the controller's link is lost.
bool RefusedOffline();
// True, after the tip, when `sendResult` says nothing was written
// (Machine::NothingWritten): the controller cannot have acted on it. A frame
// that could not be built (Machine::SendNotBuilt) gets its own tip, which
// points at the parameter dictionary instead of the link.
bool RefusedNotWritten(int sendResult);
// True, after the tip, when the bytes a key acts on could not be read from
// the controller (Machine::FetchSysBytes failed): never written, as
// RefusedNotWritten; written and left unanswered (the read raised alarm
// 90) while the link is up, a tip of its own that says the controller did
// not answer and asks for the key again, not for a restart (with the link
// lost meanwhile, the offline tip). The key then does nothing with the
// copy's old bytes.
bool RefusedUnread(int fetchResult);
// The link loss's box: the "Confirmation" message box (MessageSink.h)
// with the offline text, unless a box with that text is open or a refusal's
// tip takes its place before it is shown. Any thread; off the GUI thread
// it is queued to it and the call returns at once.
void ShowLinkLossBox();
// The tips in the current language.
QString OfflineTipText();
QString NotBuiltTipText();
QString UnansweredTipText();
