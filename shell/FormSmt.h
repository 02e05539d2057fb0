#pragma once
// The main window: the top row (Alarm, title, Main, Info, Back, logo) over
// the page area, the page history with Back and Main, the 500 ms timer,
// and the shut-down of the machine when the window closes. It owns the
// objects that live as long as the GUI: the vision object, the frame
// hand-over (the run page runs the capture thread) and the language
// page's translator.
// It is what the core reaches of the shell (ShellState) and what the
// waiting dialog reaches (WaitingLink); it registers both while it lives.
// It answers the controller's events (vision requests, emergency stop),
// follows the removable disks and holds the settings gate's challenge.

#include "core/ShellState.h"
#include "shell/HeldInputGuard.h"
#include "shell/PageEntry.h"
#include "shell/UsbDiskWatcher.h"
#include "shell/VisionRequest.h"
#include "shell/WaitingLink.h"
#include "vision/FrameHandOver.h"
#include "vision/VisionProcessor.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QTranslator>
#include <QVector>

#include <atomic>
#include <memory>

class AeroButton;
class PageSaver;
namespace Ui { class FormSmt; }

class FormSmt : public QDialog, public ShellState, public WaitingLink
{
    Q_OBJECT

public:
    // Runs the start-up self-check modally while the main window is built;
    // main installs it, tests leave it null (no self-check).
    using MachineCheckRunner = void (*)();
    static MachineCheckRunner s_pfnRunMachineCheck;

    explicit FormSmt(QWidget* parent = nullptr);
    ~FormSmt() override;

    // Connects the signals of the machine g_pMachine now holds (once per
    // machine) and asks it for the status word: at construction and after
    // the restart has built a new machine.
    void AttachMachine();

    // --- settings gate ---------------------------------------------------
    // A new challenge; m_strChallenge holds the one made at construction.
    static QString MakeAccessChallenge();
    // The expected answer to m_strChallenge with stored constant `which`.
    QString AccessAnswer(int which) const;

    // --- page framework ---------------------------------------------------
    void ShowPage(S_PageEntry entry);
    void HideCurrentPage();
    S_PageEntry CurrentPageEntry() const;
    void PushPageHistory(S_PageEntry entry);
    void PlacePageWidget();
    // Back: the page below the current one, after the current page was
    // closed; a page that refuses to close (its closeEvent ignored), and
    // the program edit or conversion page whose save the operator asked
    // for did not happen, is returned itself and stays.
    S_PageEntry LeavePage();
    void GoBack();
    // Main: empties the history from the top and returns the home page;
    // stops at a page that refuses to close and returns that one.
    // `keepUnsaved` (the Main key): stops as well at the program edit or
    // conversion page whose save the operator asked for did not happen.
    S_PageEntry ClearPageHistory(bool keepUnsaved = false);
    // The window is being closed: pages leave without asking the operator.
    bool IsClosingDown() const { return m_bClosedDown; }
    void GoHome();
    const QVector<S_PageEntry>& History() const { return m_history; }

    // Opens the registered page of that id (HideCurrentPage, create,
    // ShowPage); false, nothing changed, when no page is registered.
    bool OpenPage(int pageId);
    void OpenWorkFilePage();
    void OpenDebugPage();
    void OpenHistoryPage();
    void OpenStatisticPage();
    void OpenFileMgrPage();
    void OpenSysSetPage();
    void OpenDateTimeSetPage();
    void OpenSysAdvancePage();
    void OpenAlarmPage();
    void OpenSystemSkinPage();
    void OpenSysCompensatePage();
    // A new conversion of the CAD list `csvFileName` of "Files" (the one the
    // machine held goes), shown on the conversion page's first tab.
    void OpenConversion(const QString& csvFileName);

    QString GetTitleText() const;
    void SetTitleText(const QString& text);
    void EnableBtnBefore();
    void DisableBtnBefore();
    void SelectCamera(int n);
    // Has the home page set its texts again (its slot RetranslateTexts()).
    void RetranslateHomePage();

    // The saves offered on leaving a page (not owned); null restores the
    // one working on g_pMachine.
    void SetPageSaver(PageSaver* saver);

    // --- title, top buttons, help ------------------------------------------
    void SetPageTitle(int pageId, const QString& suffix = QString());
    static QString PageTitle(int pageId);
    void UpdateTopButtons();
    void RefreshTopButtons();
    QString CurrentHelpText();
    static void FillHelpTexts();
    static QString HelpText(int helpId);

    // --- the 500 ms timer ----------------------------------------------------
    void PollPageParams(const S_PageEntry& entry);
    // One tick of the timer (timerEvent calls it).
    void Tick();
    bool IsTimerRunning() const { return m_nTimerId > 0; }

