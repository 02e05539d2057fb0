#pragma once
// Registers the file menu, the file browser and the import and export pages.
void RegisterFilesPages();
