#pragma once
// Calendar date picker: month, day and year keys, each set through the
// numeric keypad. Starts at today; on exec() == 1 the caller reads m_nYear,
// m_nMonth and m_nDay. "确定" refuses a day the chosen month does not have.

#include "shell/FramedDialog.h"

#include <QtGlobal>

class AeroButton;
namespace Ui { class DlgDateSet; }

class DlgDateSet : public FramedDialog
{
    Q_OBJECT
public:
    enum { BtnMonth, BtnDay, BtnYear, BtnCancel, BtnOk, BtnCount };

    explicit DlgDateSet(QWidget* parent = nullptr);
    ~DlgDateSet() override;

    qint32 m_nYear;
    qint32 m_nMonth;
    qint32 m_nDay;
    Ui::DlgDateSet* ui;
    AeroButton* m_pBtns[BtnCount];

public slots:
    void btnYearClicked();
    void btnMonthClicked();
    void btnDayClicked();
    void btnOKClicked();

private:
    qint32 DaysOfMonth() const;
};
