#pragma once
// The check of the records database "smt.db" at start-up: can it be opened
// and written? A damaged file (corrupt or truncated) is moved aside under
// a name with the time and a new one is made, so the old records stay for
// recovery and new ones have somewhere to go.

#include "core/RecordsDatabase.h"

#include <QString>

struct S_RecordsDbCheck
{
    enum Outcome {
        Ok,        // opened, checked and writable
        Replaced,  // was damaged: moved to `movedTo`, a new file made
        Unusable,  // cannot be opened or written (`error` says why)
    };
    Outcome outcome = Ok;
    QString movedTo;
    QString error;
};

S_RecordsDbCheck CheckRecordsDatabase(const QString& path = RecordsDatabasePath());
