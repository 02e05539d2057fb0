#pragma once
// The help dialog of the Info button: the caption "说明", the help text of
// the current page and one key "确定". The caller assigns m_strText before
// exec().

#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgHelpInfo; }

class DlgHelpInfo : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgHelpInfo(QWidget* parent = nullptr);
    ~DlgHelpInfo() override;

    QString m_strText;
    Ui::DlgHelpInfo* ui;
    AeroButton* m_pBtnOk;

protected:
    void showEvent(QShowEvent* event) override;
};
