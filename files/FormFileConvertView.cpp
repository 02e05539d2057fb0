/*
 * Shows the conversion held by the machine as four tables, one per tab, and passes cell picks and
 * header sorts back to it. The page keeps no records of its own: each refresh reads the current
 * page of records from the conversion, turns them into texts and lets FillRows rebuild the table
 * and restore the cursor. The open tab is mirrored in the main window's m_nConvertState, so that a
 * later show returns to it. Until m_bConverted is set, the tab slot sends the operator back to the
 * CSV tab, because the other three tables are filled by a conversion run.
 */
#include "files/FormFileConvertView.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/base/Tool.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormFileConvertView.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// Kept across pages for the life of the program.
bool s_bStackAscending = true;
// One direction serves all three sortable component columns: from the start state, a click on X
// sorts ascending and a following click on Y sorts descending.
bool s_bComponentAscending = true;

// Gives the text of a value stored in whole hundredths: 1234 is passed on as 12.34. Dividing by
// 100.0 instead of 100 keeps the fraction. Angles and heights are stored the same way and use it
// too.
QString Mm(S32 hundredths)
{
    return Tool::DoubleToText(hundredths / 100.0, 2);
}

} // namespace

FormFileConvertView::FormFileConvertView(QWidget* parent)
    : ProgramTablesPage(parent)
    , ui(new Ui::FormFileConvertView)
{
    ui->setupUi(this);
    // The array is indexed by tab number, so its order has to match both the tabs of the form and
    // the weight lists in InitTables.
    m_pTables[kTabCsv] = ui->table_CSV;
    m_pTables[kTabStacks] = ui->table_ST;
    m_pTables[kTabComponents] = ui->table_EC;
    m_pTables[kTabPanel] = ui->table_PB;
    ui->table_CSV->horizontalHeader()->setMinimumSectionSize(56);
    m_convertSet.top = 1;
    m_convertSet.bottomMirror = 0;
    m_convertSet.useDoubleHead = 0;
    m_bConverted = false;
    // A newly built page has no conversion result yet, so the main window's flags are set to the
    // pair that IsWorkSaved reads as saved.
    if (g_pFormSmt) {
        g_pFormSmt->m_bConvertFileSaved = true;
        g_pFormSmt->m_bConvertFileChanged = false;
    }
    // Comes after the table array is filled, because BuildButtons connects the click signal of
    // every entry.
    BuildButtons();
}

FormFileConvertView::~FormFileConvertView()
{
    delete ui;
}

// Looked up at each use rather than kept in a member. It is null without a machine, so callers
// test it before reading records.
ProgramFileEditMgr* FormFileConvertView::Conversion()
{
    return g_pMachine ? g_pMachine->m_pConvertMgr : nullptr;
}

// Gives the inherited paging and Save handling the conversion to work on, the same object from
// which the tables are filled.
ProgramFileEditMgr* FormFileConvertView::Manager() const
{
    return Conversion();
}

int FormFileConvertView::CurrentKind() const
{
    return KindOfTab(CurrentTab());
}

// The reverse of KindOfTab, except that an unknown kind gives null here instead of falling back to
// the components.
QTableWidget* FormFileConvertView::TableOfKind(int kind) const
{
    switch (kind) {
    case TABLE_CSV: return m_pTables[kTabCsv];
    case TABLE_ST: return m_pTables[kTabStacks];
    case TABLE_PB: return m_pTables[kTabPanel];
    case TABLE_EC: return m_pTables[kTabComponents];
    default: return nullptr;
    }
}

void FormFileConvertView::RefreshTable()
{
    RefreshCurrentTable();
}

bool FormFileConvertView::IsWorkSaved() const
{
    // Both flags have to agree: a sort after a conversion sets only the changed flag, and that
    // alone makes the work unsaved. Without a main window there is nothing to track, which counts
    // as saved.
    return !g_pFormSmt || (g_pFormSmt->m_bConvertFileSaved && !g_pFormSmt->m_bConvertFileChanged);
}

