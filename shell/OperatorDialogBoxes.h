#pragma once
// The tip and the question as the operator sees them: the shell's DlgTip
// and DlgConfirm with the main window as parent (which of the pages asks
// makes no difference: the dialogs lie over the main window either way).

#include "core/OperatorDialogs.h"

class OperatorDialogBoxes : public OperatorDialogs
{
public:
    void ShowTip(const QString& text) override;
    bool AskConfirm(const QString& text) override;
};

// Installs the dialogs for the whole process; the program calls it once at
// start-up, after the application object exists.
void RegisterOperatorDialogBoxes();
