// The program edit page: construction, show, the tabs, the per-tab
// buttons, the cursor and the view over the panel records of an array.

#include "edit/FormFileEditView.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "program/ProgramFileEditMgr.h"
#include "program/RecordLimits.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormFileEditView.h"

#include <QIcon>
#include <QTableWidget>

#include <algorithm>

// Builds the keys and tables of the program edit page and keeps them in step with the edit
// manager, which holds the records, the page start and the cursor. Construction wires everything
// up; showing the page or changing the tab then refreshes the title, the keys and the table. A
// clicked row goes to the manager as a cursor within the page, so page start plus cursor gives the
// place in the whole list. The paging overrides at the end count the panel records of an array
// themselves and leave other tables to the base class.
bool FormFileEditView::s_bEcSortAscending = true;
bool FormFileEditView::s_bStSortAscending = true;

FormFileEditView::FormFileEditView(QWidget* parent)
    : ProgramTablesPage(parent)
    , ui(new Ui::FormFileEditView)
{
    m_vecPickedEc.clear();
    ui->setupUi(this);
    // The tab is chosen before InitView connects currentChanged. Connected earlier, the slot could
    // run while the keys and m_pTables are still null.
    ui->tabWidget->setCurrentIndex(TAB_EC);
    InitView();
}

FormFileEditView::~FormFileEditView()
{
    // Deleting a key also takes it out of its Qt parent, so the parent does not delete it again.
    // The save key is made by CreateSaveKey and is not in this list.
    for (AeroButton* b : {m_pBtnNew, m_pBtnInsert, m_pBtnDelete, m_pBtnEdit, m_pBtnCalib, m_pBtnType})
        delete b;
    delete ui;
}

ProgramFileEditMgr* FormFileEditView::Program()
{
    // Null until the machine exists, so callers test the result. A non-null result also proves
    // that g_pMachine is set, which several methods here rely on.
    return g_pMachine ? g_pMachine->m_pEditMgr : nullptr;
}

ProgramFileEditMgr* FormFileEditView::Manager() const
{
    return Program();
}

QTableWidget* FormFileEditView::TableOfKind(int kind) const
{
    // Searches by kind because tab order and kind order differ: tab 2 holds the IC trays (kind 3)
    // and tab 3 the panels (kind 2). An unknown kind gives null.
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        if (TabKind(tab) == kind)
            return m_pTables[tab];
    }
    return nullptr;
}

bool FormFileEditView::IsWorkSaved() const
{
    // Without a main window there is no flag to ask, and the work counts as saved.
    return !g_pFormSmt || g_pFormSmt->m_bWorkFileSaved;
}

int FormFileEditView::TabKind(int tab)
{
    static const int kinds[TAB_COUNT] = {TABLE_EC, TABLE_ST, TABLE_ICTRAY, TABLE_PB, TABLE_CALIB};
    return tab >= 0 && tab < TAB_COUNT ? kinds[tab] : TABLE_EC;
}

int FormFileEditView::EditorPageId(int tab)
{
    // Indexed by tab, not by table kind. A tab out of range falls back to page 6, the component
    // tab's editor, matching the fallback of TabKind.
    static const int pages[TAB_COUNT] = {6, 5, 8, 7, 9};
    return tab >= 0 && tab < TAB_COUNT ? pages[tab] : 6;
}

int FormFileEditView::CurrentKind() const
{
    return TabKind(ui->tabWidget->currentIndex());
}

void FormFileEditView::InitView()
{
    // InitButtons also fills m_pTables, so it has to run before anything that looks up a table.
    InitButtons();
    InitIcTrays();
    if (g_pFormSmt && Program())
        g_pFormSmt->SetPageTitle(kPageFileEditView, Program()->GetProgramFileName());
}

