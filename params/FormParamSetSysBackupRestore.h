#pragma once
// The backup and restore page (page 27): backs the controller's system
// parameters up into "SysParams/sys_params.smt", restores them from it,
// restores the controller's factory settings, and opens the USB page.

#include <QWidget>

class AeroButton;
namespace Ui { class FormParamSetSysBackupRestore; }

class FormParamSetSysBackupRestore : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamSetSysBackupRestore(QWidget* parent = nullptr);
    ~FormParamSetSysBackupRestore() override;

    Ui::FormParamSetSysBackupRestore* ui;
    AeroButton* m_pBtnBackupSysSet = nullptr;
    AeroButton* m_pBtnRestoreSysSet = nullptr;
    AeroButton* m_pBtnRestoreFactorySet = nullptr;
    AeroButton* m_pBtnUSBBackupRestore = nullptr;

public slots:
    void btnBackupSysSetClicked();
    void btnRestoreSysSetClicked();
    void btnRestoreFactorySetClicked();
    void btnUSBBackupRestoreClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static bool Confirm(const QString& question);
};
