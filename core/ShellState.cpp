/*
 * Forwards calls from several threads to the one registered ShellState. Every entry point holds
 * the same lock through the forwarded call, which is how Register(nullptr) waits for a running
 * one. The mutex is not recursive, so an implementation must not call back into ShellAccess.
 */
#include "core/ShellState.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& Lock()
{
    static QMutex lock;
    return lock;
}

ShellState* g_shell = nullptr;

} // namespace

ShellState::~ShellState() = default;

void ShellAccess::Register(ShellState* shell)
{
    QMutexLocker lock(&Lock());
    g_shell = shell;
    SetMainWindowValues(shell);
}

bool ShellAccess::IsPresent()
{
    QMutexLocker lock(&Lock());
    return g_shell != nullptr;
}

int ShellAccess::CurrentPageId()
{
    QMutexLocker lock(&Lock());
    return g_shell ? g_shell->CurrentPageId() : -1;
}

bool ShellAccess::SetVisualRequest(float angleDegrees, int stack)
{
    QMutexLocker lock(&Lock());
    if (!g_shell)
        return false;
    g_shell->SetVisualRequest(angleDegrees, stack);
    return true;
}

bool ShellAccess::SetAtTarget(bool atTarget)
{
    QMutexLocker lock(&Lock());
    if (!g_shell)
        return false;
    g_shell->SetAtTarget(atTarget);
    return true;
}
