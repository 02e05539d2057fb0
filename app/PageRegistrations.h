#pragma once
// Every page folder's pages and dialogs, registered with the shell's page
// and dialog registries before the main window is built.

void RegisterPages();
