#pragma once
// The ways pages and dialogs drive the machine by name: a command of
// command table 50 that waits for its acknowledgement, and the moves the
// operator then waits for (a named move command, or a motion block followed
// by "CmdToSetPos" or "CmdToSTPos"). Every move forgets the arrivals
// reported so far right before its move command goes out, so the waiting
// dialog that follows closes on this move's arrival and not on an earlier
// one's. Plain commands forget nothing: an arrival reported while the lamp
// is switched on after a move is that move's arrival.

#include <QtGlobal>

namespace MachineMoves {

// The command's result; Machine::SendOffline without a machine.
int SendWaited(const char* command);

// A move command (for example "CmdToOrigZeroV" or "CmdPst1ToUCamrPos"),
// waited, after forgetting every arrival reported so far; with a value
// byte, the stack or pin number the move goes to ("CmdToPinPos"). The
// command's result; Machine::SendOffline, and nothing forgotten, without a
// machine.
int SendMove(const char* command);
int SendMove(const char* command, quint8 value);

// An operator's key: the command waited, and the refusal's tip
// (OfflineRefusal.h: the offline tip, or the not-built tip for a command
// the dictionary cannot build) when it was never written. True when it was
// written (acknowledged or not): the controller may have acted on it.
bool SendKeyCommand(const char* command);

// An operator's move key: the move as SendMove, and the refusal's tip as
// SendKeyCommand (the offline tip without a machine). True when it was
// written (acknowledged or not): the head may be on its way.
bool SendKeyMove(const char* command);
bool SendKeyMove(const char* command, quint8 value);

// The leave commands: what a page that switched the pump or the motors on,
// or asked for the run status, sends as it goes. The list is here alone: a
// page names the ones it needs, the main window's shut-down sends them all.
enum class Leave { PumpClose, MotorClose, RunStatusEnd };

// A page's leave command, waited, unless the main window is closing down,
// whose shut-down sends each of them once for every page. The command's
// result; 0 when left to the shut-down.
int SendLeaveCommand(Leave command);

// The shut-down's: every leave command once, waited, in the order of Leave,
// whichever page was open.
void SendEveryLeaveCommand();

// Moves `tool` (MotionTool: head 1, head 2, down camera, pin) to X/Y (0.01 mm)
// with the block's option byte (1, or the jog speed of a centring). False
// when there is no machine, when the block was left unanswered (no
// "CmdToSetPos"), and, after the refusal's tip (as SendKeyCommand), when
// the block or the move command was never written. A move command written
// and left unanswered answers true: the controller may have taken it.
bool MoveTo(qint32 x, qint32 y, int tool, int option = 1);

// A place the controller keeps in its system table: X (0.01 mm) at byte
// `at`, Y in the four bytes after it. Every move to such a place, and
// every value computed from one, starts from what the controller holds,
// never from a page's text or the copy's old bytes: the two numbers are
// taken through Machine::FetchSysS32s (the bytes the copy does not hold
// read from the controller first) into `xy`. False without a machine, and
// after the refusal's tip (RefusedUnread) when they could not be read;
// `xy` is then left as it was.
bool ReadHeldPlace(int at, qint32 xy[2]);

// Reads the place at `at` as ReadHeldPlace, then moves `tool` there as
// MoveTo with `option`; `xy` gets the place read. False, nothing moved,
// when it could not be read, and false as MoveTo.
bool MoveToHeldPlace(int at, int tool, qint32 xy[2], int option = 1);

// A feeder stack's pick point as the controller holds it: the stack's
// tape-pull place (StationX_n/Y_n), moved by its pick offset
// (InhaleX_n/Y_n) and by the pin's own place (PinX/PinY), which the pick
// offset is counted from together with the tape-pull place.
struct StackPick
{
    qint32 station[2] = {0, 0};
    qint32 offset[2] = {0, 0};
    qint32 pin[2] = {0, 0};
    // What the pick offset is counted from on `axis` (0 X, 1 Y).
    qint32 Base(int axis) const { return station[axis] + pin[axis]; }
    // The pick point on `axis`.
    qint32 Point(int axis) const { return Base(axis) + offset[axis]; }
};

// The three places of stack `stack`'s pick point, each read as
// ReadHeldPlace (tape-pull place, pick offset, pin, in that order). False
// without a machine, and after the refusal's tip of the first that could
// not be read (the later ones are then not asked for); `pick` is then left
// as it was.
bool ReadStackPick(int stack, StackPick* pick);

// The down camera to the pick position of stack `stack` as the controller
// holds it (StationX_n and StationY_n, read as ReadHeldPlace): the motion
// block, then "CmdToSTPos" with the stack number. False, nothing moved,
// when it could not be read, and false as MoveTo.
bool MoveToStack(int stack);

// The far-position keys: the head to the far rest position
// (Machine::MoveToFarPos: the motion block, then "CmdToSetPos"). A block or
// move command never written gets the refusal's tip (as SendKeyCommand); a
// block left unanswered ends the move silently, as in MoveTo. Nothing waits
// for this arrival, so none is forgotten. False without a machine and
// after the tip.
bool MoveToFar();

} // namespace MachineMoves
