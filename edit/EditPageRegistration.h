#pragma once
// Makes the program edit page (page id 4) and the record editors known to
// the main window.
void RegisterEditPages();
