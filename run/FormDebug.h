#pragma once
// The manual test page (page id 10): the operator works the machine by hand.
// Hold keys move a head down, turn it, pull the pin or the film while they
// are held: one command on the press, its reset on the release. Output and
// lamp keys switch vacuum, blow and the camera lamps; move keys send the
// head to the machine origin, the PCB origin, a stack's pick position, a
// pin position, the up-looking camera or the far rest position. Every
// action is a command of table 50 through the machine; without a machine
// the keys do nothing. Opening the page switches the pump and the motors
// on, closing it switches them off.

#include "run/ClickGuard.h"
#include "shell/RefusedPress.h"

#include <QWidget>

class AeroButton;
class QEvent;

namespace Ui {
class FormDebug;
}

class FormDebug : public QWidget
{
    Q_OBJECT

public:
    explicit FormDebug(QWidget* parent = nullptr);
    ~FormDebug() override;

    Ui::FormDebug* ui;
    AeroButton* m_pBtnHead1 = nullptr;
    AeroButton* m_pBtnHead2 = nullptr;
    AeroButton* m_pBtnVacuum1 = nullptr;
    AeroButton* m_pBtnVacuum2 = nullptr;
    AeroButton* m_pBtnRotate1 = nullptr;
    AeroButton* m_pBtnRotate2 = nullptr;
    AeroButton* m_pBtnBlow1 = nullptr;
    AeroButton* m_pBtnBlow2 = nullptr;
    AeroButton* m_pBtnULight = nullptr;
    AeroButton* m_pBtnDLight = nullptr;
    AeroButton* m_pBtnSM = nullptr;
    AeroButton* m_pBtnPin = nullptr;
    AeroButton* m_pBtnPBeltPos = nullptr;
    AeroButton* m_pBtnSTTakePos = nullptr;
    AeroButton* m_pBtnPCBOrigin = nullptr;
    AeroButton* m_pBtnMove = nullptr;
    AeroButton* m_pBtnMachineOrigin = nullptr;
    AeroButton* m_pBtnPH1ToUP = nullptr;
    AeroButton* m_pBtnPH2ToUp = nullptr;
    AeroButton* m_pBtnToFar = nullptr;
    // Started at every show and at every accepted guarded action.
    ClickGuard m_timeClick;
    // Set by an accepted press of a hold key, cleared by the release that
    // sends its reset.
    bool m_bHoldPressed = false;

    // The stack numbers the pick-position key accepts, and the pin numbers.
    static bool IsTeachableStack(int n);
    static bool IsTeachablePin(int n);

public slots:
    void btnVacuum1Clicked();
    void btnVacuum2Clicked();
    void btnBLow1Clicked();
    void btnBlow2Clicked();
    void btnULightClicked();
    void btnDLightClicked();
    void btnSMClicked();
    void btnPBeltPosClicked();
    void btnSTTakePosClicked();
    void btnPCBOriginClicked();
    void btnMoveClicked();
    void btnMachineOriginClicked();
    void btnPH1ToUPClicked();
    void btnPH2ToUpClicked();
    void btnToFarClicked();
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What a hold key sends; a null release sends nothing.
    struct HoldKey
    {
        AeroButton* key;
        const char* press;
        const char* release;
    };
    const HoldKey* FindHoldKey(const QObject* watched) const;
    void CreateKeys();
    // Guarded output or lamp key: the command when the guard lets it pass.
    void GuardedCommand(const char* command);
    // The number typed on the keypad (an empty or non-numeric entry reads
    // 0) when `accept` takes it; false when the keypad was cancelled, or
    // after the range tip when the number was refused.
    bool AskNumber(const QString& prompt, bool (*accept)(int), int* n);
    // Up-camera view of a head: move, lamp on, teach, lamp off.
    void HeadToUpCamera(const char* command, int kind, int tool);

    HoldKey m_holdKeys[6] = {};
    RefusedPress m_refusedPress;
};
