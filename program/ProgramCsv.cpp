// CAD component lists: reading them, and turning their rows into stacks
// and components.
#include "program/ProgramFileMgr.h"

#include "program/CsvListReader.h"
#include "program/ProgramFileSave.h"
#include "program/WorkFolders.h"

#include "core/base/FixedPoint.h"
#include "core/base/MessageSink.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <new>

namespace {

// Millimetres to hundredths, further decimals dropped, kept inside 32 bits.
S32 hundredths(double mm)
{
    const double limit = 21474836.0;
    return S32(FixedPoint::ToUnits(std::max(-limit, std::min(limit, mm)), 2));
}

// CAD rotation (whole degrees) to the placement angle in 0.01 degree:
// turned by 90 degrees and brought into -180..180.
qint16 placementAngle(S32 rotation)
{
    qint64 w = (qint64(rotation) + 90) % 360;
    if (w < -180)
        w = w % 180 + 180;
    else if (w > 180)
        w = w % 180 - 180;
    return qint16(w * 100);
}

// Component ids run from 1; 0xFFFF marks the end of the program.
const int kLastComponentId = 0xFFFE;

bool takesRow(const S_CsvRow& row, const S_ConvertSet& options)
{
    if (row.Layer == QLatin1String("T") && options.top == 0)
        return false;
    if (row.Layer == QLatin1String("B") && options.top != 0)
        return false;
    return true;
}

} // namespace

S32 ProgramFileMgr::ReadPCBFileInfo(const QString& name)
{
    const QString path = WorkFolders::InFiles(name);
    QByteArray bytes;
    bool readError = false;
    if (!ProgramFileSave::Load(path, &bytes, &readError)) {
        m_vecCsv.clear();
        ShowConfirmationInfo(QStringLiteral("Unable to open file)"));
        return -1;
    }
    QVector<S_CsvRow> rows;
    bool ok = !readError;
    try {
        ok = ok && CsvListReader::Parse(bytes, rows);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        ShowConfirmationInfo(QStringLiteral("ReadPCBFileInfo Failure!"));
        return -1;
    }
    m_vecCsv = rows;
    return 0;
}

S32 ProgramFileMgr::ConvertCsvToProgram(S_ConvertSet options)
{
    if (m_vecCsv.isEmpty())
        return -1;
    const auto taken = std::count_if(m_vecCsv.cbegin(), m_vecCsv.cend(),
                                     [&](const S_CsvRow& row) { return takesRow(row, options); });
    if (taken > kLastComponentId) {
        // The ids would run into the end marker and wrap: refused whole.
        ShowConfirmationInfo(QCoreApplication::translate("ProgramFileMgr", "CAD 文件的器件数 %1 超过上限 %2，无法转换")
                                 .arg(taken)
                                 .arg(kLastComponentId));
        return -2;
    }
    m_vecEC.clear();
    m_vecST.clear();
    m_vecPB.clear();

    // One stack per part name, matched without regard to case; each name
    // is upper-cased once and found by hash, so a long list converts in
    // linear time.
    QHash<QString, int> stackOfName;
    QVector<int> stackOfRow(m_vecCsv.size(), -1);
    S32 nextStack = 1;
    for (int i = 0; i < m_vecCsv.size(); ++i) {
        const S_CsvRow& row = m_vecCsv.at(i);
        if (!takesRow(row, options))
            continue;
        const QString name = row.Comment.toUpper();
        auto found = stackOfName.constFind(name);
        if (found != stackOfName.cend()) {
            ++m_vecST[*found].Cnt;
            stackOfRow[i] = *found;
            continue;
        }
        S_Station st;
        st.ID = nextStack++;
        st.Note = row.Comment;
        st.Cnt = 1;
        stackOfRow[i] = m_vecST.size();
        stackOfName.insert(name, m_vecST.size());
        m_vecST.append(st);
    }

    quint16 nextId = 1;
    for (int i = 0; i < m_vecCsv.size(); ++i) {
        const S_CsvRow& row = m_vecCsv.at(i);
        if (stackOfRow.at(i) < 0)
            continue;
        S_EComponent ec;
        ec.ID = nextId++;
        ec.PHead = 1;
        ec.STNo = quint16(m_vecST.at(stackOfRow.at(i)).ID);
        ec.X = hundredths(row.Coord[0]);
        if (row.Layer == QLatin1String("B") && options.bottomMirror)
            ec.X = -ec.X;
        ec.Y = hundredths(row.Coord[1]);
        ec.Angle = placementAngle(row.Angle);
        ec.SetNote(row.Comment);
        ec.SetExplain(row.Designator);
        m_vecEC.append(ec);
    }

    m_vecPB.append(S_Panel{1, 0, 0, 2, 2});
    if (options.useDoubleHead)
        AssignDualHeads();
    return 0;
}
