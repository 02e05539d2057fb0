#pragma once
// A question with the keys "确定" and "取消": exec() returns 1 for "确定"
// and 0 for "取消" (or Escape). The caller assigns m_strText before exec().

#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgConfirm; }

class DlgConfirm : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgConfirm(QWidget* parent = nullptr);
    ~DlgConfirm() override;

    QString m_strText;
    Ui::DlgConfirm* ui;
    AeroButton* m_pBtnCancel;
    AeroButton* m_pBtnOk;

public slots:
    void btnCancelClicked();
    void btnOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
};
