/*
 * Edits one component of the converted program through the working copy m_record, which LoadRecord
 * fills and StoreRecord writes back at m_nIndex. Each number key asks for a value through a base
 * class dialog, narrows it to the field's type, shows it and commits. The three switches share the
 * one flag word m_record.Skip and all go through Toggle, which needs no dialog.
 */
#include "files/FormFileConvertEditEc.h"

#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"

#include <QLabel>

namespace {
// The flag bits this page can switch. StoreRecord clears the other bits, so a new switch must be
// added here too or its bit is lost at the first store.
const quint16 kFlagMask = EC_SKIP | EC_NO_VACUUM_CHECK | EC_USE_VISION;
} // namespace

FormFileConvertEditEc::FormFileConvertEditEc(QWidget* parent)
    : ConvertRecordEditor(kPageConvertEditEc, TABLE_EC, QStringLiteral("FormFileConvertEditEc"), 3, true, parent)
{
    m_pBtnPHead = AddField(2, 1, tr("贴头"), &m_pLabelPHead);
    m_pBtnAngle = AddField(3, 1, tr("角度"), &m_pLabelAngle);
    m_pBtnSpeed = AddField(4, 1, tr("速度"), &m_pLabelSpeed);
    m_pBtnHeight = AddField(5, 1, tr("高度"), &m_pLabelHeight);
    m_pBtnStation = AddField(2, 4, tr("料栈"), &m_pLabelStation);
    m_pBtnSkip = AddSwitch(3, 5, tr("跳过该器件"));
    m_pBtnForbidVC = AddSwitch(4, 5, tr("禁止真空检测"));
    m_pBtnUseVision = AddSwitch(5, 5, tr("启用视觉"));
    for (int row : {1, 6, 7})
        AddLabel(row, 1, QString());
    // The buttons must exist before this call, as ShowFields sets their text and icons. With no
    // program the page stays without a record.
    if (ProgramFileEditMgr* program = Program())
        InitRecord(program->GetTableCount(TABLE_EC));
}

void FormFileConvertEditEc::ConnectFields()
{
    connect(m_pBtnPHead, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnPHeadClicked);
    connect(m_pBtnStation, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnStationClicked);
    connect(m_pBtnAngle, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnAngleClicked);
    connect(m_pBtnHeight, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnHeightClicked);
    connect(m_pBtnSpeed, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnSpeedClicked);
    connect(m_pBtnSkip, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnSkipClicked);
    connect(m_pBtnForbidVC, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnForbidVCClicked);
    connect(m_pBtnUseVision, &QAbstractButton::clicked, this, &FormFileConvertEditEc::btnUseVisionClicked);
}

void FormFileConvertEditEc::LoadRecord()
{
    Program()->GetEcRecord(m_record, m_nIndex);
}

// Head, stack and speed are plain integers, while angle and height are held in hundredths: 4500
// stands for 45. The click handlers must use the same form as here, or a field would change its
// look after an edit.
void FormFileConvertEditEc::ShowFields()
{
    m_pBtnPHead->setText(QString::number(m_record.PHead));
    m_pBtnStation->setText(QString::number(m_record.STNo));
    m_pBtnSpeed->setText(QString::number(m_record.Speed));
    m_pBtnAngle->setText(Hundredths(m_record.Angle));
    m_pBtnHeight->setText(Hundredths(m_record.Height));
    SetToggleIcon(m_pBtnSkip, m_record.Skip & EC_SKIP);
    SetToggleIcon(m_pBtnForbidVC, m_record.Skip & EC_NO_VACUUM_CHECK);
    SetToggleIcon(m_pBtnUseVision, m_record.Skip & EC_USE_VISION);
}

void FormFileConvertEditEc::StoreRecord()
{
    // Only the three switches are kept of the flags.
    m_record.Skip &= kFlagMask;
    // The mask has been applied to m_record itself and not to a copy, so the editor and the
    // program hold the same flags after a store.
    Program()->SetEcRecord(m_record, m_nIndex);
}

void FormFileConvertEditEc::btnPHeadClicked()
{
    qint64 v = 0;
    if (!EnterComponentHead(m_pBtnPHead, m_pLabelPHead->text(), &v))
        return;
    m_record.PHead = quint16(v);
    m_pBtnPHead->setText(QString::number(v));
    CommitRecord();
}

// Stack number and name are both set in m_record before the single commit, so no record is stored
// with the new stack and the old name.
void FormFileConvertEditEc::btnStationClicked()
{
    qint64 v = 0;
    if (!EnterComponentStack(m_pBtnStation, m_pLabelStation->text(), &v))
        return;
    m_record.STNo = quint16(v);
    // The component takes the name of the stack it now comes from (none
    // when the conversion lacks the stack, which the write then adds).
    m_record.SetNote(Program()->GetStackNote(S32(v)));
    m_pBtnStation->setText(QString::number(v));
    CommitRecord();
}

void FormFileConvertEditEc::btnSpeedClicked()
{
    qint64 v = 0;
    if (!EnterSpeed(m_pBtnSpeed, m_pLabelSpeed->text(), QStringLiteral("%1(%2-%3%%)"), &v))
        return;
    m_record.Speed = quint16(v);
    m_pBtnSpeed->setText(QString::number(v));
    CommitRecord();
}

void FormFileConvertEditEc::btnAngleClicked()
{
    Scaled f;
    f.name = m_pLabelAngle->text();
    // The range comes from the named parameter and not from a constant here, unlike the fixed 180
    // of the CSV row editor. Negative entry has to be allowed separately through minus.
    f.limits = ParamLimits(QStringLiteral("ECPlaceAngle"));
    f.format = QStringLiteral("%1(%2-%3)");
    f.minus = true;
    qint64 v = 0;
    if (!EnterScaled(m_pBtnAngle, f, &v))
        return;
    // A qint16 ends at 32767, in hundredths 327.67, so 180 degrees as 18000 fits. Limits beyond
    // that would wrap in this cast.
    m_record.Angle = qint16(v);
    m_pBtnAngle->setText(Hundredths(v));
    CommitRecord();
}

void FormFileConvertEditEc::btnHeightClicked()
{
    qint64 v = 0;
    if (!EnterHeight(m_pBtnHeight, m_pLabelHeight->text(), 0, &v))
        return;
    m_record.Height = quint16(v);
    m_pBtnHeight->setText(Hundredths(v));
    CommitRecord();
}

// XOR flips the given bit and leaves the others: with only EC_SKIP set, Toggle(EC_USE_VISION) sets
// both, and a second press brings back EC_SKIP alone. Without a record there is nothing to flip,
// and the check keeps a stray commit away.
void FormFileConvertEditEc::Toggle(quint16 bit)
{
    if (!HasRecord())
        return;
    m_record.Skip ^= bit;
    ShowFields();
    CommitRecord();
}

void FormFileConvertEditEc::btnSkipClicked()
{
    Toggle(EC_SKIP);
}

void FormFileConvertEditEc::btnForbidVCClicked()
{
    Toggle(EC_NO_VACUUM_CHECK);
}

void FormFileConvertEditEc::btnUseVisionClicked()
{
    Toggle(EC_USE_VISION);
}
