#pragma once
// The process parameter page (page 34): pump speeds, pick and place
// delays, lead distances, offsets, swing compensations and vacuum-check
// thresholds of the controller, and the vision switch delay of this
// program (kept in SettingsFile), six to a window.

#include "core/SystemSettings.h"
#include "params/ParamListPage.h"

class QLabel;
namespace Ui { class FormParamSetSysOther; }

class FormParamSetSysOther : public ParamListPage
{
    Q_OBJECT
public:
    enum { kVisualSwitchDelayMin = kVisionDelayMin, kVisualSwitchDelayMax = kVisionDelayMax };

    explicit FormParamSetSysOther(QWidget* parent = nullptr);
    ~FormParamSetSysOther() override;

    void InitParamList();
    void UpdateRowLabels() override;
    void EditParam(int row, int column) override;
    QLabel* NameLabel(int n) const { return m_pLabels[n]; }

    Ui::FormParamSetSysOther* ui;

protected:
    QString ValueText(int index) const override;
    QString PromptFor(int index, const QString& shown) const override;
    bool MinusKey(const ParamItem& item) const override;

private:
    static bool IsVisualSwitchDelay(const ParamItem& item);
    QLabel* m_pLabels[kRows] = {};
};