S32 FormFileConvertView::KindOfTab(int tab)
{
    switch (tab) {
    case kTabCsv: return TABLE_CSV;
    case kTabStacks: return TABLE_ST;
    case kTabPanel: return TABLE_PB;
    default: return TABLE_EC;
    }
}

int FormFileConvertView::CurrentTab() const
{
    return ui->tabWidget->currentIndex();
}

void FormFileConvertView::BuildButtons()
{
    m_pBtnEdit = MakeKey("://image/edit.png", tr("编辑"));
    m_pBtnDel = MakeKey("://image/delete.png", tr("删除"));
    m_pBtnFun3 = MakeKey("://image/convertset.png", tr("转换设置"));
    m_pBtnFun4 = MakeKey("://image/Transition.png", tr("转换"));
    m_pBtnFun5 = MakeKey("://image/adjustangle.png", tr("IC角度补偿"));
    m_pBtnFun6 = MakeKey(nullptr, QString());
    ui->verticalLayout->addWidget(m_pBtnEdit);
    ui->verticalLayout_2->addWidget(m_pBtnDel);
    ui->verticalLayout_3->addWidget(m_pBtnFun3);
    ui->verticalLayout_4->addWidget(m_pBtnFun4);
    ui->verticalLayout_9->addWidget(m_pBtnFun5);
    ui->verticalLayout_11->addWidget(m_pBtnFun6);
    CreateSaveKey(ui->verticalLayout_5);
    CreatePagingKeys(ui->horizontalLayout_4, ui->horizontalLayout_5, ui->horizontalLayout_6,
                     ui->horizontalLayout_7);
    // UpdateTabButtons never shows this key again, so it stays hidden on every tab.
    m_pBtnFun6->hide();

    // Connected only after the keys exist, since the slot relabels them. Tab changes during
    // setupUi therefore do not reach it.
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &FormFileConvertView::OnTcnSelchangeTab1);
    for (QTableWidget* t : m_pTables)
        connect(t, &QTableWidget::cellClicked, this, &FormFileConvertView::cellClicked);
    // Only the component and stack headers are connected; clicks on the CSV and panel headers sort
    // nothing.
    connect(ui->table_EC->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FormFileConvertView::OnECHeaderClicked);
    connect(ui->table_ST->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FormFileConvertView::OnSTHeaderClicked);
    connect(m_pBtnEdit, &QAbstractButton::clicked, this, &FormFileConvertView::btnEditClicked);
    connect(m_pBtnDel, &QAbstractButton::clicked, this, &FormFileConvertView::btnDelClicked);
    connect(m_pBtnFun3, &QAbstractButton::clicked, this, &FormFileConvertView::btnFun3Clicked);
    connect(m_pBtnFun4, &QAbstractButton::clicked, this, &FormFileConvertView::btnFun4Clicked);
    connect(m_pBtnFun5, &QAbstractButton::clicked, this, &FormFileConvertView::btnFun5Clicked);
    connect(m_pBtnFun6, &QAbstractButton::clicked, this, &FormFileConvertView::btnFun6Clicked);
    connect(m_pBtnSave, &QAbstractButton::clicked, this, &FormFileConvertView::btnSaveClicked);
}

// --- show ---------------------------------------------------------------------------

void FormFileConvertView::showEvent(QShowEvent* event)
{
    ProgramTablesPage::showEvent(event);
    ProgramFileEditMgr* conv = Conversion();
    if (g_pFormSmt) {
        g_pFormSmt->SetPageTitle(kPageFileConvertView, conv ? conv->GetProgramFileName() : QString());
        // Setting the tab runs the tab slot when it changes the tab.
        ui->tabWidget->setCurrentIndex(g_pFormSmt->m_nConvertState);
    }
    // The refresh is repeated here because setting the tab to the index it already has emits no
    // signal. InitTables follows the tab change on purpose: the slot may have gone back to the CSV
    // tab and rewritten m_nConvertState, which InitTables reads.
    InitTables();
    RefreshCurrentTable();
    UpdateTabButtons();
    UpdateNavButtons();
}

