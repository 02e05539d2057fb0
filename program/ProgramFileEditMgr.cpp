/*
 * Builds the edited program from a program file or a CAD component list, and changes single
 * entries of the system stack tables, which are indexed by stack id minus one, so a given row is
 * first translated into the id stored there.
 */
#include "program/ProgramFileEditMgr.h"

ProgramFileEditMgr::ProgramFileEditMgr() = default;

ProgramFileEditMgr::ProgramFileEditMgr(const QString& name, bool csv)
{
    if (name.isEmpty())
        return;
    // Panel type and point ids come before the read, which starts from the values already held
    // here.
    m_nPanelType = PANEL_COORD;
    for (int i = 0; i < 3; ++i) {
        m_PcbCalib.Points[i] = S_CalibPoint();
        m_PcbCalib.Points[i].ID = i + 1;
    }
    m_strProgramFile = name;
    m_strPcbFile = name;
    if (csv) {
        ReadPCBFileInfo(name);
    } else {
        ReadProgramFileInfo(name);
        ReadSysSTOffsetInfo();
        ReadSysFeedTypeInfo();
    }
}

ProgramFileEditMgr::~ProgramFileEditMgr() = default;

void ProgramFileEditMgr::SetSysStackOffset(const S_Station& st, S32 n)
{
    if (n < 0 || n >= m_vecST.size())
        return;
    const S32 id = m_vecST[n].ID;
    // Row 0 holding stack 60 changes entry 59.
    if (id < 1 || id > StackIds::kRecords)
        return;
    m_SysStOffset[id - 1].DetaX = st.DeltX;
    m_SysStOffset[id - 1].DetaY = st.DeltY;
}

void ProgramFileEditMgr::SetSysFeedType(S32 value, S32 n)
{
    if (n < 0 || n >= m_vecST.size())
        return;
    const S32 id = m_vecST[n].ID;
    if (id >= 1 && id <= StackIds::kRecords)
        m_SysFeedType[id - 1].Type = value;
}
