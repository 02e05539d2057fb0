#pragma once
// The on-screen numeric keypad. The caller assigns m_strPrompt ("name(min-max)"),
// optionally SetValue / SetDecimals / SetPasswordMode / m_nAllowMinus, runs
// exec() (1 for "确定", 0 for "取消") and on 1 reads the entry. Numbers are
// read through ValueUnits or checked with ValueInRange, which take the typed
// decimal at the stored precision (further decimals dropped) and refuse an empty or malformed entry;
// m_dValue is the plain conversion (0 for an empty entry).

#include "shell/FramedDialog.h"

#include <QtGlobal>

class AeroButton;
namespace Ui { class DlgParamNumSet; }

class DlgParamNumSet : public FramedDialog
{
    Q_OBJECT
public:
    enum { KeyCount = 15 };

    explicit DlgParamNumSet(QWidget* parent = nullptr);
    ~DlgParamNumSet() override;

    // The current value as text; its decimals become the limit, and without
    // a point the "." key is disabled for good.
    void SetValue(const QString& text);
    void SetDecimals(qint32 decimals);
    void SetPasswordMode();
    QString GetValueText() const;

    // The entry rounded to units of 10^-decimals (halves away from zero);
    // false when it is empty or not a number.
    bool ValueUnits(int decimals, qint64* units) const;
    // True when the entry is a number within [min, max], all taken at the
    // same decimals, so a bound itself is accepted and one unit beyond it is
    // not; a bound a float holds (the dictionary's) is taken at the float's
    // decimal, 12.7f as 12.70.
    bool ValueInRange(double min, double max, int decimals) const;

    QString m_strPrompt;
    QString m_strValue;
    double m_dValue = 0.0;
    qint32 m_nAllowMinus = 0;
    Ui::DlgParamNumSet* ui;
    AeroButton* m_pKeys[KeyCount];
    qint32 m_nDecimals = 3;
    bool m_bPassword = false;

public slots:
    void btnBackSpaceClicked();
    void btnDashClicked();
    void btnDotClicked();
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
    void btnOKClicked();
    void KeyBtnClick(qint32 digit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Puts `text` at the cursor, or in place of the selection; the cursor
    // ends behind it.
    void InsertAtCursor(const QString& text);
};
