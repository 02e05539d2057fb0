/*
 * Ends the machine object, clearing g_pMachine before the destructor runs, so code that reads the
 * pointer during the delete finds null.
 */
#include "core/MachineLifetime.h"

#include "core/Machine.h"
#include "core/MachineComm.h"

void StopLinkAndDeleteMachine()
{
    if (g_pMachineComm)
        g_pMachineComm->Stop();
    Machine* machine = g_pMachine;
    g_pMachine = nullptr;
    delete machine;
}
