/*
 * Edits one CSV row of the conversion through a working copy, m_row. LoadRecord fills the copy
 * from the program, ShowFields puts it on the buttons and StoreRecord writes it back to the same
 * index. An accepted entry changes m_row first, then the button text, and ends in CommitRecord; a
 * cancelled one changes nothing.
 */
#include "files/FormFileConvertEditCsv.h"

#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"

#include <QLabel>

namespace {
const int kMaxAngle = 180;
} // namespace

FormFileConvertEditCsv::FormFileConvertEditCsv(QWidget* parent)
    : ConvertRecordEditor(kPageConvertEditCsv, TABLE_CSV, QStringLiteral("FormFileConvertEditCsv"), 3, false, parent)
{
    m_pBtnDesign = AddField(2, 1, tr("标识"), &m_pLabelDesign);
    m_pBtnFootprint = AddField(2, 4, tr("封装"), &m_pLabelFootprint);
    m_pBtnAngle = AddField(3, 1, tr("角度"), &m_pLabelAngle);
    m_pBtnComment = AddField(3, 4, tr("注释"), &m_pLabelComment);
    for (int row : {1, 4, 5, 6, 7})
        AddLabel(row, 1, QString());
    // Comes after the fields are built because ShowFields writes to their buttons. Without a
    // program it is skipped, since LoadRecord uses Program() unchecked.
    if (ProgramFileEditMgr* program = Program())
        InitRecord(program->GetTableCount(TABLE_CSV));
}

void FormFileConvertEditCsv::ConnectFields()
{
    connect(m_pBtnDesign, &QAbstractButton::clicked, this, &FormFileConvertEditCsv::btnDesignClicked);
    connect(m_pBtnFootprint, &QAbstractButton::clicked, this, &FormFileConvertEditCsv::btnFootprintClicked);
    connect(m_pBtnComment, &QAbstractButton::clicked, this, &FormFileConvertEditCsv::btnCommentClicked);
    connect(m_pBtnAngle, &QAbstractButton::clicked, this, &FormFileConvertEditCsv::btnAngleClicked);
}

void FormFileConvertEditCsv::LoadRecord()
{
    Program()->GetCsvRow(m_row, m_nIndex);
}

void FormFileConvertEditCsv::ShowFields()
{
    m_pBtnDesign->setText(m_row.Designator);
    m_pBtnFootprint->setText(m_row.Footprint);
    m_pBtnComment->setText(m_row.Comment);
    m_pBtnAngle->setText(QString::number(m_row.Angle));
}

void FormFileConvertEditCsv::StoreRecord()
{
    Program()->SetCsvRow(m_row, m_nIndex);
}

// Takes one text for any of the three text fields. The pointer leads into m_row, so the new text
// is already in the record when CommitRecord runs. This method hides the base one of the same
// name, which is why the call inside names its class.
void FormFileConvertEditCsv::EnterText(AeroButton* button, QLabel* label, QString* field)
{
    QString text;
    if (!FormRecordEditor::EnterText(button, label->text(), &text))
        return;
    *field = text;
    button->setText(text);
    CommitRecord();
}

void FormFileConvertEditCsv::btnDesignClicked()
{
    EnterText(m_pBtnDesign, m_pLabelDesign, &m_row.Designator);
}

void FormFileConvertEditCsv::btnFootprintClicked()
{
    EnterText(m_pBtnFootprint, m_pLabelFootprint, &m_row.Footprint);
}

void FormFileConvertEditCsv::btnCommentClicked()
{
    EnterText(m_pBtnComment, m_pLabelComment, &m_row.Comment);
}

void FormFileConvertEditCsv::btnAngleClicked()
{
    Scaled f;
    f.name = m_pLabelAngle->text();
    // The angle is a whole number from -180 to 180 and is shown as it is stored: -90 reads "-90".
    // The component editor instead passes its angle through Hundredths.
    f.limits = {-kMaxAngle, kMaxAngle, 0};
    f.format = QStringLiteral("%1(%2-%3)");
    f.minus = true;
    f.promptDecimals = 0;
    qint64 v = 0;
    if (!EnterScaled(m_pBtnAngle, f, &v))
        return;
    m_row.Angle = S32(v);
    m_pBtnAngle->setText(QString::number(v));
    CommitRecord();
}
