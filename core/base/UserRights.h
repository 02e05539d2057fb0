#pragma once
// UserRights: which user level each guarded operation needs, read once from
// "sf.ini" (section Security) in the working directory.

#include <QString>

// One rights entry.
struct S_RightsItem
{
    QString name;  // "SetPoint" for entry 0, otherwise empty
    int level = 0; // the user level the operation needs: 0, 1 or 2
    int id = 0;    // the entry's number
};

class UserRights
{
public:
    static constexpr int ItemCount = 15;
    // The entry that guards acknowledging and clearing alarms.
    static constexpr int AlarmDelItem = 2;

    // Reads the levels from "sf.ini"; a missing file, key or a value other
    // than 1 or 2 gives level 0 (anyone). The current level starts at 2.
    UserRights();

    // True when the current level may perform an operation needing the
    // entry's level: 0 always, 1 unless the current level is 0, 2 unless it
    // is 0 or 1; any other level never.
    bool CanDo(S_RightsItem item) const;
    void SetLevel(int level);
    int GetLevel() const;

    S_RightsItem m_RightsItems[ItemCount];
    int m_nLevel = 2;
};

// The process-wide rights table, built before main.
extern UserRights g_UserRights;
