#pragma once
// Ending the machine object safely: the link's receive loop hands every
// frame to g_pMachine, so it is stopped first. Used by the self-check
// before it builds a new machine, by the restart and by the shut-down.

// Stops the receive loop of g_pMachineComm (when there is a link), then
// deletes g_pMachine (when there is one) and clears the pointer. The port
// stays open and g_pMachineComm stays: the caller closes or restarts it.
void StopLinkAndDeleteMachine();
