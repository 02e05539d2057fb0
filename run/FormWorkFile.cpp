// The work-file page: listing, paging and the remembered selection.

#include "run/FormWorkFile.h"

#include "program/WorkFolders.h"
#include "shell/AeroButton.h"
#include "shell/FilesFolder.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormWorkFile.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

AeroButton* MakeButton(const char* icon, const QString& text)
{
    return new AeroButton(QIcon(QString::fromLatin1(icon)), text);
}

// The file that keeps the chosen work file, and its key.
QString WorkFileIniName()
{
    return QStringLiteral("workfile.ini");
}

// StoredWorkFile() reads this key and RememberSelection() writes it; both take it from here so
// that the spelling cannot differ.
QString LastWorkFileKey()
{
    return QStringLiteral("SysSet/LastWorkfile");
}

} // namespace

FormWorkFile::FormWorkFile(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormWorkFile)
{
    ui->setupUi(this);
    ui->tableWidget->setHorizontalHeaderLabels(
        {tr("序号"), tr("文件名称"), tr("大小"), tr("日期")});

    m_pBtnNew = MakeButton("://image/add.png", tr("新建"));
    m_pBtnDel = MakeButton("://image/delete.png", tr("删除"));
    m_pBtnEdit = MakeButton("://image/edit.png", tr("编辑"));
    m_pBtnLoad = MakeButton("://image/Load.png", tr("加载"));
    m_pBtnPageUp = MakeButton("://image/allow_page_up.png", QString());
    m_pBtnUp = MakeButton("://image/allow_up.png", QString());
    m_pBtnDown = MakeButton("://image/allow_down.png", QString());
    m_pBtnPageDown = MakeButton("://image/allow_page_down.png", QString());
    ui->verticalLayout_new->addWidget(m_pBtnNew);
    ui->verticalLayout_del->addWidget(m_pBtnDel);
    ui->verticalLayout_edit->addWidget(m_pBtnEdit);
    ui->verticalLayout_load->addWidget(m_pBtnLoad);
    ui->verticalLayout_pageUp->addWidget(m_pBtnPageUp);
    ui->verticalLayout_up->addWidget(m_pBtnUp);
    ui->verticalLayout_down->addWidget(m_pBtnDown);
    ui->verticalLayout_pageDown->addWidget(m_pBtnPageDown);
    for (AeroButton* b : {m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    for (AeroButton* b : {m_pBtnNew, m_pBtnDel, m_pBtnEdit, m_pBtnLoad})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &FormWorkFile::cellClicked);
    connect(m_pBtnNew, &QAbstractButton::clicked, this, &FormWorkFile::btnNewClicked);
    connect(m_pBtnDel, &QAbstractButton::clicked, this, &FormWorkFile::btnDelClicked);
    connect(m_pBtnEdit, &QAbstractButton::clicked, this, &FormWorkFile::btnEditClicked);
    connect(m_pBtnLoad, &QAbstractButton::clicked, this, &FormWorkFile::btnLoadClicked);
    connect(m_pBtnPageUp, &QAbstractButton::clicked, this, &FormWorkFile::btnPageUpClicked);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &FormWorkFile::btnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &FormWorkFile::btnDownClicked);
    connect(m_pBtnPageDown, &QAbstractButton::clicked, this, &FormWorkFile::btnPageDownClicked);

    m_bNewRun = false;
}

// The keys go before the form. Deleting a child widget takes it off its parent's list of children,
// so QWidget's own destructor does not delete it a second time.
FormWorkFile::~FormWorkFile()
{
    delete m_pBtnNew;
    delete m_pBtnDel;
    delete m_pBtnEdit;
    delete m_pBtnLoad;
    delete m_pBtnPageUp;
    delete m_pBtnUp;
    delete m_pBtnDown;
    delete m_pBtnPageDown;
    delete ui;
}

// The selection is a page top plus a row on that page: top 9 and row 2 name index 11. The range
// check covers an empty list and a row below the last file.
int FormWorkFile::SelectedIndex() const
{
    const int i = m_nPageTop + m_nPageRow;
    return i >= 0 && i < m_vecFiles.size() ? i : -1;
}

QString FormWorkFile::StoredWorkFile()
{
    return QSettings(WorkFileIniName(), QSettings::IniFormat).value(LastWorkFileKey()).toString();
}

