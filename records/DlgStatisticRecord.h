#pragma once
// One finished run: its times, work file, component and board counts, and
// the components taken from each stack, looked up again in table
// "statistic" by load time, end time and work file (bound values). The
// caller fills `record` before exec().

#include "core/StatisticRecord.h"

#include <QDialog>
#include <QVector>

class AeroButton;
namespace Ui { class DlgStatisticRecord; }

class DlgStatisticRecord : public QDialog
{
    Q_OBJECT
public:
    explicit DlgStatisticRecord(QWidget* parent = nullptr);
    ~DlgStatisticRecord() override;

    // Rows of the stack table: the tens of their first stack.
    static const QVector<int>& RowTens();

    // Reads the runs matching `record`; their number, or -1 when "smt.db"
    // cannot be opened or the look-up fails.
    int LoadMatches();
    void InitCountTable();
    void ShowValues();

    S_Statistic record;
    QVector<S_Statistic> matches;
    Ui::DlgStatisticRecord* ui;
    AeroButton* btnOK;

protected:
    void showEvent(QShowEvent* event) override;
};
