/*
 * Ties the page ids of the file pages to functions that create them, so the page registry can
 * build a page without its caller knowing the class. Nothing is constructed here; a form comes
 * into being when its function is called.
 */
#include "files/FilesPagesRegistration.h"

#include "files/FormConvertFile.h"
#include "files/FormFileConvertEditCsv.h"
#include "files/FormFileConvertEditEc.h"
#include "files/FormFileConvertEditPb.h"
#include "files/FormFileConvertEditSt.h"
#include "files/FormFileConvertView.h"
#include "files/FormFileLoadIn.h"
#include "files/FormFileLoadOut.h"
#include "files/FormFileMgr.h"
#include "files/FormFileView.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterFilesPages()
{
    // The null parent means Qt does not delete the new page by itself: whoever receives it must
    // give it a parent or delete it. The lambdas capture nothing, so they stay valid after this
    // function returns.
    PageRegistry::Register(kPageFileMgr, [] { return new FormFileMgr(nullptr); });
    PageRegistry::Register(kPageConvertFile, [] { return new FormConvertFile(nullptr); });
    PageRegistry::Register(kPageFileConvertView, [] { return new FormFileConvertView(nullptr); });
    PageRegistry::Register(kPageConvertEditCsv, [] { return new FormFileConvertEditCsv(nullptr); });
    PageRegistry::Register(kPageConvertEditEc, [] { return new FormFileConvertEditEc(nullptr); });
    PageRegistry::Register(kPageConvertEditSt, [] { return new FormFileConvertEditSt(nullptr); });
    PageRegistry::Register(kPageConvertEditPb, [] { return new FormFileConvertEditPb(nullptr); });
    PageRegistry::Register(kPageFileView, [] { return new FormFileView(nullptr); });
    PageRegistry::Register(kPageFileLoadIn, [] { return new FormFileLoadIn(nullptr); });
    PageRegistry::Register(kPageFileLoadOut, [] { return new FormFileLoadOut(nullptr); });
}
