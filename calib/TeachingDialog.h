#pragma once
// What the two teaching dialogs (DlgOrient and DlgXYRateCalib) share, and
// how it behaves in both: the four arrow keys with their icons, jogging
// (JogKeys) and the speed key, which starts at "L" and whose speed is sent
// at every show; the position read-out (PositionReadout) once at
// construction and every 500 ms while shown; the live image, refreshed
// every 50 ms into an image label made anew at every show; and, when the
// dialog hides, the stop of a held jog and the end of both timers. An
// emergency stop reported by the machine stops a held jog too.

#include "calib/JogKeys.h"

#include <QDialog>
#include <QImage>
#include <QtGlobal>

class AeroButton;
class QHideEvent;
class QImageLabel;
class QLabel;
class QLayout;
class QTimerEvent;

class TeachingDialog : public QDialog
{
    Q_OBJECT
public:
    ~TeachingDialog() override;

    AeroButton* m_pBtnSpeed = nullptr;
    AeroButton* m_pBtnLeft = nullptr;
    AeroButton* m_pBtnTop = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    AeroButton* m_pBtnRight = nullptr;
    QImageLabel* m_pImageLabel = nullptr;
    // The read-out: the offset words of the position block, in mm.
    double m_dCurX = 0;
    double m_dCurY = 0;
    quint8 m_nSpeed = 1;
    // The last frame drawn for the image label.
    QImage m_frame;
    int m_nPosTimerId = 0;
    int m_nImageTimerId = 0;

    // Reads the offset words of the position block into the read-out.
    void ReadPosition();
    // One refresh of the live image (also run by the image timer).
    virtual void RefreshImage() = 0;

public slots:
    void btnSpeedClicked();

protected:
    explicit TeachingDialog(QWidget* parent);

    // From the dialog's constructor, its form set up: the keys and the
    // read-out's labels bound, the icons and "L" on them, the dialog as
    // event filter on the arrows, the speed key and the machine's
    // emergency stop connected.
    void BindTeachingKeys(AeroButton* top, AeroButton* down, AeroButton* left, AeroButton* right,
                          AeroButton* speed, QLabel* labelX, QLabel* labelY);
    // The start of every show: without the main window nothing (false);
    // otherwise a new image label in `imageLayout`, the last one deleted,
    // and the position timer started.
    bool BeginShow(QLayout* imageLayout);
    // Starts the image timer where its id is not above 0.
    void StartImageTimer();
    // Kills the image timer where it runs.
    void StopImageTimer();
    // Hands the frame to the image label and repaints it.
    void ShowFrame();
    // Sends the jog speed (JogKeys::SendSpeed): at show.
    void SendSpeed();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnEmergencyStop();

    QLabel* m_pLabelX = nullptr;
    QLabel* m_pLabelY = nullptr;
    JogKeys m_jog;
};
