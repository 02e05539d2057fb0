/*
 * Links the system parameter page numbers to functions that create the pages. It has to run before
 * a hub binds its keys, because HubButtons::BindPage disables a key whose number is not registered
 * at that moment and does not look again by itself.
 */
#include "params/ParamPagesRegistration.h"

#include "params/FormParamSetSysAdvance.h"
#include "params/FormParamSetSysBackupRestore.h"
#include "params/FormParamSetSysCoord.h"
#include "params/FormParamSetSysIC.h"
#include "params/FormParamSetSysInner.h"
#include "params/FormParamSetSysMotor.h"
#include "params/FormParamSetSysOther.h"
#include "params/FormParamSetSysST.h"
#include "params/FormParamSetSysUsbBkRestore.h"
#include "params/FormParamSetSysVacuum.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterParamPages()
{
    // The lambda builds the page when it is called, not here, so registering constructs no
    // widgets. The page is created without passing a parent, which leaves its ownership to the
    // caller.
    PageRegistry::Register(kPageSysAdvance, [] { return new FormParamSetSysAdvance; });
    PageRegistry::Register(kPageSysInner, [] { return new FormParamSetSysInner; });
    PageRegistry::Register(kPageSysVacuum, [] { return new FormParamSetSysVacuum; });
    PageRegistry::Register(kPageSysBackupRestore, [] { return new FormParamSetSysBackupRestore; });
    PageRegistry::Register(kPageSysUsbBkRestore, [] { return new FormParamSetSysUsbBkRestore; });
    PageRegistry::Register(kPageSysCoord, [] { return new FormParamSetSysCoord; });
    PageRegistry::Register(kPageSysST, [] { return new FormParamSetSysST; });
    PageRegistry::Register(kPageSysIC, [] { return new FormParamSetSysIC; });
    PageRegistry::Register(kPageSysMotor, [] { return new FormParamSetSysMotor; });
    PageRegistry::Register(kPageSysOther, [] { return new FormParamSetSysOther; });
}
