/*
 * Forms a hub of keys that open the other settings pages, switch the X/Y encoders and store the
 * parameters. While the page is shown a timer ticks twice a second; each tick takes one step of
 * the save key's blink and compares the encoder icon with the machine's state. Whether changes are
 * unsaved is kept in the main form's m_bInnerParamSaved, which a successful save here sets and the
 * blink reads. The shown encoder state and the blink phase are static, so they outlive a single
 * page object.
 */
#include "params/FormParamSetSysInner.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "params/HubButtons.h"
#include "params/ParamEdit.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "shell/MachineMoves.h"
#include "shell/PageEntry.h"
#include "shell/SysParamsSave.h"
#include "ui_FormParamSetSysInner.h"

#include <QTimerEvent>

// The state the icon last showed, not the machine's state itself; showing the page brings it up to
// date.
bool FormParamSetSysInner::s_bCoderShown = false;
bool FormParamSetSysInner::s_bBlinkPhase = false;

namespace {
const QColor kSaveYellow(255, 255, 0);
} // namespace

FormParamSetSysInner::FormParamSetSysInner(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormParamSetSysInner)
{
    EnsureImageResources();
    ui->setupUi(this);
    // The keys must exist before the connections below, which need the live pointers.
    CreateButtons();
    connect(m_pBtnCoordSet, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnCoordSetClicked);
    connect(m_pBtnSTOrigin, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnSTOriginClicked);
    connect(m_pBtnICOrigin, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnICOriginClicked);
    connect(m_pBtnMotorSet, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnMotorSetClicked);
    connect(m_pBtnOtherSet, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnOtherSetClicked);
    connect(m_pBtnLanguageSet, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnLanguageSetClicked);
    connect(m_pBtnVisualCalib, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnVisualCalibClicked);
    connect(m_pBtnUseCoder, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnUseCoderClicked);
    connect(m_pBtnSave, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnSaveClicked);
    connect(m_pBtnSaveFactory, &QAbstractButton::clicked, this, &FormParamSetSysInner::btnSaveFactoryClicked);
}

FormParamSetSysInner::~FormParamSetSysInner()
{
    // hideEvent sets the id to 0, so this applies to a page destroyed while its timer still runs.
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    delete ui;
}

void FormParamSetSysInner::CreateButtons()
{
    // The keys are created without a parent. Adding them to the grid hands them to the widget that
    // owns the layout, which then deletes them.
    m_pBtnCoordSet = new AeroButton(tr("坐标设置"));
    m_pBtnSTOrigin = new AeroButton(tr("料栈原点"));
    m_pBtnICOrigin = new AeroButton(tr("IC栈原点"));
    m_pBtnMotorSet = new AeroButton(tr("电机设置"));
    m_pBtnLanguageSet = new AeroButton(tr("语言设置"));
    m_pBtnOtherSet = new AeroButton(tr("其他设置"));
    m_pBtnUseCoder = new AeroButton(tr("使用编码器"));
    m_pBtnVisualCalib = new AeroButton(tr("视觉标定"));
    m_pBtnSaveFactory = new AeroButton(tr("保存出厂默认设置"));
    m_pBtnSave = new AeroButton(tr("保存"));
    // This is the one key here that carries a switch icon beside its text.
    m_pBtnUseCoder->SetIconTextRatio(1, 3);

    QGridLayout* grid = ui->gridLayout;
    grid->addWidget(m_pBtnCoordSet, 1, 1);
    grid->addWidget(m_pBtnSTOrigin, 2, 1);
    grid->addWidget(m_pBtnICOrigin, 3, 1);
    grid->addWidget(m_pBtnMotorSet, 4, 1);
    grid->addWidget(m_pBtnOtherSet, 5, 1);
    grid->addWidget(m_pBtnUseCoder, 6, 1);
    grid->addWidget(m_pBtnLanguageSet, 1, 3);
    grid->addWidget(m_pBtnVisualCalib, 2, 3);
    grid->addWidget(m_pBtnSaveFactory, 5, 3);
    grid->addWidget(m_pBtnSave, 6, 3);
    // The page numbers bound here are the same as those the click slots open; a key moved to
    // another page needs both changed.
    HubButtons::BindPage(m_pBtnCoordSet, kPageSysCoord);
    HubButtons::BindPage(m_pBtnSTOrigin, kPageSysST);
    HubButtons::BindPage(m_pBtnICOrigin, kPageSysIC);
    HubButtons::BindPage(m_pBtnMotorSet, kPageSysMotor);
    HubButtons::BindPage(m_pBtnOtherSet, kPageSysOther);
    HubButtons::BindPage(m_pBtnLanguageSet, kPageLanguageSet);
    HubButtons::BindPage(m_pBtnVisualCalib, kPageSysVisual);
}

// --- shown, hidden, ticks ------------------------------------------------------------

void FormParamSetSysInner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysInner, QString());
    // A second show without a hide between would otherwise leave the old timer ticking, with an id
    // that timerEvent no longer recognises.
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = startTimer(500);
    // Sets the icon at once instead of leaving it to the first tick, half a second later.
    InitCoderIcon();
}

