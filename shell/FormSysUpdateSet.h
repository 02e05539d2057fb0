#pragma once
// The update page (page 37): hands the machine over to the software update
// program or the firmware download program beside the operator program.
// The serial port is closed first, as those programs use it, and stays
// closed; a program that is not installed or fails is reported.

#include <QWidget>

class AeroButton;
namespace Ui { class FormSysUpdateSet; }

class FormSysUpdateSet : public QWidget
{
    Q_OBJECT

public:
    explicit FormSysUpdateSet(QWidget* parent = nullptr);
    ~FormSysUpdateSet() override;

    Ui::FormSysUpdateSet* ui;
    AeroButton* m_pBtnSoftUpdate = nullptr;
    AeroButton* m_pBtnFirmwareUpdate = nullptr;

public slots:
    void btnSoftUpdateClicked();
    void btnFirmwareUpdateClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Closes the serial port and runs the program of the working directory
    // with "-qws", waiting for it.
    void RunUpdater(const QString& name);
};
