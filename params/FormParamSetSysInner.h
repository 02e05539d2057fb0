#pragma once
// The factory settings page (page 29): opens the coordinate, stack, motor,
// process, language and vision calibration pages, switches the X/Y
// encoders, stores the controller's parameters ("保存", blinking while
// changes are unsaved) and stores them as the factory defaults.

#include <QWidget>

class AeroButton;
namespace Ui { class FormParamSetSysInner; }

class FormParamSetSysInner : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamSetSysInner(QWidget* parent = nullptr);
    ~FormParamSetSysInner() override;

    void InitCoderIcon();
    void RefreshCoderIcon();
    // One step of the save key's blink.
    void BlinkSave();

    Ui::FormParamSetSysInner* ui;
    AeroButton* m_pBtnCoordSet = nullptr;
    AeroButton* m_pBtnSTOrigin = nullptr;
    AeroButton* m_pBtnICOrigin = nullptr;
    AeroButton* m_pBtnMotorSet = nullptr;
    AeroButton* m_pBtnLanguageSet = nullptr;
    AeroButton* m_pBtnOtherSet = nullptr;
    AeroButton* m_pBtnUseCoder = nullptr;
    AeroButton* m_pBtnVisualCalib = nullptr;
    AeroButton* m_pBtnSaveFactory = nullptr;
    AeroButton* m_pBtnSave = nullptr;
    int m_nTimerId = 0;

    static bool s_bCoderShown;
    static bool s_bBlinkPhase;

public slots:
    void btnCoordSetClicked();
    void btnSTOriginClicked();
    void btnICOriginClicked();
    void btnMotorSetClicked();
    void btnOtherSetClicked();
    void btnLanguageSetClicked();
    void btnVisualCalibClicked();
    void btnUseCoderClicked();
    void btnSaveClicked();
    void btnSaveFactoryClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateButtons();
};
