#include "app/PageRegistrations.h"

#include "run/DebugPageRegistration.h"
#include "run/RunPageRegistration.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/SettingsPagesRegistration.h"

void RegisterPages()
{
    RegisterSettingsPages();
    RegisterWorkFilePage();
    RegisterRunPage();
    RegisterDebugPage();
}
