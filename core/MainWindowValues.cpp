/*
 * Holds one process-wide atomic pointer to the registered object and never deletes what it
 * replaces.
 */
#include "core/MainWindowValues.h"

#include <atomic>

namespace {
std::atomic<MainWindowValues*> g_values{nullptr};
}

MainWindowValues::~MainWindowValues() = default;

void SetMainWindowValues(MainWindowValues* values)
{
    g_values = values;
}

MainWindowValues* CurrentMainWindowValues()
{
    return g_values;
}
