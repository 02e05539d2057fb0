#include "core/StatisticMgr.h"

#include "core/RecordsDatabase.h"
#include "core/RecordsFallback.h"
#include "core/base/MessageSink.h"

#include <QMutexLocker>
#include <QtDebug>

StatisticMgr* g_StatisticMgr = nullptr;

namespace {

const int kPollMs = 100;
const int kPauseAfterWriteMs = 500;
// Failed writes tolerated when the writer stops.
const int kFinalFailures = 3;

} // namespace

StatisticMgr::StatisticMgr(QObject* parent)
    : QThread(parent)
{
    start();
}

StatisticMgr::~StatisticMgr()
{
    {
        QMutexLocker lock(&m_mutex);
        m_bStop = true;
        m_stopping.wakeAll();
    }
    wait();
    if (!m_unsavedReport.isEmpty())
        ShowConfirmation(m_unsavedReport);
}

namespace {

// A copy that shares no text data with `text`.
QString OwnText(const QString& text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

} // namespace

void StatisticMgr::AddRecord(const S_Statistic& record)
{
    // The queue keeps texts of its own: the writer thread then drops its
    // copies without sharing a reference count with the producer's strings,
    // which Qt's own code changes where the thread checker cannot see it.
    S_Statistic own = record;
    own.workFile = OwnText(record.workFile);
    own.remark = OwnText(record.remark);
    QMutexLocker lock(&m_mutex);
    m_queue.append(own);
}

void StatisticMgr::run()
{
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_bStop)
                break;
        }
        // The record stays first in the queue until its row is written;
        // producers only append, so it is still first afterwards.
        S_Statistic record;
        if (PeekFirst(&record)) {
            if (WriteRecord(record))
                DropFirst();
            Pause(kPauseAfterWriteMs);
        }
        Pause(kPollMs);
    }

    // At shut-down every record still queued is written.
    S_Statistic record;
    int failures = 0;
    while (PeekFirst(&record)) {
        if (WriteRecord(record)) {
            DropFirst();
        } else if (++failures == kFinalFailures) {
            SaveUnwritten();
            return;
        }
    }
}

void StatisticMgr::SaveUnwritten()
{
    QList<S_Statistic> left;
    {
        QMutexLocker lock(&m_mutex);
        left.swap(m_queue);
    }
    const QString file = RecordsFallbackPath();
    if (AppendStatisticsToFallback(left)) {
        qWarning("StatisticMgr: smt.db cannot be written at shut-down; %d records went to %s",
                 int(left.size()), qUtf8Printable(file));
        m_unsavedReport = tr("%1 条生产统计记录无法写入 smt.db，已保存到文件 %2。").arg(left.size()).arg(file);
    } else {
        qWarning("StatisticMgr: neither smt.db nor %s can be written; %d records are lost",
                 qUtf8Printable(file), int(left.size()));
        m_unsavedReport = tr("%1 条生产统计记录无法写入 smt.db，也无法保存到文件 %2，记录已丢失。")
                              .arg(left.size())
                              .arg(file);
    }
}

bool StatisticMgr::WriteRecord(const S_Statistic& record)
{
    RecordsDatabase db;
    const bool ok = db.Open(RecordsDatabase::Table::Statistic) && db.Begin() && db.InsertStatistic(record) && db.Commit();
    if (!ok && !m_failing)
        qWarning("StatisticMgr: writing smt.db failed (%s); the record stays queued",
                 qUtf8Printable(db.LastError()));
    else if (ok && m_failing)
        qInfo("StatisticMgr: writing smt.db works again");
    m_failing = !ok;
    return ok;
}

bool StatisticMgr::PeekFirst(S_Statistic* record)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty())
        return false;
    *record = m_queue.first();
    return true;
}

void StatisticMgr::DropFirst()
{
    QMutexLocker lock(&m_mutex);
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

void StatisticMgr::Pause(int ms)
{
    QMutexLocker lock(&m_mutex);
    if (!m_bStop)
        m_stopping.wait(&m_mutex, ms);
}
