#pragma once
// Makes the run page (page id 3) known to the main window's page registry.
// Called by app/ once at start-up, before the main window is built.
void RegisterRunPage();
