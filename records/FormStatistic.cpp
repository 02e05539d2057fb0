/*
 * Shows finished runs in a table whose lines are a window of m_list's cache, and opens one of them
 * in a dialog. Key slots step the list, which calls Fetch at the cache's edge and redraws through
 * DrawLines. selRow is the selected line that clicks, steps and redraws share; it counts lines of
 * the window, not records of the cache.
 */
#include "records/FormStatistic.h"

#include "core/OperatorDialogs.h"
#include "records/DlgStatisticFilter.h"
#include "records/DlgStatisticRecord.h"
#include "records/HistoryQuery.h"
#include "records/StatisticRows.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/TableCell.h"
#include "ui_FormStatistic.h"

#include <QHeaderView>
#include <QMutex>
#include <QTableWidgetItem>

namespace {

QMutex& StatisticReadLock()
{
    static QMutex lock;
    return lock;
}

using TableCells::Cell;

} // namespace

FormStatistic::FormStatistic(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormStatistic)
    , m_list(kVisibleRows, RecordListStyle::Statistics,
             [this](int count, int offset, QVector<S_Statistic>* rows) {
                 return Fetch(count, offset, rows);
             })
{
    ui->setupUi(this);
    ui->tableWidget->setFocus();
    m_keys.Create();
    btnFilter = new AeroButton(tr("过滤"));
    btnRecord = new AeroButton(tr("记录"));
    for (AeroButton* b : {btnFilter, btnRecord})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui->verticalLayout_pageUp->addWidget(m_keys.pageUp);
    ui->verticalLayout_up->addWidget(m_keys.up);
    ui->verticalLayout_filter->addWidget(btnFilter);
    ui->verticalLayout_record->addWidget(btnRecord);
    ui->verticalLayout_down->addWidget(m_keys.down);
    ui->verticalLayout_pageDown->addWidget(m_keys.pageDown);
    btnFilter->hide();
    m_list.Attach(this, m_keys.ForList());

    // Left without order or limit, which PagedQuery appends at each fetch. It must be set before
    // LoadRows, whose fetch reads it. This load only fills the cache; drawing waits for showEvent.
    baseQuery = RecordQuery{QStringLiteral("select * from statistic  "), {}};
    LoadRows(RecordList<S_Statistic>::kLoadCount, 0, false);

    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &FormStatistic::cellClicked);
    connect(ui->tableWidget, &QTableWidget::cellDoubleClicked, this, &FormStatistic::cellDoubleClicked);
    connect(btnRecord, &QAbstractButton::clicked, this, &FormStatistic::btnRecordClicked);
    connect(btnFilter, &QAbstractButton::clicked, this, &FormStatistic::btnFilterClicked);
    connect(m_keys.pageUp, &QAbstractButton::clicked, this, &FormStatistic::btnPageUpClicked);
    connect(m_keys.up, &QAbstractButton::clicked, this, &FormStatistic::btnUpClicked);
    connect(m_keys.down, &QAbstractButton::clicked, this, &FormStatistic::btnDownClicked);
    connect(m_keys.pageDown, &QAbstractButton::clicked, this, &FormStatistic::btnPageDownClicked);
}

FormStatistic::~FormStatistic()
{
    m_keys.Delete();
    delete btnFilter;
    delete btnRecord;
    delete ui;
}

int FormStatistic::Fetch(int count, int offset, QVector<S_Statistic>* rows) const
{
    QVector<DbRow> cells;
    const int n =
        RecordsReader::Read(StatisticReadLock(), PagedQuery(baseQuery, "endTime", count, offset), &cells);
    for (const DbRow& row : cells) {
        S_Statistic record;
        FillStatistic(row, &record);
        rows->append(record);
    }
    return n;
}

int FormStatistic::LoadRows(int count, int offset, bool prepend)
{
    return m_list.LoadRows(count, offset, prepend);
}

void FormStatistic::ShowRows(int first)
{
    m_list.Draw(first);
}

bool FormStatistic::StepUp()
{
    return m_list.StepUp();
}

bool FormStatistic::StepDown()
{
    return m_list.StepDown();
}