// --- tables -------------------------------------------------------------------------

void FormFileConvertView::InitTables()
{
    const int tab = g_pFormSmt ? g_pFormSmt->m_nConvertState : 0;
    // All four tables take their size from the table of the open tab, as tables on tabs not yet
    // shown may not have been laid out. The clamp keeps a stored index outside 0 to 3 from reading
    // past the array.
    QTableWidget* measure = m_pTables[std::clamp(tab, 0, 3)];
    // One weight per column, in the order in which the Fill methods list their texts: 8 for CSV,
    // 10 for stacks, 11 for components and 5 for the panel. A column added there needs a weight
    // here.
    static const QVector<int> weights[4] = {{1, 2, 2, 2, 2, 1, 1, 2},
                                            {1, 2, 2, 1, 3, 1, 1, 1, 1, 1},
                                            {1, 1, 1, 2, 2, 1, 1, 1, 1, 3, 2},
                                            {1, 1, 1, 1, 1}};
    for (int t = 0; t < 4; ++t)
        SetUpTable(m_pTables[t], weights[t], measure->width() - 4, measure->height());
    SetPanelHeaders(ui->table_PB);
}

// `texts` is called with the index in the whole table, not the row on the page: with a page start
// of 9, the third row asks for record 11. The callers' lambdas use the conversion without testing
// it, so the return on null must stay ahead of the loop. Clearing comes before that return, which
// leaves an empty table when there is no conversion.
template <typename Texts>
void FormFileConvertView::FillRows(S32 kind, int count, Texts texts)
{
    ProgramFileEditMgr* conv = Conversion();
    QTableWidget* table = TableOfKind(kind);
    ClearRows(table);
    if (!conv)
        return;
    const S32 start = conv->GetPageStart(kind);
    const int rows = PageRows(kind, count);
    for (int i = 0; i < rows; ++i)
        AppendRow(table, texts(start + i));
    SelectCursorRow(kind);
}

void FormFileConvertView::FillCsvTable()
{
    ProgramFileEditMgr* conv = Conversion();
    FillRows(TABLE_CSV, conv ? conv->GetTableCount(TABLE_CSV) : 0, [conv](int k) {
        S_CsvRow row;
        conv->GetCsvRow(row, k);
        // The first column is the record index, as no ID is read from a CSV row. The coordinates
        // go to the text as they are and not through Mm, because they are not stored in
        // hundredths.
        return QStringList{QString::number(k), row.Designator, row.Footprint,
                           Tool::DoubleToText(row.Coord[0], 2), Tool::DoubleToText(row.Coord[1], 2),
                           row.Layer, QString::number(row.Angle), row.Comment};
    });
}

void FormFileConvertView::FillStackTable()
{
    ProgramFileEditMgr* conv = Conversion();
    FillRows(TABLE_ST, conv ? conv->GetTableCount(TABLE_ST) : 0, [conv](int k) {
        S_Station st;
        conv->GetStackRecord(st, k);
        // The cast shows the status as an unsigned 16-bit number, so -1 would read 65535. Cnt has
        // to stay at index 9, the column OnSTHeaderClicked sorts by.
        return QStringList{QString::number(st.ID), Mm(st.DeltX), Mm(st.DeltY), QString::number(st.FeedRates),
                           st.Note, QString::number(st.PHead), Mm(st.Height), QString::number(st.Speed),
                           QString::number(quint16(st.Status)), QString::number(st.Cnt)};
    });
}

