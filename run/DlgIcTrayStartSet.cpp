/*
 * Steps through the loaded program's IC trays by index, holds a copy of the shown tray's record
 * and writes a newly typed start element to the controller. Each change of the index is followed
 * by RefreshTrayButtons and ShowTray, which keep the arrows and the copy in step with it. Typed
 * numbers are checked against their range before anything changes.
 */
#include "run/DlgIcTrayStartSet.h"

#include "core/Machine.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "program/ProgramFileLoadMgr.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamNumSet.h"
#include "shell/RangeTip.h"
#include "shell/ValueKey.h"
#include "ui_DlgIcTrayStartSet.h"

namespace {

// The whole number typed on the keypad; false for an empty entry.
bool TypedInt(const DlgParamNumSet& pad, qint64* value)
{
    return pad.ValueUnits(0, value);
}

} // namespace

DlgIcTrayStartSet::DlgIcTrayStartSet(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgIcTrayStartSet)
{
    ui->setupUi(this);
    setWindowTitle(tr("IC托盘起始IC设置"));
    ui->label->setText(tr("起始IC号"));
    m_nTrayIndex = 0;
    m_nTrayCount = 0;

    m_pBtnClose = new AeroButton(tr("关闭"));
    m_pBtnLeft = new AeroButton(QIcon(QStringLiteral("://image/pro_pre.png")), QString());
    m_pBtnRight = new AeroButton(QIcon(QStringLiteral("://image/pro_next.png")), QString());
    m_pBtnIcStart = new AeroButton;
    m_pBtnStNo = new AeroButton;
    ui->verticalLayout_close->addWidget(m_pBtnClose);
    ui->horizontalLayout_tray->addWidget(m_pBtnLeft);
    ui->horizontalLayout_tray->addWidget(m_pBtnStNo);
    ui->horizontalLayout_tray->addWidget(m_pBtnRight);
    ui->horizontalLayout_start->addWidget(m_pBtnIcStart);
    for (AeroButton* b : {m_pBtnClose, m_pBtnLeft, m_pBtnRight, m_pBtnIcStart, m_pBtnStNo})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // Closing has nothing to save or undo: a start element is written as soon as it is entered.
    connect(m_pBtnClose, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pBtnIcStart, &QAbstractButton::clicked, this, &DlgIcTrayStartSet::btnICStartClicked);
    connect(m_pBtnLeft, &QAbstractButton::clicked, this, &DlgIcTrayStartSet::btnLeftClicked);
    connect(m_pBtnRight, &QAbstractButton::clicked, this, &DlgIcTrayStartSet::btnRightClicked);
    connect(m_pBtnStNo, &QAbstractButton::clicked, this, &DlgIcTrayStartSet::btnSTNoClicked);

    // Without a machine or a load manager the count stays 0 and ShowTray has only the record's
    // initial content to show.
    if (g_pMachine && g_pMachine->LoadMgr()) {
        m_nTrayCount = g_pMachine->LoadMgr()->GetIcTrayCount();
        m_nTrayIndex = 0;
    }
    RefreshTrayButtons();
    ShowTray();
}

DlgIcTrayStartSet::~DlgIcTrayStartSet()
{
    // A deleted widget leaves its parent's child list, so the keys are not deleted a second time
    // when the dialog's own children go.
    delete m_pBtnClose;
    delete m_pBtnLeft;
    delete m_pBtnRight;
    delete m_pBtnIcStart;
    delete m_pBtnStNo;
    delete ui;
}

void DlgIcTrayStartSet::RefreshTrayButtons()
{
    // With three trays the left key is off at index 0 and the right key at index 2; with a single
    // tray both are off.
    m_pBtnLeft->setEnabled(m_nTrayIndex != 0);
    m_pBtnRight->setEnabled(m_nTrayIndex != m_nTrayCount - 1);
}

void DlgIcTrayStartSet::ShowTray()
{
    if (g_pMachine && g_pMachine->LoadMgr())
        g_pMachine->LoadMgr()->GetIcTrayRecord(m_stTray, m_nTrayIndex);
    m_pBtnStNo->setText(tr("料栈号:%1").arg(m_stTray.ID));
    m_pBtnIcStart->setText(QStringLiteral("%1").arg(m_stTray.Start));
    // A tray numbered outside the IC trays has no start element in the
    // controller.
    m_pBtnIcStart->setEnabled(StackIds::IsIcTray(m_stTray.ID));
}

void DlgIcTrayStartSet::btnLeftClicked()
{
    if (m_nTrayIndex <= 0)
        return;
    --m_nTrayIndex;
    RefreshTrayButtons();
    ShowTray();
}

void DlgIcTrayStartSet::btnRightClicked()
{
    // With no trays this compares 0 with -1, so the index stays at 0.
    if (m_nTrayIndex >= m_nTrayCount - 1)
        return;
    ++m_nTrayIndex;
    RefreshTrayButtons();
    ShowTray();
}

void DlgIcTrayStartSet::btnSTNoClicked()
{
    if (!g_pMachine)
        return;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = tr("料栈号(%1-%2)").arg(0).arg(m_nTrayCount - 1);
    pad.SetValue(Tool::FilterNumberText(m_pBtnStNo->text()));
    if (pad.exec() != 1)
        return;
    qint64 v = -1;
    // The number is taken as an index into the program's trays: with five trays 0 to 4 are
    // accepted and 5 brings the range tip. With no trays every number is refused.
    if (!TypedInt(pad, &v) || v < 0 || v > m_nTrayCount - 1) {
        ShowRangeTip();
        return;
    }
    m_nTrayIndex = qint32(v);
    RefreshTrayButtons();
    ShowTray();
}

void DlgIcTrayStartSet::btnICStartClicked()
{
    // The slot is public, so it tests the tray number itself instead of relying on the disabled
    // key.
    if (!g_pMachine || !StackIds::IsIcTray(m_stTray.ID))
        return;
    // Offline the element cannot be written: no keypad, and the copy and
    // the key keep what the controller holds.
    if (ValueKey::RefusedBeforeKeypad())
        return;
    // Elements count from 0, so a tray of 10 by 5 ends at 49. The first factor is widened before
    // the multiplication, which therefore cannot overflow 32 bits.
    const qint64 max = qint64(m_stTray.NumX) * m_stTray.NumY - 1;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)").arg(ui->label->text()).arg(0).arg(max);
    pad.SetValue(Tool::FilterNumberText(m_pBtnIcStart->text()));
    if (pad.exec() != 1)
        return;
    qint64 v = -1;
    if (!TypedInt(pad, &v) || v < 0 || v > max) {
        ShowRangeTip();
        return;
    }
    const QString name = QStringLiteral("%1%2").arg(QStringLiteral("StationStep_")).arg(m_stTray.ID);
    // The element number is stored exactly: hundredths of the shown unit. A
    // write never written (the link lost while the keypad was open, or the
    // port refusing it) leaves the key showing the element the controller
    // still has.
    if (Machine::NothingWritten(ValueKey::WriteStored(name, FixedPoint::FromUnits(v, 2))))
        return;
    // Reached only after a write that was not refused. Just the dialog's copy changes, and
    // ShowTray overwrites it from the load manager the next time a tray is shown.
    m_stTray.Start = qint32(v);
    m_pBtnIcStart->setText(QStringLiteral("%1").arg(v));
}
