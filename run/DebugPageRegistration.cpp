/*
 * Registers a factory that builds a parentless FormDebug on each call.
 */
#include "run/DebugPageRegistration.h"

#include "run/FormDebug.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterDebugPage()
{
    PageRegistry::Register(kPageDebug, [] { return new FormDebug(nullptr); });
}
