#pragma once
// The run folder's dialogs the shell opens by id (DialogRegistry): the
// emergency-stop dialog. app/ calls this at start-up.
void RegisterEmergencyStopDialog();
