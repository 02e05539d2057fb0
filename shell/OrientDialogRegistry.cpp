#include "shell/OrientDialogRegistry.h"

namespace {

OrientDialogRunner& Current()
{
    static OrientDialogRunner runner;
    return runner;
}

} // namespace

void OrientDialogRegistry::Register(OrientDialogRunner runner)
{
    Current() = std::move(runner);
}

bool OrientDialogRegistry::Has()
{
    return bool(Current());
}

OrientOutcome OrientDialogRegistry::Run(QWidget* parent, const OrientRequest& request)
{
    // A copy: the runner may replace itself while it runs.
    const OrientDialogRunner runner = Current();
    return runner ? runner(parent, request) : OrientOutcome();
}

OrientOutcome OrientDialogRegistry::Run(QWidget* parent, int kind, int tool, int stationNo)
{
    OrientRequest request;
    request.kind = kind;
    request.tool = tool;
    request.stationNo = stationNo;
    return Run(parent, request);
}