void FormFileEditView::InitButtons()
{
    m_pBtnNew = MakeKey("://image/add.png", tr("添加"));
    m_pBtnInsert = MakeKey("://image/insert.png", tr("插入"));
    m_pBtnDelete = MakeKey("://image/delete.png", tr("删除"));
    m_pBtnEdit = MakeKey("://image/edit.png", tr("编辑"));
    m_pBtnCalib = MakeKey(nullptr, tr("校准"));
    m_pBtnType = MakeKey(nullptr, QStringLiteral("type"));
    m_pBtnNew->setObjectName(QStringLiteral("btnNew"));
    m_pBtnInsert->setObjectName(QStringLiteral("btnInsert"));
    m_pBtnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_pBtnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_pBtnCalib->setObjectName(QStringLiteral("btnCalib"));
    m_pBtnType->setObjectName(QStringLiteral("btnType"));

    ui->verticalLayout_new->addWidget(m_pBtnNew);
    ui->verticalLayout_insert->addWidget(m_pBtnInsert);
    ui->verticalLayout_delete->addWidget(m_pBtnDelete);
    ui->verticalLayout_edit->addWidget(m_pBtnEdit);
    ui->verticalLayout_calib->addWidget(m_pBtnCalib);
    ui->verticalLayout_type->addWidget(m_pBtnType);
    // CreateSaveKey must run before the connect calls below, because m_pBtnSave is connected there
    // with the keys made here.
    CreateSaveKey(ui->verticalLayout_save);
    CreatePagingKeys(ui->verticalLayout_pageUp, ui->verticalLayout_up, ui->verticalLayout_down,
                     ui->verticalLayout_pageDown);

    // The array has to be filled before the cellClicked loop below goes through it. The index is
    // the tab number, which is also how TableOfKind and SetCursorFromTable use it.
    m_pTables[TAB_EC] = ui->table_EC;
    m_pTables[TAB_ST] = ui->table_ST;
    m_pTables[TAB_IC] = ui->table_IC;
    m_pTables[TAB_PB] = ui->table_PB;
    m_pTables[TAB_PCB] = ui->table_PCB;

    connect(m_pBtnNew, &QAbstractButton::clicked, this, &FormFileEditView::btnNewClicked);
    connect(m_pBtnInsert, &QAbstractButton::clicked, this, &FormFileEditView::btnInsertClicked);
    connect(m_pBtnDelete, &QAbstractButton::clicked, this, &FormFileEditView::btnDeleteClicked);
    connect(m_pBtnEdit, &QAbstractButton::clicked, this, &FormFileEditView::btnEditClicked);
    connect(m_pBtnCalib, &QAbstractButton::clicked, this, &FormFileEditView::btnCalibClicked);
    connect(m_pBtnType, &QAbstractButton::clicked, this, &FormFileEditView::btnTypeClicked);
    connect(m_pBtnSave, &QAbstractButton::clicked, this, &FormFileEditView::btnSaveClicked);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &FormFileEditView::OnTcnSelchangeTab1);
    // All five tables share one slot. It takes the kind from the current tab, which works because
    // a click can only land on the table being shown.
    for (QTableWidget* t : m_pTables)
        connect(t, &QTableWidget::cellClicked, this, &FormFileEditView::cellClicked);
    connect(ui->table_EC->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FormFileEditView::OnECHeaderClicked);
    connect(ui->table_ST->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FormFileEditView::OnSTHeaderClicked);
}

void FormFileEditView::InitIcTrays()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    // Goes through the stacks of the program and registers a tray for each stack whose ID lies
    // among the IC tray IDs, so the tray table follows from the stack table.
    for (int i = 0; i < program->GetStackCount(); ++i) {
        S_Station st;
        program->GetStackRecord(st, i);
        if (StackIds::IsIcTray(st.ID))
            program->AddIcTray(st.ID);
    }
}

void FormFileEditView::showEvent(QShowEvent* event)
{
    // The tables are set up before RefreshTable fills them. The key update comes after that and,
    // on the PCB tab, also applies the reference points again.
    ProgramTablesPage::showEvent(event);
    UpdateTitle();
    InitTables();
    RefreshTable();
    UpdateTabButtons();
    UpdateButtons();
    if (g_pFormSmt)
        g_pFormSmt->SelectCamera(1);
}

