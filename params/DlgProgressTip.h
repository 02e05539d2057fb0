#pragma once
// Runs one backup or restore of the system parameters: starts its worker
// when shown, shows a progress bar, and closes when the worker has ended,
// accepted when it reported no failure. It never closes while the worker
// still runs, however long the controller takes to answer.

#include <QDialog>

class ParamBkRestoreThread;
namespace Ui { class DlgProgressTip; }

class DlgProgressTip : public QDialog
{
    Q_OBJECT
public:
    enum { kTickMs = 50, kBarTicks = 70 };

    explicit DlgProgressTip(QWidget* parent = nullptr);
    ~DlgProgressTip() override;

    // The first failure the worker reported (ParamBkRestoreThread::Failure),
    // 0 for none.
    int Failure() const { return m_nFailure; }

    QString m_strText;
    quint8 m_nMode = 1;
    Ui::DlgProgressTip* ui;
    int m_nTimerId = 0;
    int m_nTicks = 0;
    ParamBkRestoreThread* m_pWorker = nullptr;

public slots:
    void OnRefreshProgress(bool mode, int progress);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnWorkerFinished();

    int m_nFailure = 0;
    bool m_bDone = false;
};
