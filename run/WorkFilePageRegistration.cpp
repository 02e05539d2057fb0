/*
 * Registers a factory, so no page is built here.
 */
#include "run/WorkFilePageRegistration.h"

#include "run/FormWorkFile.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterWorkFilePage()
{
    PageRegistry::Register(kPageWorkFile, [] { return new FormWorkFile(nullptr); });
}
