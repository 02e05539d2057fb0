#pragma once
// The current alarms (page 39): the event log writer's active alarms, six
// at a time on buttons, scrolled with Up and Down. A button opens the
// alarm's detail, where it is cleared; "清除所有报警" clears them all after
// the rights check and a confirmation, logging each clear; "报警历史" opens
// the alarm history. The buttons follow the list every 500 ms while shown.

#include <QWidget>

class AeroButton;
namespace Ui { class FormAlarm; }

class FormAlarm : public QWidget
{
    Q_OBJECT

public:
    enum { kAlarmButtons = 6, kPageAlarmHistory = 40 };

    explicit FormAlarm(QWidget* parent = nullptr);
    ~FormAlarm() override;

    void RefreshAlarmButtons();
    void DisableEmptyAlarmButtons();
    void OpenAlarmDetail(int button);

    Ui::FormAlarm* ui;
    int m_nTimerId = 0;
    int m_nScrollIndex = 0;
    AeroButton* m_pBtnAlarms[kAlarmButtons];
    AeroButton* m_pBtnAlarmHistory;
    AeroButton* m_pBtnClearAll;
    AeroButton* m_pBtnUp;
    AeroButton* m_pBtnDown;

public slots:
    void btnAlarmHistoryClicked();
    void btnClearAllAlarnClicked();
    void btnBrowsUpClicked();
    void btnBrowsDownClicked();
    void btnClick_0();
    void btnClick_1();
    void btnClick_2();
    void btnClick_3();
    void btnClick_4();
    void btnClick_5();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static int AlarmCount();
};
