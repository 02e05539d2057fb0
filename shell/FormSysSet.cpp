// The system settings page: its buttons, the status shown from the machine
// and the switches. The entries, the clearing of records and the settings
// gate are in FormSysSetActions.cpp.

#include "shell/FormSysSet.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageRegistry.h"
#include "shell/SysParamsSave.h"
#include "ui_FormSysSet.h"

#include <QIcon>
#include <QtEndian>

bool FormSysSet::s_bVacuumCheckShown = false;
bool FormSysSet::s_bZAxisOriginCheckShown = false;
bool FormSysSet::s_bVisualAssistShown = false;
bool FormSysSet::s_bOriginVCShown = false;

namespace {

// The parameter "MachineSN" holds the controller's identifier (4
// characters), then its serial (8): the caption shows the serial.
constexpr int kSerialShownFrom = 4;
constexpr int kSerialShownLength = 8;

// The unsigned 16-bit value of the system parameter `key` in the copy, at
// the place the dictionary gives it; 0 when it has none.
quint16 SysU16(const Machine& m, const char* key)
{
    quint8 bytes[2] = {};
    const int at = m.SysPlaceOf(QString::fromLatin1(key));
    if (at >= 0)
        m.Tables().Read(ControllerIds::kSysTableId, at, int(sizeof bytes), bytes);
    return qFromLittleEndian<quint16>(bytes);
}

void SetSwitchIcon(AeroButton* button, bool on, bool& shown, bool always)
{
    if (!always && on == shown)
        return;
    shown = on;
    button->setIcon(QIcon(on ? QStringLiteral("://image/yes.png") : QStringLiteral("://image/no.png")));
    button->update();
}

} // namespace

FormSysSet::FormSysSet(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormSysSet)
{
    ui->setupUi(this);
    // The form's placeholder text is never shown: the caption stays empty
    // until a machine tells its serial.
    ui->label_version->clear();
    CreateButtons();
    ShowStatus(true);

    connect(m_pBtnVacuumCheck, &QAbstractButton::clicked, this, &FormSysSet::btnVacuumCheckClicked);
    connect(m_pBtnVisualAssist, &QAbstractButton::clicked, this, &FormSysSet::btnVisualAssistClicked);
    connect(m_pBtnUseSysSTOffs, &QAbstractButton::clicked, this, &FormSysSet::btnUseSysSTOffsClicked);
    connect(m_pBtnUseSysCp, &QAbstractButton::clicked, this, &FormSysSet::btnUseSysCpClicked);
    connect(m_pBtnZAxisOriginCheck, &QAbstractButton::clicked, this,
            &FormSysSet::btnZAxisOriginCheckClicked);
    connect(m_pBtnRunSpeed, &QAbstractButton::clicked, this, &FormSysSet::btnRunSpeedClicked);
    connect(m_pBtnSysAdvanceSet, &QAbstractButton::clicked, this, &FormSysSet::btnSysAdvanceSetClicked);
    connect(m_pBtnDateTimeSet, &QAbstractButton::clicked, this, &FormSysSet::btnDateTimeSetClicked);
    connect(m_pBtnClearStatistic, &QAbstractButton::clicked, this,
            &FormSysSet::btnClearStatisticClicked);
    connect(m_pBtnClearHistory, &QAbstractButton::clicked, this, &FormSysSet::btnClearHistoryClicked);
    connect(m_pBtnRestart, &QAbstractButton::clicked, this, &FormSysSet::btnRestartClicked);
    connect(m_pBtnOriginVC, &QAbstractButton::clicked, this, &FormSysSet::btnOriginVCClicked);
    connect(m_pBtnEcUpLimit, &QAbstractButton::clicked, this, &FormSysSet::btnEcUpLimitClicked);
}

FormSysSet::~FormSysSet()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // The page owns its buttons; the three never placed have no parent.
    delete m_pBtnVacuumCheck;
    delete m_pBtnVisualAssist;
    delete m_pBtnUseSysSTOffs;
    delete m_pBtnUseSysCp;
    delete m_pBtnZAxisOriginCheck;
    delete m_pBtnRunSpeed;
    delete m_pBtnSysAdvanceSet;
    delete m_pBtnDateTimeSet;
    delete m_pBtnClearStatistic;
    delete m_pBtnClearHistory;
    delete m_pBtnRestart;
    delete m_pBtnOriginVC;
    delete m_pBtnEcUpLimit;
    delete ui;
}