void FormFileConvertView::FillComponentTable()
{
    ProgramFileEditMgr* conv = Conversion();
    FillRows(TABLE_EC, conv ? conv->GetTableCount(TABLE_EC) : 0, [conv](int k) {
        S_EComponent ec;
        conv->GetEcRecord(ec, k);
        // STNo, X and Y have to stay at indexes 2, 3 and 4, because OnECHeaderClicked picks its
        // sort key by these positions.
        return QStringList{QString::number(ec.ID), QString::number(ec.PHead), QString::number(ec.STNo),
                           Mm(ec.X), Mm(ec.Y), Mm(ec.Angle), Mm(ec.Height), QString::number(ec.Speed),
                           QString::number(ec.Skip), ec.NoteText(), ec.ExplainText()};
    });
}

void FormFileConvertView::FillPanelCoordTable()
{
    ProgramFileEditMgr* conv = Conversion();
    FillRows(TABLE_PB, conv ? conv->GetPanelCount() : 0, [conv](int k) {
        S_Panel pb;
        conv->GetPanelRecord(pb, k);
        return QStringList{QString::number(pb.ID), Mm(pb.X), Mm(pb.Y)};
    });
}

void FormFileConvertView::FillPanelArrayTable()
{
    ProgramFileEditMgr* conv = Conversion();
    // Only the array itself is written; the rows of skipped boards stay empty.
    const bool firstPage = conv && conv->GetPageStart(TABLE_PB) == 0;
    FillRows(TABLE_PB, conv ? conv->GetPanelCount() : 0, [conv, firstPage](int k) {
        if (k != 0 || !firstPage)
            return QStringList();
        // The array is described by record 0 alone. NumX and NumY fill the last two columns, for
        // which the coordinate form gives no text.
        S_Panel pb;
        conv->GetPanelRecord(pb, 0);
        return QStringList{QStringLiteral("0"), Mm(pb.X), Mm(pb.Y), QString::number(pb.NumX),
                           QString::number(pb.NumY)};
    });
}

void FormFileConvertView::FillPanelTable()
{
    ProgramFileEditMgr* conv = Conversion();
    // Without a conversion the coordinate form is taken, which then only clears the table.
    if (conv && conv->GetPanelType() == PANEL_ARRAY)
        FillPanelArrayTable();
    else
        FillPanelCoordTable();
    SelectCursorRow(TABLE_PB);
}

void FormFileConvertView::RefreshCurrentTable()
{
    switch (CurrentTab()) {
    case kTabCsv: FillCsvTable(); break;
    case kTabStacks: FillStackTable(); break;
    case kTabComponents: FillComponentTable(); break;
    case kTabPanel: FillPanelTable(); break;
    default: break;
    }
}

void FormFileConvertView::SyncCursorFromTable()
{
    ProgramFileEditMgr* conv = Conversion();
    const int tab = CurrentTab();
    if (!conv || tab < 0 || tab > 3)
        return;
    // The cursor is given as a row of the shown page, as in cellClicked, and not as a record
    // index. Qt reports -1 when no row is current, and that is passed on unchanged.
    conv->SetCursor(KindOfTab(tab), m_pTables[tab]->currentRow());
}

// --- keys by tab, paging ----------------------------------------------------------------

