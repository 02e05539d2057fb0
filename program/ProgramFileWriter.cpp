/*
 * Turns a program held in memory into the comma-separated text that ProgramFileParser reads back.
 * Both public builders call build, which appends one section after another to a Rows buffer; the
 * flag singleBoard changes the panel type, the panel rows and the component rows. The parser finds
 * values by key and column, so a change to a key, a column or the last row has to be made on both
 * sides.
 */
#include "program/ProgramFileWriter.h"

#include "program/ProgramFileMgr.h"
#include "program/ProgramTextForms.h"

#include "core/base/GbkText.h"

#include <QVector>

using namespace ProgramTextForms;

namespace {

const char CRLF[] = "\r\n";
// Ends the row and adds a bare LF, so an empty line follows it.
const char CRLF_LF[] = "\r\n\n";

class Rows
{
public:
    QByteArray bytes;

    // A row of cells joined by commas.
    Rows& row(const QList<QByteArray>& cells, const char* end)
    {
        for (int i = 0; i < cells.size(); ++i) {
            if (i)
                bytes += ',';
            bytes += cells[i];
        }
        bytes += end;
        return *this;
    }
    Rows& line(const char* text, const char* end)
    {
        bytes += text;
        bytes += end;
        return *this;
    }
    Rows& blankLines(int n)
    {
        for (int i = 0; i < n; ++i)
            bytes += CRLF;
        return *this;
    }
};

// The length stops at 32, so a field that is filled to its last byte without a NUL is not read
// past its end.
QByteArray fieldBytes(const char* field)
{
    return QByteArray(field, int(qstrnlen(field, 32)));
}

// The cells stand in the order in which the parser's readComponent takes them, with ID in column 2
// after the key and the row number. The offsets are 64-bit, so adding them to X and Y cannot
// overflow. On reading, Explain is cut to 31 bytes, suffix included.
QList<QByteArray> componentCells(const S_EComponent& ec, qint64 no, qint64 id, qint64 dx, qint64 dy,
                                 const QByteArray& explainSuffix)
{
    return {"EComponent", Int(no), Int(id), Int(ec.PHead), Int(ec.STNo),
            Mm(ec.X + dx), Mm(ec.Y + dy), Mm(ec.Angle), Mm(ec.Height),
            Int(ec.Skip), Int(ec.Speed),
            TextCell(fieldBytes(ec.Explain) + explainSuffix), TextCell(fieldBytes(ec.Note))};
}

} // namespace

QByteArray ProgramFileWriter::Build(const ProgramFileMgr& program, const QString& name,
                                    const QDateTime& now)
{
    return build(program, name, now, false);
}

QByteArray ProgramFileWriter::BuildSingleBoard(const ProgramFileMgr& program, const QString& name,
                                               const QDateTime& now)
{
    return build(program, name, now, true);
}

