#pragma once
// What the event history lists: the event types shown (0 alarm to 5 other;
// debug records, type 6, are always shown) and the period, as the
// statement the page pages through. The period's bounds are bound as the
// 14-digit text "yyyyMMddhhmmss" in which the writer stores `time`, so the
// comparison runs in time order; a bound without a valid date-time adds no
// condition.

#include "records/RecordsReader.h"

#include <QDateTime>

struct S_EventLog;

struct S_HistoryFilter
{
    static constexpr int kFilteredTypes = 6;
    bool show[kFilteredTypes] = {true, true, true, true, true, true};
    QDateTime periodStart;
    QDateTime periodEnd;

    // "select * from log where type!=? and ... and time>=? and time<=?"
    // with its values; no ordering and no limit.
    RecordQuery Query() const;
    // Whether the statement would list the record.
    bool Matches(const S_EventLog& log) const;
};

// The statement of the event history without a filter.
RecordQuery AllEventsQuery();

// The page statement with the newest-first order (the newest stored first
// among rows of the same time) and the window of rows, the count and offset
// bound after the statement's own values.
RecordQuery PagedQuery(const RecordQuery& base, const char* orderColumn, int count, int offset);