void FormParamSetSysInner::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Zero means no timer, so neither the destructor nor the next showEvent kills the same id
    // again.
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

void FormParamSetSysInner::timerEvent(QTimerEvent* event)
{
    // Timers other than the page's own belong to the base class.
    if (event->timerId() != m_nTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    BlinkSave();
    RefreshCoderIcon();
}

void FormParamSetSysInner::BlinkSave()
{
    // Without the main form there is nothing to report as unsaved, so the key stays grey.
    const bool saved = !g_pFormSmt || g_pFormSmt->m_bInnerParamSaved;
    if (saved) {
        m_pBtnSave->m_colorFill = AeroButton::Grey();
    } else {
        // The colour is taken before the phase flips: false gives grey now and yellow on the next
        // tick, so a full blink lasts two ticks, about one second. The phase stands still while
        // everything is saved.
        m_pBtnSave->m_colorFill = s_bBlinkPhase ? kSaveYellow : AeroButton::Grey();
        s_bBlinkPhase = !s_bBlinkPhase;
    }
    // Setting the fill colour is a plain field write, so the repaint has to be asked for.
    m_pBtnSave->update();
}

void FormParamSetSysInner::InitCoderIcon()
{
    if (!g_pMachine)
        return;
    // Draws without comparing first: a newly created key has no icon yet, even when the static
    // value already matches the machine.
    s_bCoderShown = g_pMachine->IsSysXYCoderOpen();
    HubButtons::SetSwitchIcon(m_pBtnUseCoder, s_bCoderShown);
}

void FormParamSetSysInner::RefreshCoderIcon()
{
    // Redraws only on a difference, so most ticks cost no more than the comparison.
    if (!g_pMachine || g_pMachine->IsSysXYCoderOpen() == s_bCoderShown)
        return;
    // The two states are known to differ here, so flipping the shown one gives the machine's.
    s_bCoderShown = !s_bCoderShown;
    HubButtons::SetSwitchIcon(m_pBtnUseCoder, s_bCoderShown);
}

// --- keys ----------------------------------------------------------------------------

void FormParamSetSysInner::btnCoordSetClicked() { HubButtons::OpenPage(kPageSysCoord); }
void FormParamSetSysInner::btnSTOriginClicked() { HubButtons::OpenPage(kPageSysST); }
void FormParamSetSysInner::btnICOriginClicked() { HubButtons::OpenPage(kPageSysIC); }
void FormParamSetSysInner::btnMotorSetClicked() { HubButtons::OpenPage(kPageSysMotor); }
void FormParamSetSysInner::btnOtherSetClicked() { HubButtons::OpenPage(kPageSysOther); }
void FormParamSetSysInner::btnLanguageSetClicked() { HubButtons::OpenPage(kPageLanguageSet); }
void FormParamSetSysInner::btnVisualCalibClicked() { HubButtons::OpenPage(kPageSysVisual); }

void FormParamSetSysInner::btnUseCoderClicked()
{
    if (!g_pMachine)
        return;
    // The direction comes from the machine's state at the moment of the press, not from the icon.
    // If that state changes only after the command returns, a later tick corrects the icon.
    const char* command = g_pMachine->IsSysXYCoderOpen() ? "CmdSysXYCoderClose" : "CmdSysXYCoderOpen";
    // A command never written gets the shared tip; the icon stays.
    if (MachineMoves::SendKeyCommand(command))
        RefreshCoderIcon();
}

// Setting the flag is enough to end the blink: the next tick, at most about half a second later,
// paints the key grey.
void FormParamSetSysInner::btnSaveClicked()
{
    // The changes count as saved only once the controller has stored them;
    // otherwise the tip says why.
    if (SysParamsSave::Store() && g_pFormSmt)
        g_pFormSmt->m_bInnerParamSaved = true;
}

void FormParamSetSysInner::btnSaveFactoryClicked()
{
    // Both saves need the controller: offline nothing is asked.
    if (RefusedOffline())
        return;
    // Declining ends here, before either save has been sent.
    if (!AskOperatorConfirm(tr("保存出厂默认设置，确认则执行该操作")))
        return;
    // A system save never written (the port refusing it, no machine) gets
    // the refusal's tip, and the factory save is not sent; so does a
    // factory save never written (or not built) after an acknowledged one.
    const int saved = SysParamsSave::Send();
    if (RefusedNotWritten(saved))
        return;
    // The factory save is sent only after an acknowledged system save. Otherwise the first result
    // is carried over, so a save that was written but not acknowledged skips the second command
    // and still reaches the closing tip.
    const int stored = saved > 0 ? MachineMoves::SendWaited("CmdSaveToFactoryFile") : saved;
    if (RefusedNotWritten(stored))
        return;
    // Anything but a positive result is reported as not confirmed, whichever of the two saves it
    // came from.
    ShowOperatorTip(stored > 0 ? tr("保存出厂设置已完成") : tr("控制器未确认保存，出厂设置未保存"));
}
