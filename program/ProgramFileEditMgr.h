#pragma once
// A program being edited, or the result of converting a CAD component
// list, with the edit page's view state of every table kind.

#include "program/ProgramFileMgr.h"

class ProgramFileEditMgr : public ProgramFileMgr
{
    Q_OBJECT
public:
    ProgramFileEditMgr();
    ~ProgramFileEditMgr() override;

protected:
    // Per table kind: the first visible row, and the cursor row within the
    // visible page.
    S32 m_nPageStart[TABLE_KINDS] = {};
    S32 m_nCursor[TABLE_KINDS] = {};
};
