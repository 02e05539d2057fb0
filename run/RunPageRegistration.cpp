/*
 * Registers a factory; each call builds a parentless FormRun.
 */
#include "run/RunPageRegistration.h"

#include "run/FormRun.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterRunPage()
{
    PageRegistry::Register(kPageRun, [] { return new FormRun(nullptr); });
}