void FormSysSet::CreateButtons()
{
    m_pBtnVacuumCheck = new AeroButton(tr("真空检测"));
    m_pBtnVisualAssist = new AeroButton(tr("视觉辅助"));
    m_pBtnUseSysSTOffs = new AeroButton(tr("使用系统料栈偏移"));
    m_pBtnUseSysCp = new AeroButton(tr("系统补偿"));
    m_pBtnZAxisOriginCheck = new AeroButton(tr("Z轴原点检测"));
    m_pBtnRunSpeed = new AeroButton(tr("运行速度"));
    m_pBtnSysAdvanceSet = new AeroButton(tr("系统高级设置"));
    m_pBtnDateTimeSet = new AeroButton(tr("日期时间设置"));
    m_pBtnClearStatistic = new AeroButton(tr("清除统计记录"));
    m_pBtnClearHistory = new AeroButton(tr("清除历史记录"));
    m_pBtnRestart = new AeroButton(tr("重新启动"));
    m_pBtnOriginVC = new AeroButton(tr("视觉缺料检测"));
    m_pBtnEcUpLimit = new AeroButton(tr("回原点贴片器件上限"));

    for (AeroButton* b : {m_pBtnVacuumCheck, m_pBtnVisualAssist, m_pBtnUseSysSTOffs, m_pBtnOriginVC,
                          m_pBtnZAxisOriginCheck})
        b->SetIconTextRatio(2, 3);

    ui->verticalLayout_VacuumCheck->addWidget(m_pBtnVacuumCheck);
    ui->verticalLayout_VisualAssist->addWidget(m_pBtnVisualAssist);
    ui->verticalLayout_OriginVC->addWidget(m_pBtnOriginVC);
    ui->verticalLayout_ZAxisOriginCheck->addWidget(m_pBtnZAxisOriginCheck);
    ui->verticalLayout_RunSpeed->addWidget(m_pBtnRunSpeed);
    ui->verticalLayout_SysAdvanceSet->addWidget(m_pBtnSysAdvanceSet);
    ui->verticalLayout_DateTimeSet->addWidget(m_pBtnDateTimeSet);
    ui->verticalLayout_ClearStatistic->addWidget(m_pBtnClearStatistic);
    ui->verticalLayout_ClearHistory->addWidget(m_pBtnClearHistory);
    ui->verticalLayout_UseSysCp->addWidget(m_pBtnUseSysCp);

    // The compensation page comes with the calibration pages; until then
    // its key says why it does nothing.
    if (!PageRegistry::Has(kPageSysCompensate)) {
        m_pBtnUseSysCp->setEnabled(false);
        m_pBtnUseSysCp->setToolTip(tr("系统补偿页尚未提供"));
    }
}

// --- status --------------------------------------------------------------------

void FormSysSet::ShowStatus(bool all)
{
    const Machine* m = g_pMachine;
    if (!m)
        return;
    SetSwitchIcon(m_pBtnVacuumCheck, m->IsVacuumCheckOpen(), s_bVacuumCheckShown, all);
    SetSwitchIcon(m_pBtnZAxisOriginCheck, m->IsZAxisDetectOpen(), s_bZAxisOriginCheckShown, all);
    SetSwitchIcon(m_pBtnVisualAssist, m->IsVisuCalibOpen(), s_bVisualAssistShown, all);
    SetSwitchIcon(m_pBtnOriginVC, m->IsVisualDetectOpen(), s_bOriginVCShown, all);

    // Each value at its place in the dictionary, with its decimals.
    const int d = m->GetParamDecimals(QStringLiteral("SpeedSet"), ControllerIds::kSysTableId);
    const double speed = SysU16(*m, "SpeedSet") * Tool::Pow10Neg(d);
    m_pBtnRunSpeed->setText(QStringLiteral("%1:  %2%").arg(tr("运行速度"), QString::number(speed, 'g', 6)));
    m_pBtnEcUpLimit->setText(QStringLiteral("%1:  %2").arg(tr("回原点贴片器件上限")).arg(SysU16(*m, "ReturnOriEcNum")));
    ShowSerial();
}

void FormSysSet::ShowSerial()
{
    quint8 serial[kSerialShownLength] = {};
    const int at = g_pMachine->SysPlaceOf(QStringLiteral("MachineSN"));
    if (at >= 0)
        g_pMachine->Tables().Read(ControllerIds::kSysTableId, at + kSerialShownFrom, kSerialShownLength, serial);
    QString text;
    for (int i = 0; i < kSerialShownLength; ++i) {
        const char c = char(serial[i]);
        const bool plain = c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')
                           || (c >= 'A' && c <= 'Z');
        text += QLatin1Char(plain ? c : '*');
    }
    ui->label_version->setText(QStringLiteral("OLVY 2.0 SN:%1").arg(text));
}

void FormSysSet::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysSet);
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(500);
    QWidget::showEvent(event);
}

void FormSysSet::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

void FormSysSet::timerEvent(QTimerEvent*)
{
    ShowStatus(false);
}

// --- switches ------------------------------------------------------------------

// Each turns its function by the controller's state and has the controller
// store the choice (SysParamsSave::Switch): the icon follows the
// controller's status, so a refusal leaves it as it is.

void FormSysSet::btnVacuumCheckClicked()
{
    if (g_pMachine)
        SysParamsSave::Switch(g_pMachine->IsVacuumCheckOpen(), "CmdVacuumClose", "CmdVacuumOpen");
}

void FormSysSet::btnVisualAssistClicked()
{
    if (g_pMachine)
        SysParamsSave::Switch(g_pMachine->IsVisuCalibOpen(), "CmdVisuCalibClose", "CmdVisuCalibOpen");
}

void FormSysSet::btnOriginVCClicked()
{
    if (g_pMachine)
        SysParamsSave::Switch(g_pMachine->IsVisualDetectOpen(), "CmdVisualDetectClose", "CmdVisualDetectOpen");
}

void FormSysSet::btnZAxisOriginCheckClicked()
{
    if (g_pMachine)
        SysParamsSave::Switch(g_pMachine->IsZAxisDetectOpen(), "CmdZAxisDetectClose", "CmdZAxisDetectOpen");
}

void FormSysSet::btnUseSysSTOffsClicked()
{
    // Not placed on this page; the same key as 系统高级参数设置's.
    SysParamsSave::SwitchSysStackOffsets();
}

// --- pages ---------------------------------------------------------------------

void FormSysSet::btnDateTimeSetClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenDateTimeSetPage();
}

void FormSysSet::btnUseSysCpClicked()
{
    if (g_pFormSmt)
        g_pFormSmt->OpenSysCompensatePage();
}
