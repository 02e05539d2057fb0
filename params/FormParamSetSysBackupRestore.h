#pragma once
// The backup and restore page (page 27): backs the controller's system
// parameters up into "SysParams/sys_params.smt", restores them from it,
// restores the controller's factory settings, and opens the USB page.
// Offline the first three refuse before their question (OfflineRefusal.h).

#include <QWidget>

class AeroButton;
class DlgProgressTip;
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
    // True, after the refusal's tip, when the progress dialog's worker
    // stopped at a read, a download chunk or a save that was never written.
    static bool RefusedUnsent(const DlgProgressTip& progress);
    // Reads the controller's whole system table into the machine's copy,
    // after a factory restore. True, after the tip, when a read never
    // reached the port.
    static bool ReadSysTableAgainRefused();
};
