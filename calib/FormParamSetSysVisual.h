#pragma once
// Page 36, the vision calibration: for the up or the down camera the
// binarisation threshold (keypad or steps), the morphology and its kernel,
// and the scale factor, typed or measured from a target of known size in
// the live image; the moves to the calibration positions and the teaching
// dialog. Each change goes at once to the vision object and to where it is
// kept (controller parameters or SettingsFile).

#include <QImage>
#include <QWidget>

class AeroButton;
class QImageLabel;
namespace boost { class any; }
namespace Ui { class FormParamSetSysVisual; }

class FormParamSetSysVisual : public QWidget
{
    Q_OBJECT
public:
    explicit FormParamSetSysVisual(QWidget* parent);
    ~FormParamSetSysVisual() override;

    void RefreshThreshold();
    void RefreshMorphology();
    void RefreshFactor();
    // One live step: grab, search, result text and binary image.
    void CaptureTarget();
    void RefreshImage();

    Ui::FormParamSetSysVisual* ui;
    AeroButton* m_pBtnCamera = nullptr;
    AeroButton* m_pBtnThresholdStep = nullptr;
    AeroButton* m_pBtnMinus = nullptr;
    AeroButton* m_pBtnPlus = nullptr;
    AeroButton* m_pBtnThreshold = nullptr;
    AeroButton* m_pBtnBinary = nullptr;
    AeroButton* m_pBtnMorphology = nullptr;
    AeroButton* m_pBtnKernel = nullptr;
    AeroButton* m_pBtnFactor = nullptr;
    AeroButton* m_pBtnUpdate = nullptr;
    AeroButton* m_pBtnSizeX = nullptr;
    AeroButton* m_pBtnSizeY = nullptr;
    AeroButton* m_pBtnCalib = nullptr;
    AeroButton* m_pBtnOrient = nullptr;
    int m_nTimerSlow = 0;
    int m_nTimerLive = 0;
    QImage m_colourImage;
    QImage m_binaryImage;
    QImageLabel* m_pImageLabel = nullptr;
    bool m_bUpCamera = true;
    bool m_bBinaryView = false;
    bool m_bMorphologyOn = false;
    bool m_bLiveView = true;
    bool m_bTargetFound = false;
    int m_nThresholdStep = 1;
    float m_fTargetWidthPx = 0;
    float m_fTargetHeightPx = 0;
    double m_dRealSizeX = 20.0;
    double m_dRealSizeY = 10.0;
    double m_dFactorX = 0.05;
    double m_dFactorY = 0.05;

public slots:
    void btnCameraSelect();
    void btnThresholdSpeedClicked();
    void btnThresholdMinusClicked();
    void btnThresholdAddClicked();
    void btnThresholdClicked();
    void btnTwoValSelect();
    void btnScatterSelect();
    void btnScatterClicked();
    void btnFactorClicked();
    void btnUpdateClicked();
    void btnRSizeXClicked();
    void btnRSizeYClicked();
    void btnCalibClicked();
    void btnOrientClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateButtons();
    // The threshold of the camera in use, shown and into the vision object.
    void ShowThreshold(int value);
    // The threshold of the camera in use written to the controller's
    // parameter (the keypad, and the - and + keys, which write as they go),
    // then shown as above; a write the port never took shows the tip and
    // changes nothing (TypedValueWritten).
    void SetThreshold(int value);
    // The factor of the camera in use, in mm per pixel, shown and into the
    // vision object.
    void ShowFactor(double mmPerPixel);
    // A measured factor written to the controller's parameter, in mm per
    // pixel x 1 000 000, then shown as above; a write the port never took
    // shows the tip and changes nothing (TypedValueWritten).
    void StoreFactor(double mmPerPixel, qint64 micro);
    // A typed value for the camera in use (`upKey` or `downKey`) written to
    // the controller's parameter before the page takes it: false, after the
    // tip, when the write never reached the port (ValueKey.h).
    bool TypedValueWritten(const char* upKey, const char* downKey, const boost::any& value);
    void EditRealSize(AeroButton* key, const QString& name, double* size);
};
