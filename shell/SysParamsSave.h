#pragma once
// The operator's save of the system parameters: the controller is asked to
// store them in its system file ("CmdSaveToSysFile"). Every save key, the
// leave question's save and the switches and entries that store what they
// changed go this one way. A save never written (offline, the port refusing
// it) gets the shared tip, or the not-built tip for a dictionary without
// the command (OfflineRefusal.h); a save written and left unanswered gets
// the save's failure tip. Only a save the controller acknowledged is
// stored, so only then may a page mark its changes saved. GUI thread, but
// for Send.

namespace SysParamsSave {

// The store, sent by Machine::SaveToSysFile: its result, or
// Machine::SendOffline without a machine. Shows nothing: for the stores no
// key asks for (a camera page's store as it is hidden), and for the
// factory save and the restore thread, which read the result themselves.
// Any thread.
int Send();

// True when the controller acknowledged the store; otherwise false, after
// the tip that says why (the shared tip without a machine).
bool Store();

// A switch of the controller that the operator turns: its close command
// when the controller reports the function `on`, else its open command
// (MachineMoves::SendKeyCommand), then Store, so the controller keeps the
// choice. A command never written gets the refusal's tip and no store.
// The key's icon follows the controller's status, never this call.
// Nothing without a machine.
void Switch(bool on, const char* closeCmd, const char* openCmd);

// The key 使用系统料栈偏移, wherever it stands (系统设置 and
// 系统高级参数设置): Switch by Machine::IsSysSTBiasOpen, with
// "CmdSysSTBiasClose" and "CmdSysSTBiasOpen".
void SwitchSysStackOffsets();

} // namespace SysParamsSave
