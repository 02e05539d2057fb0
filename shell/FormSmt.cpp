/*
 * Builds the main window, starts it in two stages and takes it down again. The constructor
 * registers the window with the core and the dialogs, runs the self-check and connects the machine
 * that the check may have built; the first show then creates the home page, opens the port, starts
 * the timer and opens the camera. Later shows and hides just start and stop the timer. The short
 * methods at the end give the core and the waiting dialog access to values kept here, such as the
 * at-target flag, which one side sets and the other takes.
 */
#include "shell/FormSmt.h"

#include "core/EventLogInfo.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/DialogHost.h"
#include "shell/ImageResources.h"
#include "shell/PageRegistry.h"
#include "shell/PageSaver.h"
#include "ui_FormSmt.h"

#include <QPointer>
#include <QFont>
#include <QKeyEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QThread>

FormSmt* g_pFormSmt = nullptr;
FormSmt::MachineCheckRunner FormSmt::s_pfnRunMachineCheck = nullptr;

FormSmt::FormSmt(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::FormSmt)
{
    EnsureImageResources();
    ui->setupUi(this);
    m_curPage = S_PageEntry();
    m_nCurPageId = 0;
    CreateTopButtons();
    // Empties the semaphore: with 2 permits available it takes 2, with none it takes 0, so the
    // hand-over starts without a frame waiting.
    m_frameHandOver.m_semFrame.tryAcquire(m_frameHandOver.m_semFrame.available());
    m_history.clear();
    m_strChallenge = MakeAccessChallenge();
    SetUpVisionRequest();
    connect(&m_usbDiskWatcher, &UsbDiskWatcher::Changed, this, &FormSmt::OnUsbDiskChanged);
    m_usbDiskWatcher.Start();

    // What the core and the dialogs reach of the main window.
    ShellAccess::Register(this);
    SetWaitingLink(this);
    SetDialogHostWindow(this);

    // The start-up self-check builds g_pMachine when the controller answers.
    if (s_pfnRunMachineCheck)
        s_pfnRunMachineCheck();

    setWindowFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setFixedSize(1024, 576);

    // Has to follow the self-check, which can create g_pMachine; earlier there would be nothing to
    // connect.
    AttachMachine();
}

FormSmt::~FormSmt()
{
    // The pointer turns null by itself if the loop below deletes the home page, so the later test
    // does not touch a deleted page.
    const QPointer<QWidget> home(m_pHomePage);
    StopTimer();
    // The pages go before the camera: the run page's capture thread reads
    // it until the page is gone.
    while (!m_history.isEmpty())
        delete m_history.takeLast().page;
    m_vision.CloseCamera();
    // A home page never placed in the page area belongs to nobody else.
    if (home && !home->parent())
        delete home;
    m_pHomePage = nullptr;
    SetDialogHostWindow(nullptr);
    // Another window may have registered its own link since; that one is left in place.
    if (CurrentWaitingLink() == this)
        SetWaitingLink(nullptr);
    ShellAccess::Register(nullptr);
    if (g_pFormSmt == this)
        g_pFormSmt = nullptr;
    DeleteTopButtons();
    // The pages are children of the page area and go with the form's widgets.
    m_history.clear();
    delete ui;
}

void FormSmt::AttachMachine()
{
    if (!g_pMachine)
        return;
    g_pMachine->SendRMachineParam(ControllerIds::kStatusTable, QStringLiteral("CurStatus"), 4, false);
    // A repeated call for the same machine adds no second connection, so one signal does not run
    // its slot twice.
    connect(g_pMachine, &Machine::VisualEcCalib, this, &FormSmt::OnVisualEcCalib,
            Qt::UniqueConnection);
    connect(g_pMachine, &Machine::VisualMachineOrientCalib, this,
            &FormSmt::OnVisualMachineOrientCalib, Qt::UniqueConnection);
    connect(g_pMachine, &Machine::EmergencyStop, this, &FormSmt::OnEmergencyStop,
            Qt::UniqueConnection);
}

void FormSmt::SetPageSaver(PageSaver* saver)
{
    m_pSaver = saver;
}

PageSaver& FormSmt::Saver()
{
    // A saver that was set comes first and is not owned, so it has to outlive its use here or be
    // taken back with SetPageSaver(nullptr). The default one is built at its first use and kept.
    if (m_pSaver)
        return *m_pSaver;
    if (!m_pDefaultSaver)
        m_pDefaultSaver.reset(new MachinePageSaver);
    return *m_pDefaultSaver;
}

// --- first show, timer, keys ---------------------------------------------------

