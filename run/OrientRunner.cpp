/*
 * Adapts a plain four-argument function to the request and outcome types of OrientDialogRegistry,
 * which holds the only copy of the runner.
 */
#include "run/OrientRunner.h"

#include "shell/OrientDialogRegistry.h"

void SetOrientRunner(OrientRunner r)
{
    // Wrapped in the lambda, an empty function would still count as registered and would throw
    // when called.
    if (!r) {
        OrientDialogRegistry::Register(nullptr);
        return;
    }
    OrientDialogRegistry::Register([r](QWidget* parent, const OrientRequest& request) {
        OrientOutcome outcome;
        outcome.result = r(parent, request.kind, request.stationNo, request.tool);
        return outcome;
    });
}

bool HasOrientRunner()
{
    return OrientDialogRegistry::Has();
}

int RunOrientDialog(QWidget* parent, int kind, int number, int tool)
{
    OrientRequest request;
    request.kind = kind;
    request.stationNo = number;
    request.tool = tool;
    return OrientDialogRegistry::Run(parent, request).result;
}
