#pragma once
// The alarm history (page 40): the alarm rows (type 0) of table "log", one
// line each with its time and title, newest at the bottom, 14 lines at a
// time. Alarms raised while the page exists arrive at the head; the list
// empties when the whole log is deleted.

#include "core/EventLogRecord.h"
#include "records/PagingKeys.h"
#include "records/RecordList.h"

#include <QString>
#include <QWidget>

namespace Ui { class FormAlarmHistory; }

struct S_AlarmRow
{
    QString time; // "yyyyMMddhhmmss"
    int code = 0;
};

class FormAlarmHistory : public QWidget, public RecordListView<S_AlarmRow>
{
    Q_OBJECT

public:
    enum { kVisibleRows = 14 };

    explicit FormAlarmHistory(QWidget* parent = nullptr);
    ~FormAlarmHistory() override;

    static QString LineText(const S_AlarmRow& row);

    int LoadRows(int count, int offset, bool prepend);
    void ShowRows(int first);
    bool StepUp();
    bool StepDown();

    Ui::FormAlarmHistory* ui;
    RecordList<S_AlarmRow> m_list;
    PagingKeys m_keys;

public slots:
    void btnBrowsUpClicked();
    void btnBrowsDownClicked();
    void btnBrowsPageUpClicked();
    void btnBrowsPageDownClicked();
    void OnRecNewAlarmRecord(const S_EventLog& record);
    void OnRecAllRecordCli();

protected:
    void showEvent(QShowEvent* event) override;

    int SelectedLine() const override;
    int LineCount() const override;
    void SelectLine(int line) override;
    void DrawLines(const QVector<const S_AlarmRow*>& rows) override;
};
