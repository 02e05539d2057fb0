/*
 * Reads alarm rows from the log in slices, caches them in m_list and prints each as one line of
 * text. The keys' slots step m_list, which calls back into the selection and drawing methods here
 * and runs FetchAlarms when a step leaves the cache. New alarms enter the cache by a signal,
 * without a read of the table.
 */
#include "records/FormAlarmHistory.h"

#include "core/EventLogInfo.h"
#include "core/base/Tool.h"
#include "records/FormAlarm.h"
#include "records/RecordsReader.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "ui_FormAlarmHistory.h"

#include <QDateTime>
#include <QMutex>

namespace {

QMutex& AlarmHistoryReadLock()
{
    static QMutex lock;
    return lock;
}

// Columns are read by position: 0 is the time, 2 the code. A row with fewer than three cells is
// still appended with its defaults, because the list advances its offset by the rows it receives
// and a skipped one would shift the next fetch.
int FetchAlarms(int count, int offset, QVector<S_AlarmRow>* rows)
{
    RecordQuery q{QStringLiteral("select * from log where type == ? "
                                 "order by time DESC, rowid DESC limit ? offset ?;"),
                  {int(EventKind::Alarm), count, offset}};
    QVector<DbRow> cells;
    const int n = RecordsReader::Read(AlarmHistoryReadLock(), q, &cells);
    for (const DbRow& row : cells) {
        S_AlarmRow alarm;
        if (row.size() >= 3) {
            alarm.time = row[0].Text();
            alarm.code = int(row[2].Int(alarm.code));
        }
        rows->append(alarm);
    }
    return n;
}

} // namespace

FormAlarmHistory::FormAlarmHistory(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormAlarmHistory)
    , m_list(kVisibleRows, RecordListStyle::History, &FetchAlarms)
{
    ui->setupUi(this);
    m_keys.Create();
    ui->verticalLayout_pageUp->addWidget(m_keys.pageUp);
    ui->verticalLayout_up->addWidget(m_keys.up);
    ui->verticalLayout_down->addWidget(m_keys.down);
    ui->verticalLayout_pageDown->addWidget(m_keys.pageDown);
    m_list.Attach(this, m_keys.ForList());
    // Reload draws at once through the attached view, so setupUi and Attach have to come first.
    m_list.Reload();
    SelectLine(-1);

    if (g_pEventLogInfo && g_pFormSmt) {
        connect(m_keys.pageUp, &QAbstractButton::clicked, this, &FormAlarmHistory::btnBrowsPageUpClicked);
        connect(m_keys.up, &QAbstractButton::clicked, this, &FormAlarmHistory::btnBrowsUpClicked);
        connect(m_keys.down, &QAbstractButton::clicked, this, &FormAlarmHistory::btnBrowsDownClicked);
        connect(m_keys.pageDown, &QAbstractButton::clicked, this,
                &FormAlarmHistory::btnBrowsPageDownClicked);
        connect(g_pEventLogInfo, &EventLogInfo::RecAlarmLogNew, this,
                &FormAlarmHistory::OnRecNewAlarmRecord);
        connect(g_pFormSmt, &FormSmt::AllRecordCli, this, &FormAlarmHistory::OnRecAllRecordCli);
    }
}

FormAlarmHistory::~FormAlarmHistory()
{
    // Deleting the keys here takes them out of their parent, so QWidget's destructor does not
    // delete them again. m_list still holds copies of the pointers, so no step may follow.
    m_keys.Delete();
    delete ui;
}

QString FormAlarmHistory::LineText(const S_AlarmRow& row)
{
    // The title's field of 30 keeps one blank of its own, so a longer title
    // still stands apart from the time.
    return QStringLiteral("%1 %2").arg(StampToDisplay(row.time), 20).arg(Tool::GetAlarmTitleText(row.code), 29);
}

int FormAlarmHistory::LoadRows(int count, int offset, bool prepend)
{
    return m_list.LoadRows(count, offset, prepend);
}

void FormAlarmHistory::ShowRows(int first)
{
    m_list.Draw(first);
}

bool FormAlarmHistory::StepUp()
{
    return m_list.StepUp();
}

bool FormAlarmHistory::StepDown()
{
    return m_list.StepDown();
}

void FormAlarmHistory::DrawLines(const QVector<const S_AlarmRow*>& rows)
{
    ui->list_alarm->clear();
    for (const S_AlarmRow* row : rows)
        ui->list_alarm->addItem(LineText(*row));
    ui->list_alarm->setCurrentRow(-1);
}

int FormAlarmHistory::SelectedLine() const
{
    return ui->list_alarm->currentRow();
}

int FormAlarmHistory::LineCount() const
{
    return ui->list_alarm->count();
}

void FormAlarmHistory::SelectLine(int line)
{
    ui->list_alarm->setCurrentRow(line);
}

void FormAlarmHistory::showEvent(QShowEvent* event)
{
    // The window stays where it was left; only the selection goes to its bottom line, or to -1
    // when the list is empty.
    ShowRows(m_list.firstIndex);
    SelectLine(LineCount() - 1);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(FormAlarm::kPageAlarmHistory);
    ui->list_alarm->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void FormAlarmHistory::btnBrowsUpClicked() { StepUp(); }
void FormAlarmHistory::btnBrowsDownClicked() { StepDown(); }
void FormAlarmHistory::btnBrowsPageUpClicked() { m_list.PageUp(); }
void FormAlarmHistory::btnBrowsPageDownClicked() { m_list.PageDown(); }

// The time is the clock's at arrival, not the record's. Passing true counts the row in dbEnd: with
// the newest 60 rows cached, dbEnd goes from 60 to 61, so the next older fetch starts behind the
// oldest cached row. With 0 as the drop size the arrival pushes no older row out.
void FormAlarmHistory::OnRecNewAlarmRecord(const S_EventLog& record)
{
    S_AlarmRow row;
    row.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    row.code = record.content;
    m_list.AddLive(row, true, 0);
}

void FormAlarmHistory::OnRecAllRecordCli()
{
    m_list.Clear();
}
