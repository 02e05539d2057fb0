/*
 * Writes a typed value to the controller and passes each result through RefusedNotWritten once,
 * which shows the tip if one is due. Write sends the value itself; WriteStored sends it by way of
 * the system table copy.
 */
#include "shell/ValueKey.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/OfflineRefusal.h"

#include <boost/any.hpp>

namespace ValueKey {

bool RefusedBeforeKeypad()
{
    return RefusedOffline();
}

int Write(const QString& key, int table, const boost::any& value)
{
    const int sent = g_pMachine ? g_pMachine->SendWMachineParam(key, table, value, true) : int(Machine::SendNoLink);
    RefusedNotWritten(sent);
    return sent;
}

int WriteStored(const QString& key, double value)
{
    int sent = g_pMachine ? int(Machine::SendOffline) : int(Machine::SendNoLink);
    // Offline the copy keeps what the controller holds.
    if (g_pMachine && g_bOnline) {
        // The copy must be set first: the send below is given no value.
        g_pMachine->SetSysParamVal(key, value, ControllerIds::kSysTableId);
        sent = g_pMachine->SendWMachineParam(key, ControllerIds::kSysTableId);
    }
    RefusedNotWritten(sent);
    return sent;
}

} // namespace ValueKey
