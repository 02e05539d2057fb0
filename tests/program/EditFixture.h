#pragma once
// Records of the component, stack or panel table by id, for the edit tests.

#include "ProgramFixture.h"

#include <QList>

inline void addRecordsOfKind(EditProgram& p, int kind, const QList<int>& ids)
{
    for (int id : ids) {
        if (kind == TABLE_EC)
            p.addEc(id, 1);
        else if (kind == TABLE_ST)
            p.addStack(id, QStringLiteral("s"));
        else
            p.m_vecPB.append(S_Panel{id, 0, 0, 2, 2});
    }
}

inline QList<int> idsOfKind(const EditProgram& p, int kind)
{
    QList<int> out;
    if (kind == TABLE_EC)
        return p.ids();
    if (kind == TABLE_ST)
        for (const S_Station& st : p.m_vecST)
            out << st.ID;
    else
        for (const S_Panel& pb : p.m_vecPB)
            out << pb.ID;
    return out;
}

// The ids 1..n.
inline QList<int> idRange(int n)
{
    QList<int> out;
    for (int id = 1; id <= n; ++id)
        out << id;
    return out;
}
