#include "records/RecordsPageRegistration.h"

#include "records/FormHistory.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"

void RegisterRecordPages()
{
    PageRegistry::Register(kPageHistory, [] { return new FormHistory(nullptr); });
}