void FormSmt::showEvent(QShowEvent* event)
{
    if (!m_bShown) {
        TakeControllerVisionSettings(m_vision);
        FirstShow();
        OpenCameraOrAlarm();
        m_bShown = true;
    } else if (!IsTimerRunning()) {
        // Shown again after a hide (the restart): the timer runs again.
        StartTimer();
    }
    QDialog::showEvent(event);
}

void FormSmt::FirstShow()
{
    m_pHomePage = PageRegistry::Create(kPageHome);
    if (!m_pHomePage) {
        // Until the home page is built, an empty page stands in for it.
        m_pHomePage = new QWidget;
        m_pHomePage->setObjectName(QStringLiteral("FormMain"));
    }
    // The page is made current here but not placed in the page area, which is why the destructor
    // looks for a home page without a parent.
    m_curPage = MakePageEntry(m_pHomePage, kPageHome);
    m_nCurPageId = kPageHome;

    if (g_pMachineComm)
        g_pMachineComm->OpenPort();

    LogEvent(EventKind::System, EventCode::SystemStarted);

    ui->label_logo->setScaledContents(true);
    ui->label_logo->setPixmap(QPixmap(QStringLiteral("://image/OlvyLogo_main.png")));
    ui->label->setFont(QFont(QStringLiteral("wenquanyi"), 18));
    m_image.load(QStringLiteral("://image/logo3.bmp"));

    StartTimer();

    m_pBtnInfo->hide();
    m_pBtnMain->hide();
    m_pBtnBefore->hide();
    m_pBtnAlarm->show();
}

void FormSmt::StartTimer()
{
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(500);
}

void FormSmt::StopTimer()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
}

void FormSmt::hideEvent(QHideEvent* event)
{
    StopTimer();
    QDialog::hideEvent(event);
}

void FormSmt::timerEvent(QTimerEvent*)
{
    // The timer id is not looked at: a second timer started on this window would run Tick as well.
    Tick();
}

void FormSmt::keyPressEvent(QKeyEvent* event)
{
    // Every key, Escape included, is swallowed: no key closes the window.
    event->accept();
}

// --- page framework helpers ---------------------------------------------------

QString FormSmt::GetTitleText() const
{
    return ui->label->text();
}

void FormSmt::SetTitleText(const QString& text)
{
    ui->label->setText(text);
}

void FormSmt::EnableBtnBefore()
{
    m_pBtnBefore->setEnabled(true);
}

void FormSmt::DisableBtnBefore()
{
    m_pBtnBefore->setEnabled(false);
}

void FormSmt::SelectCamera(int n)
{
    m_vision.SelectCamera(n);
    // Blocks the calling thread for 200 ms; called on the GUI thread, it holds up painting and
    // input for that time.
    QThread::msleep(200);
}

void FormSmt::RetranslateHomePage()
{
    // The plain widget that can stand in for the home page has no such slot; indexOfMethod then
    // gives -1 and the call is left out.
    if (m_pHomePage && m_pHomePage->metaObject()->indexOfMethod("RetranslateTexts()") >= 0)
        QMetaObject::invokeMethod(m_pHomePage, "RetranslateTexts");
}

// --- what the core and the waiting dialog reach --------------------------------

int FormSmt::CurrentPageId() const
{
    return m_nCurPageId.load();
}

void FormSmt::SetVisualRequest(float angleDegrees, int stack)
{
    m_fVisualValue = angleDegrees;
    m_nVisualStackId = stack;
}

void FormSmt::SetAtTarget(bool atTarget)
{
    m_bAtTargetPos = atTarget;
}

MainWindowValues::VisualResult FormSmt::CurrentVisualResult() const
{
    VisualResult r;
    r.x = m_visualCorrection.x;
    r.y = m_visualCorrection.y;
    r.angle = m_visualCorrection.angle;
    return r;
}

void FormSmt::Words(qint32& first, qint32& second) const
{
    first = m_nWord0;
    second = m_nWord1;
}

QObject* FormSmt::ArrivalSource()
{
    return g_pMachine;
}

bool FormSmt::TakeAtTarget()
{
    // Reads and clears in one step. With a separate read and clear, an arrival reported between
    // the two would be lost. After one arrival the first call gives true and the next false.
    return m_bAtTargetPos.exchange(false);
}

void FormSmt::ClearAtTarget()
{
    m_bAtTargetPos = false;
}

bool FormSmt::PositionWords(qint32 words[4])
{
    // On false the words are left as they were. The array size is not checked, so the caller has
    // to provide room for four.
    if (!g_pMachine)
        return false;
    g_pMachine->Tables().ReadS32s(ControllerIds::kPositionTable, 0, words, 4);
    return true;
}
