#pragma once
// Page 38: the binarisation threshold of the up or the down camera, set by
// slider or keypad over the camera's live image with the target search
// drawn in. Every change goes to the controller's parameter and, once
// written, to the vision object (seen at once); showing the page writes
// nothing, and hiding it has the controller store the parameters.

#include <QImage>
#include <QWidget>

class AeroButton;
namespace Ui { class FormThresholdRegulate; }

class FormThresholdRegulate : public QWidget
{
    Q_OBJECT
public:
    explicit FormThresholdRegulate(QWidget* parent);
    ~FormThresholdRegulate() override;

    // Slider and caption from the vision object's threshold of the camera.
    void RefreshThreshold();

    Ui::FormThresholdRegulate* ui;
    AeroButton* m_pBtnThreshold = nullptr;
    AeroButton* m_pBtnOrient = nullptr;
    int m_nSlowTimer = 0;
    int m_nFastTimer = 0;
    QImage m_image;
    bool m_bUpCamera = true;
    bool m_bLive = true;

public slots:
    void btnThresholdClicked();
    void btnOrientClicked();
    void btnRadioUpCameraClicked();
    void btnRadioDownCameraClicked();
    void SliderMove();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The radio buttons' camera choice (up when `up`) after its lamp
    // command.
    void SelectCamera(bool up);
    // The threshold of the camera in use written to the controller's
    // parameter, then into the vision object; the slider and the caption
    // show the threshold in use afterwards, the old one when the write
    // never reached the port.
    void StoreThreshold(int t);
};
