#pragma once
// Registers the shell's own settings pages with the page registry: system
// settings (23), date and time (24), language (35), update (37) and skin
// (41). app/ calls it before the main window is built.

void RegisterSettingsPages();
