#pragma once
// The vacuum-check page (page 26): the pump runs while the page is shown,
// each head's nozzle is switched between suction and blowing, the test
// readings of both heads are shown, and the four vacuum-check thresholds
// are typed and stored. The head keys follow the controller's status
// word: its test bit is set while the nozzle sucks.

#include <QWidget>

class AeroButton;
namespace Ui { class FormParamSetSysVacuum; }

class FormParamSetSysVacuum : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamSetSysVacuum(QWidget* parent = nullptr);
    ~FormParamSetSysVacuum() override;

    // One refresh tick: head keys, save key, thresholds, test readings.
    void Refresh();
    void RefreshThresholds();
    void RefreshTestTable();

    Ui::FormParamSetSysVacuum* ui;
    AeroButton* m_pBtnVacuum1 = nullptr;
    AeroButton* m_pBtnVacuum2 = nullptr;
    AeroButton* m_pBtnSave = nullptr;
    AeroButton* m_pBtnPH1TD1 = nullptr;
    AeroButton* m_pBtnPH1TD2 = nullptr;
    AeroButton* m_pBtnPH2TD1 = nullptr;
    AeroButton* m_pBtnPH2TD2 = nullptr;
    int m_nTimerId = 0;

    static bool s_bSaveBlink;

public slots:
    void btnVacuum1Clicked();
    void btnVacuum2Clicked();
    void btnSaveClicked();
    void btnPH1TD1Clicked();
    void btnPH1TD2Clicked();
    void btnPH2TD1Clicked();
    void btnPH2TD2Clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void EditThreshold(const char* key, const char* suffix, AeroButton* button);
    void ShowHead(AeroButton* button, int head, bool sucking);
};