    // --- what the core reaches (ShellState, MainWindowValues) ----------------
    int CurrentPageId() const override;
    void SetVisualRequest(float angleDegrees, int stack) override;
    void SetAtTarget(bool atTarget) override;
    VisualResult CurrentVisualResult() const override;
    void Words(qint32& first, qint32& second) const override;

    // --- what the waiting dialog reaches (WaitingLink) -----------------------
    QObject* ArrivalSource() override;
    bool TakeAtTarget() override;
    void ClearAtTarget() override;
    bool PositionWords(qint32 words[4]) override;

    // --- members pages of several folders read and write --------------------
    S_PageEntry m_curPage;
    bool m_bResetRequest = true;
    bool m_bInnerParamSaved = true;
    bool m_bVacuumParamSaved = true;
    bool m_bEmergencyDlgAllowed = true;
    std::atomic<bool> m_bAtTargetPos{false};
    bool m_bUsbDisk = false;
    QString m_strUsbDiskPath;
    int m_nSkinIndex = 1;
    int m_nWorkFileFirstRow = 0;
    int m_nWorkFileRow = 0;
    QString m_strLastWorkFile;
    bool m_bWorkFileSaved = true;
    bool m_bConvertFileSaved = true;
    // The conversion changed since its last conversion run or save (the
    // saved flag also means the conversion has been named).
    bool m_bConvertFileChanged = false;
    bool m_bShown = false;
    bool m_bConvertFlag = false;
    int m_nConvertState = 0;
    // The controller's last vision request: the nominal angle (degrees) and
    // the stack; written on the receive loop.
    std::atomic<float> m_fVisualValue{0.0f};
    std::atomic<int> m_nVisualStackId{-1};
    S_VisualResult m_visualCorrection; // mm, mm, degrees
    S_VisualResult m_visualMeasured;
    // Answers the controller's measure requests (OnVisualEcCalib).
    VisionRequestHandler m_visionRequest{m_visualCorrection, m_visualMeasured};
    // The two words of the main window's block sent to the controller.
    qint32 m_nWord0 = 0;
    qint32 m_nWord1 = 0;
    VisionProcessor m_vision;
    FrameHandOver m_frameHandOver;
    QImage m_image;
    QTranslator m_translator;
    QString m_strChallenge;
    // Drops what was pressed while a send-and-wait held the screen.
    HeldInputGuard m_heldInput;
    // Keeps m_bUsbDisk and m_strUsbDiskPath (polls every 500 ms).
    UsbDiskWatcher m_usbDiskWatcher;
    Ui::FormSmt* ui;
    AeroButton* m_pBtnInfo = nullptr;
    AeroButton* m_pBtnMain = nullptr;
    AeroButton* m_pBtnBefore = nullptr;
    AeroButton* m_pBtnAlarm = nullptr;
    int m_nTimerId = 0;
    QVector<S_PageEntry> m_history;
    QWidget* m_pHomePage = nullptr;

    enum { kHistoryLimit = 100 };

signals:
    void AllRecordCli();
    void RefreshAllRecord();

public slots:
    void OnClickedBtnMain();
    void OnClickedBtnInfo();
    void OnClickedBtnBefore();
    void OnClickedBtnAlarm();
    void OnClickedBtnShutDown();
    void OnVisualMachineOrientCalib();
    void OnVisualEcCalib();
    void OnEmergencyStop();
    void OnCloseMainProgram();

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateTopButtons();
    void DeleteTopButtons();
    void FirstShow();
    // The camera opened at the first show; alarm 82 when it fails.
    void OpenCameraOrAlarm();
    void SetUpVisionRequest();
    void OnUsbDiskChanged();
    void StartTimer();
    void StopTimer();
    void ShutDown();
    void ClosePagesForShutDown();

    // The questions on leaving a page by Back (`back`) or Main. False when
    // the page is to stay: `keepUnsaved` and a save of the program edit or
    // conversion page that the operator asked for was refused or failed.
    bool SaveOnLeaving(const S_PageEntry& entry, bool back, bool keepUnsaved);
    // Asks `question` and saves on OK; saved or declined, the change counts
    // as handled afterwards. A refused or failed save does too, unless
    // `keepUnsaved`: then the flag stays false and the answer is false.
    template <typename Save>
    bool AskToSave(bool& savedFlag, const QString& question, Save save, bool keepUnsaved);
    // Closes the page of a removed entry; deleted once control is back in
    // the event loop, since the page's own slot may have led here.
    static void DisposePage(QWidget* page);
    PageSaver& Saver();

    std::unique_ptr<PageSaver> m_pDefaultSaver;
    PageSaver* m_pSaver = nullptr;
    std::atomic<int> m_nCurPageId{0};
    bool m_bClosedDown = false;
    bool m_bBlinking = false;
    bool m_bBlinkPhase = false;
};

// The main window; set by main right after it is built.
extern FormSmt* g_pFormSmt;