// Rounds the page count up: 20 files give (20 + 8) / 9 = 3 pages and a last top of 18, 18 files
// give 2 pages and 9. With no files, max() turns -9 into 0.
int FormWorkFile::LastPageTop() const
{
    const int pages = (m_nFileCount + kRowsPerPage - 1) / kRowsPerPage;
    return std::max(0, kRowsPerPage * (pages - 1));
}

// Replaces the whole list but leaves the page top and row alone. They may then point past the new
// end, so the selection has to be settled again after a scan.
void FormWorkFile::ScanWorkFiles(const QString& dir)
{
    m_vecFiles = FilesFolder::List(dir, FilesFolder::IsProgramFile, false);
    m_nFileCount = m_vecFiles.size();
}

bool FormWorkFile::SelectByName(const QString& name)
{
    for (int i = 0; i < m_vecFiles.size(); ++i) {
        if (m_vecFiles[i].name == name) {
            // Integer division drops the row part: index 13 gives page top 9 and row 4. The top
            // thus stays a multiple of nine, which the paging methods count on.
            m_nPageTop = i / kRowsPerPage * kRowsPerPage;
            m_nPageRow = i % kRowsPerPage;
            return true;
        }
    }
    return false;
}

void FormWorkFile::RestoreSelection(const QString& name)
{
    if (!SelectByName(name)) {
        m_nPageTop = 0;
        m_nPageRow = 0;
    }
}

void FormWorkFile::SetupTable()
{
    QTableWidget* t = ui->tableWidget;
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The header and nine rows share the height, hence tenths. The width is cut into nine units,
    // spread 1, 4, 1 and 3 over the columns: a table 909 wide gives 100, 400, 100 and 300.
    const int h = t->height();
    const int u = (t->width() - 9) / 9;
    t->horizontalHeader()->setFixedHeight((h - 2) / 10);
    const int widths[4] = {u, 4 * u, u, 3 * u};
    for (int c = 0; c < 4; ++c)
        t->setColumnWidth(c, widths[c]);
}

void FormWorkFile::FillTable()
{
    QTableWidget* t = ui->tableWidget;
    // The last page can be short: 20 files with the top at 18 leave 2 rows.
    const int rows = std::min<int>(m_nFileCount - m_nPageTop, kRowsPerPage);
    for (int r = t->rowCount() - 1; r >= 0; --r)
        t->removeRow(r);
    const int rowHeight = (t->height() - 6) / 10;
    for (int r = 0; r < rows; ++r) {
        const int k = m_nPageTop + r;
        const S_FileListItem& f = m_vecFiles[k];
        t->insertRow(r);
        t->setRowHeight(r, rowHeight);
        const QString texts[4] = {QStringLiteral("%1").arg(k + 1), f.name, QStringLiteral("%1").arg(f.size),
                                  f.lastModified.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setForeground(QColor(Qt::blue));
            item->setTextAlignment(Qt::AlignCenter);
            t->setItem(r, c, item);
        }
    }
    SelectRow(m_nPageRow);
}

void FormWorkFile::SelectRow(int row)
{
    // Selecting from code does not raise cellClicked, so RememberSelection() is not run by it.
    // Delete and Edit later read the row back from the table's currentRow().
    if (row >= 0 && row <= kRowsPerPage - 1)
        ui->tableWidget->selectRow(row);
}

void FormWorkFile::RefreshPagingButtons()
{
    if (SelectedIndex() < 0)
        return;
    const int last = LastPageTop();
    // Up and Down work across page borders until the first and the last file. With 20 files, top
    // 18 and row 1 are index 19, so Down and Page Down both go off.
    m_pBtnUp->setEnabled(m_nPageRow != 0 || m_nPageTop != 0);
    m_pBtnPageUp->setEnabled(m_nPageTop > 0);
    m_pBtnPageDown->setEnabled(m_nPageTop != last);
    m_pBtnDown->setEnabled(m_nPageTop + m_nPageRow < m_nFileCount - 1);
}

void FormWorkFile::RefreshFileButtons()
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    const bool csv = m_vecFiles[i].isCsv;
    // Edit opens the program edit page, which may not be part of the build.
    m_pBtnEdit->setEnabled(!csv && PageRegistry::Has(kPageFileEditView));
    m_pBtnLoad->setEnabled(!csv);
    m_pBtnDel->setEnabled(true);
}