void FormFileEditView::UpdateTitle()
{
    ProgramFileEditMgr* program = Program();
    if (!program || !g_pFormSmt)
        return;
    // Set afresh each time, so coming back from a record editor (which
    // showed its own title) shows this page's again.
    g_pFormSmt->SetPageTitle(kPageFileEditView, program->GetProgramFileName());
    // The note is appended to the title just set above. Without that reset each call would add the
    // note once more. g_pMachine needs no test here, since Program() was not null.
    if (ui->tabWidget->currentIndex() == TAB_ST && g_pMachine->IsSysSTBiasOpen())
        g_pFormSmt->SetTitleText(QStringLiteral("%1--%2").arg(g_pFormSmt->GetTitleText(), tr("使用系统料栈")));
}

void FormFileEditView::OnTcnSelchangeTab1()
{
    UpdateTitle();
    UpdateTabButtons();
    UpdateButtons();
    RefreshTable();
}

// Works in three passes: visibility and captions by tab, then enabling by record counts, then
// switching off keys whose page or dialog is not registered. The last pass must stay last, because
// it overrides what the counts allowed.
void FormFileEditView::UpdateTabButtons()
{
    ProgramFileEditMgr* program = Program();
    const int tab = ui->tabWidget->currentIndex();
    const bool array = program && program->GetPanelType() == PANEL_ARRAY;
    const int calibKind = program ? program->GetCalibType() : 0;

    auto show = [](AeroButton* b, bool on) { b->setVisible(on); };
    m_pBtnSave->setVisible(true);
    switch (tab) {
    case TAB_EC:
        show(m_pBtnNew, true);
        show(m_pBtnInsert, true);
        show(m_pBtnDelete, true);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, true);
        show(m_pBtnType, false);
        m_pBtnNew->setText(tr("添加"));
        m_pBtnCalib->setText(tr("使用双贴头"));
        break;
    case TAB_ST:
        show(m_pBtnNew, true);
        show(m_pBtnInsert, true);
        show(m_pBtnDelete, true);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, true);
        show(m_pBtnType, false);
        m_pBtnNew->setText(tr("添加"));
        m_pBtnCalib->setIcon(QIcon(QStringLiteral("://image/edit.png")));
        m_pBtnCalib->setText(tr("修改栈号"));
        break;
    case TAB_IC:
        show(m_pBtnNew, false);
        show(m_pBtnInsert, false);
        show(m_pBtnDelete, false);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, false);
        show(m_pBtnType, false);
        break;
    case TAB_PB:
        show(m_pBtnNew, true);
        show(m_pBtnDelete, true);
        show(m_pBtnEdit, true);
        show(m_pBtnType, true);
        // The same keys change meaning with the panel type. For an array, New adds a skipped board
        // and Calib makes a single-board file; for a coordinate list, New adds a board and Calib
        // is hidden.
        if (array) {
            show(m_pBtnInsert, false);
            show(m_pBtnCalib, true);
            m_pBtnNew->setText(tr("添加跳过"));
            m_pBtnCalib->setText(tr("生成单板"));
            m_pBtnType->setText(tr("坐标方式"));
            m_pBtnType->setIcon(QIcon(QStringLiteral("://image/coord.png")));
        } else {
            show(m_pBtnInsert, true);
            show(m_pBtnCalib, false);
            m_pBtnNew->setText(tr("添加"));
            m_pBtnType->setText(tr("阵列方式"));
            m_pBtnType->setIcon(QIcon(QStringLiteral("://image/array.png")));
        }
        break;
    case TAB_PCB:
        show(m_pBtnNew, false);
        show(m_pBtnInsert, false);
        show(m_pBtnDelete, false);
        show(m_pBtnEdit, true);
        show(m_pBtnCalib, true);
        show(m_pBtnType, true);
        m_pBtnCalib->setText(tr("校准"));
        m_pBtnType->setIcon(QIcon());
        // The caption names the mode a press switches to, not the one in use. Type 0 means
        // components are the reference, so the key offers the mark points; btnTypeClicked follows
        // the same rule.
        m_pBtnType->setText(calibKind == 0 ? tr("使用Mark点") : tr("使用器件"));
        // Applies the reference already in use again, so this runs on each update of the PCB tab
        // and not just when the operator changes the type.
        if (program) {
            if (calibKind == 0)
                UseComponentPoints();
            else
                UseMarkPoints();
        }
        break;
    default:
        break;
    }

    // Enabling by the row count of the tab's table.
    auto byCount = [&](int count, int limit, bool editAtLimit) {
        // With the stack limit of 80: 0 rows leave just New enabled, 1 to 79 enable all four keys,
        // and 80 disable New and Insert but keep Delete. At the limit Edit follows editAtLimit,
        // which is true for stacks and trays and false for components and boards.
        if (count <= 0) {
            m_pBtnNew->setEnabled(true);
            m_pBtnInsert->setEnabled(false);
            m_pBtnDelete->setEnabled(false);
            m_pBtnEdit->setEnabled(false);
        } else if (count < limit) {
            for (AeroButton* b : {m_pBtnNew, m_pBtnInsert, m_pBtnDelete, m_pBtnEdit})
                b->setEnabled(true);
        } else {
            m_pBtnNew->setEnabled(false);
            m_pBtnInsert->setEnabled(false);
            m_pBtnDelete->setEnabled(true);
            m_pBtnEdit->setEnabled(editAtLimit);
        }
    };
    if (program) {
        switch (tab) {
        case TAB_EC: {
            const int limit = g_pMachine ? int(g_pMachine->GetParamRange(QStringLiteral("ECId"), ControllerIds::kSysTableId).fMax) : 0;
            byCount(program->GetEcCount(false), limit, false);
            break;
        }
        case TAB_ST:
            byCount(program->GetStackCount(), 80, true);
            break;
        case TAB_IC:
            byCount(program->GetIcTrayCount(), StackIds::kIcTrays, true);
            break;
        case TAB_PB:
            if (array) {
                // In an array, record 0 is the definition of the array and the later records are
                // skipped boards. The definition can be edited but not deleted, and a skipped
                // board can be deleted but not edited.
                const bool definition = program->GetCurrentIndex(TABLE_PB) == 0;
                m_pBtnDelete->setEnabled(!definition);
                m_pBtnEdit->setEnabled(definition);
                m_pBtnNew->setEnabled(true);
            } else {
                byCount(program->GetPanelCount(), RecordLimits::kMaxBoards, false);
            }
            break;
        case TAB_PCB:
            // Editing is possible while mark points are the reference; with components as the
            // reference (type 0) the key is off.
            m_pBtnEdit->setEnabled(calibKind != 0);
            break;
        default:
            break;
        }
    }

    // Keys whose page or dialog is not part of the build say so.
    const bool editorThere = PageRegistry::Has(EditorPageId(tab));
    // Only ever disables. When the editor page exists, the result of the counts above stands.
    if (!editorThere)
        m_pBtnEdit->setEnabled(false);
    m_pBtnEdit->setToolTip(editorThere ? QString() : tr("该记录的编辑页面尚不可用"));
    if (tab == TAB_PCB) {
        const bool calibThere = DialogRegistry::Has(kDialogPcbCalibEdit);
        m_pBtnCalib->setEnabled(calibThere);
        m_pBtnCalib->setToolTip(calibThere ? QString() : tr("PCB校准对话框尚不可用"));
    } else {
        m_pBtnCalib->setEnabled(true);
        m_pBtnCalib->setToolTip(QString());
    }
}

