#pragma once
// The system settings page (page 23): the machine's switches (vacuum check,
// visual assist, visual missing-part detection, Z-axis origin check), the
// run speed, the date and time and system compensation pages, clearing the
// production statistics or the event history, and the settings gate that
// leads to the advanced, factory and threshold pages by access code. Shows
// the machine's serial number. The status is refreshed every 500 ms while
// the page is shown.

#include "core/RecordsDatabase.h"

#include <QWidget>

class AeroButton;
namespace Ui { class FormSysSet; }

class FormSysSet : public QWidget
{
    Q_OBJECT

public:
    explicit FormSysSet(QWidget* parent = nullptr);
    ~FormSysSet() override;

    // Acts on a typed access code as the gate does after the keypad.
    void OpenGate(const QString& entry);

    Ui::FormSysSet* ui;
    AeroButton* m_pBtnVacuumCheck = nullptr;
    AeroButton* m_pBtnVisualAssist = nullptr;
    AeroButton* m_pBtnUseSysSTOffs = nullptr;
    AeroButton* m_pBtnUseSysCp = nullptr;
    AeroButton* m_pBtnZAxisOriginCheck = nullptr;
    AeroButton* m_pBtnRunSpeed = nullptr;
    AeroButton* m_pBtnSysAdvanceSet = nullptr;
    AeroButton* m_pBtnDateTimeSet = nullptr;
    AeroButton* m_pBtnClearStatistic = nullptr;
    AeroButton* m_pBtnClearHistory = nullptr;
    AeroButton* m_pBtnRestart = nullptr;
    AeroButton* m_pBtnOriginVC = nullptr;
    AeroButton* m_pBtnEcUpLimit = nullptr;
    int m_nTimerId = 0;

    // The switch states last shown, shared by every instance of the page.
    static bool s_bVacuumCheckShown;
    static bool s_bZAxisOriginCheckShown;
    static bool s_bVisualAssistShown;
    static bool s_bOriginVCShown;

public slots:
    void btnVacuumCheckClicked();
    void btnVisualAssistClicked();
    void btnUseSysSTOffsClicked();
    void btnZAxisOriginCheckClicked();
    void btnUseSysCpClicked();
    void btnRunSpeedClicked();
    void btnSysAdvanceSetClicked();
    void btnDateTimeSetClicked();
    void btnClearStatisticClicked();
    void btnClearHistoryClicked();
    void btnRestartClicked();
    void btnOriginVCClicked();
    void btnEcUpLimitClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateButtons();
    // The switch icons (all of them when `all`, else those that changed),
    // the captions and the serial; nothing without a machine.
    void ShowStatus(bool all);
    void ShowSerial();
    // Asks for a value of the system parameter `key` and writes it; into
    // `written` the value acknowledged, scaled back, or a negative number
    // when none was. False, after the tip, when the write never reached
    // the port.
    bool EnterParam(const QString& key, const QString& prompt, const QString& start, double* written);
    // Asks, then empties the table of "smt.db"; the event record and, for
    // the history, the main window's signal only when the delete held.
    void ClearRecords(RecordsDatabase::Table table, const QString& question, int eventCode);
    // The page a right code leads to, or a tip when it is not built.
    void OpenGatePage(int pageId);
};