void FormWorkFile::RememberSelection()
{
    if (!g_pFormSmt)
        return;
    // Top and row are stored even when no file is selected. The name is written only for a listed
    // file, so an emptied list leaves the last name in place.
    g_pFormSmt->m_nWorkFileFirstRow = m_nPageTop;
    g_pFormSmt->m_nWorkFileRow = m_nPageRow;
    const int i = SelectedIndex();
    if (i < 0)
        return;
    g_pFormSmt->m_strLastWorkFile = m_vecFiles[i].name;
    QSettings ini(WorkFileIniName(), QSettings::IniFormat);
    ini.setValue(LastWorkFileKey(), m_vecFiles[i].name);
    ini.sync();
}

void FormWorkFile::showEvent(QShowEvent* event)
{
    // The order matters: the name is looked up in the fresh list, and FillTable() needs the page
    // top that the lookup sets. Scanning at each show picks up files changed meanwhile.
    ScanWorkFiles(WorkFolders::FilesName());
    RestoreSelection(g_pFormSmt ? g_pFormSmt->m_strLastWorkFile : QString());
    SetupTable();
    FillTable();
    SelectRow(m_nPageRow);
    ui->tableWidget->setFocus();
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageWorkFile, QString());
    // Edit stays off while no edit page can be opened, whatever the row,
    // and its tip says why.
    const bool editThere = PageRegistry::Has(kPageFileEditView);
    m_pBtnEdit->setEnabled(editThere);
    m_pBtnEdit->setToolTip(editThere ? QString() : tr("工作文件编辑页尚未提供"));
    RefreshPagingButtons();
    RefreshFileButtons();
    QWidget::showEvent(event);
}

void FormWorkFile::cellClicked(int row, int /*column*/)
{
    if (row < 0)
        return;
    m_nPageRow = row;
    RefreshPagingButtons();
    RefreshFileButtons();
    RememberSelection();
}

void FormWorkFile::btnUpClicked()
{
    if (m_nPageRow > 0) {
        --m_nPageRow;
    } else if (m_nPageRow == 0 && m_nPageTop > 0) {
        // Stepping up from the first row turns to the last row of the page before: top 9, row 0
        // becomes top 0, row 8, which is index 9 to index 8.
        m_nPageTop = std::max(0, m_nPageTop - kRowsPerPage);
        m_nPageRow = kRowsPerPage - 1;
        FillTable();
    } else if (m_nPageRow < 0) {
        // The row can be -1, because the file commands copy the table's currentRow(), which is -1
        // when no cell is current.
        m_nPageRow = 0;
    }
    RememberSelection();
    RefreshPagingButtons();
    RefreshFileButtons();
    SelectRow(m_nPageRow);
}

void FormWorkFile::btnDownClicked()
{
    const int last = LastPageTop();
    // Rows 0 to 7 step within the page while a file follows. Row 8 turns the page instead: top 0,
    // row 8 becomes top 9, row 0, and the table is refilled.
    if (m_nPageRow <= kRowsPerPage - 2) {
        if (m_nPageTop + m_nPageRow < m_nFileCount - 1)
            ++m_nPageRow;
    } else if (m_nPageRow == kRowsPerPage - 1) {
        if (m_nPageTop < last)
            m_nPageTop += kRowsPerPage;
        m_nPageTop = std::min(m_nPageTop, last);
        m_nPageRow = 0;
        FillTable();
    } else {
        m_nPageRow = 0;
    }
    RememberSelection();
    RefreshPagingButtons();
    RefreshFileButtons();
    SelectRow(m_nPageRow);
}

void FormWorkFile::btnPageUpClicked()
{
    // The row needs no correction here: the pages before the last one are full, so the same row
    // names a file there.
    if (m_nPageTop > 0)
        m_nPageTop = std::max(0, m_nPageTop - kRowsPerPage);
    RememberSelection();
    FillTable();
    RefreshPagingButtons();
    RefreshFileButtons();
    SelectRow(m_nPageRow);
}

void FormWorkFile::btnPageDownClicked()
{
    const int last = LastPageTop();
    if (m_nPageTop < 0)
        m_nPageTop = 0;
    if (m_nPageTop < last)
        m_nPageTop = std::min(m_nPageTop + kRowsPerPage, last);
    // The last page may be shorter than the one left. With 20 files, going from top 9, row 5 to
    // top 18 leaves 2 files, so the row becomes 1. RememberSelection() comes after this, as it
    // stores a name only for a listed file.
    if (m_nPageTop == last && m_nPageRow >= m_nFileCount - last)
        m_nPageRow = std::max(0, m_nFileCount - last - 1);
    RememberSelection();
    FillTable();
    RefreshPagingButtons();
    RefreshFileButtons();
    SelectRow(m_nPageRow);
}
