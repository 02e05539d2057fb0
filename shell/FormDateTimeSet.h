#pragma once
// The date and time page (page 24): the system clock's date and time on two
// keys, refreshed every 500 ms while the page is shown. The date key opens
// the date picker, the time key the time picker; an accepted choice sets
// the system clock with "date -s" and copies it to the hardware clock with
// "hwclock -w", each checked: a failure is shown and stops the setting.

#include <QDate>
#include <QTime>
#include <QWidget>

class AeroButton;
namespace Ui { class FormDateTimeSet; }

class FormDateTimeSet : public QWidget
{
    Q_OBJECT

public:
    explicit FormDateTimeSet(QWidget* parent = nullptr);
    ~FormDateTimeSet() override;

    // Reads the system clock and labels both keys.
    void RefreshClock();
    // Sets the system clock and then the hardware clock to that date and
    // time; false, with the failure shown, when a command could not run or
    // failed (the hardware clock is not set after a failed date).
    bool SetClock(const QDate& d, const QTime& t);

    Ui::FormDateTimeSet* ui;
    AeroButton* m_pBtnDate = nullptr;
    AeroButton* m_pBtnTime = nullptr;
    int m_nTimerId = 0;

public slots:
    void btnSetTimeClicked();
    void btnSetDateClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
