// Stack operations of the program being edited: renumbering, copying a
// stack's settings to its components, turning them, and the stack editor's
// commit into the system stack tables.
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"

namespace {

const S32 FULL_TURN = 36000; // 0.01 degree
const S32 HALF_TURN = 18000;

// Brings an angle in 0.01 degree into -180.00..180.00 by whole turns;
// exactly one turn either way gives 0.
S32 wrapAngle(S32 a)
{
    a %= FULL_TURN;
    if (a > HALF_TURN)
        a -= FULL_TURN;
    else if (a < -HALF_TURN)
        a += FULL_TURN;
    return a;
}

// Turns the components of stack row r by delta (0.01 degree).
void turnStack(QVector<S_EComponent>& components, const QVector<S_Station>& stacks, S32 r, S32 delta)
{
    if (r < 0 || r >= stacks.size())
        return;
    const S32 id = stacks[r].ID;
    for (S_EComponent& ec : components)
        if (ec.STNo == id)
            ec.Angle = qint16(wrapAngle(S32(ec.Angle) + delta));
}

bool isIcStack(S32 id)
{
    return StackIds::IsIcTray(id);
}

} // namespace

void ProgramFileEditMgr::CommitStackRecord(const S_Station& rec, S32 n, bool storeSysOffset)
{
    if (n < 0 || n >= m_vecST.size())
        return;
    // Both system entries are stored after the record, so they go to the
    // id the stack has from now on.
    SetStackRecord(rec, n);
    if (storeSysOffset)
        SetSysStackOffset(rec, n);
    SetSysFeedType(rec.FeedType, n);
}

void ProgramFileEditMgr::ChangeStackId(S32 oldId, S32 newId)
{
    const S32 r = GetCurrentIndex(TABLE_ST);
    if (r < 0 || r >= m_vecST.size())
        return;
    S32 other = -1;
    for (int k = 0; k < m_vecST.size(); ++k) {
        if (m_vecST[k].ID == newId) {
            other = k;
            break;
        }
    }
    // A stack that has the new id already swaps ids with this one, and
    // each keeps its components.
    const bool swap = other >= 0 && other != r;
    m_vecST[r].ID = newId;
    if (swap)
        m_vecST[other].ID = oldId;
    for (S_EComponent& ec : m_vecEC) {
        if (ec.STNo == oldId)
            ec.STNo = quint16(newId);
        else if (swap && ec.STNo == newId)
            ec.STNo = quint16(oldId);
    }

    if (isIcStack(oldId) && !isIcStack(newId)) {
        // The tray stays while a stack (the one swapped with) keeps its id.
        bool stillUsed = false;
        for (const S_Station& st : m_vecST)
            stillUsed = stillUsed || st.ID == oldId;
        if (!stillUsed)
            DeleteIcTrayById(oldId);
    }
    if (isIcStack(newId)) {
        m_vecST[r].FeedRates = 0;
        AddIcTray(newId);
    }
}

void ProgramFileEditMgr::ApplyStackFieldToComponents(const S_Station& st, S32 field)
{
    if (st.ID < 0 || st.ID > StackIds::kLastOther)
        return;
    for (S_EComponent& ec : m_vecEC) {
        if (ec.STNo != st.ID)
            continue;
        switch (field) {
        case FIELD_HEIGHT: ec.Height = quint16(st.Height); break;
        case FIELD_SPEED: ec.Speed = quint16(st.Speed); break;
        case FIELD_STATUS: ec.Skip = quint16(st.Status); break;
        case FIELD_NOTE: ec.SetNote(st.Note); break;
        case FIELD_HEAD: ec.PHead = quint16(st.PHead); break;
        case FIELD_ANGLE_COMP: ec.Angle = qint16(wrapAngle(S32(ec.Angle) + st.AngleComp)); break;
        default: return;
        }
    }
}

void ProgramFileEditMgr::ApplyCurrentStackToComponents()
{
    S_Station st;
    GetStackRecord(st, GetCurrentIndex(TABLE_ST));
    for (S_EComponent& ec : m_vecEC) {
        if (ec.STNo != st.ID)
            continue;
        ec.PHead = quint16(st.PHead);
        ec.Height = quint16(st.Height);
        ec.Speed = quint16(st.Speed);
        ec.Skip = quint16(st.Status);
    }
}

void ProgramFileEditMgr::SetStationByNote(const QString& text, S32 stackId)
{
    for (S_EComponent& ec : m_vecEC)
        if (ec.NoteText() == text)
            ec.STNo = quint16(stackId);
}

void ProgramFileEditMgr::RotateStackComponentsMinus90()
{
    turnStack(m_vecEC, m_vecST, GetCurrentIndex(TABLE_ST), -FULL_TURN / 4);
}

void ProgramFileEditMgr::RotateStackComponents180()
{
    turnStack(m_vecEC, m_vecST, GetCurrentIndex(TABLE_ST), HALF_TURN);
}
