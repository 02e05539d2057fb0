/*
 * Lists log records as coloured lines, read in slices through baseQuery and cached by m_list. A
 * key press steps m_list, which moves the selection or redraws through the view methods here, and
 * calls Fetch at the edge of the cache. Records that arrive by signal are put at the head after a
 * test against the current filter. The constructor reads nothing; the first rows come with
 * showEvent.
 */
#include "records/FormHistory.h"

#include "core/EventLogInfo.h"
#include "core/base/Tool.h"
#include "records/DlgHistoryFilter.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "ui_FormHistory.h"

#include <QDateTime>
#include <QListWidgetItem>
#include <QMutex>

namespace {

QMutex& HistoryReadLock()
{
    static QMutex lock;
    return lock;
}

struct TypeLook
{
    const char* name;
    QColor color;
};

// Indexed by the type number, so reordering the entries would change the name and colour of stored
// records. The names are only marked for translation here; TypeName translates them at each call.
const TypeLook kTypes[] = {
    {QT_TRANSLATE_NOOP("FormHistory", "报警"), QColor(255, 0, 0)},
    {QT_TRANSLATE_NOOP("FormHistory", "指令"), QColor(100, 200, 100)},
    {QT_TRANSLATE_NOOP("FormHistory", "状态"), QColor(0, 0, 255)},
    {QT_TRANSLATE_NOOP("FormHistory", "参数"), QColor(100, 255, 240)},
    {QT_TRANSLATE_NOOP("FormHistory", "系统"), QColor(0, 0, 0)},
    {QT_TRANSLATE_NOOP("FormHistory", "其他"), QColor(0, 0, 0)},
    {QT_TRANSLATE_NOOP("FormHistory", "调试"), QColor(200, 200, 200)},
};
constexpr int kTypeCount = int(sizeof kTypes / sizeof kTypes[0]);

} // namespace

FormHistory::FormHistory(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormHistory)
    , m_list(kVisibleRows, RecordListStyle::History,
             [this](int count, int offset, QVector<S_EventLog>* rows) {
                 // baseQuery is declared after m_list and is not yet constructed when this lambda
                 // is stored, so the list must not fetch before the constructor's body runs.
                 return Fetch(count, offset, rows);
             })
    , baseQuery(AllEventsQuery())
{
    ui->setupUi(this);
    m_keys.Create();
    btnFilter = new AeroButton(tr("过滤"));
    btnFilter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui->verticalLayout_pageUp->addWidget(m_keys.pageUp);
    ui->verticalLayout_up->addWidget(m_keys.up);
    ui->verticalLayout_filter->addWidget(btnFilter);
    ui->verticalLayout_down->addWidget(m_keys.down);
    ui->verticalLayout_pageDown->addWidget(m_keys.pageDown);
    btnFilter->hide();
    m_list.Attach(this, m_keys.ForList());

    connect(m_keys.pageUp, &QAbstractButton::clicked, this, &FormHistory::btnPageUpClicked);
    connect(m_keys.up, &QAbstractButton::clicked, this, &FormHistory::btnUpClicked);
    connect(m_keys.down, &QAbstractButton::clicked, this, &FormHistory::btnDownClicked);
    connect(m_keys.pageDown, &QAbstractButton::clicked, this, &FormHistory::btnPageDownClicked);
    connect(btnFilter, &QAbstractButton::clicked, this, &FormHistory::btnFilterClicked);
    if (g_pEventLogInfo)
        connect(g_pEventLogInfo, &EventLogInfo::RecLogNew, this, &FormHistory::OnRecNewRecord);
    if (g_pFormSmt)
        connect(g_pFormSmt, &FormSmt::AllRecordCli, this, &FormHistory::OnRecAllRecordCli);
}

FormHistory::~FormHistory()
{
    m_keys.Delete();
    delete btnFilter;
    delete ui;
}

int FormHistory::Fetch(int count, int offset, QVector<S_EventLog>* rows) const
{
    QVector<DbRow> cells;
    const int n = RecordsReader::Read(HistoryReadLock(), PagedQuery(baseQuery, "time", count, offset), &cells);
    // On -1 the list keeps its rows and offset. Returning 0 instead would tell StepUp that there
    // are no older rows, and it would disable both up keys.
    if (n < 0)
        return -1;
    for (const DbRow& row : cells) {
        S_EventLog log;
        if (row.size() >= 4) {
            log.time = row[0].Text();
            log.type = Tool::ToEventLogType(int(row[1].Int(log.type)));
            log.content = int(row[2].Int(log.content));
            log.val = row[3].Real(log.val);
        }
        rows->append(log);
    }
    return n;
}

int FormHistory::LoadRows(int count, int offset, bool prepend)
{
    return m_list.LoadRows(count, offset, prepend);
}

