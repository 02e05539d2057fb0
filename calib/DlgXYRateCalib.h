#pragma once
// The X/Y axis calibration: the operator jogs under the down camera to the
// zero and full-scale points of each axis and presses the key of the point;
// each key only tells the controller, which computes the coefficients
// itself. Pcb原点 moves to the PCB origin, 关闭 ends the dialog.

#include "calib/TeachingDialog.h"

class AeroButton;
namespace Ui { class DlgXYRateCalib; }

class DlgXYRateCalib : public TeachingDialog
{
    Q_OBJECT
public:
    explicit DlgXYRateCalib(QWidget* parent);
    ~DlgXYRateCalib() override;

    Ui::DlgXYRateCalib* ui;
    AeroButton* m_pBtnXZero = nullptr;
    AeroButton* m_pBtnXFull = nullptr;
    AeroButton* m_pBtnYZero = nullptr;
    AeroButton* m_pBtnYFull = nullptr;
    AeroButton* m_pBtnPcb = nullptr;
    AeroButton* m_pBtnClose = nullptr;

    // The down camera's image with its crosshair and ruler ticks.
    void RefreshImage() override;

public slots:
    void btnXAxisZeroClicked();
    void btnXAxisFullClicked();
    void btnYAxisZeroClicked();
    void btnYAxisFullClicked();
    void btnPCBOriginClicked();
    void btnCloseClicked();

protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the dialog over `parent` and runs it; the machine-coordinate page
// calls it from its axis coefficient rows.
int RunXYRateCalib(QWidget* parent);
