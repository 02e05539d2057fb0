/*
 * Hands the page registry one factory per settings page; a page is constructed only when its
 * factory runs, so registering builds no widget. The lambdas capture nothing, so they stay valid
 * after the function returns.
 */
#include "shell/SettingsPagesRegistration.h"

#include "shell/FormDateTimeSet.h"
#include "shell/FormLanguageSet.h"
#include "shell/FormSetSystemSkin.h"
#include "shell/FormSysSet.h"
#include "shell/FormSysUpdateSet.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterSettingsPages()
{
    PageRegistry::Register(kPageSysSet, [] { return new FormSysSet; });
    PageRegistry::Register(kPageDateTimeSet, [] { return new FormDateTimeSet; });
    PageRegistry::Register(kPageLanguageSet, [] { return new FormLanguageSet; });
    PageRegistry::Register(kPageSysUpdate, [] { return new FormSysUpdateSet; });
    PageRegistry::Register(kPageSystemSkin, [] { return new FormSetSystemSkin; });
}
