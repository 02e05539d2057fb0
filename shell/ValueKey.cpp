#include "shell/ValueKey.h"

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

} // namespace ValueKey
