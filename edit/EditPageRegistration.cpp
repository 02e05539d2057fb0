/*
 * Registers a factory under each page id of the program editor, so that a page object is built
 * when its factory is called and not during registration. The record editors take their ids from
 * FormFileEditView::EditorPageId, which keeps them in step with the tabs of that view.
 */
#include "edit/EditPageRegistration.h"

#include "edit/FormFileEditEC.h"
#include "edit/FormFileEditIC.h"
#include "edit/FormFileEditMark.h"
#include "edit/FormFileEditPB.h"
#include "edit/FormFileEditST.h"
#include "edit/FormFileEditView.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterEditPages()
{
    PageRegistry::Register(kPageFileEditView, [] { return new FormFileEditView(nullptr); });
    PageRegistry::Register(FormFileEditView::EditorPageId(FormFileEditView::TAB_EC),
                           [] { return new FormFileEditEC(nullptr); });
    PageRegistry::Register(FormFileEditView::EditorPageId(FormFileEditView::TAB_ST),
                           [] { return new FormFileEditST(nullptr); });
    PageRegistry::Register(FormFileEditView::EditorPageId(FormFileEditView::TAB_IC),
                           [] { return new FormFileEditIC(nullptr); });
    PageRegistry::Register(FormFileEditView::EditorPageId(FormFileEditView::TAB_PB),
                           [] { return new FormFileEditPB(nullptr); });
    // The PCB tab is served by FormFileEditMark, the one editor here whose class name differs from
    // its tab.
    PageRegistry::Register(FormFileEditView::EditorPageId(FormFileEditView::TAB_PCB),
                           [] { return new FormFileEditMark(nullptr); });
}
