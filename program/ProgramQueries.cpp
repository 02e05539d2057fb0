// Orderings, numbering, dual-head assignment and board offsets.
#include "program/ProgramFileMgr.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Clamps to the 32-bit range, so a large pitch times a board index ends at the limit instead of
// wrapping to the other sign.
S32 saturate(qint64 v)
{
    return S32(std::max<qint64>(std::min<qint64>(v, 0x7FFFFFFF), -0x7FFFFFFF - 1));
}

// The index `to` counts in the finished list, after the removal: moving row 3 to 1 in A B C D
// gives A D B C. The copy is taken first because remove destroys the row.
template <typename T>
void moveRow(QVector<T>& rows, int from, int to)
{
    const T copy = rows[from];
    rows.remove(from);
    rows.insert(to, copy);
}

} // namespace

// A key name unknown to the table, a row out of range or another table kind gives NO_SORT_KEY.
S32 ProgramFileMgr::GetSortKey(S32 kind, const QString& key, S32 n) const
{
    if (kind == TABLE_EC && n >= 0 && n < m_vecEC.size()) {
        const S_EComponent& ec = m_vecEC[n];
        if (key == QLatin1String("Comp.ID"))
            return ec.ID;
        if (key == QLatin1String("Material stack"))
            return ec.STNo;
        if (key == QLatin1String("X"))
            return ec.X;
        if (key == QLatin1String("Y"))
            return ec.Y;
    } else if (kind == TABLE_ST && n >= 0 && n < m_vecST.size()) {
        const S_Station& st = m_vecST[n];
        if (key == QLatin1String("Stack ID"))
            return st.ID;
        if (key == QLatin1String("Cnt"))
            return st.Cnt;
    }
    return NO_SORT_KEY;
}

void ProgramFileMgr::SortTable(S32 kind, const QString& key, bool ascending)
{
    const S32 n = GetTableCount(kind);
    if (n < 1 || (kind != TABLE_EC && kind != TABLE_ST))
        return;
    // Picking the first smallest (largest) remaining row and moving it
    // forward keeps rows with equal keys in their order: a stable sort.
    QVector<S32> keys(n);
    // The keys are read once, before any row moves. A key name the table does not know gives every
    // row the same key, so the stable sort leaves the order as it was.
    for (S32 i = 0; i < n; ++i)
        keys[i] = GetSortKey(kind, key, i);
    // Row indices are sorted rather than the records: keys 30, 10, 30 ascending give the order 1,
    // 0, 2, and the records are then copied once in that order.
    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? keys[a] < keys[b] : keys[a] > keys[b];
    });
    if (kind == TABLE_EC) {
        QVector<S_EComponent> sorted;
        sorted.reserve(n);
        for (int i : order)
            sorted.append(m_vecEC[i]);
        m_vecEC = sorted;
    } else {
        QVector<S_Station> sorted;
        sorted.reserve(n);
        for (int i : order)
            sorted.append(m_vecST[i]);
        m_vecST = sorted;
    }
}

S32 ProgramFileMgr::MoveRecord(S32 kind, S32 from, S32 to)
{
    const S32 n = GetTableCount(kind);
    if (from < 0 || to < 0 || from >= n || to >= n)
        return -1;
    if (kind == TABLE_EC)
        moveRow(m_vecEC, from, to);
    else if (kind == TABLE_ST)
        moveRow(m_vecST, from, to);
    return 0;
}

// Components are numbered from 1 in their present order. Stacks keep their IDs and are only sorted
// by them.
S32 ProgramFileMgr::RenumberIds(S32 kind)
{
    if (kind == TABLE_EC) {
        for (int i = 0; i < m_vecEC.size(); ++i)
            m_vecEC[i].ID = quint16(i + 1);
    } else if (kind == TABLE_ST) {
        SortTable(TABLE_ST, QStringLiteral("Stack ID"), true);
    }
    return 0;
}

void ProgramFileMgr::AssignDualHeads()
{
    SortTable(TABLE_EC, QStringLiteral("Material stack"), true);
    for (int i = 0; i < m_vecEC.size(); ++i)
        m_vecEC[i].PHead = quint16(i % 2 == 0 ? 1 : 2);
}

