/*
 * Calls the registration functions of the page folders one after the other. CreateMainWindow runs
 * this once, after the event log writer exists and before it constructs FormSmt, so whatever is
 * registered here is known when the window opens something by its id.
 */
#include "app/PageRegistrations.h"

#include "records/RecordsPageRegistration.h"
#include "files/FilesPagesRegistration.h"
#include "calib/CalibRegistration.h"
#include "edit/EditPageRegistration.h"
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
    RegisterRecordPages();
    RegisterFilesPages();
    RegisterEditPages();
    RegisterCalibDialogs();
    RegisterCalibPages();
    RegisterParamPages();
}
