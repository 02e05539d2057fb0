// Run control on the serial link thread: feeding the controller with the
// loaded program's components and following its progress.

#include "core/Machine.h"

int Machine::SendNextEc()
{
    // Components are queued by the run control once a run page drives it.
    return 0;
}

int Machine::OnCurEcChanged()
{
    return -1;
}
