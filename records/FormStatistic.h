#pragma once
// The production statistics (page 12): the finished runs of table
// "statistic", nine at a time in a five-column table, the run that ended
// last at the bottom, paged through with four keys. "记录" opens the
// selected run with its per-stack counts. The filter key is built and
// wired but kept hidden.

#include "core/StatisticRecord.h"
#include "records/PagingKeys.h"
#include "records/RecordList.h"
#include "records/RecordsReader.h"

#include <QWidget>

class AeroButton;
class DlgStatisticFilter;
namespace Ui { class FormStatistic; }

class FormStatistic : public QWidget, public RecordListView<S_Statistic>
{
    Q_OBJECT

public:
    enum { kVisibleRows = 9 };

    explicit FormStatistic(QWidget* parent = nullptr);
    ~FormStatistic() override;

    int LoadRows(int count, int offset, bool prepend);
    void ShowRows(int first);
    bool StepUp();
    bool StepDown();
    void OpenRecord();
    // Lists the runs of the statement, from the newest.
    void ApplyQuery(const RecordQuery& query);

    Ui::FormStatistic* ui;
    RecordList<S_Statistic> m_list;
    RecordQuery baseQuery;
    int selRow = 0;
    PagingKeys m_keys;
    AeroButton* btnFilter = nullptr;
    AeroButton* btnRecord = nullptr;

public slots:
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void btnRecordClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageUpClicked();
    void btnPageDownClicked();
    void btnFilterClicked();

protected:
    void showEvent(QShowEvent* event) override;

    int SelectedLine() const override;
    int LineCount() const override;
    void SelectLine(int line) override;
    void DrawLines(const QVector<const S_Statistic*>& rows) override;

private:
    int Fetch(int count, int offset, QVector<S_Statistic>* rows) const;
    void SetUpTable();
};