QByteArray ProgramFileWriter::build(const ProgramFileMgr& p, const QString& name,
                                    const QDateTime& now, bool singleBoard)
{
    Rows out;
    out.line("separated", CRLF);
    out.row({"FILE", TextCell(name)}, CRLF);
    out.row({"PCBFILE", TextCell(p.m_strPcbFile)}, CRLF);
    out.row({"DATE", now.date().toString(QStringLiteral("yyyy/MM/dd")).toLatin1()}, CRLF);
    out.row({"TIME", now.time().toString(QStringLiteral("hh:mm:ss")).toLatin1()}, CRLF);
    // PANELYPE is spelled as the parser's key table has it; another spelling would be skipped on
    // reading. A flattened program gets type 0 here, while the code below still goes by the
    // program's own type to find the board offsets.
    out.row({"PANELYPE", Int(singleBoard ? 0 : p.m_nPanelType)}, CRLF_LF);

    out.line("Table,No.,ID,DeltX,DeltY,FeedRates,Note,Height,Speed,Status,SizeX,SizeY,nPullStripSpeed",
             CRLF_LF);
    for (int i = 0; i < p.m_vecST.size(); ++i) {
        const S_Station& st = p.m_vecST[i];
        // Status and nPullStripSpeed are signed 16-bit fields written as unsigned: -1 becomes
        // 65535, and the parser's readLow turns the low 16 bits back into -1.
        out.row({"Station", Int(i), Int(st.ID), Mm(st.DeltX), Mm(st.DeltY), Int(st.FeedRates),
                 TextCell(st.Note), Mm(st.Height), Int(st.Speed), Int(quint16(st.Status)),
                 Int(st.SizeX), Int(st.SizeY), Int(quint16(st.nPullStripSpeed))},
                CRLF_LF);
    }
    out.blankLines(2);

    const bool array = p.m_nPanelType == PANEL_ARRAY;
    out.line(array ? "Table,No.,ID,IntervalX,IntervalY,NumX,NumY" : "Table,No.,ID,DeltX,DeltY", CRLF_LF);
    if (singleBoard) {
        out.blankLines(1);
    } else {
        for (int i = 0; i < p.m_vecPB.size(); ++i) {
            const S_Panel& pb = p.m_vecPB[i];
            if (array)
                out.row({"Panel_Array", Int(i), Int(pb.ID), Mm(pb.X), Mm(pb.Y), Int(pb.NumX), Int(pb.NumY)},
                        CRLF_LF);
            else
                out.row({"Panel_Coord", Int(i), Int(pb.ID), Mm(pb.X), Mm(pb.Y)}, CRLF_LF);
        }
        out.blankLines(2);
    }

    out.line("Table,No.,ID,PHead,STNo.,DeltX,DeltY,Angle,Height,Skip,Speed,Explain,Note", CRLF_LF);
    if (!singleBoard) {
        for (int i = 0; i < p.m_vecEC.size(); ++i) {
            const S_EComponent& ec = p.m_vecEC[i];
            out.row(componentCells(ec, i, ec.ID, 0, 0, QByteArray()), CRLF_LF);
        }
    } else {
        // Every placed board once, in board order. An array leaves out the
        // boards it skips and moves by its pitch; a coordinate list moves
        // each board by its own position relative to the first board.
        const S32 boards = p.GetBoardCount();
        qint64 row = 0;
        for (S32 b = 0; b < boards && !p.m_vecEC.isEmpty(); ++b) {
            qint64 dx = 0, dy = 0;
            if (array) {
                if (p.IsArrayBoardSkipped(b))
                    continue;
                S32 x = 0, y = 0;
                p.GetBoardOffsetInArray(b, x, y);
                dx = x;
                dy = y;
            } else {
                dx = qint64(p.m_vecPB[b].X) - p.m_vecPB[0].X;
                dy = qint64(p.m_vecPB[b].Y) - p.m_vecPB[0].Y;
            }
            // The suffix carries the 0-based board number, so skipped boards leave gaps in it,
            // while rows and IDs run on without any. With 3 components and board 1 of an array
            // skipped, board 2 is marked _P2 and takes rows 3 to 5 with IDs 4 to 6.
            const QByteArray suffix = "_P" + QByteArray::number(b);
            for (const S_EComponent& ec : p.m_vecEC) {
                out.row(componentCells(ec, row, row + 1, dx, dy, suffix), CRLF_LF);
                ++row;
            }
        }
    }
    out.blankLines(2);

    out.line("Table,No.,ID,CenterX,CenterY,IntervalX,IntervalY,NumX,NumY,Start", CRLF_LF);
    for (int i = 0; i < p.m_vecIC.size(); ++i) {
        const S_ICTray& ic = p.m_vecIC[i];
        out.row({"ICTray", Int(i), Int(ic.ID), Mm(ic.CenterX), Mm(ic.CenterY), Mm(ic.IntervalX),
                 Mm(ic.IntervalY), Int(ic.NumX), Int(ic.NumY), Int(ic.Start)},
                CRLF_LF);
    }
    out.blankLines(2);

    const S_PcbCalib& calib = p.m_PcbCalib;
    out.line("Table,No.,nType,nAlg,nFinished", CRLF_LF);
    out.row({"PcbCalib", "0", Int(calib.nType), Int(calib.nAlg), Int(calib.nFinished)}, "\n");
    out.blankLines(1);
    out.line("Table,No.,ID,offsetX,offsetY,Note", CRLF_LF);
    // All three points are written even when unused, because the parser fills Points in the order
    // of the rows and does not read the number or ID cell.
    for (int i = 0; i < 3; ++i) {
        const S_CalibPoint& pt = calib.Points[i];
        out.row({"CalibPoint", Int(i), Int(pt.ID), Mm(pt.X), Mm(pt.Y), TextCell(pt.Note)}, "\n");
    }
    out.blankLines(1);
    out.line("Table,No.,PCBX1,PCBY1,PCBX2,PCBY2,PCBX3,PCBY3,SMTX1,SMTY1,SMTX2,SMTY2,SMTX3,SMTY3,DeltaAngle",
             CRLF_LF);
    const S_CalibFactor& f = calib.Factor;
    // This has to stay the last row, with its 15 cells and its line end: the parser takes a file
    // that ends in any other way as cut short. The key keeps the spelling CalibFator, which the
    // parser compares byte for byte. The points are plain integers, not Mm cells, to match readInt
    // on the other side.
    out.row({"CalibFator", "0", Int(f.PCBX1), Int(f.PCBY1), Int(f.PCBX2), Int(f.PCBY2), Int(f.PCBX3),
             Int(f.PCBY3), Int(f.SMTX1), Int(f.SMTY1), Int(f.SMTX2), Int(f.SMTY2), Int(f.SMTX3),
             Int(f.SMTY3), Real(f.DeltaAngle)},
            CRLF_LF);
    return out.bytes;
}
