/*
 * Gives the record editors of a conversion their common page and points the shared editing code at
 * the conversion's program. The constructor builds a navigation row above a grid; a derived editor
 * fills the grid through AddField, AddSwitch and AddLabel and then calls InitRecord. Since the
 * base class reaches its data through Program, stepping and committing then work on the conversion
 * manager. Steps to the previous or next record also move that manager's cursor.
 */
#include "files/ConvertRecordEditor.h"

#include "core/Machine.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

ConvertRecordEditor::ConvertRecordEditor(int pageId, int kind, const QString& formName, int lastColumnStretch,
                                         bool marksChange, QWidget* parent)
    : FormRecordEditor(pageId, kind, parent)
    , m_bMarksChange(marksChange)
{
    // Has to be set before InitRecord, which would otherwise power the motors; the base destructor
    // reads it as well.
    m_bPowerMotors = false;
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Form"));
    resize(603, 466);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 1, 2, 1);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(2);

    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    // The base class leaves these three pointers null and uses them in InitRecord, so they are
    // created here.
    m_pBtnLeft = MakeButton(nav, QString(), "://image/pro_pre.png");
    m_pBtnNo = MakeButton(nav, QString());
    m_pBtnRight = MakeButton(nav, QString(), "://image/pro_next.png");
    nav->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The fourth share belongs to the spacer: of 16 parts the buttons take 4 and the empty space
    // 12.
    const int navStretch[] = {1, 2, 1, 12};
    for (int i = 0; i < 4; ++i)
        nav->setStretch(i, navStretch[i]);

    m_pGrid = new QGridLayout;
    m_pGrid->setVerticalSpacing(5);
    // Rows 0 and 8 are narrow margins; rows 1 to 7, twice as high, are for fields.
    const int rowStretch[] = {1, 2, 2, 2, 2, 2, 2, 2, 1};
    // The two wide columns, 2 and 5, take the buttons of fields whose labels stand in columns 1
    // and 4.
    const int columnStretch[] = {1, 1, 3, 1, 1, 3, 1, lastColumnStretch};
    for (int r = 0; r < 9; ++r)
        m_pGrid->setRowStretch(r, rowStretch[r]);
    for (int c = 0; c < 8; ++c)
        m_pGrid->setColumnStretch(c, columnStretch[c]);
    // The empty rows and columns keep their share of the page.
    m_pGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    m_pGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    for (int c : {0, 3, 6, 7})
        m_pGrid->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, c);

    column->addLayout(nav, 1);
    column->addLayout(m_pGrid, 9);
}

ProgramFileEditMgr* ConvertRecordEditor::Program() const
{
    return g_pMachine ? g_pMachine->m_pConvertMgr : nullptr;
}

QString ConvertRecordEditor::TitleSuffix() const
{
    return Program() ? Program()->GetPcbFileName() : QString();
}

void ConvertRecordEditor::OnCommitted()
{
    // The record has been stored by now in either case; an editor built without marksChange just
    // leaves the changed flag alone.
    if (m_bMarksChange && g_pFormSmt)
        g_pFormSmt->m_bConvertFileChanged = true;
}

QLabel* ConvertRecordEditor::AddLabel(int row, int column, const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is created without a parent; adding it to the grid hands it to the frame, which
    // deletes it.
    m_pGrid->addWidget(label, row, column);
    return label;
}

AeroButton* ConvertRecordEditor::AddField(int row, int column, const QString& label, QLabel** labelOut)
{
    QLabel* l = AddLabel(row, column, label);
    if (labelOut)
        *labelOut = l;
    // No layout is passed because MakeButton adds without a position, and the button must go into
    // the cell right of its label: column 4 puts it in column 5.
    AeroButton* button = MakeButton(nullptr, QString());
    m_pGrid->addWidget(button, row, column + 1);
    return button;
}

AeroButton* ConvertRecordEditor::AddSwitch(int row, int column, const QString& caption)
{
    // The yes icon is just the starting picture; the editor has to set the real state with
    // SetToggleIcon when it shows a record.
    AeroButton* button = MakeButton(nullptr, caption, "://image/yes.png");
    m_pGrid->addWidget(button, row, column);
    return button;
}

void ConvertRecordEditor::btnLeftClicked()
{
    // The base handler stops silently at the first record, so without this test the manager's
    // cursor would be told to move while the page stays.
    if (m_nIndex <= 0)
        return;
    FormRecordEditor::btnLeftClicked();
    if (Program())
        Program()->CursorUp(m_nKind);
}

void ConvertRecordEditor::btnRightClicked()
{
    // The same guard at the other end: with 5 records, a click at index 4 moves neither page nor
    // cursor. An empty table stops here too, as 0 is not below -1.
    if (m_nIndex >= m_nCount - 1)
        return;
    FormRecordEditor::btnRightClicked();
    if (Program())
        Program()->CursorDown(m_nKind);
}
