/*
 * Decides whether the current user level may perform a guarded operation. The constructor fills
 * the table of required levels by walking kKeys; callers then hand an entry of m_RightsItems to
 * CanDo, which weighs it against m_nLevel. SetLevel changes that one shared value, so later checks
 * follow it at once.
 */
#include "core/base/UserRights.h"

#include "core/base/Tool.h"

#include <QSettings>

// Its constructor reads kKeys, which is defined further down. That works because the table holds
// constants only and is therefore initialized before any constructor of a global runs.
UserRights g_UserRights;

namespace {

// entry is the index into m_RightsItems and must stay below ItemCount; id is merely stored in the
// item and can differ from it.
struct RightsKey {
    int entry;
    int id;
    const char* key;
};

// In reading order; entries 7 and 8 share one key, entry 13 has id 15.
const RightsKey kKeys[] = {
    {0, 0, "Security/SECURITY_PARAM_SP"},
    {1, 1, "Security/SECURITY_PARAM_StartStop"},
    {2, 2, "Security/SECURITY_PARAM_AlarmDel"},
    {3, 3, "Security/SECURITY_PARAM_WeightModeSet"},
    {4, 4, "Security/SECURITY_PARAM_Tare"},
    {5, 5, "Security/SECURITY_PARAM_RecipeAcitve"},
    {6, 6, "Security/SECURITY_PARAM_RecipeEdit"},
    {7, 7, "Security/SECURITY_PARAM_Page_FeederEmpty"},
    {8, 8, "Security/SECURITY_PARAM_Page_FeederEmpty"},
    {9, 9, "Security/SECURITY_PARAM_Page_LineSet"},
    {10, 10, "Security/SECURITY_PARAM_Page_MachineSet"},
    {11, 11, "Security/SECURITY_PARAM_Page_FeederParamBK_Restore"},
    {12, 12, "Security/SECURITY_PARAM_Page_RecordCli"},
    {14, 14, "Security/SECURITY_PARAM_Unit_Digit"},
    {13, 15, "Security/SECURITY_PARAM_RecordsDownLoad"},
};

} // namespace

UserRights::UserRights()
{
    QSettings ini(QStringLiteral("sf.ini"), QSettings::IniFormat);
    m_RightsItems[0].name = QStringLiteral("SetPoint");
    for (const RightsKey& k : kKeys) {
        S_RightsItem& item = m_RightsItems[k.entry];
        item.id = k.id;
        bool ok = false;
        const int value = ini.value(QLatin1String(k.key)).toInt(&ok);
        item.level = Tool::ToUserLevel(ok ? value : 0);
    }
    m_nLevel = 2;
}

bool UserRights::CanDo(S_RightsItem item) const
{
    // With a current level of 1, items of level 0 and 1 pass and level 2 is refused.
    switch (item.level) {
    case 0: return true;
    case 1: return m_nLevel != 0;
    case 2: return m_nLevel != 0 && m_nLevel != 1;
    default: return false;
    }
}

void UserRights::SetLevel(int level)
{
    m_nLevel = level;
}

int UserRights::GetLevel() const
{
    return m_nLevel;
}
