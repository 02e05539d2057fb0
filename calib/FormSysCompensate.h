#pragma once
// Page 42: the system X, Y and angle compensation added to every component
// sent to the controller. Each key shows its value and opens the keypad; an
// accepted value (-10 to 10) is in force at once and written to SettingsFile.

#include <QWidget>

class AeroButton;
namespace Ui { class FormSysCompensate; }

class FormSysCompensate : public QWidget
{
    Q_OBJECT
public:
    explicit FormSysCompensate(QWidget* parent);
    ~FormSysCompensate() override;

    // The caption of each key, "name:  value".
    void RefreshCaptions();

    Ui::FormSysCompensate* ui;
    AeroButton* m_pBtnX = nullptr;
    AeroButton* m_pBtnY = nullptr;
    AeroButton* m_pBtnAngle = nullptr;

public slots:
    void btnUseSysXCpClicked();
    void btnUseSysYCpClicked();
    void btnUseSysAngleCpClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Asks for a new value of `value`, shown on `key` as `name`; stores it
    // under `iniKey` when accepted.
    void Edit(AeroButton* key, const QString& name, double* value, const QString& iniKey);
};
