#include "edit/EditPageRegistration.h"

#include "edit/FormFileEditView.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterEditPages()
{
    PageRegistry::Register(kPageFileEditView, [] { return new FormFileEditView(nullptr); });
}
