/*
 * Moves a cursor and a page over the tables of a ProgramFileEditMgr and mirrors the result in a
 * QTableWidget. The position stays in the manager as a page start plus a row within the page, so
 * the slots and the key states read it from there each time. A paging slot calls a virtual View
 * function, then AfterPaging brings the rows, the selection and the keys into line.
 * CreatePagingKeys has to run before UpdatePagingKeys finds a manager, because the keys are used
 * there without a null check. A timer that runs between show and hide drives the Save key's
 * colour.
 */
#include "shell/ProgramTablesPage.h"
#include "shell/TouchScrollBars.h"

#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/TableCell.h"

#include <QHeaderView>
#include <QIcon>
#include <QLayout>
#include <QTableWidget>
#include <QTimerEvent>

#include <algorithm>
#include <numeric>

// Static, so the pages share one phase and a newly shown page carries on from where the last one
// stopped.
bool ProgramTablesPage::s_bBlinkPhase = false;

namespace {

const QColor kFaceYellow(255, 255, 0);

} // namespace

ProgramTablesPage::ProgramTablesPage(QWidget* parent)
    : QWidget(parent)
{
}

ProgramTablesPage::~ProgramTablesPage()
{
    // Runs before the QWidget destructor deletes the children; a deleted key leaves its parent's
    // child list, so it is not deleted twice. A key that was never created is null, which delete
    // ignores.
    for (AeroButton* b : {m_pBtnSave, m_pBtnPageUp, m_pBtnUp, m_pBtnDown, m_pBtnPageDown})
        delete b;
}

// --- keys ------------------------------------------------------------------------

AeroButton* ProgramTablesPage::MakeKey(const char* icon, const QString& text)
{
    auto* key = icon ? new AeroButton(QIcon(QString::fromLatin1(icon)), text) : new AeroButton(text);
    // The vertical policy lets the key grow to the height its layout gives it.
    key->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return key;
}

void ProgramTablesPage::CreateSaveKey(QLayout* place)
{
    m_pBtnSave = MakeKey("://image/save.png", tr("保存"));
    m_pBtnSave->setObjectName(QStringLiteral("btnSave"));
    place->addWidget(m_pBtnSave);
}

void ProgramTablesPage::CreatePagingKeys(QLayout* pageUp, QLayout* up, QLayout* down, QLayout* pageDown)
{
    // `key` is a reference to the page's member, so the loop's assignment fills m_pBtnPageUp and
    // the others through a const array.
    struct Key {
        AeroButton*& key;
        const char* icon;
        const char* name;
        QLayout* place;
        void (ProgramTablesPage::*slot)();
    };
    const Key keys[] = {
        {m_pBtnPageUp, "://image/allow_page_up.png", "btnPageUp", pageUp, &ProgramTablesPage::btnPageUpClicked},
        {m_pBtnUp, "://image/allow_up.png", "btnUp", up, &ProgramTablesPage::btnUpClicked},
        {m_pBtnDown, "://image/allow_down.png", "btnDown", down, &ProgramTablesPage::btnDownClicked},
        {m_pBtnPageDown, "://image/allow_page_down.png", "btnPageDown", pageDown,
         &ProgramTablesPage::btnPageDownClicked},
    };
    for (const Key& k : keys) {
        k.key = MakeKey(k.icon, QString());
        k.key->setObjectName(QString::fromLatin1(k.name));
        k.place->addWidget(k.key);
        connect(k.key, &QAbstractButton::clicked, this, k.slot);
    }
}

void ProgramTablesPage::UpdatePagingKeys()
{
    // Without a manager the paging keys keep their last state, but the tab's own keys are still
    // updated.
    if (ProgramFileEditMgr* program = Manager()) {
        const int kind = CurrentKind();
        const int count = ViewRowCount(kind);
        const int cursor = program->GetCursor(kind);
        const int start = program->GetPageStart(kind);
        m_pBtnUp->setEnabled(!(cursor == 0 && start == 0));
        // start + cursor is the record's index in the whole table: with 20 records, start 18 and
        // cursor 1 give 19, the last, and Down is disabled. An empty table compares 0 with -1 and
        // disables it too.
        m_pBtnDown->setEnabled(start + cursor < count - 1);
        m_pBtnPageUp->setEnabled(start > 0);
        m_pBtnPageDown->setEnabled(start < ViewLastPageStart(kind));
    }
    UpdateTabButtons();
}

// --- the rows the keys move over ---------------------------------------------------

int ProgramTablesPage::ViewRowCount(int kind) const
{
    ProgramFileEditMgr* program = Manager();
    return program ? program->GetTableCount(kind) : 0;
}

int ProgramTablesPage::ViewLastPageStart(int kind) const
{
    ProgramFileEditMgr* program = Manager();
    return program ? program->GetLastPageStart(kind) : 0;
}

int ProgramTablesPage::ViewCursorUp(int kind)
{
    ProgramFileEditMgr* program = Manager();
    return program ? program->CursorUp(kind) : -1;
}

int ProgramTablesPage::ViewCursorDown(int kind)
{
    ProgramFileEditMgr* program = Manager();
    return program ? program->CursorDown(kind) : -1;
}

void ProgramTablesPage::ViewPageUp(int kind)
{
    if (ProgramFileEditMgr* program = Manager())
        program->PageUp(kind);
}

