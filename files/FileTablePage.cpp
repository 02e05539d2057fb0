/*
 * Shows a file list ten rows at a time and moves one selection through it. The selection is
 * m_nPageStart, which the moves keep at a multiple of ten, plus the row m_nCursor; their sum is
 * the index in m_vecFiles. BuildPaging must run before SetupTable and FillTable, which use the
 * table it stores, and LoadFileList must run before FillTable. Each key or click changes these two
 * numbers and calls the derived page's UpdateButtons.
 */
#include "files/FileTablePage.h"

#include "program/WorkFolders.h"
#include "shell/AeroButton.h"
#include "shell/FilesFolder.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>

#include <algorithm>

namespace {

QTableWidgetItem* MakeItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(Qt::blue);
    return item;
}

} // namespace

FileTablePage::FileTablePage(QWidget* parent)
    : QWidget(parent)
{
}

FileTablePage::~FileTablePage()
{
    // The keys are null if BuildPaging never ran, and deleting null does nothing.
    delete m_pBtnPageUp;
    delete m_pBtnPageDown;
    delete m_pBtnUp;
    delete m_pBtnDown;
}

void FileTablePage::BuildPaging(const Places& places)
{
    m_pTable = places.table;
    m_pBtnPageUp = new AeroButton(QIcon(QStringLiteral("://image/allow_page_up.png")), QString());
    m_pBtnPageDown = new AeroButton(QIcon(QStringLiteral("://image/allow_page_down.png")), QString());
    m_pBtnUp = new AeroButton(QIcon(QStringLiteral("://image/allow_up.png")), QString());
    m_pBtnDown = new AeroButton(QIcon(QStringLiteral("://image/allow_down.png")), QString());
    places.pageUp->addWidget(m_pBtnPageUp);
    places.up->addWidget(m_pBtnUp);
    places.down->addWidget(m_pBtnDown);
    places.pageDown->addWidget(m_pBtnPageDown);
    for (AeroButton* b : {m_pBtnPageUp, m_pBtnPageDown, m_pBtnUp, m_pBtnDown})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(m_pTable, &QTableWidget::cellClicked, this, &FileTablePage::cellClicked);
    connect(m_pBtnPageUp, &QAbstractButton::clicked, this, &FileTablePage::btnPageUpClicked);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &FileTablePage::btnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &FileTablePage::btnDownClicked);
    connect(m_pBtnPageDown, &QAbstractButton::clicked, this, &FileTablePage::btnPageDownClicked);
}

int FileTablePage::LastPageStart() const
{
    // Rounds up to whole pages: 23 files give (23 + 9) / 10 = 3 pages and a start of 20, while 20
    // files give 2 pages and a start of 10. An empty list gives 0 pages, and the max turns the -10
    // into 0.
    const int pages = (m_nFileCount + kRowsPerPage - 1) / kRowsPerPage;
    return std::max(0, (pages - 1) * kRowsPerPage);
}

QString FileTablePage::FilePath(const QString& fileName)
{
    return WorkFolders::InFiles(fileName);
}

int FileTablePage::SelectedIndex() const
{
    // The cursor can stand on a row without a file, as in an empty list, so the sum is checked
    // against the list before use.
    const int k = m_nPageStart + m_nCursor;
    return k >= 0 && k < m_vecFiles.size() ? k : -1;
}

void FileTablePage::LoadFileList(const QString& dir)
{
    m_vecFiles = FilesFolder::List(dir, [this](const QFileInfo& file) { return Lists(file); }, m_bMarkCsv);
    // The paging works from this count and FillTable indexes the list by it, so both must change
    // together. The selection is not adjusted here; after a shorter list the caller has to bring
    // it back into range.
    m_nFileCount = m_vecFiles.size();
}

void FileTablePage::SetupTable(int margin)
{
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->horizontalHeader()->setFixedHeight(m_pTable->height() / 11);
    // The columns share six parts as 1 + 2 + 1 + 2. A width of 602 with a margin of 2 gives w =
    // 100 and columns of 100, 200, 100 and 200. The table must have its final size by now, as
    // nothing here follows a later resize.
    const int w = (m_pTable->width() - margin) / 6;
    m_pTable->setColumnWidth(0, w);
    m_pTable->setColumnWidth(1, 2 * w);
    m_pTable->setColumnWidth(2, w);
    m_pTable->setColumnWidth(3, 2 * w);
}

