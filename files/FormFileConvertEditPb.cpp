/*
 * Edits one panel record of the converted program through the working copy m_record. The panel
 * type decides what is on view: the X and Y values are shown for either type, the board counts
 * only for an array. X and Y share one entry method and the two counts another, each told by a
 * flag which axis is meant.
 */
#include "files/FormFileConvertEditPb.h"

#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"

#include <QLabel>

FormFileConvertEditPb::FormFileConvertEditPb(QWidget* parent)
    : ConvertRecordEditor(kPageConvertEditPb, TABLE_PB, QStringLiteral("FormFileConvertEditPb"), 3, true, parent)
{
    // Display only: the number gets no label pointer and ConnectFields gives its button no slot.
    m_pBtnId = AddField(1, 1, tr("编号"));
    m_pBtnX = AddField(2, 1, tr("X偏移"), &m_pLabelX);
    m_pBtnY = AddField(2, 4, tr("Y偏移"), &m_pLabelY);
    m_pBtnXNum = AddField(3, 1, tr("X数量"), &m_pLabelXNum);
    m_pBtnYNum = AddField(3, 4, tr("Y数量"), &m_pLabelYNum);
    ProgramFileEditMgr* program = Program();
    // Without a program the type keeps its default PANEL_COORD, and the count fields are hidden
    // below.
    if (program)
        m_nPanelType = program->GetPanelType();
    if (m_nPanelType != PANEL_ARRAY) {
        // The casts give the braced list one element type; labels and buttons mixed would not
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(m_pLabelXNum), static_cast<QWidget*>(m_pLabelYNum),
                           static_cast<QWidget*>(m_pBtnXNum), static_cast<QWidget*>(m_pBtnYNum)})
            w->hide();
    }
    if (program)
        InitRecord(program->GetTableCount(TABLE_PB));
}

void FormFileConvertEditPb::ConnectFields()
{
    connect(m_pBtnX, &QAbstractButton::clicked, this, &FormFileConvertEditPb::btnXClicked);
    connect(m_pBtnY, &QAbstractButton::clicked, this, &FormFileConvertEditPb::btnYClicked);
    connect(m_pBtnXNum, &QAbstractButton::clicked, this, &FormFileConvertEditPb::btnXNumClicked);
    connect(m_pBtnYNum, &QAbstractButton::clicked, this, &FormFileConvertEditPb::btnYNumClicked);
}

void FormFileConvertEditPb::LoadRecord()
{
    Program()->GetPanelRecord(m_record, m_nIndex);
}

void FormFileConvertEditPb::ShowFields()
{
    m_pBtnId->setText(QString::number(m_record.ID));
    // For a coordinate panel the count buttons are hidden, so their texts are left alone.
    if (Program()->GetPanelType() == PANEL_ARRAY) {
        m_pBtnXNum->setText(QString::number(m_record.NumX));
        m_pBtnYNum->setText(QString::number(m_record.NumY));
    }
    m_pBtnX->setText(Hundredths(m_record.X));
    m_pBtnY->setText(Hundredths(m_record.Y));
}

void FormFileConvertEditPb::StoreRecord()
{
    Program()->SetPanelRecord(m_record, m_nIndex);
}

// The flag picks the button, label and field together, so the three cannot get out of step. It is
// also passed to the entry dialog. The value is in hundredths: 1250 stands for 12.5.
void FormFileConvertEditPb::EnterOffset(bool y)
{
    AeroButton* button = y ? m_pBtnY : m_pBtnX;
    qint64 v = 0;
    if (!EnterPanelOffset(button, (y ? m_pLabelY : m_pLabelX)->text(), y, &v))
        return;
    (y ? m_record.Y : m_record.X) = S32(v);
    button->setText(Hundredths(v));
    CommitRecord();
}

// Counts are whole boards, so the text is the plain number and not Hundredths as for the offsets.
void FormFileConvertEditPb::EnterCount(bool y)
{
    AeroButton* button = y ? m_pBtnYNum : m_pBtnXNum;
    qint64 v = 0;
    if (!EnterBoardCount(button, (y ? m_pLabelYNum : m_pLabelXNum)->text(), &v))
        return;
    (y ? m_record.NumY : m_record.NumX) = S32(v);
    button->setText(QString::number(v));
    CommitRecord();
}

void FormFileConvertEditPb::btnXClicked()
{
    EnterOffset(false);
}

void FormFileConvertEditPb::btnYClicked()
{
    EnterOffset(true);
}

void FormFileConvertEditPb::btnXNumClicked()
{
    EnterCount(false);
}

void FormFileConvertEditPb::btnYNumClicked()
{
    EnterCount(true);
}
