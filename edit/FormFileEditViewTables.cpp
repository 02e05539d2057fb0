// The program edit page's five tables: set-up, one page of at most nine
// records each, cell texts and colours, and the header sorts.

#include "edit/FormFileEditView.h"

#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/FormSmt.h"
#include "ui_FormFileEditView.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// The first four colours fill whole rows by their flags; the last two mark single cells whose
// value fails a machine check.
const QColor kSkipGrey(202, 202, 202);
const QColor kVisionNoVacuum(255, 210, 255);
const QColor kVision(179, 255, 179);
const QColor kNoVacuum(255, 198, 170);
const QColor kBadText(255, 0, 0);
const QColor kBadBack(255, 255, 0);

QString IntText(qint64 v)
{
    return QStringLiteral("%1").arg(v);
}

QString HundredthsText(qint64 v)
{
    // Display only: a stored 1234 shows as 12.34.
    return Tool::DoubleToText(double(v) / 100.0, 2);
}

// Background of a component or stack row by its flags; invalid for none.
QColor FlagsBackground(quint16 flags)
{
    const bool vision = flags & EC_USE_VISION;
    const bool noVacuum = flags & EC_NO_VACUUM_CHECK;
    // Skip is tested first and hides the other flags. The pair must be tested before its single
    // flags, or a row with both would get the plain vision colour.
    if (flags & EC_SKIP)
        return kSkipGrey;
    if (vision && noVacuum)
        return kVisionNoVacuum;
    if (vision)
        return kVision;
    if (noVacuum)
        return kNoVacuum;
    return QColor();
}

void MarkBad(QTableWidget* table, int row, int column)
{
    // The cell must already hold an item, so the row has to be appended before it is marked.
    QTableWidgetItem* item = table->item(row, column);
    item->setForeground(kBadText);
    item->setBackground(kBadBack);
}

} // namespace

void FormFileEditView::InitTables()
{
    // The size is measured on the component table alone and used for all five, so they share one
    // width and height whichever tab is showing.
    const int w = ui->table_EC->width() - 2;
    const int h = ui->table_EC->height();
    // Relative column widths, one list for each tab, in the same order as m_pTables.
    static const QVector<int> weights[TAB_COUNT] = {
        {1, 1, 1, 1, 1, 1, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 1, 1}, {1, 2, 2, 2, 2, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 2, 2, 2}};
    for (int tab = 0; tab < TAB_COUNT; ++tab)
        SetUpTable(m_pTables[tab], weights[tab], w, h);
    ui->table_EC->horizontalHeader()->setMinimumSectionSize(56);
    ui->table_EC->setFocusPolicy(Qt::WheelFocus);
    SetPanelHeaders(ui->table_PB);
}

// Fills just the table of the visible tab. The others are not touched, so a tab has to be
// refreshed again when it comes to the front.
void FormFileEditView::RefreshTable()
{
    const int tab = ui->tabWidget->currentIndex();
    // QTabWidget reports -1 when it has no current page; the test keeps that out of the m_pTables
    // index.
    if (tab < 0 || tab >= TAB_COUNT)
        return;
    // The panel and mark point fills append without clearing, so they rely on this call. The
    // component and stack fills also empty their table themselves, because the header sorts call
    // them directly.
    ClearRows(m_pTables[tab]);
    switch (tab) {
    case TAB_EC: FillEcTable(); break;
    case TAB_ST: FillStTable(); break;
    case TAB_IC: FillIcTable(); break;
    case TAB_PB: FillPbTable(); break;
    case TAB_PCB: FillPcbTable(); break;
    default: break;
    }
}

