// Where the run stands: is a component or board the last one to place?
#include "program/ProgramFileMgr.h"

#include <algorithm>

S32 ProgramFileMgr::GetEcRunState(S32 n) const
{
    const S32 count = m_vecEC.size();
    // The end: one past the last enabled component (component 0 is not
    // looked at; skipping forward below puts it right either way).
    S32 end = count;
    if (count >= 2) {
        end = 1;
        for (S32 i = count - 1; i >= 1; --i) {
            if (m_vecEC[i].IsEnabled()) {
                end = i + 1;
                break;
            }
        }
    }
    if (n < 0)
        return -1;
    while (n < end && !m_vecEC[n].IsEnabled())
        ++n;
    if (n > end)
        return -1;
    if (n == end)
        return -2;
    return n == end - 1 ? 1 : 0;
}

bool ProgramFileMgr::IsArrayBoardSkipped(S32 index) const
{
    for (int i = 1; i < m_vecPB.size(); ++i)
        if (qint64(m_vecPB[i].ID) == qint64(index) + 1)
            return true;
    return false;
}

S32 ProgramFileMgr::GetBoardRunState(quint16 n) const
{
    if (m_nPanelType == PANEL_COORD) {
        const S32 total = m_vecPB.size();
        if (n > total)
            return -1;
        if (n == total)
            return -2;
        return n == total - 1 ? 1 : 0;
    }
    if (m_nPanelType != PANEL_ARRAY || m_vecPB.isEmpty())
        return -1;
    const S32 total = std::max(GetBoardCount(), 0);
    if (n > total)
        return -1;
    if (n == total)
        return -2;
    // The last board that is placed: boards skipped at the end of the
    // array must not hide the end of the run.
    S32 last = total - 1;
    while (last >= 0 && IsArrayBoardSkipped(last))
        --last;
    if (n == last)
        return 1;
    return n > last ? -2 : 0;
}
