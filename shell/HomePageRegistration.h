#pragma once
// The shell's own page for the page registry: the home page (id 1). app/
// calls this before the main window is built.
void RegisterHomePage();
