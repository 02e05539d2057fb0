// Reading and writing program files, and the single-board copy.
#include "program/ProgramFileMgr.h"

#include "program/ProgramFileParser.h"
#include "program/ProgramFileSave.h"
#include "program/ProgramFileWriter.h"
#include "program/WorkFolders.h"

#include "core/base/MessageSink.h"

#include <QDateTime>
#include <algorithm>
#include <new>

namespace {

// Builds the file's text at the present moment and saves it under the
// program path of the name.
template <typename Build>
bool saveProgramText(const QString& name, Build build)
{
    QByteArray bytes;
    // Only building the text is guarded: when memory runs out, the function returns before Save is
    // reached, so a file already under that name is not touched.
    try {
        bytes = build(QDateTime::currentDateTime());
    } catch (const std::bad_alloc&) {
        ShowConfirmationInfo(QStringLiteral("WriteProgramFileInfo Failure!"));
        return false;
    }
    return ProgramFileSave::Save(ProgramFileMgr::ProgramFilePath(name), bytes,
                                 QStringLiteral("WriteProgramFileInfo"));
}

} // namespace

ProgramFileMgr::ProgramFileMgr(const QString& name)
    : QObject(nullptr)
{
    if (name.isEmpty())
        return;
    m_strProgramFile = name;
    m_nPanelType = PANEL_COORD;
    ReadProgramFileInfo(name);
    // Both copies start equal, with entry i carrying stack id i + 1, so the offsets do not count
    // as changed until one is edited.
    for (int i = 0; i < StackIds::kRecords; ++i)
        m_SysStOffset[i] = m_SysStOffsetOnDisk[i] = S_StOffset{quint8(i + 1), 0, 0};
}

QString ProgramFileMgr::ProgramFilePath(const QString& name)
{
    QString base = name;
    // Either separator is accepted. With neither present the position is -1, and mid(0) keeps the
    // whole name. "jobs\a.b.csv" becomes "a.b.csv", is cut at its first dot to "a", and ends as
    // "a.dpv".
    const int slash = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    base = base.mid(slash + 1);
    const int dot = base.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        base = base.left(dot);
    return WorkFolders::InFiles(base + QStringLiteral(".dpv"));
}

void ProgramFileMgr::ReadProgramFileInfo(const QString& name)
{
    QByteArray bytes;
    bool readError = false;
    // A failed Load returns without a message. A read error flagged by a Load that succeeded goes
    // on to the refusal message below, and Parse is then skipped.
    if (!ProgramFileSave::Load(ProgramFilePath(name), &bytes, &readError))
        return;
    // Parse into a scratch program so a refused file changes nothing here.
    ProgramFileMgr scratch;
    // The scratch program starts from this manager's values, because all three are copied back
    // after a successful parse; a value the parser leaves alone thus survives the round trip.
    scratch.m_strPcbFile = m_strPcbFile;
    scratch.m_nPanelType = m_nPanelType;
    scratch.m_PcbCalib = m_PcbCalib;
    bool ok = !readError;
    try {
        ok = ok && ProgramFileParser::Parse(bytes, scratch);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        ShowConfirmationInfo(QStringLiteral("ReadProgramFileInfo Failure!"));
        return;
    }
    m_strPcbFile = scratch.m_strPcbFile;
    m_nPanelType = scratch.m_nPanelType;
    m_PcbCalib = scratch.m_PcbCalib;
    // Rows are added to those already present, so a second read into the same manager would keep
    // both sets. Read into a manager whose tables are empty.
    m_vecST += scratch.m_vecST;
    m_vecPB += scratch.m_vecPB;
    m_vecEC += scratch.m_vecEC;
    m_vecIC += scratch.m_vecIC;
    // Runs after the merge, so a default is added only where the combined table is still empty.
    AppendReadDefaults();
}

void ProgramFileMgr::AppendReadDefaults()
{
    if (m_vecEC.isEmpty()) {
        S_EComponent ec;
        ec.ID = 1;
        // Placeholder texts keep this record from being reported by the edit checks, which look
        // for an empty designator or comment.
        ec.SetExplain(QStringLiteral("?"));
        ec.SetNote(QStringLiteral("??"));
        m_vecEC.append(ec);
    }
    if (m_vecST.isEmpty()) {
        S_Station st;
        st.ID = 1;
        m_vecST.append(st);
    }
    if (m_vecPB.isEmpty())
        m_vecPB.append(S_Panel{1, 0, 0, 2, 2});
}

bool ProgramFileMgr::WriteProgramFileInfo(const QString& name)
{
    return saveProgramText(name, [&](const QDateTime& now) { return ProgramFileWriter::Build(*this, name, now); });
}

void ProgramFileMgr::SaveSingleBoardFile(const QString& name)
{
    // Drops the result; a caller that must know whether the file was written uses
    // WriteSingleBoardFileInfo.
    WriteSingleBoardFileInfo(name);
}

bool ProgramFileMgr::WriteSingleBoardFileInfo(const QString& name)
{
    return saveProgramText(name, [&](const QDateTime& now) {
        return ProgramFileWriter::BuildSingleBoard(*this, name, now);
    });
}
