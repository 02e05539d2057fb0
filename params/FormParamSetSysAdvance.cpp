/*
 * Builds the advanced settings page and keeps its switch icons and port caption current. The
 * constructor creates the buttons, wires them to their slots and powers the motors. Each show sets
 * both icons and the version label through InitStatus, then a 500 ms timer runs RefreshStatus
 * until the page is hidden. The static flags hold what the icons last showed, so a poll redraws an
 * icon only when the state has changed. The calibration and port slots connected here are defined
 * in FormParamSetSysAdvanceWizards.cpp.
 */
#include "params/FormParamSetSysAdvance.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "core/SystemSettings.h"
#include "params/HubButtons.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "shell/PageEntry.h"
#include "shell/SerialSettings.h"
#include "shell/SysParamsSave.h"
#include "ui_FormParamSetSysAdvance.h"
#include "shell/MachineMoves.h"

#include <QTimerEvent>

// Shared by all instances, so a new page can find values that do not match its own fresh icons;
// InitStatus therefore overwrites them before any comparison is made.
bool FormParamSetSysAdvance::s_bSysSTBiasShown = false;
bool FormParamSetSysAdvance::s_bCalibThreeShown = false;

FormParamSetSysAdvance::FormParamSetSysAdvance(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormParamSetSysAdvance)
{
    EnsureImageResources();
    ui->setupUi(this);
    // Must come before the connects: the button pointers are null until it has run.
    CreateButtons();
    connect(m_pBtnUCameraCalib, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnUCameraCalibClicked);
    connect(m_pBtnPH1Calib, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnPH1CalibClicked);
    connect(m_pBtnPH2Calib, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnPH2CalibClicked);
    connect(m_pBtnSSTPinOffsCalib, &QAbstractButton::clicked, this,
            &FormParamSetSysAdvance::btnSSTPinOffsCalibClicked);
    connect(m_pBtnPinOffsWholeCalib, &QAbstractButton::clicked, this,
            &FormParamSetSysAdvance::btnPinOffsWholeCalibClicked);
    connect(m_pBtnUse3Point, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnUse3PointClicked);
    connect(m_pBtnUseSysSTOffs, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnUseSysSTOffsClicked);
    connect(m_pBtnCommSet, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnCommSetClicked);
    connect(m_pBtnVacuumCheckSet, &QAbstractButton::clicked, this,
            &FormParamSetSysAdvance::btnVacuumCheckSetClicked);
    connect(m_pBtnBackupRestore, &QAbstractButton::clicked, this,
            &FormParamSetSysAdvance::btnBackupRestoreClicked);
    connect(m_pBtnSave, &QAbstractButton::clicked, this, &FormParamSetSysAdvance::btnSaveClicked);
    if (g_pMachine) {
        MachineMoves::SendWaited("CmdMotorOpen");
        // The port stored in the settings file, not a query of the open connection. Without a
        // machine it stays empty.
        m_strCurPort = SerialSettingsFile().value(SerialKeys::Port()).toString();
    }
}

FormParamSetSysAdvance::~FormParamSetSysAdvance()
{
    // Counterpart of the constructor's CmdMotorOpen. hideEvent sends no motor command, so leaving
    // the page merely hidden does not switch the motors off from here.
    if (g_pMachine)
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::MotorClose);
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    delete ui;
}

void FormParamSetSysAdvance::CreateButtons()
{
    m_pBtnPH2Calib = new AeroButton(tr("贴头2位置校正"));
    m_pBtnPH1Calib = new AeroButton(tr("贴头1位置校正"));
    m_pBtnPinOffsWholeCalib = new AeroButton(tr("拉针整体偏移校正"));
    m_pBtnSSTPinOffsCalib = new AeroButton(tr("单个料栈拉针偏移校正"));
    m_pBtnUCameraCalib = new AeroButton(tr("上视摄像头位置校正"));
    m_pBtnUse3Point = new AeroButton(tr("使用3点校准"));
    m_pBtnVacuumCheckSet = new AeroButton(tr("真空检测设置"));
    m_pBtnUseSysSTOffs = new AeroButton(tr("使用系统料栈偏移"));
    m_pBtnBackupRestore = new AeroButton(tr("备份/恢复"));
    m_pBtnSave = new AeroButton(tr("保存"));
    m_pBtnCommSet = new AeroButton(tr("串口设置"));
    m_pBtnUse3Point->SetIconTextRatio(1, 3);
    m_pBtnUseSysSTOffs->SetIconTextRatio(1, 3);

    // The buttons were created without a parent; adding them to the page's grid gives them one,
    // which then deletes them.
    QGridLayout* grid = ui->gridLayout;
    grid->addWidget(m_pBtnUCameraCalib, 1, 1);
    grid->addWidget(m_pBtnPH1Calib, 2, 1);
    grid->addWidget(m_pBtnPH2Calib, 3, 1);
    grid->addWidget(m_pBtnSSTPinOffsCalib, 4, 1);
    grid->addWidget(m_pBtnPinOffsWholeCalib, 5, 1);
    grid->addWidget(m_pBtnUse3Point, 6, 1);
    grid->addWidget(m_pBtnUseSysSTOffs, 1, 3);
    grid->addWidget(m_pBtnVacuumCheckSet, 2, 3);
    grid->addWidget(m_pBtnCommSet, 3, 3);
    grid->addWidget(m_pBtnBackupRestore, 4, 3);
    grid->addWidget(m_pBtnSave, 5, 3);
    HubButtons::BindPage(m_pBtnVacuumCheckSet, kPageSysVacuum);
    HubButtons::BindPage(m_pBtnBackupRestore, kPageSysBackupRestore);
}

