#pragma once
// Small helpers the two settings hubs share: the yes/no icon of a switch
// button, and opening a sub-page through the main window (a key whose page
// is not there yet is disabled with a tip).

#include <QString>

class AeroButton;

namespace HubButtons {

void SetSwitchIcon(AeroButton* button, bool on);
// Disables the key (with a tip) when no page of `pageId` is registered.
void BindPage(AeroButton* button, int pageId);
// Opens the page of `pageId` over the current one; false when it is not
// registered or there is no main window.
bool OpenPage(int pageId);

} // namespace HubButtons
