#pragma once
// Asks which groups of the feeder stacks 2 to 29 are to be set from stack
// 1: the pick offsets, the tape-pull positions, or both. exec() returns 1
// on 确定; the caller then reads the two flags.

#include <QDialog>

class AeroButton;
namespace Ui { class DlgStOriInit; }

class DlgStOriInit : public QDialog
{
    Q_OBJECT
public:
    explicit DlgStOriInit(QWidget* parent = nullptr);
    ~DlgStOriInit() override;

    bool initOffset = false;
    bool initFilmPos = false;
    Ui::DlgStOriInit* ui;
    AeroButton* m_pBtnOk = nullptr;
    AeroButton* m_pBtnCancel = nullptr;

public slots:
    void btnOkClicked();
};
