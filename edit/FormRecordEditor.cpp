/*
 * Steps through the records of one program table and turns operator input into checked values for
 * the derived editor. A derived class creates the three navigation buttons and then calls
 * InitRecord, which picks the row, shows it and connects the buttons. The specific entries look up
 * a parameter's limits and pass them to EnterScaled or EnterInteger; these run the keypad and hand
 * back a value only if it is in range. The editor puts that value into its working copy and calls
 * CommitRecord. The index and row count are shared by all of this, and HasRecord, built on them,
 * blocks entries and writes on an empty table.
 */
#include "edit/FormRecordEditor.h"

#include "core/ControllerIds.h"
#include "core/DebugBlock.h"
#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OperatorDialogs.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "program/ProgramFileEditMgr.h"
#include "program/RecordLimits.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/RangeTip.h"

#include <QIcon>
#include <QLayout>

#include <algorithm>
#include <iterator>

namespace {

QString Shortest(qint64 v)
{
    return QString::number(v);
}

} // namespace

FormRecordEditor::FormRecordEditor(int pageId, int kind, QWidget* parent)
    : QWidget(parent)
    , m_nPageId(pageId)
    , m_nKind(kind)
{
}

FormRecordEditor::~FormRecordEditor()
{
    // The same test as in InitRecord, so while IsMotorOpen holds, the page sends neither the open
    // nor the close command.
    if (m_bPowerMotors && g_pMachine && !g_pMachine->IsMotorOpen())
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::MotorClose);
    // Buttons made without a layout may have no parent, so the list owns them all. Deleting them
    // here is no double delete for those with a parent: a QObject leaves its parent when it is
    // destroyed, before the base class deletes its children.
    qDeleteAll(m_buttons);
}

ProgramFileEditMgr* FormRecordEditor::Program() const
{
    // Null without a machine, so callers test the result. Derived editors can override this to
    // work on another program.
    return g_pMachine ? g_pMachine->m_pEditMgr : nullptr;
}

QString FormRecordEditor::TitleSuffix() const
{
    return Program() ? Program()->GetProgramFileName() : QString();
}

void FormRecordEditor::OnCommitted()
{
    if (g_pFormSmt)
        g_pFormSmt->m_bWorkFileSaved = false;
}

FormRecordEditor::Limits FormRecordEditor::ParamLimits(const QString& key)
{
    Limits l;
    if (!g_pMachine)
        return l;
    const S_ParamRange r = g_pMachine->GetParamRange(key, ControllerIds::kSysTableId);
    l.min = r.fMin;
    l.max = r.fMax;
    // The decimals set the unit of the value that EnterScaled returns: with 2 decimals an entry of
    // 12.5 comes back as 1250, with 1 decimal as 125.
    l.decimals = g_pMachine->GetParamDecimals(key, ControllerIds::kSysTableId);
    return l;
}

// To be called from the constructor of the concrete editor: it runs LoadRecord, ShowFields and
// ConnectFields, which are pure virtual in this class. The three navigation buttons must exist by
// then.
void FormRecordEditor::InitRecord(int count)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    m_nCount = count;
    // A cursor past the end falls back to the last row: cursor 9 with 5 rows gives 4. An empty
    // table gives index 0 with count 0, which HasRecord reports as no record.
    m_nIndex = qBound(0, int(program->GetCurrentIndex(m_nKind)), qMax(0, count - 1));
    UpdateNavButtons();
    ShowRecord();
    connect(m_pBtnLeft, &QAbstractButton::clicked, this, &FormRecordEditor::btnLeftClicked);
    connect(m_pBtnRight, &QAbstractButton::clicked, this, &FormRecordEditor::btnRightClicked);
    connect(m_pBtnNo, &QAbstractButton::clicked, this, &FormRecordEditor::btnNoClicked);
    ConnectFields();
    // m_bPowerMotors must have its final value before this point. The command goes out last, when
    // the page is already filled and connected.
    if (m_bPowerMotors && !g_pMachine->IsMotorOpen())
        MachineMoves::SendWaited("CmdMotorOpen");
}

void FormRecordEditor::UpdateNavButtons()
{
    m_pBtnLeft->setEnabled(m_nIndex != 0);
    m_pBtnRight->setEnabled(m_nIndex != m_nCount - 1);
    // The count does not change after InitRecord, so the button is not enabled again.
    if (m_nCount <= 1)
        m_pBtnNo->setEnabled(false);
}

void FormRecordEditor::ShowRecord()
{
    // The load must come first, as ShowFields draws from the working copy. The number shown counts
    // from 0, and btnNoClicked reads it back from this caption.
    LoadRecord();
    m_pBtnNo->setText(QStringLiteral("No:%1").arg(m_nIndex));
    ShowFields();
}

void FormRecordEditor::CommitRecord()
{
    // On an empty table the working copy belongs to no row, so it is neither stored nor reported
    // as a change.
    if (!HasRecord())
        return;
    StoreRecord();
    OnCommitted();
}

