#pragma once
// Rows of table "statistic" as the statistics writer stores them: load and
// end time as 14-digit text, work file, board and component counts, remark,
// then the per-stack counts ST0 to ST99 (a further column is not read). A
// NULL cell keeps the field as it was.

#include "core/StatisticRecord.h"
#include "records/RecordsReader.h"

// Fills `record` from the cells of one row.
void FillStatistic(const DbRow& row, S_Statistic* record);

// "yyyyMMddhhmmss" as a local date-time; invalid for any other text.
QDateTime StampToDateTime(const QString& stamp);
