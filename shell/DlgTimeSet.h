#pragma once
// Time-of-day picker: hour and minute keys, each set through the numeric
// keypad. Starts at the current time; on exec() == 1 the caller reads
// m_nHour and m_nMinute.

#include "shell/FramedDialog.h"

#include <QtGlobal>

class AeroButton;
namespace Ui { class DlgTimeSet; }

class DlgTimeSet : public FramedDialog
{
    Q_OBJECT
public:
    enum { BtnHour, BtnMinute, BtnCancel, BtnOk, BtnCount };

    explicit DlgTimeSet(QWidget* parent = nullptr);
    ~DlgTimeSet() override;

    qint32 m_nHour;
    qint32 m_nMinute;
    Ui::DlgTimeSet* ui;
    AeroButton* m_pBtns[BtnCount];

public slots:
    void btnSetHourClicked();
    void btnSetMinuClicked();
    void btnOKClicked();
};
