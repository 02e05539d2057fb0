/*
 * Turns a filter into a log statement, tests single records against the same filter, and adds
 * order and window to a base statement. Values are bound by position, so conditions and binds must
 * be appended in the same order. Query and Matches have to change together, or arriving records
 * would be judged differently from stored ones.
 */
#include "records/HistoryQuery.h"

#include "core/EventLogRecord.h"
#include "core/base/Tool.h"

#include <QStringList>

RecordQuery S_HistoryFilter::Query() const
{
    RecordQuery q;
    QStringList conditions;
    // With only type 0 hidden and only a start set, the result ends in "where type!=? and time>=?"
    // with the binds 0 and the start text.
    for (int type = 0; type < kFilteredTypes; ++type) {
        if (!show[type]) {
            conditions << QStringLiteral("type!=?");
            q.binds << type;
        }
    }
    const QString start = Tool::DateTimeToText(periodStart);
    const QString end = Tool::DateTimeToText(periodEnd);
    if (!start.isEmpty()) {
        conditions << QStringLiteral("time>=?");
        q.binds << start;
    }
    if (!end.isEmpty()) {
        conditions << QStringLiteral("time<=?");
        q.binds << end;
    }
    q.sql = QStringLiteral("select * from log");
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return q;
}

bool S_HistoryFilter::Matches(const S_EventLog& log) const
{
    // Types outside 0 to 5 pass, as Query sets no condition for them.
    if (log.type >= 0 && log.type < kFilteredTypes && !show[log.type])
        return false;
    const QString start = Tool::DateTimeToText(periodStart);
    const QString end = Tool::DateTimeToText(periodEnd);
    if (!start.isEmpty() && log.time < start)
        return false;
    if (!end.isEmpty() && log.time > end)
        return false;
    return true;
}

RecordQuery AllEventsQuery()
{
    return RecordQuery{QStringLiteral("select * from log "), {}};
}

RecordQuery PagedQuery(const RecordQuery& base, const char* orderColumn, int count, int offset)
{
    RecordQuery q = base;
    // Rows of the same second keep the order in which they were stored, so
    // every fetch cuts the statement's rows at the same places.
    q.sql = QStringLiteral("%1 order by %2 DESC, rowid DESC limit ? offset ?;")
                .arg(base.sql, QLatin1String(orderColumn));
    q.binds << count << offset;
    return q;
}
