#include "app/PageRegistrations.h"

#include "calib/CalibRegistration.h"
#include "params/ParamPagesRegistration.h"
#include "run/DebugPageRegistration.h"
#include "run/EmergencyStopRegistration.h"
#include "run/RunPageRegistration.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/HomePageRegistration.h"
#include "shell/SettingsPagesRegistration.h"

void RegisterPages()
{
    RegisterHomePage();
    RegisterSettingsPages();
    RegisterWorkFilePage();
    RegisterRunPage();
    RegisterDebugPage();
    RegisterEmergencyStopDialog();
    RegisterCalibDialogs();
    RegisterParamPages();
}
