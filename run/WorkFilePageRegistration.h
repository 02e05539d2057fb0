#pragma once
// Makes the work-file page (page id 2) known to the main window.
void RegisterWorkFilePage();
