#include "shell/OperatorDialogBoxes.h"

#include "shell/DlgConfirm.h"
#include "shell/DlgTip.h"
#include "shell/FormSmt.h"

void OperatorDialogBoxes::ShowTip(const QString& text)
{
    DlgTip tip(g_pFormSmt);
    tip.m_strText = text;
    tip.exec();
}

bool OperatorDialogBoxes::AskConfirm(const QString& text)
{
    DlgConfirm confirm(g_pFormSmt);
    confirm.m_strText = text;
    return confirm.exec() == 1;
}

void RegisterOperatorDialogBoxes()
{
    static OperatorDialogBoxes dialogs;
    SetOperatorDialogs(&dialogs);
}
