// The edit page's view of each table: pages of nine rows and a cursor.
#include "program/ProgramFileEditMgr.h"

#include <algorithm>

// The kind is an index into the view arrays, so it is checked before each access here.
S32 ProgramFileEditMgr::GetPageStart(S32 kind) const
{
    return IsViewKind(kind) ? m_nPageStart[kind] : 0;
}

// The value is stored unchecked; the caller must keep it within the table.
S32 ProgramFileEditMgr::SetPageStart(S32 kind, S32 n)
{
    if (!IsViewKind(kind))
        return -1;
    m_nPageStart[kind] = n;
    return 0;
}

S32 ProgramFileEditMgr::GetCursor(S32 kind) const
{
    return IsViewKind(kind) ? m_nCursor[kind] : 0;
}

S32 ProgramFileEditMgr::SetCursor(S32 kind, S32 n)
{
    if (!IsViewKind(kind))
        return -1;
    m_nCursor[kind] = n;
    return 0;
}

// Page start plus cursor: start 18 and cursor 4 give record 22. It can lie outside the table, so
// callers check it before use.
S32 ProgramFileEditMgr::GetCurrentIndex(S32 kind) const
{
    return IsViewKind(kind) ? m_nPageStart[kind] + m_nCursor[kind] : 0;
}

// Rounds the page count up: 20 records make three pages, the last starting at 18; 18 records make
// two, the last starting at 9.
S32 ProgramFileEditMgr::GetLastPageStart(S32 kind) const
{
    const S32 n = GetTableCount(kind);
    const S32 fullPages = n / PAGE_ROWS;
    const S32 pages = fullPages + (n != fullPages * PAGE_ROWS ? 1 : 0);
    return (pages - 1) * PAGE_ROWS;
}

S32 ProgramFileEditMgr::ResetView(S32 kind)
{
    if (IsViewKind(kind)) {
        m_nCursor[kind] = 0;
        m_nPageStart[kind] = 0;
    }
    return 0;
}

void ProgramFileEditMgr::ResetPanelView()
{
    ResetView(TABLE_PB);
}

// Gives 0 for a step within the page and 1 when the page turned or the cursor was already at the
// top.
S32 ProgramFileEditMgr::CursorUp(S32 kind)
{
    if (!IsViewKind(kind))
        return 1;
    S32& cursor = m_nCursor[kind];
    S32& start = m_nPageStart[kind];
    if (cursor > 0) {
        --cursor;
        return 0;
    }
    if (cursor < 0)
        return -1;
    // From start 9, cursor 0 the view goes to start 0, cursor 8, the record just before.
    if (start >= PAGE_ROWS) {
        start -= PAGE_ROWS;
        cursor = PAGE_ROWS - 1;
    } else {
        start = 0;
        cursor = 0;
    }
    return 1;
}

S32 ProgramFileEditMgr::CursorDown(S32 kind)
{
    if (!IsViewKind(kind))
        return -1;
    S32& cursor = m_nCursor[kind];
    S32& start = m_nPageStart[kind];
    const S32 n = GetTableCount(kind);
    if (start + cursor < n - 1 && cursor < PAGE_ROWS - 1) {
        ++cursor;
        return 0;
    }
    // At the last record of a partly filled page nothing moves.
    if (cursor != PAGE_ROWS - 1)
        return -1;
    // From the bottom row to the top row of the next page; on the last page
    // the page stays and the cursor goes back to its top row.
    cursor = 0;
    start = std::min(start + PAGE_ROWS, GetLastPageStart(kind));
    return 1;
}

S32 ProgramFileEditMgr::PageUp(S32 kind)
{
    if (!IsViewKind(kind) || m_nPageStart[kind] <= 0)
        return -1;
    m_nPageStart[kind] = std::max(m_nPageStart[kind] - PAGE_ROWS, 0);
    return 0;
}

S32 ProgramFileEditMgr::PageDown(S32 kind)
{
    if (!IsViewKind(kind))
        return 0;
    const S32 last = GetLastPageStart(kind);
    if (m_nPageStart[kind] < last) {
        const S32 n = GetTableCount(kind);
        const S32 start = std::min(m_nPageStart[kind] + PAGE_ROWS, last);
        m_nPageStart[kind] = start;
        // A short last page pulls the cursor up to its last record: with 20 records, cursor 7
        // becomes 1 at start 18.
        if (m_nCursor[kind] >= n - start)
            m_nCursor[kind] = n - start - 1;
    }
    return 0;
}

S32 ProgramFileEditMgr::GoToLastPage(S32 kind)
{
    if (IsViewKind(kind)) {
        m_nCursor[kind] = 0;
        m_nPageStart[kind] = GetLastPageStart(kind);
    }
    return 0;
}

// Call it after appending, with a kind that has a view: the new count puts the cursor on the new
// record, while GoToLastPage stops at the page's top row.
void ProgramFileEditMgr::MoveViewToLastRow(S32 kind)
{
    const S32 last = GetLastPageStart(kind);
    m_nPageStart[kind] = last;
    m_nCursor[kind] = GetTableCount(kind) - 1 - last;
}
