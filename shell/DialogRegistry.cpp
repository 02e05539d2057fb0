#include "shell/DialogRegistry.h"

#include <QMap>

namespace {

QMap<int, DialogRunner>& Runners()
{
    static QMap<int, DialogRunner> runners;
    return runners;
}

} // namespace

void DialogRegistry::Register(int dialogId, DialogRunner runner)
{
    if (runner)
        Runners().insert(dialogId, std::move(runner));
    else
        Runners().remove(dialogId);
}

bool DialogRegistry::Has(int dialogId)
{
    return Runners().contains(dialogId);
}

int DialogRegistry::Run(int dialogId, QWidget* parent)
{
    // A copy: the runner may register or remove runners while it runs.
    const DialogRunner runner = Runners().value(dialogId);
    return runner ? runner(parent) : -1;
}
