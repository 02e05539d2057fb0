#pragma once
// The event history (page 11): every record of table "log", one line each,
// newest at the bottom, ten lines at a time, paged through with four keys.
// Records logged while the page exists arrive at the head of the list; the
// list empties when the whole log is deleted. The filter key is built and
// wired but kept hidden.

#include "core/EventLogRecord.h"
#include "records/HistoryQuery.h"
#include "records/PagingKeys.h"
#include "records/RecordList.h"

#include <QColor>
#include <QWidget>

class AeroButton;
namespace Ui { class FormHistory; }

class FormHistory : public QWidget, public RecordListView<S_EventLog>
{
    Q_OBJECT

public:
    enum { kVisibleRows = 10 };

    explicit FormHistory(QWidget* parent = nullptr);
    ~FormHistory() override;

    // The text of an event by its type: empty for a type outside 0 to 6.
    static QString EventText(int type, int content, double val);
    // The name of the type and the colour of its lines.
    static QString TypeName(int type);
    static QColor TypeColor(int type);
    // One line of the list.
    static QString LineText(const S_EventLog& log);

    // Reads the rows of the page statement; -1, nothing changed, when
    // "smt.db" cannot be opened or the statement fails.
    int LoadRows(int count, int offset, bool prepend);
    void ShowRows(int first);
    bool StepUp();
    bool StepDown();
    // Lists the rows the filter chooses, from the newest.
    void ApplyFilter(const S_HistoryFilter& filter);

    Ui::FormHistory* ui;
    RecordList<S_EventLog> m_list;
    RecordQuery baseQuery;
    PagingKeys m_keys;
    AeroButton* btnFilter = nullptr;

public slots:
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();
    void btnFilterClicked();
    void OnRecNewRecord(const S_EventLog& record);
    void OnRecAllRecordCli();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // RecordListView
    int SelectedLine() const override;
    int LineCount() const override;
    void SelectLine(int line) override;
    void DrawLines(const QVector<const S_EventLog*>& rows) override;

private:
    int Fetch(int count, int offset, QVector<S_EventLog>* rows) const;
    void Reload();

    bool m_bFiltered = false;
    S_HistoryFilter m_filter;
};
