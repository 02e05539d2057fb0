/*
 * Remembers the key of a refused press until its release, so that release alone is swallowed, and
 * once.
 */
#include "shell/RefusedPress.h"

#include "core/OfflineRefusal.h"

bool RefusedPress::Refuse(const QObject* key, int sendResult)
{
    const bool refused = RefusedNotWritten(sendResult);
    m_key = refused ? key : nullptr;
    return refused;
}

bool RefusedPress::EndsRefused(const QObject* key)
{
    if (!key || key != m_key)
        return false;
    m_key = nullptr;
    return true;
}
