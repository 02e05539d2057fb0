#pragma once
// The operator's save of the system parameters: the controller is asked to
// store them in its system file ("CmdSaveToSysFile"). Every save key and the
// leave question's save go this one way. A save never written (offline, the
// port refusing it) gets the shared tip, or the not-built tip for a
// dictionary without the command (OfflineRefusal.h); a save written and
// left unanswered gets the save's failure tip. Only a save the
// controller acknowledged is stored, so only then may a page mark its
// changes saved. GUI thread, but for Send.

namespace SysParamsSave {

// The store, sent by Machine::SaveToSysFile: its result, or
// Machine::SendOffline without a machine. Shows nothing: the factory save
// and the restore thread read the result themselves. Any thread.
int Send();

// True when the controller acknowledged the store; otherwise false, after
// the tip that says why (the shared tip without a machine).
bool Store();

} // namespace SysParamsSave
