// Appending, inserting, deleting and overwriting the records of the
// program being edited.
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"

namespace {

// The text goes into both fields. The id must fit 16 bits; FindFreeId keeps it within the
// component limit.
S_EComponent newComponent(S32 id, const QString& text)
{
    S_EComponent ec;
    ec.ID = quint16(id);
    ec.SetExplain(text);
    ec.SetNote(text);
    return ec;
}

S_Station newStack(S32 id)
{
    S_Station st;
    st.ID = id;
    return st;
}

S_Panel newPanel(S32 id)
{
    S_Panel pb;
    pb.ID = id;
    return pb;
}

// A position equal to the size is still a valid insert at the end; anything outside 0..size is
// appended, since QVector::insert does not accept it.
template <typename T>
void insertOrAppend(QVector<T>& rows, S32 at, const T& row)
{
    if (at < 0 || at > rows.size())
        rows.append(row);
    else
        rows.insert(at, row);
}

} // namespace

// In array mode boardNo itself becomes the record's id; otherwise boardNo is ignored and the first
// free id is taken.
S32 ProgramFileEditMgr::AddRecord(S32 kind, S32 boardNo)
{
    if (kind != TABLE_EC && kind != TABLE_ST && kind != TABLE_PB)
        return -1;
    if (kind == TABLE_PB && m_nPanelType == PANEL_ARRAY) {
        // A board of the array that is not placed, named once.
        for (int i = 1; i < m_vecPB.size(); ++i)
            if (m_vecPB[i].ID == boardNo)
                return 0;
        m_vecPB.append(newPanel(boardNo));
        MoveViewToLastRow(kind);
        return 0;
    }
    const S32 id = FindFreeId(kind);
    if (id < 0)
        return -1;
    if (kind == TABLE_EC)
        m_vecEC.append(newComponent(id, QStringLiteral("??")));
    else if (kind == TABLE_ST)
        m_vecST.append(newStack(id));
    else
        m_vecPB.append(newPanel(id));
    MoveViewToLastRow(kind);
    return 0;
}

// The position is stored unscaled, so it must already be in the units of the component's X and Y.
S32 ProgramFileEditMgr::AddEcAtPosition(const QPoint& pos)
{
    const S32 id = FindFreeId(TABLE_EC);
    if (id < 0)
        return -1;
    S_EComponent ec = newComponent(id, QStringLiteral("??"));
    ec.X = pos.x();
    ec.Y = pos.y();
    m_vecEC.append(ec);
    MoveViewToLastRow(TABLE_EC);
    return 0;
}

// The new record takes the cursor's place and pushes the old one down. The view is not moved, so
// the cursor then stands on the new record.
S32 ProgramFileEditMgr::InsertRecord(S32 kind)
{
    if (kind != TABLE_EC && kind != TABLE_ST && kind != TABLE_PB)
        return -1;
    if (kind == TABLE_PB && m_nPanelType == PANEL_ARRAY)
        return -1;
    const S32 id = FindFreeId(kind);
    if (id < 0)
        return -1;
    const S32 at = GetCurrentIndex(kind);
    if (kind == TABLE_EC)
        insertOrAppend(m_vecEC, at, newComponent(id, QStringLiteral(" ")));
    else if (kind == TABLE_ST)
        insertOrAppend(m_vecST, at, newStack(id));
    else
        insertOrAppend(m_vecPB, at, newPanel(id));
    return 0;
}

// The index is checked against the table's size before anything is removed, so an empty table or a
// cursor past the end gives -1 with no change.
S32 ProgramFileEditMgr::DeleteCurrentRecord(S32 kind)
{
    const S32 i = GetCurrentIndex(kind);
    S32 n = 0;
    switch (kind) {
    case TABLE_EC: n = m_vecEC.size(); break;
    case TABLE_ST: n = m_vecST.size(); break;
    case TABLE_PB: n = m_vecPB.size(); break; // every record, also in array mode
    case TABLE_ICTRAY: n = m_vecIC.size(); break;
    case TABLE_CSV: n = m_vecCsv.size(); break;
    default: return -1;
    }
    if (i < 0 || i >= n)
        return -1;
    switch (kind) {
    case TABLE_EC: m_vecEC.remove(i); break;
    case TABLE_ST:
        // Must run before the stack is removed, because it reads the stack's id from row i.
        DeleteStackComponents(i);
        m_vecST.remove(i);
        break;
    case TABLE_PB: m_vecPB.remove(i); break;
    case TABLE_ICTRAY: m_vecIC.remove(i); break;
    default: m_vecCsv.remove(i); break;
    }
    // Moves the cursor to the row before the deleted one: after deleting the last of five rows it
    // goes from 4 to 3.
    CursorUp(kind);
    return 0;
}

