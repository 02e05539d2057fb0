#pragma once
// Asks whether to restart the link to the machine and, on "确定", rebuilds
// it: the machine object goes (the link's receive loop stopped first), the
// restart is logged, the self-check runs again behind the hidden main
// window, the new machine's signals reach the main window, and the home
// page comes back with a reset request. "取消" leaves everything as it was.
//
// The pages of the history, the caller among them (the dialog's parent),
// are closed only once exec() has returned to the caller, so neither the
// dialog nor the caller's slot outlives its page.

#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgSysRestartSet; }

class DlgSysRestartSet : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgSysRestartSet(QWidget* parent);
    ~DlgSysRestartSet() override;

    // 1 once the restart has finished, 0 for "取消".
    int exec() override;

    Ui::DlgSysRestartSet* ui;
    AeroButton* m_pBtnCancel = nullptr;
    AeroButton* m_pBtnOk = nullptr;

public slots:
    void BtnOkClicked();

private:
    // Shows the main window again on the home page.
    void ReturnHome();

    bool m_bRestarted = false;
};
