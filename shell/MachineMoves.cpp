/*
 * Sends the controller its key, leave and move commands and turns the results into success or
 * refusal. A move to coordinates takes two steps: a block with the target goes out first, then the
 * command that starts the move, and only if the block was acknowledged. Places held by the
 * controller are read first and feed the same two steps.
 */
#include "shell/MachineMoves.h"

#include "core/ControllerIds.h"
#include "core/DebugBlock.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"

#include <QString>

namespace MachineMoves {

namespace {

using ControllerIds::kCommandTable;

// The block's result: >= 0 acknowledged, Machine::SendNoAnswer written and
// left unanswered, any other negative result never written.
int SendBlock(qint32 x, qint32 y, int tool, int option)
{
    S_DebugBlock block;
    block.nX = x;
    block.nY = y;
    // Tool and option are cut to 8 bits, so 256 would be sent as 0.
    block.nTool = quint8(tool);
    block.nOption = quint8(option);
    return g_pMachine->SendDebugFrame(&block);
}

// A block never written says so; one left unanswered ends the move
// silently, as it always has: the controller may hold the old position.
bool BlockTaken(int result)
{
    if (result >= 0)
        return true;
    RefusedNotWritten(result);
    return false;
}

} // namespace

int SendWaited(const char* command)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), true);
}

int SendMove(const char* command)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    // Comes before the send, which waits for its answer: called afterwards, it could wipe out the
    // arrival of this very move.
    DlgWaiting::ForgetArrival();
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), true);
}

int SendMove(const char* command, quint8 value)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    DlgWaiting::ForgetArrival();
    return g_pMachine->SendMachineSingleCmd(kCommandTable, QString::fromLatin1(command), value, true);
}

// False only for a command that was never written; one written and left unanswered counts as sent.
bool SendKeyCommand(const char* command)
{
    return !RefusedNotWritten(SendWaited(command));
}

bool SendKeyMove(const char* command)
{
    return !RefusedNotWritten(SendMove(command));
}

bool SendKeyMove(const char* command, quint8 value)
{
    return !RefusedNotWritten(SendMove(command, value));
}

namespace {

// By Leave.
const char* const kLeaveCommands[] = {"CmdPumpClose", "CmdMotorClose", "CmdSendRunStatusEnd"};
// Leave indexes the table, so both must keep the same order and RunStatusEnd must stay last. The
// assertion checks the number of commands, not their order.
static_assert(sizeof(kLeaveCommands) / sizeof(kLeaveCommands[0]) == int(Leave::RunStatusEnd) + 1,
              "one command for each Leave");

} // namespace

int SendLeaveCommand(Leave command)
{
    // During closing down nothing is sent, and the 0 reads as acknowledged to the caller.
    if (g_pFormSmt && g_pFormSmt->IsClosingDown())
        return 0;
    return SendWaited(kLeaveCommands[int(command)]);
}

void SendEveryLeaveCommand()
{
    // Uses SendWaited because SendLeaveCommand sends nothing during closing down. Results are
    // ignored, so one failed command does not hold back the next.
    for (const char* command : kLeaveCommands)
        SendWaited(command);
}

bool MoveTo(qint32 x, qint32 y, int tool, int option)
{
    if (!g_pMachine || !BlockTaken(SendBlock(x, y, tool, option)))
        return false;
    // A move command written and left unanswered still moves: the
    // controller may have taken it, and the waiting dialog that follows
    // shows whether the head arrived.
    return !RefusedNotWritten(SendMove("CmdToSetPos"));
}

// Reads two values, x then y, starting at the given place. On false, xy must not be used.
bool ReadHeldPlace(int at, qint32 xy[2])
{
    return g_pMachine && !RefusedUnread(g_pMachine->FetchSysS32s(at, xy, 2));
}

bool MoveToHeldPlace(int at, int tool, qint32 xy[2], int option)
{
    // The place read stays in xy for the caller, and a failed read sends no move.
    return ReadHeldPlace(at, xy) && MoveTo(xy[0], xy[1], tool, option);
}

bool ReadStackPick(int stack, StackPick* pick)
{
    if (!g_pMachine || !pick)
        return false;
    // Filled locally and copied only after all three reads, so a failure leaves the caller's pick
    // as it was. The first failed read also skips the rest.
    StackPick read;
    if (!ReadHeldPlace(g_pMachine->SysPlaceOf(QStringLiteral("StationX_%1").arg(stack)), read.station)
        || !ReadHeldPlace(g_pMachine->SysPlaceOf(QStringLiteral("InhaleX_%1").arg(stack)), read.offset)
        || !ReadHeldPlace(g_pMachine->SysPlaceOf(QStringLiteral("PinX")), read.pin))
        return false;
    *pick = read;
    return true;
}

// Sends the station's place as a block for the down camera, then starts the move with CmdToSTPos
// and the stack number in place of CmdToSetPos.
bool MoveToStack(int stack)
{
    qint32 xy[2];
    if (!g_pMachine || !ReadHeldPlace(g_pMachine->SysPlaceOf(QStringLiteral("StationX_%1").arg(stack)), xy)
        || !BlockTaken(SendBlock(xy[0], xy[1], MotionTool::kDownCamera, 1)))
        return false;
    return !RefusedNotWritten(SendMove("CmdToSTPos", quint8(stack)));
}

bool MoveToFar()
{
    // No target block is sent here; without a machine the result is simply false.
    return g_pMachine && !RefusedNotWritten(g_pMachine->MoveToFarPos());
}

} // namespace MachineMoves
