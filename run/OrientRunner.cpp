#include "run/OrientRunner.h"

namespace {
OrientRunner& runner()
{
    static OrientRunner current;
    return current;
}
} // namespace

void SetOrientRunner(OrientRunner r)
{
    runner() = std::move(r);
}

bool HasOrientRunner()
{
    return bool(runner());
}

int RunOrientDialog(QWidget* parent, int kind, int number, int tool)
{
    // A copy, so a runner that replaces itself is not destroyed while it runs.
    const OrientRunner r = runner();
    return r ? r(parent, kind, number, tool) : -1;
}
