#pragma once
// The event history's filter: six toggles for the event types alarm,
// system, status, parameter, command and other (debug records are always
// listed) and the start and end of the period, each picked in the query
// date-time picker. It starts with every type shown and the period from
// 1 January 2010 at the current time of day to now. On exec() == 1 the
// caller takes m_filter (and its statement, query).

#include "records/HistoryQuery.h"
#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgHistoryFilter; }

class DlgHistoryFilter : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgHistoryFilter(QWidget* parent = nullptr);
    ~DlgHistoryFilter() override;

    // The statement of the choices at the last OK (at construction, of the
    // defaults).
    RecordQuery BuildQuery();

    RecordQuery query;
    S_HistoryFilter m_filter;
    Ui::DlgHistoryFilter* ui;
    AeroButton* btnSTime;
    AeroButton* btnETime;
    AeroButton* btnAlarm;
    AeroButton* btnSys;
    AeroButton* btnStatus;
    AeroButton* btnParam;
    AeroButton* btnCmd;
    AeroButton* btnOK;
    AeroButton* btnCancel;
    AeroButton* btnOther;

private slots:
    void btnSTimeClicked();
    void btnETimeClicked();
    void btnAlarmClicked();
    void btnSysClicked();
    void btnStatusClicked();
    void btnParamClicked();
    void btnCmdClicked();
    void btnOtherClicked();
    void btnOKClicked();

private:
    void InitState();
    void Toggle(int type);
    void ShowToggle(int type);
    AeroButton* ToggleKey(int type) const;
    // Runs the picker; true with *bound and the label set on OK.
    bool PickBound(const QString& title, QDateTime* bound, class QLabel* label);
};
