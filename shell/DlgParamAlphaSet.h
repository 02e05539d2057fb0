#pragma once
// The on-screen keyboard for names and free texts: digits, letters with a
// Caps toggle, "_", "." and backspace. The caller assigns m_strPrompt and
// m_strValue, runs exec() (1 for "确定", 0 for "取消") and on 1 reads
// m_strValue (at most 20 characters, possibly empty, as typed).

#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgParamAlphaSet; }

class DlgParamAlphaSet : public FramedDialog
{
    Q_OBJECT
public:
    enum { KeyCount = 42 };
    // Indexes in m_pKeys after the 26 letters and the 10 digits.
    enum { KeyCancel = 36, KeyOk = 37, KeyBack = 38, KeyCaps = 39, KeyUnderline = 40, KeyDot = 41 };

    explicit DlgParamAlphaSet(QWidget* parent = nullptr);
    ~DlgParamAlphaSet() override;

    QString m_strValue;
    QString m_strPrompt;
    Ui::DlgParamAlphaSet* ui;
    AeroButton* m_pKeys[KeyCount];
    bool m_bCaps = true;

public slots:
    void btn0Clicked();
    void btn1Clicked();
    void btn2Clicked();
    void btn3Clicked();
    void btn4Clicked();
    void btn5Clicked();
    void btn6Clicked();
    void btn7Clicked();
    void btn8Clicked();
    void btn9Clicked();
    void btnAClicked();
    void btnBClicked();
    void btnCClicked();
    void btnDClicked();
    void btnEClicked();
    void btnFClicked();
    void btnGClicked();
    void btnHClicked();
    void btnIClicked();
    void btnJClicked();
    void btnKClicked();
    void btnLClicked();
    void btnMClicked();
    void btnNClicked();
    void btnOClicked();
    void btnPClicked();
    void btnQClicked();
    void btnRClicked();
    void btnSClicked();
    void btnTClicked();
    void btnUClicked();
    void btnVClicked();
    void btnWClicked();
    void btnXClicked();
    void btnYClicked();
    void btnZClicked();
    void btnBackSpaceClicked();
    void btnCapsClicked();
    void btnUnderLineClicked();
    void btnDotClicked();
    void btnOKClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateKeys();
    void InsertKeyText(const QString& text);
};
