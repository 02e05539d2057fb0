#pragma once
// A message with a single key "确定". The caller assigns m_strText before
// exec(); exec() returns 0.

#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgTip; }

class DlgTip : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgTip(QWidget* parent = nullptr);
    ~DlgTip() override;

    QString m_strText;
    Ui::DlgTip* ui;
    AeroButton* m_pBtnOk;

protected:
    void showEvent(QShowEvent* event) override;
};
