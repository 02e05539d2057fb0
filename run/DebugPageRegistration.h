#pragma once
// Makes the manual test page (page id 10) known to the main window's page
// registry; app/ calls it at start-up, before the main window is built.
void RegisterDebugPage();