void FormHistory::ShowRows(int first)
{
    m_list.Draw(first);
}

bool FormHistory::StepUp()
{
    return m_list.StepUp();
}

bool FormHistory::StepDown()
{
    return m_list.StepDown();
}

void FormHistory::Reload()
{
    m_list.Reload();
}

QString FormHistory::TypeName(int type)
{
    if (type < 0 || type >= kTypeCount)
        return QString();
    return tr(kTypes[type].name);
}

QColor FormHistory::TypeColor(int type)
{
    if (type < 0 || type >= kTypeCount)
        return QColor(0, 0, 0);
    return kTypes[type].color;
}

QString FormHistory::EventText(int type, int content, double val)
{
    switch (type) {
    case EventKind::Alarm: return Tool::GetAlarmTitleText(content);
    case EventKind::Run: return Tool::GetRunEventText(content);
    case EventKind::RunState: return Tool::GetRunStateEventText(content, val);
    case EventKind::RunSpeed:
        // Six significant digits: 0.5 stays 0.5, while 1234567 becomes 1.23457e+06. Both texts go
        // in by one arg call, so a "%2" inside the first is not taken for a place marker.
        return QStringLiteral("%1 %2").arg(Tool::GetRunSpeedEventText(content),
                                           QString::number(val, 'g', 6));
    case EventKind::System: return Tool::GetSysEventText(content, val);
    case EventKind::File: return Tool::GetFileEventText(content);
    case EventKind::Comm: return Tool::GetCommEventText(content);
    default: return QString();
    }
}

// A content of kOwnText selects the wording carried in the record itself. The widths are minimums,
// filled with blanks on the left: a type name of two characters gets six, and a text longer than
// 16 is not cut.
QString FormHistory::LineText(const S_EventLog& log)
{
    const QString text =
        log.content == S_EventLog::kOwnText ? log.text : EventText(log.type, log.content, log.val);
    return QStringLiteral("%1 %2    %3")
        .arg(StampToDisplay(log.time), 20)
        .arg(TypeName(log.type), 8)
        .arg(text, 16);
}

void FormHistory::DrawLines(const QVector<const S_EventLog*>& rows)
{
    ui->list_record->clear();
    for (const S_EventLog* log : rows) {
        auto* item = new QListWidgetItem(LineText(*log));
        item->setForeground(TypeColor(log->type));
        ui->list_record->addItem(item);
    }
}

int FormHistory::SelectedLine() const
{
    return ui->list_record->currentRow();
}

int FormHistory::LineCount() const
{
    return ui->list_record->count();
}

void FormHistory::SelectLine(int line)
{
    ui->list_record->setCurrentRow(line);
}

void FormHistory::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageHistory);
    // Each showing reads the log afresh and returns to the newest rows. With the top line
    // selected, the first up step already scrolls if older rows exist, while down steps first walk
    // through the lines.
    Reload();
    SelectLine(0);
    ui->list_record->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void FormHistory::resizeEvent(QResizeEvent* event)
{
    ShowRows(m_list.firstIndex);
    SelectLine(LineCount() - 1);
    QWidget::resizeEvent(event);
}

void FormHistory::btnPageUpClicked()
{
    m_list.PageUp();
}

void FormHistory::btnUpClicked()
{
    StepUp();
}

void FormHistory::btnDownClicked()
{
    StepDown();
}

void FormHistory::btnPageDownClicked()
{
    m_list.PageDown();
}

void FormHistory::btnFilterClicked()
{
    DlgHistoryFilter dlg(this);
    // 1 is QDialog::Accepted; on any other result the current filter and rows stay.
    if (dlg.exec() != 1)
        return;
    ApplyFilter(dlg.m_filter);
}

// m_filter and baseQuery must change together: the statement picks the stored rows, Matches judges
// the arriving ones. Both are set before Reload, whose fetch reads baseQuery. As no line is
// selected afterwards, the next up step only selects the top line.
void FormHistory::ApplyFilter(const S_HistoryFilter& filter)
{
    m_filter = filter;
    m_bFiltered = true;
    baseQuery = filter.Query();
    Reload();
    SelectLine(-1);
}

void FormHistory::OnRecNewRecord(const S_EventLog& record)
{
    if (!g_pFormSmt)
        return;
    S_EventLog copy = record;
    // Stamped before Matches, which compares this text with the period.
    copy.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const bool inQuery = !m_bFiltered || m_filter.Matches(copy);
    // A record outside the filter is shown but not counted. From ten cached rows on, an arrival
    // drops the oldest: with the newest 60 cached, a matching record raises dbEnd to 61 and the
    // drop returns it to 60, the offset at which the dropped row can be fetched again.
    m_list.AddLive(copy, inQuery, kVisibleRows);
}

void FormHistory::OnRecAllRecordCli()
{
    m_list.Clear();
}
