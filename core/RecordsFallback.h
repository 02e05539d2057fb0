#pragma once
// Records that "smt.db" would not take when their writer stopped: appended
// as plain text lines (tab-separated, UTF-8) to a file beside the database,
// so they can still be read and entered by hand.
//
//   log <time> <type> <content> <val>
//   statistic <loadTime> <endTime> <workFile> <numPCB> <numEC> <remark> <ST0> ... <ST99>

#include "core/RecordsDatabase.h"

#include <QList>
#include <QString>

struct S_EventLog;
struct S_Statistic;

QString RecordsFallbackPath(const QString& dbPath = RecordsDatabasePath());

// True when every record was appended.
bool AppendLogsToFallback(const QList<S_EventLog>& logs,
                          const QString& dbPath = RecordsDatabasePath());
bool AppendStatisticsToFallback(const QList<S_Statistic>& records,
                                const QString& dbPath = RecordsDatabasePath());
