/*
 * Ties hub keys to pages by number: BindPage checks the registry as it is at that moment, and
 * OpenPage passes the number to the main window.
 */
#include "params/HubButtons.h"

#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageRegistry.h"

#include <QCoreApplication>
#include <QIcon>

namespace HubButtons {

void SetSwitchIcon(AeroButton* button, bool on)
{
    button->setIcon(QIcon(on ? QStringLiteral("://image/yes.png") : QStringLiteral("://image/no.png")));
    button->update();
}

void BindPage(AeroButton* button, int pageId)
{
    const bool there = PageRegistry::Has(pageId);
    button->setEnabled(there);
    button->setToolTip(there ? QString()
                             : QCoreApplication::translate("HubButtons", "此页面在本版本中尚未提供"));
}

bool OpenPage(int pageId)
{
    // The null test comes first, so without a main window this answers false.
    return g_pFormSmt && g_pFormSmt->OpenPage(pageId);
}

} // namespace HubButtons
