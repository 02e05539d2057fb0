#pragma once
// The home page (page id 1): six large buttons that open the run,
// manual-test, statistics, history, settings and file pages, a heading, a
// clock and the program version. Each show takes the controller's vision
// settings into the vision object; after start-up or a restart (the main
// window's m_bResetRequest) it asks the operator to confirm a machine reset
// and then sends the machine to its origin; offline it tells the operator
// instead (OfflineRefusal.h) and moves nothing. A button whose page is not
// registered is disabled and its tip says so.

#include <QWidget>

class AeroButton;
namespace Ui { class FormMain; }

class FormMain : public QWidget
{
    Q_OBJECT
public:
    explicit FormMain(QWidget* parent = nullptr);
    ~FormMain() override;

    // "OLVY-V2.5 "
    static QString VersionText();

    Ui::FormMain* ui;
    AeroButton* m_pBtnRun = nullptr;
    AeroButton* m_pBtnDebug = nullptr;
    AeroButton* m_pBtnStatistic = nullptr;
    AeroButton* m_pBtnFile = nullptr;
    AeroButton* m_pBtnSet = nullptr;
    AeroButton* m_pBtnHistory = nullptr;
    int m_nClockTimer = 0;
    int m_nResetTimer = 0;

public slots:
    // The texts again after a language change (the main window calls it).
    void RetranslateTexts();
    void btnRunPageClicked();
    void btnOperateManualClicked();
    void btnRecordClicked();
    void btnPageSystemSetClicked();
    void btnPageStatisticClicked();
    void btnFileClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateMenuButtons();
    // Enables each button whose page can be opened; the others tell why
    // they do nothing.
    void UpdateMenuButtons();
    void UpdateClock();
    // The reset the main window asked for: the origin move, or the
    // emergency-stop dialog while the stop is pressed.
    void CarryOutReset();
};