// --- status ----------------------------------------------------------------------

QString FormParamSetSysAdvance::VersionText(const quint8* bytes)
{
    QString id;
    for (int i = 0; i < 4; ++i) {
        const char c = char(bytes[i]);
        // Only ASCII letters, digits and spaces are shown, anything else becomes an asterisk, so
        // an identifier with zero or control bytes still gives four visible characters. The bytes
        // 'A', '1', 0, '-' give "5208-A1**". The caller must supply at least four bytes; no
        // terminator is needed.
        const bool shown = c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')
                           || (c >= 'A' && c <= 'Z');
        id += shown ? QLatin1Char(c) : QLatin1Char('*');
    }
    return QStringLiteral("5208-%1").arg(id);
}

void FormParamSetSysAdvance::InitStatus()
{
    if (!g_pMachine)
        return;
    // Both icons are set unconditionally here, unlike in RefreshStatus, because the flags may stem
    // from another instance of the page.
    s_bSysSTBiasShown = g_pMachine->IsSysSTBiasOpen();
    HubButtons::SetSwitchIcon(m_pBtnUseSysSTOffs, s_bSysSTBiasShown);
    s_bCalibThreeShown = Machine::IsCalibTypeThree();
    HubButtons::SetSwitchIcon(m_pBtnUse3Point, s_bCalibThreeShown);
    // The first 4 bytes of "MachineSN", at the place the dictionary gives it.
    quint8 identifier[4] = {};
    const int at = g_pMachine->SysPlaceOf(QStringLiteral("MachineSN"));
    // If the dictionary has no place for the name, the four bytes stay zero and the label reads
    // "5208-****".
    if (at >= 0)
        g_pMachine->Tables().Read(ControllerIds::kSysTableId, at, int(sizeof identifier), identifier);
    ui->label_version->setText(VersionText(identifier));
}

void FormParamSetSysAdvance::RefreshStatus()
{
    if (!g_pMachine)
        return;
    // The flag is known to differ from the machine's state at this point, so inverting it is
    // enough to match.
    if (g_pMachine->IsSysSTBiasOpen() != s_bSysSTBiasShown) {
        s_bSysSTBiasShown = !s_bSysSTBiasShown;
        HubButtons::SetSwitchIcon(m_pBtnUseSysSTOffs, s_bSysSTBiasShown);
    }
    // Set on every call, so the caption given in CreateButtons gives way to the port text at the
    // first show, and a newly chosen port appears with the next refresh.
    m_pBtnCommSet->setText(QStringLiteral("%1:%2").arg(tr("当前使用串口"), m_strCurPort));
    if (Machine::IsCalibTypeThree() != s_bCalibThreeShown) {
        s_bCalibThreeShown = !s_bCalibThreeShown;
        HubButtons::SetSwitchIcon(m_pBtnUse3Point, s_bCalibThreeShown);
    }
}

void FormParamSetSysAdvance::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysAdvance, QString());
    // InitStatus goes first: it gives RefreshStatus the flags to compare with, while RefreshStatus
    // adds the port caption that InitStatus leaves out.
    InitStatus();
    RefreshStatus();
    // A show event that comes without a hide in between must not leave a second timer running.
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = startTimer(500);
}

void FormParamSetSysAdvance::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Zero marks that no timer runs, so the next showEvent and the destructor do not kill an id
    // that is already released.
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

void FormParamSetSysAdvance::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerId)
        RefreshStatus();
    else
        QWidget::timerEvent(event);
}

// --- switches, port, pages, save ---------------------------------------------------

void FormParamSetSysAdvance::btnUse3PointClicked()
{
    if (!g_pMachine)
        return;
    // Only 2 or 3 is ever stored here: with three-point calibration active the type becomes 2, and
    // from any other type it becomes 3.
    g_nCalibType = Machine::IsCalibTypeThree() ? 2 : 3;
    SettingsFile().setValue(SettingsKeys::CalibType(), g_nCalibType);
    // Updates the icon at once instead of at the next tick, up to half a second later.
    RefreshStatus();
}

void FormParamSetSysAdvance::btnUseSysSTOffsClicked()
{
    // The icon turns when the controller's status reports the new state.
    SysParamsSave::SwitchSysStackOffsets();
}

void FormParamSetSysAdvance::btnVacuumCheckSetClicked()
{
    HubButtons::OpenPage(kPageSysVacuum);
}

void FormParamSetSysAdvance::btnBackupRestoreClicked()
{
    HubButtons::OpenPage(kPageSysBackupRestore);
}

void FormParamSetSysAdvance::btnSaveClicked()
{
    // The page keeps no saved mark: a save not stored shows only its tip.
    SysParamsSave::Store();
}
