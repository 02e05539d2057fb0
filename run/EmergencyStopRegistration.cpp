/*
 * Registers an opener that runs a DlgEmergencyStop modally on the stack and returns its result.
 */
#include "run/EmergencyStopRegistration.h"

#include "run/DlgEmergencyStop.h"
#include "shell/DialogRegistry.h"

void RegisterEmergencyStopDialog()
{
    DialogRegistry::Register(kDialogEmergencyStop, [](QWidget* parent) {
        DlgEmergencyStop dialog(parent);
        return dialog.exec();
    });
}
