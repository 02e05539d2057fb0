#pragma once
// The production run page (kPageRun): Run, Step and Stop of the loaded
// program, the run counters and the placement rate, the camera picture,
// the run options and the ten-row table of the program's components.
//
//   FormRun.cpp           construction, leaving the page, destruction
//   FormRunControl.cpp    Run, Step, Stop, the pre-run check, end of a run
//   FormRunDisplay.cpp    keys and captions, show/hide, the three timers,
//                         the controller's progress
//   FormRunOptions.cpp    start indices, IC tray, picture, vacuum check,
//                         far position, down lamp, PCB calibration
//   RunComponentTable.cpp the component table and its paging

#include "run/ClickGuard.h"
#include "run/PlacementRate.h"

#include <QString>
#include <QWidget>

class AeroButton;
class CameraCaptureThread;
class QCloseEvent;
class QTableWidgetItem;
struct S_EComponent;
namespace Ui { class FormRun; }

class FormRun : public QWidget
{
    Q_OBJECT

public:
    explicit FormRun(QWidget* parent = nullptr);
    ~FormRun() override;

    enum { kRows = 10 };
    // Alarm "PCB坐标没有校准", raised while the board is not calibrated.

    // Pre-run check of every component record of one board: 0, -1 without
    // a machine, -2 without a loaded program, -3 with the failing check's
    // code (1 to 6, Machine::CheckEcInfo) in `check`.
    int CheckProgram(int& check) const;

    // --- display (FormRunDisplay.cpp) -----------------------------------
    void ShowEcCaption();
    void ShowBoardCaption(int board);
    void RefreshCounters();
    void RefreshStateDisplay();
    // One tick of each timer (timerEvent calls them).
    void PictureTick();
    void StatusTick();
    void CalibTick();

    // --- component table (RunComponentTable.cpp) --------------------------
    void SetUpTable();
    // Column widths as shares of the table's width (at set-up and each
    // time the table is resized).
    void FitColumns();
    void FillTable();
    void SelectRow(int row);
    void RefreshPagingKeys();
    // The colours of the item of `column` for that record.
    static void StyleItem(QTableWidgetItem* item, const S_EComponent& rec, int column);
    // The text of `column` for that record.
    static QString CellText(const S_EComponent& rec, int column);

    Ui::FormRun* ui = nullptr;
    AeroButton* m_pBtnEcFirst = nullptr;
    AeroButton* m_pBtnPinBanFirst = nullptr;
    AeroButton* m_pBtnTimeCount = nullptr;
    AeroButton* m_pBtnAvgSpeed = nullptr;
    AeroButton* m_pBtnEcCount = nullptr;
    AeroButton* m_pBtnPcbCount = nullptr;
    AeroButton* m_pBtnICStart = nullptr;
    AeroButton* m_pBtnRun = nullptr;
    AeroButton* m_pBtnStop = nullptr;
    AeroButton* m_pBtnStep = nullptr;
    AeroButton* m_pBtnVisual = nullptr;
    AeroButton* m_pBtnDLamp = nullptr;
    AeroButton* m_pBtnVacuumCheck = nullptr;
    AeroButton* m_pBtnCalib = nullptr;
    AeroButton* m_pBtnFar = nullptr;
    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    CameraCaptureThread* m_pCaptureThread = nullptr;
    bool m_bShowPicture = false;
    qint32 m_nStatusTimer = 0;
    qint32 m_nPictureTimer = 0;
    qint32 m_nCalibTimer = 0;
    qint32 m_nEcCount = 0;
    qint32 m_nBoardCount = 0;
    qint32 m_nPageStart = 0;
    qint32 m_nPageRow = 0;
    QString m_strWorkFile;
    PlacementRate m_rate;
    bool m_bFirstShown = false;
    ClickGuard m_tClick;
    // The page has unloaded the program itself, after the operator agreed
    // to leave (closeEvent); the destructor then leaves it alone.
    bool m_bUnloaded = false;

signals:
    void DisableBtnBack();
    void EnableBtnBack();

public slots:
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();
    void btnRunClicked();
    void btnStopClicked();
    void btnStepClicked();
    void btnEcFirstClicked();
    void btnPinBanFirstClicked();
    void btnICStartCLicked();
    void btnVisualClicked();
    void btnVacuumCheckClicked();
    void btnFarClicked();
    void btnDLampClicked();
    void btnCalibClicked();
    void OnRefreshRunEcInfo(int n);
    void OnRefreshRunPinBanInfo(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Leaving the page (Back, Main): while the machine runs, is paused or
    // steps, the operator is asked to stop it first; declining keeps the
    // page, the program and the run as they are.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateKeys();
    void ConnectKeys();
    // Resume at the machine's stored point for this program, or start over.
    void ResumeOrReset();
    void StartTimers();
    void StopTimers();
    void StartCapture();
    void StopCapture();
    // The check before Run and Step; false (and the operator told) when the
    // program may not run.
    bool PreRunCheckPasses();
    // The end of a run as the page sees it (Machine::RunEnd::SeenStopped):
    // the step run over, the run timer stopped, the resume point kept, the
    // run time zeroed.
    void HandleRunEnd();
    // HandleRunEnd once for each run the controller reported (stepping or
    // running) that has stopped since, whether or not the page looked while
    // it ran.
    void TakeRunEndIn();
    // The vision settings of the controller into the vision object.
    void ApplyVisionSettings();
    void SetVacuumIcon(bool checkOn);
    void SetLampIcon(bool lampOn);
    // "file ..." box and alarm 85 for a missing program.
    static void ReportNoProgram(const QString& text);
};
