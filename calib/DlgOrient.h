#pragma once
// The position-teaching dialog. The caller moves the machine to a stored
// position, sets what is taught (kind, tool, stack) and runs exec(); the
// dialog waits for the arrival, shows the live camera image (vision mode)
// or offers the tool (tool mode), and jogs the axes while a arrow key is
// held. 设置 accepts: GetX() and GetY() then hold how far the machine was
// moved in the dialog, in millimetres, automatic centring included.
// 返回 and every other way out reject.

#include "calib/TeachingDialog.h"
#include "core/MotionTools.h"
#include "shell/RefusedPress.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

class AeroButton;
namespace Ui { class DlgOrient; }

class DlgOrient : public TeachingDialog
{
    Q_OBJECT
public:
    // What a kind code fixes; Kind() gives the row of any code.
    struct KindInfo
    {
        enum Suffix { None, Fixed, Stack, Pin, Caption };
        Suffix suffix = None;
        const char* word = nullptr; // source text of a fixed suffix
        bool set = true;            // 设置 offered
        bool visual = true;         // 视觉 (mode switch) offered
        bool toolMode = false;      // starts in tool mode
        bool upCamera = false;      // live image from the up camera
        bool wait = true;           // show waits for the machine's arrival
        bool search = true;         // 目标 and 自动对准 offered
        bool locked = false;        // only 设置 and 返回 usable
        bool upDownToggle = false;  // 上/下视 toggles the camera
        bool pullTest = false;      // pull test offered in tool mode
    };
    static KindInfo Kind(int kind);
    // The title suffix of a kind for stack (or pin) number n.
    static QString TitleSuffix(int kind, int n, const QString& caption);

    explicit DlgOrient(QWidget* parent);
    ~DlgOrient() override;

    double GetX() const { return m_dResultX; }
    double GetY() const { return m_dResultY; }

    // Set by the caller before exec().
    qint32 m_nKind = 0;
    quint16 m_nStationNo = 1;
    quint16 m_nStationType = 0;
    quint16 m_nStationStep = 2;
    qint32 m_nDevX = 0;
    qint32 m_nDevY = 0;
    quint8 m_nTool = MotionTool::kHead1;
    QString m_strCaption;

    Ui::DlgOrient* ui;
    AeroButton* m_pBtnDevice = nullptr;
    AeroButton* m_pBtnVisual = nullptr;
    AeroButton* m_pBtnSet = nullptr;
    AeroButton* m_pBtnBack = nullptr;
    AeroButton* m_pBtnZoom = nullptr;
    AeroButton* m_pBtnAuto = nullptr;
    AeroButton* m_pBtnTarget = nullptr;
    AeroButton* m_pBtnPullFilm = nullptr;
    QRect m_rectWide;
    QRect m_rectNarrow;
    double m_dCorrX = 0;
    double m_dCorrY = 0;
    bool m_bVisionMode = true;
    bool m_bTargetSearch = false;
    bool m_bZoomed = false;
    bool m_bTargetFound = false;
    bool m_bUpView = false;

    // Whether the up lamp is on, shared by every teaching dialog of the
    // process; false at start.
    static bool s_bULampOn;

    void RefreshImage() override;

public slots:
    void btnSetClicked();
    void btnBackClicked();
    void btnFilmPullClicked();
    void btnVisualClicked();
    void btnEnlargeClicked();
    void btnAutoFindClicked();
    void btnTargetClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyKind();
    void WaitForArrival(const QString& text);
    void ApplyGeometry();
    void ShowToolButton();
    // The tool key's press or release; false when the key must not see
    // it (a refused press and its release).
    bool SendToolMotion(bool press);
    void ResetZoom();

    double m_dResultX = 0;
    double m_dResultY = 0;
    // The tool key's press the controller never got, until its release.
    RefusedPress m_toolRefusedPress;
};