void FileTablePage::FillTable()
{
    // Removes from the bottom up, so the rows still to be removed keep their numbers.
    for (int r = m_pTable->rowCount() - 1; r >= 0; --r)
        m_pTable->removeRow(r);
    // Eleven equal parts hold the header and the ten rows of a full page.
    const int rowHeight = (m_pTable->height() - 2) / 11;
    // The last page may be short: with 23 files and a start of 20 only 3 rows are made. A result
    // of zero or less leaves the table empty.
    const int shown = std::min<int>(kRowsPerPage, m_nFileCount - m_nPageStart);
    for (int i = 0; i < shown; ++i) {
        const int k = m_nPageStart + i;
        const S_FileListItem& item = m_vecFiles[k];
        m_pTable->insertRow(i);
        m_pTable->setRowHeight(i, rowHeight);
        m_pTable->setItem(i, 0, MakeItem(QString::number(k + 1)));
        m_pTable->setItem(i, 1, MakeItem(item.name));
        m_pTable->setItem(i, 2, MakeItem(QString::number(quint32(item.size))));
        m_pTable->setItem(i, 3, MakeItem(item.lastModified.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    }
    SelectCursorRow();
}

void FileTablePage::SelectCursorRow()
{
    if (m_nCursor >= 0 && m_nCursor < kRowsPerPage)
        m_pTable->selectRow(m_nCursor);
}

void FileTablePage::UpdatePageButtons()
{
    m_pBtnUp->setEnabled(!(m_nCursor == 0 && m_nPageStart == 0));
    m_pBtnPageUp->setEnabled(m_nPageStart > 0);
    m_pBtnPageDown->setEnabled(m_nPageStart != LastPageStart());
    // For an empty list this compares 0 with -1, so the key is off.
    m_pBtnDown->setEnabled(m_nPageStart + m_nCursor < m_nFileCount - 1);
}

void FileTablePage::KeepSelectionAfterRemoval()
{
    // Expects the list and its count to be without the removed file already. Only a selection now
    // just past the end has to move; otherwise the next file has slid into its place.
    if (m_nPageStart + m_nCursor != m_nFileCount)
        return;
    if (m_nCursor > 0) {
        --m_nCursor;
    } else if (m_nPageStart >= 1) {
        // The last page has lost its only file. With 21 files and index 20 removed, the count is
        // 20, so the start goes from 20 to 10 and the cursor to 9, which is index 19.
        m_nPageStart -= kRowsPerPage;
        m_nCursor = kRowsPerPage - 1;
    }
}

void FileTablePage::SelectByName(const QString& name)
{
    for (int i = 0; i < m_vecFiles.size(); ++i) {
        // Compares with the name as listed, not the name on disk, and takes the first match. Index
        // 23 gives page start 20 and row 3. The table is not redrawn here, and without a match the
        // selection stays.
        if (m_vecFiles[i].name == name) {
            m_nPageStart = i / kRowsPerPage * kRowsPerPage;
            m_nCursor = i % kRowsPerPage;
            return;
        }
    }
}

// --- moves ------------------------------------------------------------------

void FileTablePage::cellClicked(int row, int)
{
    if (row < 0)
        return;
    m_nCursor = row;
    UpdateButtons();
}

void FileTablePage::btnUpClicked()
{
    if (m_nCursor > 0) {
        --m_nCursor;
    } else if (m_nPageStart > 0) {
        // Crossing the upper edge lands on the last row of the page before, which is always full.
        m_nPageStart = std::max(0, m_nPageStart - int(kRowsPerPage));
        m_nCursor = kRowsPerPage - 1;
        FillTable();
    }
    UpdateButtons();
    SelectCursorRow();
}

void FileTablePage::btnDownClicked()
{
    if (m_nCursor < kRowsPerPage - 1) {
        // On a short last page the cursor stops at the last file, not at the tenth row.
        if (m_nPageStart + m_nCursor < m_nFileCount - 1)
            ++m_nCursor;
    } else {
        m_nPageStart = std::min(m_nPageStart + int(kRowsPerPage), LastPageStart());
        m_nCursor = 0;
        FillTable();
    }
    UpdateButtons();
    SelectCursorRow();
}

void FileTablePage::btnPageUpClicked()
{
    if (m_nPageStart > 0)
        m_nPageStart = std::max(0, m_nPageStart - int(kRowsPerPage));
    FillTable();
    UpdateButtons();
    SelectCursorRow();
}

void FileTablePage::btnPageDownClicked()
{
    const int last = LastPageStart();
    if (m_nPageStart < last) {
        m_nPageStart = std::min(m_nPageStart + int(kRowsPerPage), last);
        // The row is kept across pages unless the last page is too short for it: with 23 files,
        // row 7 becomes 23 - 20 - 1 = 2.
        if (m_nPageStart == last && m_nCursor > m_nFileCount - last - 1)
            m_nCursor = m_nFileCount - last - 1;
    }
    FillTable();
    UpdateButtons();
    SelectCursorRow();
}