void FormRecordEditor::btnRightClicked()
{
    // Stepping does not store the working copy; ShowRecord loads the next row over it, so an
    // accepted change must be committed before the step.
    if (m_nIndex < m_nCount - 1) {
        ++m_nIndex;
        UpdateNavButtons();
        ShowRecord();
    }
}

void FormRecordEditor::btnLeftClicked()
{
    if (m_nIndex > 0) {
        --m_nIndex;
        UpdateNavButtons();
        ShowRecord();
    }
}

void FormRecordEditor::btnNoClicked()
{
    if (!g_pMachine)
        return;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)").arg(tr("序号")).arg(0).arg(m_nCount - 1);
    // The caption carries "No:" before the number, so it is filtered to start the keypad with the
    // number alone.
    pad.SetValue(Tool::FilterNumberText(m_pBtnNo->text()));
    if (pad.exec() != 1)
        return;
    bool ok = false;
    int n = pad.GetValueText().toInt(&ok, 10);
    // Text that is no number counts as 0 and leads to the first record.
    if (!ok)
        n = 0;
    // Numbers count from 0: with 5 records, 4 is the last one accepted and 5 gets the tip. The
    // index is not touched until the number has passed.
    if (n < 0 || n > m_nCount - 1) {
        ShowRangeTip();
        return;
    }
    m_nIndex = n;
    UpdateNavButtons();
    ShowRecord();
}

AeroButton* FormRecordEditor::MakeButton(QLayout* layout, const QString& caption, const char* icon)
{
    auto* b = icon ? new AeroButton(QIcon(QString::fromLatin1(icon)), caption) : new AeroButton(caption);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Registered whether or not a layout is given, so the destructor finds it. Without a layout
    // the caller has to place the button.
    m_buttons.append(b);
    if (layout)
        layout->addWidget(b);
    return b;
}

void FormRecordEditor::SetToggleIcon(AeroButton* button, bool on)
{
    button->setIcon(QIcon(on ? QStringLiteral("://image/yes.png") : QStringLiteral("://image/no.png")));
}

QString FormRecordEditor::Hundredths(qint64 units)
{
    return FixedPoint::FormatUnits(units, 2);
}

bool FormRecordEditor::EnterScaled(AeroButton* button, const Scaled& field, qint64* units)
{
    if (!g_pMachine || !HasRecord())
        return false;
    // The prompt shows the very units the entry is checked against.
    const int decimals = field.limits.decimals;
    // Bounds and entry are compared as whole units, so a value equal to a bound is not lost to
    // floating-point rounding. Limits of 0 and 25.5 at 1 decimal become 0 and 255; an entry of
    // 25.6 is 256 and is refused.
    const qint64 lo = FixedPoint::BoundToUnits(field.limits.min, decimals);
    const qint64 hi = FixedPoint::BoundToUnits(field.limits.max, decimals);
    DlgParamNumSet pad(this);
    pad.m_strPrompt = field.format.arg(field.name, FixedPoint::FormatUnitsAtLeast(lo, decimals, field.promptDecimals),
                                       FixedPoint::FormatUnitsAtLeast(hi, decimals, field.promptDecimals));
    pad.m_strValue = button->text();
    pad.m_nAllowMinus = field.minus ? 1 : 0;
    if (field.keypadDecimals > 0)
        pad.SetDecimals(field.keypadDecimals);
    if (pad.exec() != 1)
        return false;
    qint64 n = 0;
    // Text that cannot be parsed gets the same tip as a value out of range, and *units keeps its
    // old content in both cases.
    if (!FixedPoint::ParseUnits(pad.GetValueText(), decimals, &n) || n < lo || n > hi) {
        ShowRangeTip();
        return false;
    }
    *units = n;
    return true;
}

bool FormRecordEditor::EnterInteger(AeroButton* button, const QString& name, qint64 min, qint64 max,
                                    qint64* value, const QString& format)
{
    if (!g_pMachine || !HasRecord())
        return false;
    DlgParamNumSet pad(this);
    // A format that lists its choices shows no limits.
    pad.m_strPrompt = format.contains(QLatin1String("%2")) ? format.arg(name, Shortest(min), Shortest(max))
                                                           : format.arg(name);
    pad.SetValue(Tool::FilterNumberText(button->text()));
    if (pad.exec() != 1)
        return false;
    bool ok = false;
    qint64 n = pad.GetValueText().toLongLong(&ok, 10);
    // The 0 still goes through the range check: with a minimum of 1 it gets the tip, with a
    // minimum of 0 it is accepted.
    if (!ok)
        n = 0;
    if (n < min || n > max) {
        ShowRangeTip();
        return false;
    }
    *value = n;
    return true;
}

