/*
 * Stores one factory per record page under its page id; no page object exists until its factory is
 * called, and each is built without a parent.
 */
#include "records/RecordsPageRegistration.h"

#include "records/FormAlarm.h"
#include "records/FormHistory.h"
#include "records/FormStatistic.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterRecordPages()
{
    PageRegistry::Register(kPageHistory, [] { return new FormHistory(nullptr); });
    PageRegistry::Register(kPageStatistic, [] { return new FormStatistic(nullptr); });
    PageRegistry::Register(kPageAlarm, [] { return new FormAlarm(nullptr); });
}
