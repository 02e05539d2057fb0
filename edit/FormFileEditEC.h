#pragma once
// The component editor (page 6): one component placement of the program
// being edited; id, head, stack (which names the component), speed, angle,
// height, X and Y, designator, three switches, and X/Y taught with the
// camera through the PCB calibration.

#include "edit/FormRecordEditor.h"

namespace Ui { class FormFileEditEC; }

class FormFileEditEC : public FormRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileEditEC(QWidget* parent = nullptr);
    ~FormFileEditEC() override;

    Ui::FormFileEditEC* ui;
    S_EComponent m_record;
    quint8 m_nSkip = 0;
    quint8 m_nForbidVC = 0;
    quint8 m_nUseVision = 0;
    AeroButton* m_pBtnECID = nullptr;
    AeroButton* m_pBtnPH = nullptr;
    AeroButton* m_pBtnST = nullptr;
    AeroButton* m_pBtnSpeed = nullptr;
    AeroButton* m_pBtnAngle = nullptr;
    AeroButton* m_pBtnHeight = nullptr;
    AeroButton* m_pBtnCoordX = nullptr;
    AeroButton* m_pBtnCoordY = nullptr;
    AeroButton* m_pBtnExplain = nullptr;
    AeroButton* m_pBtnRemark = nullptr;
    AeroButton* m_pBtnDelay = nullptr;
    AeroButton* m_pBtnSkip = nullptr;
    AeroButton* m_pBtnForbidVC = nullptr;
    AeroButton* m_pBtnUseVision = nullptr;
    AeroButton* m_pBtnCoordOrient = nullptr;

private slots:
    void btnECIDClicked();
    void btnSTClicked();
    void btnAngleClicked();
    void btnExplainClicked();
    void btnRemarkClicked();
    void btnPHClicked();
    void btnDelayClicked();
    void btnCoordXClicked();
    void btnCoordYClicked();
    void btnSpeedClicked();
    void btnHeightClicked();
    void btnSkipClicked();
    void btnForbidVCClicked();
    void btnUseVisionClicked();
    void btnCoordOrientClicked();

private:
    void CreateButtons();
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    void EnterCoordinate(bool y);
    void Toggle(quint8& flag, AeroButton* button);
};
