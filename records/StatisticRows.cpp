/*
 * Copies the cells of one row into a record by position, checking the row's length before each
 * cell so that a short row leaves the remaining fields alone.
 */
#include "records/StatisticRows.h"

#include <algorithm>

QDateTime StampToDateTime(const QString& stamp)
{
    return QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
}

void FillStatistic(const DbRow& row, S_Statistic* record)
{
    enum { kLoad, kEnd, kWorkFile, kPcb, kEc, kRemark, kFirstStack };
    if (row.size() > kLoad && !row[kLoad].null)
        record->loadTime = StampToDateTime(row[kLoad].Text());
    if (row.size() > kEnd && !row[kEnd].null)
        record->endTime = StampToDateTime(row[kEnd].Text());
    if (row.size() > kWorkFile)
        record->workFile = row[kWorkFile].Text(record->workFile);
    if (row.size() > kPcb)
        record->numPCB = quint32(row[kPcb].Int(record->numPCB));
    if (row.size() > kEc)
        record->numEC = quint32(row[kEc].Int(record->numEC));
    if (row.size() > kRemark)
        record->remark = row[kRemark].Text(record->remark);
    // A row of 10 cells fills ST[0] to ST[3], since 10 - 6 is 4; with fewer than 6 cells the count
    // is negative and the loop does not run.
    const int stacks = std::min(int(row.size()) - kFirstStack, StackIds::kRecords);
    for (int i = 0; i < stacks; ++i)
        record->ST[i] = quint32(row[kFirstStack + i].Int(record->ST[i]));
}
