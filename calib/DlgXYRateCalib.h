#pragma once
// The X/Y axis calibration: the operator jogs under the down camera to the
// zero and full-scale points of each axis and presses the key of the point;
// each key only tells the controller, which computes the coefficients
// itself. Pcb原点 moves to the PCB origin, 关闭 ends the dialog.

#include "calib/JogKeys.h"

#include <QDialog>
#include <QImage>
#include <QtGlobal>

class AeroButton;
class QImageLabel;
namespace Ui { class DlgXYRateCalib; }

class DlgXYRateCalib : public QDialog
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
    AeroButton* m_pBtnSpeed = nullptr;
    AeroButton* m_pBtnLeft = nullptr;
    AeroButton* m_pBtnTop = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    AeroButton* m_pBtnRight = nullptr;
    QImageLabel* m_pImageLabel = nullptr;
    double m_dCurX = 0;
    double m_dCurY = 0;
    quint8 m_nSpeed = 1;
    QImage m_frame;
    int m_nPosTimerId = 0;
    int m_nImageTimerId = 0;

    void ReadPosition();
    void RefreshImage();

public slots:
    void btnXAxisZeroClicked();
    void btnXAxisFullClicked();
    void btnYAxisZeroClicked();
    void btnYAxisFullClicked();
    void btnPCBOriginClicked();
    void btnCloseClicked();
    void btnSpeedClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnEmergencyStop();

    JogKeys m_jog;
};

// Opens the dialog over `parent` and runs it; the machine-coordinate page
// calls it from its axis coefficient rows.
int RunXYRateCalib(QWidget* parent);