bool FormRecordEditor::EnterStackOffset(AeroButton* button, const QString& name, bool y, qint64* units)
{
    Scaled f;
    f.name = name;
    f.limits = ParamLimits(y ? QStringLiteral("StationDevY_0") : QStringLiteral("StationDevX_0"));
    // Offsets go to either side, so the keypad has to offer the minus sign.
    f.minus = true;
    return EnterScaled(button, f, units);
}

bool FormRecordEditor::EnterFeedPitch(AeroButton* button, const QString& name, qint64* pitch)
{
    static const qint64 kPitches[] = {2, 4, 8, 12, 16, 24};
    qint64 n = 0;
    // The range 0 to 24 is just a first filter and the list decides: 6 passes here and is refused
    // below, as is the 0 that stands for an unreadable entry. The format has no %2, so the prompt
    // lists the pitches in place of limits.
    if (!EnterInteger(button, name, 0, 24, &n, QStringLiteral("%1(2,4,8,12,16,24)")))
        return false;
    if (std::find(std::begin(kPitches), std::end(kPitches), n) == std::end(kPitches)) {
        ShowRangeTip();
        return false;
    }
    *pitch = n;
    return true;
}

bool FormRecordEditor::EnterPanelOffset(AeroButton* button, const QString& name, bool y, qint64* units)
{
    Scaled f;
    f.name = name;
    f.limits = ParamLimits(y ? QStringLiteral("CurBoardOffsetY") : QStringLiteral("CurBoardOffsetX"));
    f.format = QStringLiteral("%1(%2-%3)");
    return EnterScaled(button, f, units);
}

bool FormRecordEditor::EnterBoardCount(AeroButton* button, const QString& name, qint64* count)
{
    return EnterInteger(button, name, 1, RecordLimits::kMaxBoards, count);
}

bool FormRecordEditor::EnterParamInteger(AeroButton* button, const QString& name, const QString& key, qint64* value,
                                         const QString& format)
{
    const Limits l = ParamLimits(key);
    // The casts cut off any fraction of a limit, so a maximum of 7.9 lets 7 through and not 8. The
    // parameter's decimals play no part.
    return EnterInteger(button, name, qint64(l.min), qint64(l.max), value, format);
}

bool FormRecordEditor::EnterComponentHead(AeroButton* button, const QString& name, qint64* head)
{
    return EnterParamInteger(button, name, QStringLiteral("ECPasteHeadId"), head);
}

bool FormRecordEditor::EnterComponentStack(AeroButton* button, const QString& name, qint64* stack)
{
    return EnterParamInteger(button, name, QStringLiteral("ECStationId"), stack);
}

bool FormRecordEditor::EnterSpeed(AeroButton* button, const QString& name, const QString& format, qint64* speed)
{
    return EnterParamInteger(button, name, QStringLiteral("ECSpeed"), speed, format);
}

bool FormRecordEditor::EnterHeight(AeroButton* button, const QString& name, int keypadDecimals, qint64* units)
{
    Scaled f;
    f.name = name;
    f.limits = ParamLimits(QStringLiteral("ECHeight"));
    // This sets how many digits can be typed; the unit of the result still follows the decimals of
    // the parameter.
    f.keypadDecimals = keypadDecimals;
    return EnterScaled(button, f, units);
}

bool FormRecordEditor::EnterText(AeroButton* button, const QString& prompt, QString* text)
{
    // Needs a record but no machine, as no limits are looked up. The text is returned as typed, so
    // any length limit is up to the caller.
    if (!HasRecord())
        return false;
    DlgParamAlphaSet keyboard(this);
    keyboard.m_strPrompt = prompt;
    keyboard.m_strValue = button->text();
    if (keyboard.exec() != 1)
        return false;
    *text = keyboard.m_strValue;
    return true;
}

bool FormRecordEditor::Teach(qint32 x, qint32 y, const OrientRequest& request, qint32* dx, qint32* dy)
{
    if (!g_pMachine)
        return false;
    // Tested before the move, so the machine does not travel when there is no dialog to teach
    // with.
    if (!OrientDialogRegistry::Has()) {
        ShowOperatorTip(tr("定位对话框尚不可用"));
        return false;
    }
    // The camera must be over the point before the dialog opens, because the dialog's outcome is
    // an offset from it.
    if (!MachineMoves::MoveTo(x, y, MotionTool::kDownCamera))
        return false;
    const OrientOutcome outcome = OrientDialogRegistry::Run(this, request);
    // When the dialog is not accepted, *dx and *dy stay as they were. An accepted 0.25 becomes 25.
    if (outcome.result != 1)
        return false;
    *dx = qint32(FixedPoint::ToUnits(outcome.x, 2));
    *dy = qint32(FixedPoint::ToUnits(outcome.y, 2));
    return true;
}

void FormRecordEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set at every show and not once at construction, so the title picks up a file name that
    // changed while the page was hidden.
    if (g_pFormSmt && Program())
        g_pFormSmt->SetPageTitle(m_nPageId, TitleSuffix());
}
