/*
 * Appends component, stack and panel records straight to a manager's own tables, so a program
 * needs no file. The template derives from the load or the edit manager, and its using
 * declarations make the base's members public and let the template body name them unqualified. A
 * test can fill the tables, run the manager's code and read single columns back in table order.
 */
#pragma once
// Small programs built in memory for the program tests.

#include "program/ProgramFileEditMgr.h"
#include "program/ProgramFileLoadMgr.h"

#include <QList>
#include <QPoint>

template <typename Mgr>
class Fixture : public Mgr
{
public:
    using Mgr::m_nPanelType;
    using Mgr::m_PcbCalib;
    using Mgr::m_SysFeedType;
    using Mgr::m_SysStOffset;
    using Mgr::m_strPcbFile;
    using Mgr::m_vecCsv;
    using Mgr::m_vecEC;
    using Mgr::m_vecIC;
    using Mgr::m_vecPB;
    using Mgr::m_vecST;

    // The reference points into m_vecEC: use it before the next append, which may move the
    // records. Numbers are cut to 16 bits, so id 65537 is stored as 1.
    S_EComponent& addEc(int id, int stack, bool skipped = false, int head = 1)
    {
        S_EComponent ec;
        ec.ID = quint16(id);
        ec.STNo = quint16(stack);
        ec.PHead = quint16(head);
        if (skipped)
            ec.Skip |= EC_SKIP;
        m_vecEC.append(ec);
        return m_vecEC.last();
    }
    // Components on the given stacks, ids 1, 2, 3 ...
    void addStacks(const QList<int>& stacks)
    {
        for (int s : stacks)
            addEc(m_vecEC.size() + 1, s);
    }
    // Components 0..count-1, the listed indexes skipped.
    void addEnabled(int count, const QList<int>& skipped)
    {
        // `skipped` holds 0-based indexes, ids start at 1: index 2 skips id 3.
        for (int i = 0; i < count; ++i)
            addEc(i + 1, 1, skipped.contains(i));
    }
    S_Station& addStack(int id, const QString& note, int cnt = 0)
    {
        S_Station st;
        st.ID = id;
        st.Note = note;
        st.Cnt = cnt;
        m_vecST.append(st);
        return m_vecST.last();
    }
    // An array of nx x ny boards; `skipped` are 1-based board numbers.
    void setArray(int nx, int ny, int pitchX, int pitchY, const QList<int>& skipped = {})
    {
        m_nPanelType = PANEL_ARRAY;
        m_vecPB.clear();
        // The first record carries pitch and board counts, later ones only name skipped boards: 3
        // x 2 with board 4 skipped gives ids 1 and 4.
        m_vecPB.append(S_Panel{1, pitchX, pitchY, nx, ny});
        for (int b : skipped)
            m_vecPB.append(S_Panel{b, 0, 0, 2, 2});
    }
    void setCoord(const QList<QPoint>& boards)
    {
        m_nPanelType = PANEL_COORD;
        m_vecPB.clear();
        int id = 1;
        for (const QPoint& p : boards)
            m_vecPB.append(S_Panel{id++, p.x(), p.y(), 2, 2});
    }
    QList<int> ids() const
    {
        QList<int> out;
        for (const S_EComponent& ec : m_vecEC)
            out << ec.ID;
        return out;
    }
    QList<int> stacks() const
    {
        QList<int> out;
        for (const S_EComponent& ec : m_vecEC)
            out << ec.STNo;
        return out;
    }
    QList<int> heads() const
    {
        QList<int> out;
        for (const S_EComponent& ec : m_vecEC)
            out << ec.PHead;
        return out;
    }
};

typedef Fixture<ProgramFileLoadMgr> LoadProgram;
typedef Fixture<ProgramFileEditMgr> EditProgram;

Q_DECLARE_METATYPE(QList<QPoint>)