void FormFileConvertView::UpdateTabButtons()
{
    // The same keys serve every tab, so text, icon and visibility are all set again. A null icon
    // name clears the picture left by the previous tab, and show() brings back a key that another
    // tab has hidden.
    auto set = [](AeroButton* b, const QString& text, const char* icon) {
        b->setText(text);
        b->setIcon(icon ? QIcon(QString::fromLatin1(icon)) : QIcon());
        b->show();
    };
    m_pBtnEdit->show();
    // An editor that is not there yet: the key says so instead of doing nothing.
    const bool editor = PageRegistry::Has(EditorPageOfTab(CurrentTab()));
    m_pBtnEdit->setEnabled(editor);
    m_pBtnEdit->setToolTip(editor ? QString() : tr("该记录的编辑页尚未提供"));
    switch (CurrentTab()) {
    case kTabCsv:
        set(m_pBtnFun3, tr("转换设置"), "://image/convertset.png");
        set(m_pBtnFun4, tr("转换"), "://image/Transition.png");
        m_pBtnFun5->hide();
        m_pBtnSave->hide();
        break;
    case kTabStacks:
        set(m_pBtnFun3, tr("重排ID"), "://image/resortid.png");
        set(m_pBtnFun4, tr("角度反转"), "://image/reversal.png");
        set(m_pBtnFun5, tr("IC角度补偿"), "://image/adjustangle.png");
        m_pBtnSave->show();
        break;
    case kTabComponents:
        set(m_pBtnFun3, tr("重排ID"), "://image/resortid.png");
        set(m_pBtnFun4, tr("使用双贴头1"), nullptr);
        set(m_pBtnFun5, tr("使用双贴头2"), nullptr);
        m_pBtnSave->show();
        break;
    case kTabPanel: {
        set(m_pBtnFun3, tr("添加"), "://image/add.png");
        ProgramFileEditMgr* conv = Conversion();
        // The key names the other layout: a coordinate panel offers the array, while an array, or
        // no conversion at all, offers coordinates.
        if (conv && conv->GetPanelType() == PANEL_COORD)
            set(m_pBtnFun4, tr("阵列方式"), "://image/array.png");
        else
            set(m_pBtnFun4, tr("坐标方式"), "://image/coord.png");
        m_pBtnFun5->hide();
        m_pBtnSave->show();
        SetPanelHeaders(ui->table_PB);
        break;
    }
    default:
        break;
    }
}

void FormFileConvertView::UpdateNavButtons()
{
    UpdatePagingKeys();
}

void FormFileConvertView::OnListSelChange()
{
    UpdateNavButtons();
}

void FormFileConvertView::cellClicked(int row, int)
{
    // The cursor is moved before the paging keys are refreshed, so that they are worked out from
    // the new position.
    if (ProgramFileEditMgr* conv = Conversion())
        conv->SetCursor(KindOfTab(CurrentTab()), row);
    UpdateNavButtons();
}

// --- tabs and sorting -------------------------------------------------------------------

void FormFileConvertView::OnTcnSelchangeTab1()
{
    const int tab = CurrentTab();
    if (g_pFormSmt)
        g_pFormSmt->m_nConvertState = tab;
    if (m_bConverted || tab == kTabCsv) {
        UpdateTabButtons();
        UpdateNavButtons();
        RefreshCurrentTable();
        return;
    }
    ShowOperatorTip(tr("文件未转换，请先转换CSV文件"));
    // This change of tab runs the slot again from inside itself. If tab 2 was refused,
    // m_nConvertState holds 2 at this point; the nested run sets it to 0 and refreshes keys and
    // table, so nothing is left to do afterwards.
    ui->tabWidget->setCurrentIndex(kTabCsv);
}

void FormFileConvertView::OnSTHeaderClicked(int column)
{
    ProgramFileEditMgr* conv = Conversion();
    if (!conv || column != 9)
        return;
    conv->SortTable(TABLE_ST, QStringLiteral("Cnt"), s_bStackAscending);
    FillStackTable();
    // Turned over after the sort, so the flag holds the direction of the next click.
    s_bStackAscending = !s_bStackAscending;
    // Reordering counts as unsaved work only once there is a converted result to save.
    if (g_pFormSmt && m_bConverted)
        g_pFormSmt->m_bConvertFileChanged = true;
}

void FormFileConvertView::OnECHeaderClicked(int column)
{
    ProgramFileEditMgr* conv = Conversion();
    // Columns other than these three give a null key, and their clicks leave the order and the
    // direction alone.
    const char* key = column == 2 ? "Material stack" : column == 3 ? "X" : column == 4 ? "Y" : nullptr;
    if (!conv || !key)
        return;
    conv->SortTable(TABLE_EC, QString::fromLatin1(key), s_bComponentAscending);
    FillComponentTable();
    s_bComponentAscending = !s_bComponentAscending;
    if (g_pFormSmt && m_bConverted)
        g_pFormSmt->m_bConvertFileChanged = true;
}