void FormFileEditView::UpdateButtons()
{
    UpdatePagingKeys();
}

void FormFileEditView::OnListSelChange()
{
    UpdateButtons();
}

void FormFileEditView::SyncCursor()
{
    // Reads the selected row back into the manager. The operations call this first, so that they
    // act on the row the operator sees selected.
    SetCursorFromTable(CurrentKind());
    UpdateButtons();
}

void FormFileEditView::SetCursorFromTable(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    // Here currentRow is a row of the visible page, the same measure as the manager's cursor, so
    // no page start is added.
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        if (TabKind(tab) == kind) {
            // A table without a selected row leaves the cursor where it is.
            const int row = m_pTables[tab]->currentRow();
            if (row >= 0)
                program->SetCursor(kind, row);
            return;
        }
    }
}

void FormFileEditView::cellClicked(int row, int)
{
    ProgramFileEditMgr* program = Program();
    if (program)
        program->SetCursor(CurrentKind(), row);
    UpdateButtons();
}

// --- the view over every panel record of an array panel --------------------

bool FormFileEditView::IsArrayPanelKind(int kind)
{
    ProgramFileEditMgr* program = Program();
    return program && kind == TABLE_PB && program->GetPanelType() == PANEL_ARRAY;
}

int FormFileEditView::ViewRowCount(int kind) const
{
    ProgramFileEditMgr* program = Program();
    // An array panel counts as one row in the edit manager, which would leave the skipped boards
    // out of reach; here each panel record counts as a row.
    if (!program || !IsArrayPanelKind(kind))
        return ProgramTablesPage::ViewRowCount(kind);
    return program->GetPanelCount();
}