// After the sort each stack's components form one run. Each pass mixes a run with the rows behind
// it, so that the alternating heads pick from different stacks where possible: stacks 1 1 2 2
// become 1 2 1 2, and head 1 serves stack 1 while head 2 serves stack 2. A run has at least one
// row, so the loop always moves on.
void ProgramFileMgr::AssignDualHeadsGrouped()
{
    SortTable(TABLE_EC, QStringLiteral("Material stack"), true);
    S32 s = 0;
    S32 r = 0, t = 0, d = 0;
    while (GetStationRun(s, r, t, d)) {
        InterleaveStationRun(s, r, t, d);
        s += r + d;
    }
    for (int i = 0; i < m_vecEC.size(); ++i)
        m_vecEC[i].PHead = quint16(i % 2 == 0 ? 1 : 2);
}

// The block behind the run is as long as the run or as the rows left, whichever is less, and may
// span several stacks. Stacks 1 1 1 2 3 from row 0 give a run of 3 and a block of 2 at row 3.
bool ProgramFileMgr::GetStationRun(S32 start, S32& runLength, S32& nextStart, S32& nextLength) const
{
    const S32 n = m_vecEC.size();
    if (start < 0 || start >= n)
        return false;
    S32 r = 0;
    while (start + r < n && m_vecEC[start + r].STNo == m_vecEC[start].STNo)
        ++r;
    runLength = r;
    nextStart = start + r;
    nextLength = std::min(r, n - nextStart);
    return true;
}

// Puts the block's rows into every second place behind the run's first row: A1 A2 A3 B1 B2 becomes
// A1 B1 A2 A3 B2, then A1 B1 A2 B2 A3. Moving row k forward leaves the rows after k in place, so
// the next k is still the next row of the block. The loop ends once a row already stands at its
// target.
S32 ProgramFileMgr::InterleaveStationRun(S32 runStart, S32 runLength, S32 blockStart, S32 blockLength)
{
    if (blockStart <= runStart || runLength < blockLength || runStart < 0 || blockLength < 0
        || qint64(blockStart) + blockLength > m_vecEC.size())
        return -1;
    S32 pos = runStart + 1;
    for (S32 k = blockStart; k < blockStart + blockLength && pos < k; ++k, pos += 2)
        moveRow(m_vecEC, k, pos);
    return 0;
}

S32 ProgramFileMgr::FindStackIdByNote(const QString& text) const
{
    const QString wanted = text.toUpper();
    for (const S_Station& st : m_vecST)
        if (st.Note.toUpper() == wanted)
            return st.ID;
    return -1;
}

S32 ProgramFileMgr::GetBoardOffset(S32 out[2], quint16 n) const
{
    if (m_nPanelType == PANEL_COORD) {
        if (n >= m_vecPB.size())
            return -1;
        out[0] = 0;
        out[1] = 0;
        return n;
    }
    if (m_nPanelType != PANEL_ARRAY || m_vecPB.isEmpty())
        return -1;
    const S_Panel& array = m_vecPB[0];
    if (n >= GetBoardCount()) // also when the counts give no board
        return -1;
    // Boards are counted along X first: with NumX 3, board 4 lies in column 1 of row 1, one pitch
    // away in both directions. The 64-bit nx keeps the products from overflowing before they are
    // clamped.
    const qint64 nx = array.NumX;
    out[0] = saturate((n % nx) * array.X);
    out[1] = saturate((n / nx) * array.Y);
    return n;
}

void ProgramFileMgr::GetBoardOffsetInArray(S32 n, S32& x, S32& y) const
{
    x = 0;
    y = 0;
    if (m_vecPB.isEmpty() || n < 0)
        return;
    const S_Panel& first = m_vecPB[0];
    // Counts that give no board (negative, or beyond 32 bits) move nothing.
    if (first.NumX < 0 || first.NumY < 0 || qint64(first.NumX) * first.NumY > 0x7FFFFFFF)
        return;
    // A NumX of 0 counts as one column, which avoids a division by zero. Unlike GetBoardOffset, n
    // is not checked against the board count here.
    const qint64 nx = first.NumX > 0 ? first.NumX : 1;
    x = saturate((n % nx) * first.X);
    y = saturate((n / nx) * first.Y);
}

double ComponentDistance(S32 x1, S32 y1, S32 x2, S32 y2)
{
    // Converted to double before subtracting, since the difference of two 32-bit coordinates may
    // not fit in 32 bits.
    return std::hypot(double(x1) - double(x2), double(y1) - double(y2));
}
