#pragma once
// The USB-disk page (page 28): copies the system parameter backup and the
// two configuration files between the working directory and the root of a
// removable disk. Its keys work only while a disk is present; each copy
// takes the disk as it is at the press and never removes a target before
// the new file is complete.

#include <QWidget>

class AeroButton;
namespace Ui { class FormParamSetSysUsbBkRestore; }

class FormParamSetSysUsbBkRestore : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamSetSysUsbBkRestore(QWidget* parent = nullptr);
    ~FormParamSetSysUsbBkRestore() override;

    // One tick: follows the main window's disk state.
    void FollowDisk();

    Ui::FormParamSetSysUsbBkRestore* ui;
    AeroButton* m_pBtnLoadOutSysParam = nullptr;
    AeroButton* m_pBtnLoadInSysParam = nullptr;
    AeroButton* m_pBtnLoadOutSysINI = nullptr;
    AeroButton* m_pBtnLoadInSysINI = nullptr;
    bool m_bUsbDisk = false;
    int m_nTimerId = 0;
    // The key whose copies run: the disk ticks leave it off until they end.
    AeroButton* m_pRunningKey = nullptr;

public slots:
    void btnLoadOutSysParamClicked();
    void btnLoadInSysParamClicked();
    void btnLoadOutSysINIClicked();
    void btnLoadInSysINIClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EnableKeys(bool on);
    // The disk's root as it is now; empty when no disk is present.
    static QString DiskRootNow();
    // Copies and reports; `suffix` follows the tip's word.
    void CopyAndTell(const QString& source, const QString& target, bool out, const QString& suffix);
};
