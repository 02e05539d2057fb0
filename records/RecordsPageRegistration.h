#pragma once
// Makes the record pages known to the main window's page registry: the
// event history (11), the production statistics (12) and the current
// alarms (39). Called by app/ once at start-up.
void RegisterRecordPages();
