#pragma once
// Page 38: the binarisation threshold of the up or the down camera, set by
// slider or keypad over the camera's live image with the target search
// drawn in. Every change goes to the vision object (seen at once) and to
// the controller's parameter; hiding the page has the controller store it.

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
    // The threshold into the vision object and the controller parameter of
    // the camera (up when `up`).
    static void StoreThreshold(bool up, int t);
};
