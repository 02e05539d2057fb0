#pragma once
// The run control's tip and question as the operator sees them: the tip
// and confirm dialogs of the shell over the main window.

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
