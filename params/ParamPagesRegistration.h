#pragma once
// Registers the system parameter pages with the main window's page registry.
void RegisterParamPages();
