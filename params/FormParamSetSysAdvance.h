#pragma once
// The advanced settings page (page 25): the calibration wizards of the up
// camera, the heads and the stack pins, the three-point calibration and
// system stack offset switches, the serial port for the next start, the
// vacuum and backup pages, and the store of the controller's parameters.
// The motors are powered while the page exists.

#include <QString>
#include <QWidget>

class AeroButton;
namespace Ui { class FormParamSetSysAdvance; }

class FormParamSetSysAdvance : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamSetSysAdvance(QWidget* parent = nullptr);
    ~FormParamSetSysAdvance() override;

    // The controller identifier (the first 4 bytes of "MachineSN") as
    // "5208-xxxx".
    static QString VersionText(const quint8* bytes);
    void InitStatus();
    void RefreshStatus();

    Ui::FormParamSetSysAdvance* ui;
    AeroButton* m_pBtnPH2Calib = nullptr;
    AeroButton* m_pBtnPH1Calib = nullptr;
    AeroButton* m_pBtnPinOffsWholeCalib = nullptr;
    AeroButton* m_pBtnSSTPinOffsCalib = nullptr;
    AeroButton* m_pBtnUCameraCalib = nullptr;
    AeroButton* m_pBtnUse3Point = nullptr;
    AeroButton* m_pBtnVacuumCheckSet = nullptr;
    AeroButton* m_pBtnUseSysSTOffs = nullptr;
    AeroButton* m_pBtnBackupRestore = nullptr;
    AeroButton* m_pBtnSave = nullptr;
    AeroButton* m_pBtnCommSet = nullptr;
    int m_nTimerId = 0;
    QString m_strCurPort;

    // Last shown states of the two icons (process-wide).
    static bool s_bSysSTBiasShown;
    static bool s_bCalibThreeShown;

public slots:
    void btnUCameraCalibClicked();
    void btnPH1CalibClicked();
    void btnPH2CalibClicked();
    void btnSSTPinOffsCalibClicked();
    void btnPinOffsWholeCalibClicked();
    void btnUse3PointClicked();
    void btnUseSysSTOffsClicked();
    void btnCommSetClicked();
    void btnVacuumCheckSetClicked();
    void btnBackupRestoreClicked();
    void btnSaveClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateButtons();
};
