// Checks over the records of the program being edited: ids in use, the
// first free id, duplicate stacks and empty names. They only read.
#include "program/ProgramFileEditMgr.h"
#include "program/RecordLimits.h"
#include "program/StackIds.h"

namespace {

// The cast brings the ids to one signed type, whatever width the record stores them in.
template <typename T>
bool hasId(const QVector<T>& rows, S32 id)
{
    for (const T& row : rows)
        if (S32(row.ID) == id)
            return true;
    return false;
}

// Returns true so that a check can store the id and return in one statement; a null id asks only
// for yes or no.
bool report(S32 found, S32* id)
{
    if (id)
        *id = found;
    return true;
}

} // namespace

// An unknown kind answers true, so its ids count as taken; the lookup by table name answers false
// instead.
bool ProgramFileEditMgr::IdExists(S32 kind, S32 id) const
{
    switch (kind) {
    case TABLE_EC: return hasId(m_vecEC, id);
    case TABLE_ST: return hasId(m_vecST, id);
    case TABLE_PB: return hasId(m_vecPB, id);
    default: return true;
    }
}

bool ProgramFileEditMgr::IdExistsIn(const QString& table, S32 id) const
{
    if (table == QLatin1String("EC"))
        return hasId(m_vecEC, id);
    if (table == QLatin1String("ST"))
        return hasId(m_vecST, id);
    if (table == QLatin1String("PB"))
        return hasId(m_vecPB, id);
    if (table == QLatin1String("ICTray"))
        return hasId(m_vecIC, id);
    return false;
}

// The lowest gap is reused: with ids 1, 2 and 4 in use the result is 3. A full table gives -1,
// which callers must test before building a record.
S32 ProgramFileEditMgr::FindFreeId(S32 kind) const
{
    if (kind != TABLE_EC && kind != TABLE_ST && kind != TABLE_PB)
        return -1;
    const S32 limit = kind == TABLE_EC ? RecordLimits::kMaxComponentId : StackIds::kLastOther;
    // One walk over the table marks the ids in use.
    QVector<bool> used(limit + 1, false);
    auto mark = [&](S32 id) {
        // Ids outside 1..limit are skipped, because they would index past the marks.
        if (id >= 1 && id <= limit)
            used[id] = true;
    };
    if (kind == TABLE_EC)
        for (const S_EComponent& ec : m_vecEC)
            mark(ec.ID);
    else if (kind == TABLE_ST)
        for (const S_Station& st : m_vecST)
            mark(st.ID);
    else
        for (const S_Panel& pb : m_vecPB)
            mark(pb.ID);
    for (S32 id = 1; id <= limit; ++id)
        if (!used[id])
            return id;
    return -1;
}

// Compares each row with the later ones, so ids 5, 7, 7, 5 report 5, the earliest row that has a
// double.
bool ProgramFileEditMgr::FindDuplicateStackId(S32* id) const
{
    for (int i = 0; i < m_vecST.size(); ++i)
        for (int j = i + 1; j < m_vecST.size(); ++j)
            if (m_vecST[j].ID == m_vecST[i].ID)
                return report(m_vecST[i].ID, id);
    return false;
}

bool ProgramFileEditMgr::FindStackWithoutName(S32* id) const
{
    for (const S_Station& st : m_vecST)
        if (st.Note.isEmpty())
            return report(st.ID, id);
    return false;
}

// Explain is tested by its first character, so a lone space counts as text.
bool ProgramFileEditMgr::FindEcWithoutExplain(S32* id) const
{
    for (const S_EComponent& ec : m_vecEC)
        if (ec.Explain[0] == '\0')
            return report(ec.ID, id);
    return false;
}

bool ProgramFileEditMgr::FindEcWithoutNote(S32* id) const
{
    for (const S_EComponent& ec : m_vecEC)
        if (ec.Note[0] == '\0')
            return report(ec.ID, id);
    return false;
}