void FormFileEditView::FillEcTable()
{
    ProgramFileEditMgr* program = Program();
    QTableWidget* table = ui->table_EC;
    table->setRowCount(0);
    if (!program)
        return;
    // Two numberings meet here: r is the row in the table, start + r the record in the program.
    // With a page start of 9, row 2 shows record 11.
    const int start = program->GetPageStart(TABLE_EC);
    const int rows = PageRows(TABLE_EC, program->GetTableCount(TABLE_EC));
    for (int r = 0; r < rows; ++r) {
        // Skip is passed on as the full flag word of the record, not as a yes or no, so it also
        // decides the vision and vacuum colours.
        S_EComponent ec;
        program->GetEcRecord(ec, start + r);
        AppendRow(table,
                  {IntText(ec.ID), IntText(ec.PHead), IntText(ec.STNo), HundredthsText(ec.X), HundredthsText(ec.Y),
                   HundredthsText(ec.Angle), HundredthsText(ec.Height), IntText(ec.Speed),
                   Tool::FromLocal8Bit(ec.Explain, sizeof ec.Explain), Tool::FromLocal8Bit(ec.Note, sizeof ec.Note)},
                  FlagsBackground(ec.Skip));
        // Without a machine the row stays listed, with no cell marked.
        if (!g_pMachine)
            continue;
        // The column numbers follow the order of the texts given to AppendRow above: 1 head, 2
        // stack, 3 X, 4 Y, 5 angle, 6 height. A column moved there must be moved here too. Marking
        // replaces the row colour in that cell alone.
        if (!Machine::CheckEcPHead(ec.PHead))
            MarkBad(table, r, 1);
        if (!Machine::CheckEcStation(ec.STNo))
            MarkBad(table, r, 2);
        if (!Machine::CheckEcX(ec.X))
            MarkBad(table, r, 3);
        if (!Machine::CheckEcY(ec.Y))
            MarkBad(table, r, 4);
        if (!Machine::CheckEcAngle(ec.Angle))
            MarkBad(table, r, 5);
        if (!Machine::CheckEcHeight(ec.Height))
            MarkBad(table, r, 6);
    }
    // The selection comes last because the refill has removed the rows that held it.
    SelectCursorRow(TABLE_EC);
}

void FormFileEditView::FillStTable()
{
    ProgramFileEditMgr* program = Program();
    QTableWidget* table = ui->table_ST;
    table->setRowCount(0);
    if (!program)
        return;
    // With the system offsets open, the table shows those in place of the record's own. The record
    // is a local copy and is not written back, so its own offsets survive.
    const bool sysOffsets = g_pMachine && g_pMachine->IsSysSTBiasOpen();
    const int start = program->GetPageStart(TABLE_ST);
    const int rows = PageRows(TABLE_ST, program->GetTableCount(TABLE_ST));
    for (int r = 0; r < rows; ++r) {
        S_Station st;
        program->GetStackRecord(st, start + r);
        S32 dx = st.DeltX;
        S32 dy = st.DeltY;
        if (sysOffsets) {
            S_StOffset sys;
            // Looked up by stack ID and not by row, so a sorted table still shows each stack its
            // own offset. IDs count from 1 and the offsets from 0: stack 5 reads entry 4.
            program->GetSysStackOffset(sys, st.ID - 1);
            dx = sys.DetaX;
            dy = sys.DetaY;
        }
        AppendRow(table,
                  {IntText(st.ID), HundredthsText(dx), HundredthsText(dy), IntText(st.FeedRates), st.Note,
                   HundredthsText(st.Height), IntText(st.Speed), HundredthsText(st.SizeX), HundredthsText(st.SizeY),
                   IntText(st.nPullStripSpeed)},
                  FlagsBackground(quint16(st.Status)));
    }
    // Done after the rows exist, as for the components.
    SelectCursorRow(TABLE_ST);
}

void FormFileEditView::FillIcTable()
{
    ProgramFileEditMgr* program = Program();
    QTableWidget* table = ui->table_IC;
    table->clearContents();
    table->setRowCount(0);
    if (!program)
        return;
    // Record numbers are page start plus row here as well; trays have no flags, so the rows get no
    // background colour.
    const int start = program->GetPageStart(TABLE_ICTRAY);
    const int rows = PageRows(TABLE_ICTRAY, program->GetTableCount(TABLE_ICTRAY));
    for (int r = 0; r < rows; ++r) {
        S_ICTray ic;
        program->GetIcTrayRecord(ic, start + r);
        AppendRow(table, {IntText(ic.ID), HundredthsText(ic.CenterX), HundredthsText(ic.CenterY),
                          HundredthsText(ic.IntervalX), HundredthsText(ic.IntervalY), IntText(ic.NumX),
                          IntText(ic.NumY), IntText(ic.Start)});
    }
    SelectCursorRow(TABLE_ICTRAY);
}

