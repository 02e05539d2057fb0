#pragma once
// The production statistics writer: queues the record of each finished run
// and writes it as one row of table "statistic" in "smt.db" on its own
// thread. A record leaves the queue only once its row is written; what the
// database still refuses when the writer stops goes to the plain fallback
// file beside it (RecordsFallback), and the operator is told.

#include "core/StatisticRecord.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class StatisticMgr : public QThread
{
    Q_OBJECT

public:
    // Starts the writer thread.
    explicit StatisticMgr(QObject* parent = nullptr);
    // Stops the writer; what is still queued is written first.
    ~StatisticMgr() override;

    // Queues a copy of the record. Any thread; never waits for the database.
    void AddRecord(const S_Statistic& record);

protected:
    void run() override;

private:
    // Writes the record as one row; false when it could not be written.
    bool WriteRecord(const S_Statistic& record);
    bool PeekFirst(S_Statistic* record);
    void DropFirst();
    // Sleeps, unless the writer is being stopped.
    void Pause(int ms);
    // At the stop: the queue goes to the fallback file; sets m_unsavedReport.
    void SaveUnwritten();

    QList<S_Statistic> m_queue;
    bool m_bStop = false;          // guarded by m_mutex
    QMutex m_mutex;
    QWaitCondition m_stopping;
    bool m_failing = false;        // writer thread only
    QString m_unsavedReport;       // written by the writer before it ends
};

// The process-wide writer: created at the start of main, before anything can
// finish a run, and deleted at its end. Null outside that span.
extern StatisticMgr* g_StatisticMgr;
