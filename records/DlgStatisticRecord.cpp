/*
 * Shows one finished run, with its counts per stack laid out ten to a row. When the dialog is
 * shown, it looks the caller's record up again in the database and displays the first match, or
 * the record as given if nothing comes back. The table is then set up before the values go in,
 * because the row count must exist before cells can be placed.
 */
#include "records/DlgStatisticRecord.h"

#include "core/base/Tool.h"
#include "program/StackIds.h"
#include "records/RecordsReader.h"
#include "records/StatisticRows.h"
#include "shell/AeroButton.h"
#include "shell/TableCell.h"
#include "ui_DlgStatisticRecord.h"

#include <QHeaderView>
#include <QMutex>
#include <QTableWidgetItem>

namespace {

// One lock for all instances of the dialog, created at the first call and handed to each read.
QMutex& StatisticRecordReadLock()
{
    static QMutex lock;
    return lock;
}

using TableCells::Cell;

} // namespace

DlgStatisticRecord::DlgStatisticRecord(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgStatisticRecord)
{
    ui->setupUi(this);
    btnOK = new AeroButton(tr("确定"));
    ui->verticalLayout_ok->addWidget(btnOK);
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    for (QLineEdit* e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4, ui->lineEdit_5})
        e->setEnabled(false);
}

DlgStatisticRecord::~DlgStatisticRecord()
{
    delete btnOK;
    delete ui;
}

// A ten stays if its first stack is not past the last feeder, or its last one, ten + 9, reaches
// the first other stack. InitCountTable and ShowValues both index this list, so row r means the
// same ten in each.
const QVector<int>& DlgStatisticRecord::RowTens()
{
    // A row for each ten that holds a feeder's id or another stack's: the
    // stacks between them are never fitted.
    static const QVector<int> tens = [] {
        QVector<int> t;
        for (int ten = 0; ten <= StackIds::kLastOther; ten += 10)
            if (ten <= StackIds::kLastFeeder || ten + 9 >= StackIds::kFirstOther)
                t << ten;
        return t;
    }();
    return tens;
}

// Appends to matches without clearing it, and uses record as the buffer for each row, so
// afterwards record holds the last row read. A caller that needs the original must copy it first,
// as showEvent does. Without both times it returns 0 and reads nothing.
int DlgStatisticRecord::LoadMatches()
{
    const QString load = Tool::DateTimeToText(record.loadTime);
    const QString end = Tool::DateTimeToText(record.endTime);
    if (load.isEmpty() || end.isEmpty())
        return 0;
    const RecordQuery q{QStringLiteral("select * from statistic where loadTime=? and endTime=? "
                                       "and workFile=? order by loadTime DESC limit 1000;"),
                        {load, end, record.workFile}};
    QVector<DbRow> rows;
    const int n = RecordsReader::Read(StatisticRecordReadLock(), q, &rows);
    for (const DbRow& row : rows) {
        FillStatistic(row, &record);
        matches.append(record);
    }
    return n;
}

void DlgStatisticRecord::InitCountTable()
{
    QTableWidget* t = ui->tableWidget;
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Eleven equal columns and the rows sharing the height, whatever size
    // the window takes.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The rows can only share the height if they may shrink far enough; a larger minimum would
    // make the table scroll.
    t->verticalHeader()->setMinimumSectionSize(12);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->setRowCount(RowTens().size());
    for (int r = 0; r < RowTens().size(); ++r)
        t->setItem(r, 0, Cell(QStringLiteral("%1+").arg(RowTens().at(r))));
}

void DlgStatisticRecord::ShowValues()
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    ui->lineEdit->setText(record.loadTime.toString(format));
    ui->lineEdit_2->setText(record.endTime.toString(format));
    ui->lineEdit_3->setText(record.workFile);
    ui->lineEdit_5->setText(QString::number(record.numEC));
    ui->lineEdit_4->setText(QString::number(record.numPCB));
    for (int r = 0; r < RowTens().size(); ++r) {
        for (int d = 0; d < 10; ++d) {
            const int stack = RowTens().at(r) + d;
            // The last ten can run past the recorded stacks. Those cells stay blank, and ST is not
            // read beyond its records. Column 0 holds the label, so stack 23 sits in row "20+" at
            // column 4.
            const bool counted = stack < StackIds::kRecords;
            ui->tableWidget->setItem(r, d + 1,
                                     Cell(counted ? QString::number(record.ST[stack]) : QString()));
        }
    }
}

void DlgStatisticRecord::showEvent(QShowEvent* event)
{
    matches.clear();
    const S_Statistic asGiven = record;
    LoadMatches();
    record = matches.isEmpty() ? asGiven : matches.first();
    InitCountTable();
    ShowValues();
    QDialog::showEvent(event);
}
