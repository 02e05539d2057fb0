#pragma once
// The two modal dialogs shown over the main window: a tip with one OK
// button and an OK/Cancel question. The run control, the refusals and the
// pages show theirs through ShowOperatorTip and AskOperatorConfirm. The
// shell registers its implementation at start-up; tests register it or a
// fake. GUI thread only.

#include <QString>

class OperatorDialogs
{
public:
    virtual ~OperatorDialogs();
    // The tip dialog with the text; returns when the operator closed it.
    virtual void ShowTip(const QString& text) = 0;
    // The question dialog; true when the operator pressed OK.
    virtual bool AskConfirm(const QString& text) = 0;
};

// Installs the dialogs (not owned); null removes them.
void SetOperatorDialogs(OperatorDialogs* dialogs);
OperatorDialogs* CurrentOperatorDialogs();

// Without registered dialogs the tip only goes to the debug output and the
// question is answered with Cancel.
void ShowOperatorTip(const QString& text);
bool AskOperatorConfirm(const QString& text);
