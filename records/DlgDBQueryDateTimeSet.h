#pragma once
// Picks one bound of the event history's period: year, month, day, hour,
// minute and second, each keyed on the numeric keypad within its range (an
// empty entry reads as 0: taken by the hour, minute and second, refused by
// the year, month and day). It opens at the current date and time. On
// exec() == 1 the caller reads m_dtResult and the text m_strResult
// ("yyyy-MM-dd hh:mm:ss"); OK refuses a day the chosen month does not have.

#include "shell/FramedDialog.h"

#include <QDateTime>
#include <QtGlobal>

class AeroButton;
namespace Ui { class DlgDBQueryDateTimeSet; }

class DlgDBQueryDateTimeSet : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgDBQueryDateTimeSet(QWidget* parent = nullptr);
    ~DlgDBQueryDateTimeSet() override;

    QString m_strTitle;
    QString m_strResult;
    QDateTime m_dtResult;
    Ui::DlgDBQueryDateTimeSet* ui;
    AeroButton* m_pBtnMonth;
    AeroButton* m_pBtnDay;
    AeroButton* m_pBtnYear;
    AeroButton* m_pBtnHour;
    AeroButton* m_pBtnMinute;
    AeroButton* m_pBtnSecond;
    AeroButton* m_pBtnOk;
    AeroButton* m_pBtnCancel;
    qint32 m_nMonth = 0;
    qint32 m_nDay = 0;
    qint32 m_nYear = 0;
    qint32 m_nHour = 0;
    qint32 m_nMinute = 0;
    qint32 m_nSecond = 0;

private slots:
    void btnYearClicked();
    void btnMonthClicked();
    void btnDayClicked();
    void btnHourClicked();
    void btnMinuClicked();
    void btnSecondClicked();
    void btnOKClicked();

protected:
    void showEvent(QShowEvent* event) override;
};
