/*
 * Registers under kPageHome a factory that makes a new FormMain on each call.
 */
#include "shell/HomePageRegistration.h"

#include "shell/FormMain.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterHomePage()
{
    PageRegistry::Register(kPageHome, [] { return new FormMain; });
}
