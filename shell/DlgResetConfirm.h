#pragma once
// The home page's question before it sends the machine to its origin after
// start-up or a restart: one key "确认" that closes it. The answer is not
// read; closing it is the confirmation.

#include <QDialog>

class AeroButton;
class FormMain;
namespace Ui { class DlgResetConfirm; }

class DlgResetConfirm : public QDialog
{
    Q_OBJECT
public:
    explicit DlgResetConfirm(FormMain* parent);
    ~DlgResetConfirm() override;

    Ui::DlgResetConfirm* ui;
    AeroButton* m_pBtnConfirm = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateConfirmButton();
};