// Removes what belongs to stack row n but leaves the stack itself to the caller. A row out of
// range is ignored and also gives 0.
S32 ProgramFileEditMgr::DeleteStackComponents(S32 n)
{
    if (n < 0 || n >= m_vecST.size())
        return 0;
    const S32 id = m_vecST[n].ID;
    // Walking from the end keeps the rows still to be visited at their indexes when one is
    // removed.
    for (int i = m_vecEC.size() - 1; i >= 0; --i) {
        if (m_vecEC[i].STNo == id) {
            m_vecEC.remove(i);
            // One step up for each removed component, so the component view moves back along with
            // the shrinking table.
            CursorUp(TABLE_EC);
        }
    }
    if (StackIds::IsIcTray(id)) {
        for (int i = m_vecIC.size() - 1; i >= 0; --i) {
            if (m_vecIC[i].ID == id) {
                m_vecIC.remove(i);
                CursorUp(TABLE_ICTRAY);
            }
        }
    }
    return 0;
}

// Keeps every component written here tied to a stack: if no stack has its number, one is appended
// with that number and the component's note as its name.
void ProgramFileEditMgr::SetEcRecord(S_EComponent rec, S32 n)
{
    if (n < 0 || n >= m_vecEC.size())
        return;
    m_vecEC[n] = rec;
    for (const S_Station& st : m_vecST)
        if (st.ID == rec.STNo)
            return;
    S_Station st = newStack(rec.STNo);
    st.Note = rec.NoteText();
    m_vecST.append(st);
}

// Replaces the record only. Components keep their old stack number if the id changes here;
// ChangeStackId is the method that carries them along.
void ProgramFileEditMgr::SetStackRecord(const S_Station& rec, S32 n)
{
    if (n >= 0 && n < m_vecST.size())
        m_vecST[n] = rec;
}

void ProgramFileEditMgr::SetPanelRecord(S_Panel rec, S32 n)
{
    if (n >= 0 && n < m_vecPB.size())
        m_vecPB[n] = rec;
}

void ProgramFileEditMgr::SetIcTrayRecord(S_ICTray rec, S32 n)
{
    if (n >= 0 && n < m_vecIC.size())
        m_vecIC[n] = rec;
}

void ProgramFileEditMgr::SetCsvRow(const S_CsvRow& rec, S32 n)
{
    if (n >= 0 && n < m_vecCsv.size())
        m_vecCsv[n] = rec;
}

// The calibration has three points, 0 to 2; other indexes are ignored.
void ProgramFileEditMgr::SetCalibPoint(const S_CalibPoint& pt, S32 n)
{
    if (n >= 0 && n < 3)
        m_PcbCalib.Points[n] = pt;
}

// A tray that already has this id keeps its settings, so calling this again for the same stack
// does no harm.
void ProgramFileEditMgr::AddIcTray(S32 stackId)
{
    for (const S_ICTray& tray : m_vecIC)
        if (tray.ID == stackId)
            return;
    S_ICTray tray; // one IC, as every new tray
    tray.ID = stackId;
    tray.CenterX = 10000;
    tray.CenterY = 10000;
    tray.IntervalX = 20000;
    tray.IntervalY = 20000;
    tray.Start = 0;
    m_vecIC.append(tray);
}

void ProgramFileEditMgr::DeleteIcTrayById(S32 stackId)
{
    for (int i = m_vecIC.size() - 1; i >= 0; --i)
        if (m_vecIC[i].ID == stackId)
            m_vecIC.remove(i);
}

// Gives the first row whose note equals the text exactly, case included.
S32 ProgramFileEditMgr::FindEcIndexByNote(const QString& text) const
{
    for (int i = 0; i < m_vecEC.size(); ++i)
        if (m_vecEC[i].NoteText() == text)
            return i;
    return -1;
}
