/*
 * Gives checked access to the tables of one program: counts, copies of single rows, and lookups by
 * stack id or note. Row getters copy into the caller's record and leave it alone when the index is
 * out of range; those returning void give no other sign, so preset the record before calling them.
 * Lookups scan from the top and stop at the first match. The panel type decides how the panel
 * table is read: as a list of boards, or as one array definition in record 0.
 */
#include "program/ProgramFileMgr.h"

#include "core/base/GbkText.h"

#include <algorithm>

ProgramFileMgr::ProgramFileMgr(QObject* parent)
    : QObject(parent)
{
    // Records start at their defaults: calibration points 0, 0, 0 with an
    // empty note, offsets {0, 0, 0}, feed types {0, 8}.
}

ProgramFileMgr::~ProgramFileMgr() = default;

QString ProgramFileMgr::GetProgramBaseName() const
{
    const int dot = m_strProgramFile.indexOf(QLatin1Char('.'));
    // A name that begins with a dot counts as having no suffix: ".abc" is returned whole here, and
    // GetProgramSuffix gives an empty text for it.
    if (dot <= 0)
        return m_strProgramFile;
    return m_strProgramFile.left(dot);
}

QString ProgramFileMgr::GetProgramSuffix() const
{
    const int dot = m_strProgramFile.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    // Everything after the first dot belongs to the suffix, so "a.B.CSV" gives "b.csv".
    return m_strProgramFile.mid(dot + 1).toLower();
}

void ProgramFileMgr::SetPanelType(S32 type)
{
    m_nPanelType = type;
    S_Panel first;
    first.ID = 1;
    // The old records go even when the type stays the same. They could not be carried over,
    // because a record is a board in a coordinate list but an array definition or a skipped board
    // in an array.
    m_vecPB.clear();
    m_vecPB.append(first);
}

S32 ProgramFileMgr::GetTableCount(S32 kind) const
{
    switch (kind) {
    case TABLE_EC: return m_vecEC.size();
    case TABLE_ST: return m_vecST.size();
    // In array mode the records after the first name boards to skip, so they are not rows of their
    // own; GetPanelCount still counts them.
    case TABLE_PB: return m_nPanelType == PANEL_ARRAY ? 1 : m_vecPB.size();
    case TABLE_ICTRAY: return m_vecIC.size();
    case TABLE_CALIB: return 2;
    case TABLE_CSV: return m_vecCsv.size();
    default: return -1;
    }
}

S32 ProgramFileMgr::GetEcCount(bool allBoards) const
{
    const S32 n = m_vecEC.size();
    if (!allBoards)
        return n;
    // Multiplied in 64 bits and then clamped: 60000 components on 40000 boards would be
    // 2400000000, and 2147483647 is returned.
    const qint64 all = qint64(n) * GetBoardCount();
    return S32(std::max<qint64>(std::min<qint64>(all, 0x7FFFFFFF), -0x7FFFFFFF - 1));
}

S32 ProgramFileMgr::GetBoardCount() const
{
    if (m_nPanelType == PANEL_COORD)
        return m_vecPB.size();
    if (m_nPanelType != PANEL_ARRAY || m_vecPB.isEmpty())
        return -1;
    // Counts as written in the file: a negative one, or a product beyond 32
    // bits, gives no board at all (the editor still shows and mends them).
    const S_Panel& array = m_vecPB[0];
    if (array.NumX < 0 || array.NumY < 0)
        return 0;
    // One factor is widened before multiplying, otherwise the product would overflow before the
    // test: 50000 x 50000 is 2500000000 and gives 0.
    const qint64 boards = qint64(array.NumX) * array.NumY;
    return boards > 0x7FFFFFFF ? 0 : S32(boards);
}

S32 ProgramFileMgr::GetEcRecord(S_EComponent& out, S32 n) const
{
    if (n < 0 || n >= m_vecEC.size())
        return -1;
    out = m_vecEC[n];
    // The 0 for the last row lets a caller copy rows until it sees 0, without asking for the
    // count.
    return n == m_vecEC.size() - 1 ? 0 : 1;
}

void ProgramFileMgr::GetStackRecord(S_Station& out, S32 n) const
{
    if (n >= 0 && n < m_vecST.size())
        out = m_vecST[n];
}

S32 ProgramFileMgr::GetPanelRecord(S_Panel& out, S32 n) const
{
    if (n < 0 || n >= m_vecPB.size())
        return -1;
    out = m_vecPB[n];
    return 0;
}

S32 ProgramFileMgr::GetIcTrayRecord(S_ICTray& out, S32 n) const
{
    if (n < 0 || n >= m_vecIC.size())
        return -1;
    out = m_vecIC[n];
    return 0;
}

void ProgramFileMgr::GetCsvRow(S_CsvRow& out, S32 n) const
{
    if (n >= 0 && n < m_vecCsv.size())
        out = m_vecCsv[n];
}

QString ProgramFileMgr::GetStackNote(S32 id) const
{
    for (const S_Station& st : m_vecST)
        if (st.ID == id)
            return st.Note;
    return QString();
}

void ProgramFileMgr::GetStackComponentSize(S32 out[2], S32 id) const
{
    out[0] = 0;
    out[1] = 0;
    // -1 stands for "no stack" and gives 0, 0 even if a row carries that id.
    if (id == -1)
        return;
    for (const S_Station& st : m_vecST) {
        if (st.ID == id) {
            out[0] = st.SizeX;
            out[1] = st.SizeY;
            return;
        }
    }
}

S32 ProgramFileMgr::SetStackOffsetById(S32 id, S32 x, S32 y)
{
    for (S_Station& st : m_vecST) {
        // Both sides are cut to 16 bits, so -1 and 65535 name the same stack. Later stacks with
        // the same id keep their offsets.
        if (quint16(st.ID) == quint16(id)) {
            st.DeltX = x;
            st.DeltY = y;
            return 0;
        }
    }
    return -1;
}

S32 ProgramFileMgr::GetHeadByNote(const QString& text) const
{
    const QString wanted = text.toUpper();
    for (const S_EComponent& ec : m_vecEC)
        if (ec.NoteText() == wanted)
            return ec.PHead;
    // Head 1 is also the fallback, so the result does not tell whether a component was found.
    return 1;
}

void ProgramFileMgr::ClearTables()
{
    // IC trays, CSV rows, calibration, panel type and the system stack tables are kept.
    m_vecEC.clear();
    m_vecST.clear();
    m_vecPB.clear();
}

void ProgramFileMgr::GetCalibPoint(S32 n, S_CalibPoint& out) const
{
    if (n >= 0 && n < 3)
        out = m_PcbCalib.Points[n];
}

void ProgramFileMgr::GetSysStackOffset(S_StOffset& out, S32 n) const
{
    // As an unsigned value a negative n becomes huge, so one comparison rejects both ends. The
    // entry for stack 60 is n = 59.
    if (quint32(n) < quint32(StackIds::kRecords))
        out = m_SysStOffset[n];
}

void ProgramFileMgr::GetSysFeedType(S_FeedType& out, S32 n) const
{
    if (quint32(n) < quint32(StackIds::kRecords))
        out = m_SysFeedType[n];
}