void ProgramTablesPage::ViewPageDown(int kind)
{
    if (ProgramFileEditMgr* program = Manager())
        program->PageDown(kind);
}

void ProgramTablesPage::AfterPaging(int kind, bool refill)
{
    if (refill)
        RefreshTable();
    // The selection comes after the refill, since the cursor's row must exist before it can be
    // selected.
    SelectCursorRow(kind);
    UpdatePagingKeys();
}

void ProgramTablesPage::btnPageUpClicked()
{
    const int kind = CurrentKind();
    ViewPageUp(kind);
    AfterPaging(kind, true);
}

void ProgramTablesPage::btnPageDownClicked()
{
    const int kind = CurrentKind();
    ViewPageDown(kind);
    AfterPaging(kind, true);
}

void ProgramTablesPage::btnUpClicked()
{
    const int kind = CurrentKind();
    // A refused move fills the table again, as a moved page does.
    AfterPaging(kind, ViewCursorUp(kind) != 0);
}

void ProgramTablesPage::btnDownClicked()
{
    const int kind = CurrentKind();
    // A result of 0 leaves the rows as they are and only moves the selection; 1 and -1 fill the
    // table again.
    AfterPaging(kind, ViewCursorDown(kind) != 0);
}

// --- tables ------------------------------------------------------------------------

void ProgramTablesPage::SetUpTable(QTableWidget* table, const QVector<int>& weights, int width, int height)
{
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setFixedHeight(height / 10);
    UseTouchScrollBars(table);
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    // Integer division rounds down: weights 1, 1, 1 over 100 px give 33 px each and leave 1 px
    // over. A sum of 0 skips the loop, which avoids dividing by zero and keeps the default widths.
    for (int c = 0; c < weights.size() && sum > 0; ++c)
        table->setColumnWidth(c, width * weights[c] / sum);
}

void ProgramTablesPage::SetPanelHeaders(QTableWidget* table) const
{
    // Both cases set five labels, so the empty ones wipe the count captions left by an array
    // panel.
    ProgramFileEditMgr* program = Manager();
    if (program && program->GetPanelType() == PANEL_ARRAY)
        table->setHorizontalHeaderLabels({tr("序号"), tr("X间距"), tr("Y间距"), tr("X数量"), tr("Y数量")});
    else
        table->setHorizontalHeaderLabels({tr("序号"), tr("X坐标"), tr("Y坐标"), QString(), QString()});
}

int ProgramTablesPage::PageRows(int kind, int count) const
{
    ProgramFileEditMgr* program = Manager();
    if (!program)
        return 0;
    // With nine rows a page, 20 records and start 18 give 2 rows, and start 0 gives 9. A start
    // beyond the end, such as 9 with 5 records, gives 0 and not -4.
    return std::clamp(count - program->GetPageStart(kind), 0, int(ProgramFileEditMgr::PAGE_ROWS));
}

void ProgramTablesPage::ClearRows(QTableWidget* table)
{
    // Goes from the last row down, so a removal never shifts the rows still to be removed; columns
    // and headers stay.
    for (int r = table->rowCount() - 1; r >= 0; --r)
        table->removeRow(r);
}

int ProgramTablesPage::AppendRow(QTableWidget* table)
{
    const int row = table->rowCount();
    table->insertRow(row);
    // Nine rows and the header share the height in tenths, less 5 px: a table 455 px high gets
    // rows of 45 px.
    table->setRowHeight(row, (table->height() - 5) / 10);
    return row;
}

void ProgramTablesPage::AppendRow(QTableWidget* table, const QStringList& texts, const QColor& back)
{
    const int row = AppendRow(table);
    for (int c = 0; c < texts.size(); ++c) {
        QTableWidgetItem* item = TableCells::Cell(texts[c]);
        if (back.isValid())
            item->setBackground(back);
        // The table takes ownership of the item.
        table->setItem(row, c, item);
    }
}

void ProgramTablesPage::SelectCursorRow(int kind)
{
    ProgramFileEditMgr* program = Manager();
    QTableWidget* table = TableOfKind(kind);
    if (!program || !table)
        return;
    // The cursor counts from the top of the page, so it is the table row as it stands.
    table->selectRow(program->GetCursor(kind));
    table->setFocus();
}

// --- show, hide, the Save blink ------------------------------------------------------

void ProgramTablesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A second show event without a hide between them must not start another timer, as only one id
    // is kept to kill.
    if (m_nTimerId <= 0)
        m_nTimerId = startTimer(500);
}

void ProgramTablesPage::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0) {
        killTimer(m_nTimerId);
        // The zero lets the next show event start the timer again.
        m_nTimerId = 0;
    }
    QWidget::hideEvent(event);
}

void ProgramTablesPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId || !m_pBtnSave)
        return;
    // Saved work sets grey at the next tick and leaves the phase alone; unsaved work swaps grey
    // and yellow every tick, one full blink a second.
    if (IsWorkSaved()) {
        m_pBtnSave->m_colorFill = AeroButton::Grey();
    } else {
        s_bBlinkPhase = !s_bBlinkPhase;
        m_pBtnSave->m_colorFill = s_bBlinkPhase ? AeroButton::Grey() : kFaceYellow;
    }
    m_pBtnSave->update();
}
