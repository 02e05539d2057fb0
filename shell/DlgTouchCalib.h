#pragma once
// The touch-screen calibration window: a blank, maximised screen that
// closes by itself after four ticks of 500 ms unless the screen is pressed
// three times, which runs the calibration tool "./ts_calibrate" and, when
// it succeeded, restarts the panel ("reboot"). A tool that is missing or
// fails is reported and nothing is restarted. The tick and press counts
// are kept for the whole run, across windows.

#include <QDialog>

namespace Ui { class DlgTouchCalib; }

class DlgTouchCalib : public QDialog
{
    Q_OBJECT

public:
    explicit DlgTouchCalib(QWidget* parent = nullptr);
    ~DlgTouchCalib() override;

    Ui::DlgTouchCalib* ui;
    int m_nTimerId = 0;

    static qint32 s_nTickCount;
    static qint32 s_nPressCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void StopTimer();
    void Calibrate();
};
