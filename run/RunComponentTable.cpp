// The run page's component table: ten rows of the loaded program at a
// time, coloured by the records' flags with out-of-range cells marked, and
// the four paging keys.

#include "run/FormRun.h"

#include <QEvent>
#include <algorithm>

#include "core/Machine.h"
#include "core/base/Tool.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "ui_FormRun.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

const int kColumns = 10;
const int kWidths[kColumns] = {2, 2, 2, 3, 3, 3, 2, 2, 5, 2};
const int kPictureSide = 384;

// Whether the value of a checked column lies in its range; columns without
// a check pass.
bool CellValid(const S_EComponent& rec, int column)
{
    switch (column) {
    case 1: return Machine::CheckEcPHead(rec.PHead);
    case 2: return Machine::CheckEcStation(rec.STNo);
    case 3: return Machine::CheckEcX(rec.X);
    case 4: return Machine::CheckEcY(rec.Y);
    case 5: return Machine::CheckEcAngle(rec.Angle);
    case 6: return Machine::CheckEcHeight(rec.Height);
    default: return true;
    }
}

} // namespace

QString FormRun::CellText(const S_EComponent& rec, int column)
{
    switch (column) {
    case 0: return QString();
    case 1: return QString::number(rec.PHead);
    case 2: return QString::number(rec.STNo);
    case 3: return QString::number(rec.X / 100.0);
    case 4: return QString::number(rec.Y / 100.0);
    case 5: return QString::number(rec.Angle / 100.0);
    case 6: return QString::number(rec.Height / 100.0);
    case 7: return QString::number(rec.Speed);
    case 8: return Tool::FromLocal8Bit(rec.Explain, int(sizeof rec.Explain));
    case 9: return QString::number(rec.ID);
    default: return QString();
    }
}

void FormRun::StyleItem(QTableWidgetItem* item, const S_EComponent& rec, int column)
{
    item->setTextAlignment(Qt::AlignCenter);
    if (!CellValid(rec, column)) {
        item->setBackground(QColor(255, 255, 0));
        item->setForeground(QColor(255, 0, 0));
        return;
    }
    item->setForeground(QColor(Qt::blue));
    const bool skip = rec.Skip & EC_SKIP;
    const bool vision = rec.Skip & EC_USE_VISION;
    const bool noVacuum = rec.Skip & EC_NO_VACUUM_CHECK;
    if (skip)
        item->setBackground(QColor(202, 202, 202));
    else if (vision && noVacuum)
        item->setBackground(QColor(255, 210, 255));
    else if (vision)
        item->setBackground(QColor(179, 255, 179));
    else if (noVacuum)
        item->setBackground(QColor(255, 198, 170));
}

void FormRun::SetUpTable()
{
    QTableWidget* table = ui->tableWidget;
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    const int h = table->height() / (kRows + 1);
    table->horizontalHeader()->setFixedHeight(h);
    // The headers take the small font of the page's counters: beside the
    // camera picture the narrow columns hold their English only so. The
    // header draws on its viewport, which the style sheet keeps from
    // taking the header's font.
    const QFont small(QStringLiteral("wenquanyi"), 10);
    table->horizontalHeader()->setFont(small);
    table->horizontalHeader()->viewport()->setFont(small);
    for (int r = 0; r < kRows; ++r)
        table->setRowHeight(r, h);
    FitColumns();
    // The picture beside the table is a square of the table's height (at
    // most 384): its place does not change when the first picture comes.
    const int side = std::min(kPictureSide, table->height());
    ui->label_Image->setFixedSize(side, side);
    // The table narrows while the picture is shown: its columns keep
    // their shares of the width then.
    table->installEventFilter(this);
    if (g_pFormSmt && !g_pFormSmt->m_image.isNull())
        g_pFormSmt->m_image = g_pFormSmt->m_image.scaled(table->height(), table->height(),
                                                         Qt::KeepAspectRatio, Qt::FastTransformation);
}

void FormRun::FitColumns()
{
    QTableWidget* table = ui->tableWidget;
    for (int c = 0; c < kColumns; ++c)
        table->setColumnWidth(c, (table->width() - 2) * kWidths[c] / 26);
}

bool FormRun::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->tableWidget && event->type() == QEvent::Resize && m_bFirstShown)
        FitColumns();
    return QWidget::eventFilter(watched, event);
}

void FormRun::FillTable()
{
    if (!g_pMachine || !g_pMachine->LoadMgr())
        return;
    const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
    QTableWidget* table = ui->tableWidget;
    table->clearContents();
    const int rows = qMin(m_nEcCount - m_nPageStart, int(kRows));
    for (int r = 0; r < rows && m_nPageStart + r < m_nEcCount; ++r) {
        S_EComponent rec;
        program->GetEcRecord(rec, m_nPageStart + r);
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(m_nPageStart + r) : CellText(rec, c));
            StyleItem(item, rec, c);
            table->setItem(r, c, item);
        }
    }
    SelectRow(m_nPageRow);
}

void FormRun::SelectRow(int row)
{
    if (row >= 0 && row < kRows)
        ui->tableWidget->selectRow(row);
}

void FormRun::RefreshPagingKeys()
{
    if (!m_pBtnUp)
        return;
    const int n = m_nEcCount, p = m_nPageStart, r = m_nPageRow;
    m_pBtnUp->setEnabled(r != 0 || p != 0);
    m_pBtnDown->setEnabled(p + r != n - 1);
    m_pBtnPageUp->setEnabled(p > 0);
    m_pBtnPageDown->setEnabled((n / kRows) * kRows > p);
}

void FormRun::btnPageUpClicked()
{
    if (m_nEcCount < 0 || m_nPageStart == 0) {
        m_pBtnPageUp->setEnabled(false);
        return;
    }
    m_nPageRow = 0;
    m_nPageStart = qMax(0, m_nPageStart - int(kRows));
    FillTable();
    RefreshPagingKeys();
    SelectRow(m_nPageRow);
}

void FormRun::btnUpClicked()
{
    if (m_nPageRow > 0) {
        --m_nPageRow;
    } else if (m_nPageStart > 0) {
        m_nPageStart = qMax(0, m_nPageStart - int(kRows));
        m_nPageRow = kRows - 1;
        FillTable();
    }
    RefreshPagingKeys();
    SelectRow(m_nPageRow);
}

void FormRun::btnDownClicked()
{
    if (m_nPageRow <= kRows - 2) {
        ++m_nPageRow;
        RefreshPagingKeys();
        SelectRow(m_nPageRow);
        return;
    }
    const int last = (m_nEcCount / kRows) * kRows;
    if (last > m_nPageStart)
        m_nPageStart += kRows;
    if (m_nPageStart > last)
        m_nPageStart = last;
    m_nPageRow = 0;
    FillTable();
    RefreshPagingKeys();
    SelectRow(m_nPageRow);
}

void FormRun::btnPageDownClicked()
{
    if (m_nEcCount < 0 || m_nPageStart >= m_nEcCount - kRows) {
        m_pBtnPageDown->setEnabled(false);
        return;
    }
    m_nPageRow = 0;
    m_nPageStart = qMin(m_nPageStart + int(kRows), (m_nEcCount / kRows) * kRows);
    FillTable();
    RefreshPagingKeys();
    SelectRow(m_nPageRow);
}
