#pragma once
// The shell's tip and question (RegisterOperatorDialogBoxes: DlgTip and
// DlgConfirm over the main window), installed as the program's start-up
// does, for as long as a ShellDialogs lives; the dialogs installed before
// it (a fake, or none) come back after it.

#include "core/OperatorDialogs.h"
#include "shell/OperatorDialogBoxes.h"

class ShellDialogs
{
public:
    ShellDialogs()
        : m_before(CurrentOperatorDialogs())
    {
        RegisterOperatorDialogBoxes();
    }
    ~ShellDialogs() { SetOperatorDialogs(m_before); }
    ShellDialogs(const ShellDialogs&) = delete;
    ShellDialogs& operator=(const ShellDialogs&) = delete;

private:
    OperatorDialogs* m_before;
};
