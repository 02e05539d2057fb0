/*
 * Answers the questions a production run asks while stepping through the loaded program: which
 * component comes next, which board comes next, and which record belongs to an id. No position is
 * kept here, so the caller holds the index or id and passes it back for the next step. Component
 * walks follow table order and pass over disabled rows, and the id-based calls first turn the id
 * into a row with FindEcIndexById. Output records are written only when a component is found.
 */
#include "program/ProgramFileLoadMgr.h"

ProgramFileLoadMgr::ProgramFileLoadMgr() = default;

ProgramFileLoadMgr::ProgramFileLoadMgr(const QString& name)
{
    if (name.isEmpty())
        return;
    m_strProgramFile = name;
    m_nPanelType = PANEL_COORD;
    ReadProgramFileInfo(name);
    ReadSysSTOffsetInfo();
}

ProgramFileLoadMgr::~ProgramFileLoadMgr() = default;

S32 ProgramFileLoadMgr::GetNextEnabledEcIndex(qint16 n) const
{
    if (n < 0 || n >= m_vecEC.size())
        return 0;
    for (S32 i = n + 1; i < m_vecEC.size(); ++i)
        if (m_vecEC[i].IsEnabled())
            return i;
    // The search begins at row 1 or later, so 0 can never be a real hit and is free to mean
    // "none".
    return 0;
}

S32 ProgramFileLoadMgr::GetNextEnabledEcRecord(qint16 n, S_EComponent& out) const
{
    // -1 is let through so that the loop starts at row 0; on an empty table it therefore gives -2,
    // while 0 gives -1.
    if (n < -1 || n >= m_vecEC.size())
        return -1;
    for (S32 i = n + 1; i < m_vecEC.size(); ++i) {
        if (m_vecEC[i].IsEnabled()) {
            out = m_vecEC[i];
            return i;
        }
    }
    return -2;
}

S32 ProgramFileLoadMgr::GetNextBoardIndex(qint16 n) const
{
    if (m_nPanelType == PANEL_COORD)
        return (n >= 0 && n < m_vecPB.size()) ? n : -2;
    if (m_nPanelType != PANEL_ARRAY)
        return -2;
    const S32 total = m_vecPB.isEmpty() ? 0 : GetBoardCount();
    if (n < 0 || n >= total)
        return -1;
    S32 i = n;
    // The bound is tested after each step, so only existing boards are looked up. With four boards
    // and indexes 1 and 2 skipped, n = 1 gives 3; if 3 is skipped too, the answer is -1.
    while (IsArrayBoardSkipped(i)) {
        ++i;
        if (i >= total)
            return -1;
    }
    return i;
}

bool ProgramFileLoadMgr::IsBoardSkipped(qint16 k) const
{
    return IsArrayBoardSkipped(S32(k) - 1);
}

S32 ProgramFileLoadMgr::FindEcIndexById(quint16 id) const
{
    // When an id occurs twice, the first row wins, and the lookups built on this one inherit that.
    for (S32 i = 0; i < m_vecEC.size(); ++i)
        if (m_vecEC[i].ID == id)
            return i;
    return -1;
}

S32 ProgramFileLoadMgr::GetPreviousEcId(quint16 id) const
{
    const S32 i = FindEcIndexById(id);
    // Gives the row directly before, enabled or not; -1 covers both an unknown id and the first
    // row.
    return i > 0 ? S32(m_vecEC[i - 1].ID) : -1;
}

S32 ProgramFileLoadMgr::GetEcRecordById(quint16 id, S_EComponent& out) const
{
    const S32 i = FindEcIndexById(id);
    if (i < 0)
        return -1;
    out = m_vecEC[i];
    return 1;
}

S32 ProgramFileLoadMgr::GetEnabledEcRecordFromId(quint16 id, S_EComponent& out) const
{
    const S32 from = FindEcIndexById(id);
    if (from < 0)
        return -1;
    for (S32 i = from; i < m_vecEC.size(); ++i) {
        if (m_vecEC[i].IsEnabled()) {
            out = m_vecEC[i];
            return 1;
        }
    }
    return -1;
}

S32 ProgramFileLoadMgr::GetEcPairFromId(quint16 id, S_EComponent* out, S32 capacity) const
{
    if (!out || capacity < 2 || m_vecEC.isEmpty())
        return -1;
    const S32 from = FindEcIndexById(id);
    if (from < 0)
        return -1;
    S32 k = from;
    while (k < m_vecEC.size() && !m_vecEC[k].IsEnabled())
        ++k;
    if (k >= m_vecEC.size())
        return 0;
    out[0] = m_vecEC[k];
    // Starting at k is harmless, since a row never differs from its own head. For rows (stack 5,
    // head 1), (6, 2), (5, 2), the second row fails on the stack and the third completes the pair.
    for (S32 i = k; i < m_vecEC.size(); ++i) {
        const S_EComponent& ec = m_vecEC[i];
        if (ec.IsEnabled() && ec.STNo == out[0].STNo && ec.PHead != out[0].PHead) {
            out[1] = ec;
            return 2;
        }
    }
    return 1;
}
