/*
 * Edits one stack of the converted program through the working copy m_stack. Offsets and feed
 * pitch are committed for the stack alone. Head, height, speed and the switches go through
 * CommitStackWide, which stores the stack and then hands that one field to its components. A new
 * stack number takes a third path: the components are found by the stack's name and moved to the
 * new number.
 */
#include "files/FormFileConvertEditSt.h"

#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "shell/RangeTip.h"

#include <QLabel>

namespace {
// Bits of Status that survive a store. The type is signed here, while the component editor keeps
// the same three bits in a quint16 mask.
const qint16 kStatusMask = EC_SKIP | EC_NO_VACUUM_CHECK | EC_USE_VISION;
} // namespace

FormFileConvertEditSt::FormFileConvertEditSt(QWidget* parent)
    : ConvertRecordEditor(kPageConvertEditSt, TABLE_ST, QStringLiteral("FormFileConvertEditSt"), 1, true, parent)
{
    AddLabel(1, 1, QString());
    m_pBtnStation = AddField(2, 1, tr("料栈"), &m_pLabelStation);
    m_pBtnX = AddField(3, 1, tr("X偏移"), &m_pLabelX);
    m_pBtnY = AddField(4, 1, tr("Y偏移"), &m_pLabelY);
    m_pBtnFeedRates = AddField(5, 1, tr("进给量"), &m_pLabelFeedRates);
    m_pBtnPHead = AddField(6, 1, tr("贴头"), &m_pLabelPHead);
    m_pBtnHeight = AddField(2, 4, tr("高度"), &m_pLabelHeight);
    m_pBtnSpeed = AddField(3, 4, tr("速度"), &m_pLabelSpeed);
    m_pBtnSkip = AddSwitch(4, 5, tr("跳过该器件"));
    m_pBtnForbidVC = AddSwitch(5, 5, tr("禁止真空检测"));
    m_pBtnUseVision = AddSwitch(6, 5, tr("启用视觉"));
    // Last in the constructor, because showing the record needs the buttons and switches made
    // above.
    if (ProgramFileEditMgr* program = Program())
        InitRecord(program->GetTableCount(TABLE_ST));
}

void FormFileConvertEditSt::ConnectFields()
{
    connect(m_pBtnStation, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnStationClicked);
    connect(m_pBtnX, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnXClicked);
    connect(m_pBtnY, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnYClicked);
    connect(m_pBtnFeedRates, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnFeedRatesClicked);
    connect(m_pBtnPHead, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnPHeadClicked);
    connect(m_pBtnHeight, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnHeightClicked);
    connect(m_pBtnSpeed, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnSpeedClicked);
    connect(m_pBtnSkip, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnSkipClicked);
    connect(m_pBtnForbidVC, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnForbidVCClicked);
    connect(m_pBtnUseVision, &QAbstractButton::clicked, this, &FormFileConvertEditSt::btnUseVisionClicked);
}

void FormFileConvertEditSt::LoadRecord()
{
    Program()->GetStackRecord(m_stack, m_nIndex);
}

void FormFileConvertEditSt::ShowFields()
{
    m_pBtnStation->setText(QString::number(m_stack.ID));
    m_pBtnX->setText(Hundredths(m_stack.DeltX));
    m_pBtnY->setText(Hundredths(m_stack.DeltY));
    m_pBtnFeedRates->setText(QString::number(m_stack.FeedRates));
    m_pBtnPHead->setText(QString::number(m_stack.PHead));
    m_pBtnHeight->setText(Hundredths(m_stack.Height));
    m_pBtnSpeed->setText(QString::number(m_stack.Speed));
    SetToggleIcon(m_pBtnSkip, m_stack.Status & EC_SKIP);
    SetToggleIcon(m_pBtnForbidVC, m_stack.Status & EC_NO_VACUUM_CHECK);
    SetToggleIcon(m_pBtnUseVision, m_stack.Status & EC_USE_VISION);
}

void FormFileConvertEditSt::StoreRecord()
{
    // Only the three switches are kept of the status.
    m_stack.Status &= kStatusMask;
    // Status was trimmed in m_stack itself, so later users of the copy see the same bits as the
    // program.
    Program()->SetStackRecord(m_stack, m_nIndex);
}

void FormFileConvertEditSt::CommitStackWide(int field)
{
    if (!HasRecord())
        return;
    // The commit comes first. StoreRecord trims m_stack.Status in place, so the components are
    // then given the trimmed value and not stray bits.
    CommitRecord();
    // Every component of the stack, on whichever row it stands.
    Program()->ApplyStackFieldToComponents(m_stack, field);
}

// Asked for head, height and speed, where one answer overwrites the value in every component of
// the stack. The switches pass their change on without this question.
bool FormFileConvertEditSt::ConfirmStackWide()
{
    return AskOperatorConfirm(tr("料栈所有器件对应的参数值均改变"));
}