// Panel records mean different things in the two panel types, so each type has its own fill. Both
// expect an emptied table and a program that is not null, which is tested here for them.
void FormFileEditView::FillPbTable()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    if (program->GetPanelType() == PANEL_ARRAY)
        FillPbArrayTable();
    else
        FillPbCoordTable();
    SelectCursorRow(TABLE_PB);
}

void FormFileEditView::FillPbCoordTable()
{
    ProgramFileEditMgr* program = Program();
    QTableWidget* table = ui->table_PB;
    const int start = program->GetPageStart(TABLE_PB);
    const int rows = PageRows(TABLE_PB, program->GetPanelCount());
    for (int r = 0; r < rows; ++r) {
        // A coordinate panel uses three of the columns: each record is one board with its own
        // offset.
        S_Panel pb;
        program->GetPanelRecord(pb, start + r);
        AppendRow(table, {IntText(pb.ID), HundredthsText(pb.X), HundredthsText(pb.Y)});
    }
}

void FormFileEditView::FillPbArrayTable()
{
    ProgramFileEditMgr* program = Program();
    QTableWidget* table = ui->table_PB;
    const int start = program->GetPageStart(TABLE_PB);
    const int rows = PageRows(TABLE_PB, program->GetPanelCount());
    for (int r = 0; r < rows; ++r) {
        S_Panel pb;
        program->GetPanelRecord(pb, start + r);
        // Record 0 describes the array itself; the records after it are skipped boards. The test
        // uses the record number and not the row, so on a later page the first row is a skipped
        // board too.
        if (start + r == 0) {
            AppendRow(table, {IntText(pb.ID), HundredthsText(pb.X), HundredthsText(pb.Y), IntText(pb.NumX),
                              IntText(pb.NumY)});
            continue;
        }
        // A skipped board: black on yellow.
        const int row = AppendRow(table);
        // The three empty texts are needed: a cell without an item would not turn yellow, and the
        // row has to be coloured over all five columns.
        const QStringList texts = {QStringLiteral("Skip"), IntText(pb.ID), QString(), QString(), QString()};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(QBrush(Qt::yellow));
            table->setItem(row, c, item);
        }
    }
}

void FormFileEditView::FillPcbTable()
{
    ProgramFileEditMgr* program = Program();
    QTableWidget* table = ui->table_PCB;
    if (!program)
        return;
    // The calibration type also limits the number of points listed, with three as the most; 0
    // leaves the table empty.
    for (int i = 0; i < g_nCalibType && i < 3; ++i) {
        S_CalibPoint pt;
        program->GetCalibPoint(i, pt);
        AppendRow(table, {IntText(pt.ID), HundredthsText(pt.X), HundredthsText(pt.Y), pt.Note});
    }
    SelectCursorRow(TABLE_CALIB);
}

void FormFileEditView::OnECHeaderClicked(int column)
{
    ProgramFileEditMgr* program = Program();
    QString key;
    // The keys are the names SortTable is given for the column. A click on a column without a key
    // returns before anything is sorted or marked unsaved.
    switch (column) {
    case 0: key = QStringLiteral("Comp.ID"); break;
    case 2: key = QStringLiteral("Material stack"); break;
    case 3: key = QStringLiteral("X"); break;
    case 4: key = QStringLiteral("Y"); break;
    default: return;
    }
    if (!program)
        return;
    // The sort reorders the program's records and not just the view, so the table is read again
    // and the work file counts as unsaved.
    program->SortTable(TABLE_EC, key, s_bEcSortAscending);
    FillEcTable();
    SetWorkFileSaved(false);
    // One direction is shared by all sortable columns and turns after each sort: if X was just
    // sorted ascending, a click on Y sorts descending.
    s_bEcSortAscending = !s_bEcSortAscending;
}

void FormFileEditView::OnSTHeaderClicked(int column)
{
    ProgramFileEditMgr* program = Program();
    // Stacks sort by ID alone; clicks on other headers do nothing.
    if (column != 0 || !program)
        return;
    program->SortTable(TABLE_ST, QStringLiteral("Stack ID"), s_bStSortAscending);
    FillStTable();
    SetWorkFileSaved(false);
    // Turned after the sort, so the next click gives the opposite order. This direction is
    // separate from the one for components.
    s_bStSortAscending = !s_bStSortAscending;
}
