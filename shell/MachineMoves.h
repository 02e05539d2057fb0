#pragma once
// The two ways pages and dialogs drive the machine by name: a command of
// command table 50 that waits for its acknowledgement, and the positioning
// move (a motion block, then "CmdToSetPos"). The move first forgets every
// arrival reported so far, so the waiting dialog that follows it closes on
// this move's arrival and not on an earlier one's.

#include <QtGlobal>

namespace MachineMoves {

enum { kCommandTable = 50 };

// The command's result; Machine::SendOffline without a machine.
int SendWaited(const char* command);

// Moves `tool` (1 head 1, 2 head 2, 3 down camera, 4 pin) to X/Y (0.01 mm)
// with the block's option byte (1, or the jog speed of a centring). False,
// and no "CmdToSetPos", when there is no machine or the block was refused.
bool MoveTo(qint32 x, qint32 y, int tool, int option = 1);

} // namespace MachineMoves