void FormFileConvertEditSt::btnStationClicked()
{
    qint64 v = 0;
    if (!EnterInteger(m_pBtnStation, StackIds::Prompt(tr("料栈号")), StackIds::kFirstFeeder, StackIds::kLastOther,
                      &v, QStringLiteral("%1")))
        return;
    // The dialog checks only the outer bounds, from the first feeder to the last other stack.
    // Accepts has the final word on a number between them, and a refused one leaves m_stack as it
    // was.
    if (!StackIds::Accepts(v)) {
        ShowRangeTip();
        return;
    }
    m_stack.ID = S32(v);
    m_pBtnStation->setText(QString::number(v));
    // The components named after the stack come with it under its new id.
    Program()->SetStationByNote(m_stack.Note, m_stack.ID);
    CommitRecord();
    // Shows the record afresh, since the change reached beyond the one field whose button was
    // updated above.
    ShowRecord();
}

// One method for both axes; the flag selects button, label and field, and goes to the dialog as
// well. Values are in hundredths, so 50 stands for 0.5.
void FormFileConvertEditSt::EnterOffset(bool y)
{
    AeroButton* button = y ? m_pBtnY : m_pBtnX;
    qint64 v = 0;
    if (!EnterStackOffset(button, (y ? m_pLabelY : m_pLabelX)->text(), y, &v))
        return;
    (y ? m_stack.DeltY : m_stack.DeltX) = S32(v);
    button->setText(Hundredths(v));
    CommitRecord();
}

void FormFileConvertEditSt::btnXClicked()
{
    EnterOffset(false);
}

void FormFileConvertEditSt::btnYClicked()
{
    EnterOffset(true);
}

void FormFileConvertEditSt::btnFeedRatesClicked()
{
    qint64 v = 0;
    if (!EnterFeedPitch(m_pBtnFeedRates, m_pLabelFeedRates->text(), &v))
        return;
    m_stack.FeedRates = S32(v);
    m_pBtnFeedRates->setText(QString::number(v));
    CommitRecord();
}

void FormFileConvertEditSt::btnPHeadClicked()
{
    Scaled f;
    f.name = m_pLabelPHead->text();
    // Head 1 or 2, entered and shown without decimals.
    f.limits = {1, 2, 0};
    f.format = QStringLiteral("%1(%2-%3)");
    f.promptDecimals = 0;
    qint64 v = 0;
    // The order of the two tests matters: the question appears only after a valid entry, and a
    // refusal returns before m_stack is touched.
    if (!EnterScaled(m_pBtnPHead, f, &v) || !ConfirmStackWide())
        return;
    m_stack.PHead = S32(v);
    m_pBtnPHead->setText(QString::number(v));
    CommitStackWide(ProgramFileEditMgr::FIELD_HEAD);
}

void FormFileConvertEditSt::btnHeightClicked()
{
    qint64 v = 0;
    if (!EnterHeight(m_pBtnHeight, m_pLabelHeight->text(), 0, &v) || !ConfirmStackWide())
        return;
    // Held in hundredths like the offsets: 150 stands for 1.5. The components receive the value
    // from m_stack, so it must be set before CommitStackWide.
    m_stack.Height = S32(v);
    m_pBtnHeight->setText(Hundredths(v));
    CommitStackWide(ProgramFileEditMgr::FIELD_HEIGHT);
}

void FormFileConvertEditSt::btnSpeedClicked()
{
    qint64 v = 0;
    if (!EnterSpeed(m_pBtnSpeed, m_pLabelSpeed->text(), QStringLiteral("%1(%2-%3%%)"), &v) || !ConfirmStackWide())
        return;
    // Set only after both the entry and the question are accepted; from here the value goes to the
    // stack and to its components.
    m_stack.Speed = S32(v);
    m_pBtnSpeed->setText(QString::number(v));
    CommitStackWide(ProgramFileEditMgr::FIELD_SPEED);
}

// Flips one bit of Status and redraws the switches from m_stack. The record check stands here as
// well as in CommitStackWide, because without it the icons would change for a stack that does not
// exist. FIELD_STATUS passes the whole status word on, so the components take all three switches
// of the stack and not just the one pressed.
void FormFileConvertEditSt::Toggle(qint16 bit)
{
    if (!HasRecord())
        return;
    m_stack.Status ^= bit;
    ShowFields();
    CommitStackWide(ProgramFileEditMgr::FIELD_STATUS);
}

void FormFileConvertEditSt::btnSkipClicked()
{
    Toggle(EC_SKIP);
}

void FormFileConvertEditSt::btnForbidVCClicked()
{
    Toggle(EC_NO_VACUUM_CHECK);
}

void FormFileConvertEditSt::btnUseVisionClicked()
{
    Toggle(EC_USE_VISION);
}