int FormFileEditView::ViewLastPageStart(int kind) const
{
    ProgramFileEditMgr* program = Program();
    if (!program || !IsArrayPanelKind(kind))
        return ProgramTablesPage::ViewLastPageStart(kind);
    const int n = program->GetPanelCount();
    const int rows = ProgramFileEditMgr::PAGE_ROWS;
    // Rounds the count up to whole pages and steps back one. With nine rows a page, 20 records
    // give 3 pages and a start of 18, and 18 records give 9. No records give -9, which
    // ViewToLastRow raises to 0.
    return ((n + rows - 1) / rows) * rows - rows;
}

int FormFileEditView::ViewCursorDown(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program || !IsArrayPanelKind(kind))
        return ProgramTablesPage::ViewCursorDown(kind);
    const int rows = ProgramFileEditMgr::PAGE_ROWS;
    const int n = ViewRowCount(kind);
    const int start = program->GetPageStart(kind);
    const int cursor = program->GetCursor(kind);
    // Returns 0 when the cursor moved within the page, 1 when it went through a page step and -1
    // when nothing changed. The first test needs both a further record and a further row on this
    // page.
    if (start + cursor < n - 1 && cursor < rows - 1) {
        program->SetCursor(kind, cursor + 1);
        return 0;
    }
    // Above the bottom row the first test can only have failed for want of records, so there is
    // nowhere to go.
    if (cursor != rows - 1)
        return -1;
    program->SetCursor(kind, 0);
    // The new start is capped at the last page's start, so paging cannot run past the records.
    program->SetPageStart(kind, std::min(start + rows, ViewLastPageStart(kind)));
    return 1;
}

void FormFileEditView::ViewPageDown(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program || !IsArrayPanelKind(kind)) {
        ProgramTablesPage::ViewPageDown(kind);
        return;
    }
    const int last = ViewLastPageStart(kind);
    const int start = program->GetPageStart(kind);
    if (start < last) {
        const int n = ViewRowCount(kind);
        const int next = std::min(start + int(ProgramFileEditMgr::PAGE_ROWS), last);
        program->SetPageStart(kind, next);
        // The last page may be shorter than the one being left. With 20 records, going from start
        // 9 to 18 leaves 2 rows, so a cursor of 5 is pulled back to 1.
        if (program->GetCursor(kind) >= n - next)
            program->SetCursor(kind, n - next - 1);
    }
}

void FormFileEditView::ViewToLastRow(int kind)
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    // With 20 records the view starts at 18 and the cursor is 1, which is record 19. The two max
    // calls keep both values at 0 for an empty table.
    const int last = std::max(ViewLastPageStart(kind), 0);
    program->SetPageStart(kind, last);
    program->SetCursor(kind, std::max(ViewRowCount(kind) - 1 - last, 0));
}
