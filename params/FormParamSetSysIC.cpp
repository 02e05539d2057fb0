/*
 * Lists the IC stacks as numbered rows of an X and a Y position, which can be typed or taught with
 * the camera. Teaching reads the place the controller holds, moves the camera there, runs the
 * orientation dialog and writes the held place plus the dialog's correction. The index in
 * m_nLastStack is shared by editing, teaching and paging: it is set before an edit or a teach
 * dialog, and the caption marks are worked out from it afterwards.
 */
#include "params/FormParamSetSysIC.h"

#include "core/Machine.h"
#include "core/MotionTools.h"
#include "params/CoordTeach.h"
#include "params/StackPages.h"
#include "params/StackTeachMarks.h"
#include "shell/AeroButton.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "shell/PageEntry.h"
#include "ui_FormParamSetSysIC.h"

namespace {
using StackPages::kStackBlockBytes;
} // namespace

FormParamSetSysIC::FormParamSetSysIC(QWidget* parent)
    : ParamListPage(kPageSysIC, 2, 1, parent)
    , ui(new Ui::FormParamSetSysIC)
{
    ui->setupUi(this);
    InitParamList();
    CreateButtons();
    PlaceButtons();
    UpdateRowLabels();
    RefreshValues();
    // On a new page the index is -1, which equals no row's index, so the captions start unmarked.
    MarkLastTouched(m_nLastStack);
    if (g_pMachine)
        MachineMoves::SendWaited("CmdMotorOpen");
}

FormParamSetSysIC::~FormParamSetSysIC()
{
    delete ui;
}

void FormParamSetSysIC::InitParamList()
{
    const QString text = QStringLiteral("料栈坐标");
    // Stack n gives items 2(n-60) and 2(n-60)+1: stack 63 fills items 6 and 7, which is row 3 of
    // the list.
    for (int n = kFirstStack; n < kFirstStack + kStacks; ++n) {
        m_rows.Add(QStringLiteral("%1X_%2").arg(text).arg(n), QStringLiteral("StationX_%1").arg(n), 1);
        m_rows.Add(QStringLiteral("%1Y_%2").arg(text).arg(n), QStringLiteral("StationY_%1").arg(n), 1);
    }
}

void FormParamSetSysIC::PlaceButtons()
{
    QGridLayout* grid = ui->gridLayout;
    for (int r = 0; r < kRows; ++r) {
        grid->addWidget(m_pCaption[r][0], r + 1, 0);
        grid->addWidget(m_pValue[r][0], r + 1, 1);
        grid->addWidget(m_pValue[r][1], r + 1, 2);
    }
    grid->addWidget(m_pBtnPageUp, 1, 4);
    grid->addWidget(m_pBtnUp, 2, 4);
    grid->addWidget(m_pBtnDown, 5, 4);
    grid->addWidget(m_pBtnPageDown, 6, 4);
}

void FormParamSetSysIC::UpdateRowLabels()
{
    m_pBtnUp->setEnabled(m_rows.CanGoUp());
    m_pBtnPageUp->setEnabled(m_rows.CanGoUp());
    m_pBtnDown->setEnabled(m_rows.CanGoDown());
    m_pBtnPageDown->setEnabled(m_rows.CanGoDown());
    // The arrows above follow the list even without a machine; the stack numbers are then left as
    // they are.
    if (!g_pMachine)
        return;
    // Top counts rows, not items: with Top at 3, shown row 2 is stack 60+3+2 = 65.
    for (int r = 0; r < kRows; ++r)
        m_pCaption[r][0]->setText(QString::number(kFirstStack + m_rows.Top() + r));
}

void FormParamSetSysIC::AfterPaging()
{
    // After paging the same caption keys stand for other stacks, so the mark has to be placed
    // anew.
    MarkLastTouched(m_nLastStack);
}

void FormParamSetSysIC::MarkLastTouched(int index)
{
    // Captions that do not match are unmarked in the same pass, so an earlier mark needs no
    // separate clearing. Index 7 with Top at 4 marks row 3; an index outside the window marks
    // none.
    for (int r = 0; r < kRows; ++r)
        StackTeachMarks::Mark(m_pCaption[r][0], m_rows.Top() + r == index);
}

void FormParamSetSysIC::RequestShownBlocks()
{
    // One block is asked for, beginning at the first shown stack: with Top at 4 it starts at
    // StationType_64.
    if (g_pMachine)
        g_pMachine->SendRMachineParam(1, QStringLiteral("StationType_%1").arg(kFirstStack + m_rows.Top()),
                                      kStackBlockBytes, false);
}

bool FormParamSetSysIC::MinusKey(const ParamItem&) const
{
    return false;
}

void FormParamSetSysIC::BeforeEdit(int row, int)
{
    // Both columns of a row belong to one stack, so the column does not matter. AfterEdit relies
    // on this index having been set here.
    m_nLastStack = m_rows.Top() + row;
}

void FormParamSetSysIC::AfterEdit(int, ParamEdit::Result)
{
    MarkLastTouched(m_nLastStack);
}

void FormParamSetSysIC::CaptionClicked(int row, int)
{
    TeachPosition(row);
}

void FormParamSetSysIC::TeachPosition(int row)
{
    // Y is added after X, so a row that has its Y item has its X item too.
    if (!g_pMachine || row < 0 || row >= kRows || m_rows.ItemAt(row, 1) < 0)
        return;
    const ParamItem& xItem = m_rows.Item(m_rows.ItemAt(row, 0));
    const ParamItem& yItem = m_rows.Item(m_rows.ItemAt(row, 1));
    // The stack's place as the controller holds it, read first where the
    // copy does not hold it, and shown; the head goes there, never to the
    // page's text. One that cannot be read, or a move never written, has
    // shown its tip.
    qint32 held[2];
    if (!MachineMoves::ReadHeldPlace(int(xItem.offset), held))
        return;
    RefreshValues();
    // The held place is in hundredths and is passed to the move unscaled.
    if (!MachineMoves::MoveTo(held[0], held[1], MotionTool::kDownCamera))
        return;
    const int index = m_rows.Top() + row;
    m_nLastStack = index;
    const OrientOutcome taught = OrientDialogRegistry::Run(this, OrientKind::kIcStack, MotionTool::kHead1,
                                                           OrientKind::IcStackNumber(kFirstStack + index));
    // Any other result ends the teaching with nothing written.
    if (taught.result != 1)
        return;
    // The dialog's x and y are corrections relative to the held place, which is divided by 100 to
    // match their unit. A held X of 12345 and a correction of 0.5 give 123.45 + 0.5 = 123.95.
    const ParamEdit::Result written =
        ParamEdit::WriteTaught({{xItem.key, CoordTeach::Units(taught.x + held[0] / 100.0)},
                                      {yItem.key, CoordTeach::Units(taught.y + held[1] / 100.0)}});
    MarkLastTouched(m_nLastStack);
    // A change to save only when a value was written, answered or not.
    if (ParamEdit::Wrote(written))
        ClearSavedFlag();
}