void FormStatistic::SetUpTable()
{
    QTableWidget* t = ui->tableWidget;
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The five columns share eight parts, 2+2+2+1+1. A table 805 pixels wide gives w = 100 and
    // columns of 200, 200, 200, 100 and 100, with 5 pixels spare. The header takes about a tenth
    // of the height, and DrawLines gives each of up to nine rows another tenth.
    const int w = (t->width() - 5) / 8;
    t->horizontalHeader()->setFixedHeight((t->height() - 4) / 10);
    const int widths[] = {2 * w, 2 * w, 2 * w, w, w};
    for (int c = 0; c < 5; ++c)
        t->setColumnWidth(c, widths[c]);
}

void FormStatistic::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageStatistic);
    QWidget::showEvent(event);
    // Column widths and row heights depend on the table's current size, so they are worked out
    // again at each showing. ShowRows then goes back to the newest cached rows without reading the
    // database.
    SetUpTable();
    ShowRows(0);
    ui->tableWidget->setFocus(Qt::OtherFocusReason);
}

void FormStatistic::DrawLines(const QVector<const S_Statistic*>& rows)
{
    QTableWidget* t = ui->tableWidget;
    t->clearContents();
    t->setRowCount(0);
    const int height = (t->height() - 2) / 10;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (const S_Statistic* r : rows) {
        const int row = t->rowCount();
        t->insertRow(row);
        t->setRowHeight(row, height);
        t->setItem(row, 0, Cell(r->loadTime.toString(format)));
        t->setItem(row, 1, Cell(r->endTime.toString(format)));
        t->setItem(row, 2, Cell(r->workFile));
        t->setItem(row, 3, Cell(QString::number(r->numEC)));
        t->setItem(row, 4, Cell(QString::number(r->numPCB)));
    }
    // Rebuilding the rows loses the selection, so it is put back by line number. After a scroll
    // the same line can hold another run.
    SelectLine(selRow);
}

int FormStatistic::SelectedLine() const
{
    return selRow;
}

int FormStatistic::LineCount() const
{
    return ui->tableWidget->rowCount();
}

// The line is stored even when the table has no such row, which only clears the highlight.
// OpenRecord therefore checks the range itself.
void FormStatistic::SelectLine(int line)
{
    selRow = line;
    if (line >= 0 && line < LineCount())
        ui->tableWidget->selectRow(line);
    else
        ui->tableWidget->clearSelection();
}

void FormStatistic::cellClicked(int row, int)
{
    selRow = row;
}

void FormStatistic::cellDoubleClicked(int row, int)
{
    selRow = row;
    OpenRecord();
}

void FormStatistic::btnRecordClicked()
{
    // Arrow keys move the table's current row without a click signal, so selRow is brought up to
    // date from the table first.
    selRow = ui->tableWidget->currentRow();
    OpenRecord();
}

void FormStatistic::OpenRecord()
{
    const int shown = LineCount();
    if (selRow < 0 || selRow >= shown) {
        ShowOperatorTip(tr("请选择一条有效记录"));
        return;
    }
    // The window's rows: the top line is the oldest.
    const S_Statistic& run = m_list.records.at(m_list.firstIndex + shown - 1 - selRow);
    DlgStatisticRecord dlg(this);
    // run refers into the cache, which a later load can reallocate, so its fields are copied
    // before exec starts an event loop.
    dlg.record.workFile = run.workFile;
    dlg.record.loadTime = run.loadTime;
    dlg.record.endTime = run.endTime;
    dlg.record.numEC = run.numEC;
    dlg.record.numPCB = run.numPCB;
    dlg.exec();
}

void FormStatistic::btnUpClicked() { StepUp(); }
void FormStatistic::btnDownClicked() { StepDown(); }
void FormStatistic::btnPageUpClicked() { m_list.PageUp(); }
void FormStatistic::btnPageDownClicked() { m_list.PageDown(); }

void FormStatistic::btnFilterClicked()
{
    DlgStatisticFilter dlg(this);
    if (dlg.exec() != 1)
        return;
    ApplyQuery(dlg.m_query);
}

// The statement must come without order and limit. selRow is reset before Reload because the
// redraw selects that line, the oldest run of the newest window.
void FormStatistic::ApplyQuery(const RecordQuery& query)
{
    baseQuery = query;
    selRow = 0;
    m_list.Reload();
}
