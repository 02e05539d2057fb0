/*
 * Passes tips and questions to the registered dialogs through one atomic pointer and falls back to
 * the debug log when it is null.
 */
#include "core/OperatorDialogs.h"

#include "core/base/SmtLogging.h"
#include <QDebug>

#include <atomic>

namespace {
std::atomic<OperatorDialogs*> g_dialogs{nullptr};
}

OperatorDialogs::~OperatorDialogs() = default;

void SetOperatorDialogs(OperatorDialogs* dialogs)
{
    g_dialogs = dialogs;
}

OperatorDialogs* CurrentOperatorDialogs()
{
    return g_dialogs;
}

void ShowOperatorTip(const QString& text)
{
    // One load serves both the test and the call, so the pointer cannot turn null between them.
    if (OperatorDialogs* dialogs = g_dialogs)
        dialogs->ShowTip(text);
    else
        qCDebug(lcMachine).noquote() << "tip:" << text;
}

bool AskOperatorConfirm(const QString& text)
{
    if (OperatorDialogs* dialogs = g_dialogs)
        return dialogs->AskConfirm(text);
    qCDebug(lcMachine).noquote() << "question (cancelled):" << text;
    return false;
}
