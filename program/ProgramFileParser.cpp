#include "program/ProgramFileParser.h"

#include "program/ProgramFileMgr.h"
#include "program/ProgramTextForms.h"

#include "core/base/GbkText.h"

#include <cstring>

using namespace ProgramTextForms;

namespace {

// The longest text a text field of a program keeps from its cell (a stack's
// name, a calibration point's note, the CAD list's name): a cell holding
// more, as a damaged file may, is cut on reading.
const int kTextFieldBytes = 255;

QString TextField(const QByteArray& cell)
{
    return GbkText::Decode(CutGbk(cell, kTextFieldBytes));
}

// The cells of one row, read from column 2 on.
class RowCells
{
public:
    explicit RowCells(const QList<QByteArray>& cells) : m_cells(cells) {}
    bool has(int column) const { return column < m_cells.size(); }
    const QByteArray& at(int column) const { return m_cells[column]; }

    void readInt(int column, S32& field) const
    {
        if (has(column))
            field = ReadInt(at(column));
    }
    void readMm(int column, S32& field) const
    {
        if (has(column))
            field = ReadMm32(at(column));
    }
    template <typename Small>
    void readLow(int column, Small& field) const // low bits of an int
    {
        if (has(column))
            field = Small(ReadInt(at(column)));
    }
    template <typename Small>
    void readLowMm(int column, Small& field) const
    {
        if (has(column))
            field = Small(ReadMm(at(column)));
    }
    void readText(int column, QString& field) const
    {
        if (has(column))
            field = TextField(at(column));
    }
    void readField(int column, char* field) const // 32-byte GBK field
    {
        if (!has(column))
            return;
        const QByteArray cut = CutGbk(at(column), 31);
        std::memset(field, 0, 32);
        std::memcpy(field, cut.constData(), size_t(cut.size()));
    }

private:
    const QList<QByteArray>& m_cells;
};

enum class Key {
    None, Table, File, Date, Time, PcbFile, PanelType,
    Station, PanelCoord, PanelArray, EComponent, ICTray, PcbCalib, CalibPoint, CalibFactor
};

Key keyOf(const QByteArray& cell)
{
    static const struct { const char* text; Key key; } keys[] = {
        {"Table", Key::Table}, {"FILE", Key::File}, {"DATE", Key::Date}, {"TIME", Key::Time},
        {"PCBFILE", Key::PcbFile}, {"PANELYPE", Key::PanelType}, {"Station", Key::Station},
        {"Panel_Coord", Key::PanelCoord}, {"Panel_Array", Key::PanelArray},
        {"EComponent", Key::EComponent}, {"ICTray", Key::ICTray}, {"PcbCalib", Key::PcbCalib},
        {"CalibPoint", Key::CalibPoint}, {"CalibFator", Key::CalibFactor},
    };
    for (const auto& k : keys)
        if (cell == k.text)
            return k.key;
    return Key::None;
}

S_Station readStation(const RowCells& c)
{
    S_Station st;
    st.Note = QStringLiteral("??");
    c.readInt(2, st.ID);
    c.readMm(3, st.DeltX);
    c.readMm(4, st.DeltY);
    c.readInt(5, st.FeedRates);
    c.readText(6, st.Note);
    c.readMm(7, st.Height);
    c.readInt(8, st.Speed);
    c.readLow(9, st.Status);
    c.readInt(10, st.SizeX);
    c.readInt(11, st.SizeY);
    c.readLow(12, st.nPullStripSpeed);
    return st;
}

S_Panel readPanel(const RowCells& c, bool array)
{
    S_Panel pb;
    c.readInt(2, pb.ID);
    c.readMm(3, pb.X);
    c.readMm(4, pb.Y);
    if (array) {
        c.readInt(5, pb.NumX);
        c.readInt(6, pb.NumY);
    }
    return pb;
}

S_EComponent readComponent(const RowCells& c)
{
    S_EComponent ec;
    c.readLow(2, ec.ID);
    c.readLow(3, ec.PHead);
    c.readLow(4, ec.STNo);
    c.readMm(5, ec.X);
    c.readMm(6, ec.Y);
    c.readLowMm(7, ec.Angle);
    c.readLowMm(8, ec.Height);
    c.readLow(9, ec.Skip);
    c.readLow(10, ec.Speed);
    c.readField(11, ec.Explain);
    c.readField(12, ec.Note);
    return ec;
}

S_ICTray readTray(const RowCells& c)
{
    S_ICTray ic;
    c.readInt(2, ic.ID);
    c.readMm(3, ic.CenterX);
    c.readMm(4, ic.CenterY);
    c.readMm(5, ic.IntervalX);
    c.readMm(6, ic.IntervalY);
    c.readInt(7, ic.NumX);
    c.readInt(8, ic.NumY);
    c.readInt(9, ic.Start);
    return ic;
}

void readFactor(const RowCells& c, S_CalibFactor& f)
{
    S32* fields[] = {&f.PCBX1, &f.PCBY1, &f.PCBX2, &f.PCBY2, &f.PCBX3, &f.PCBY3,
                     &f.SMTX1, &f.SMTY1, &f.SMTX2, &f.SMTY2, &f.SMTX3, &f.SMTY3};
    for (int i = 0; i < 12; ++i)
        c.readInt(2 + i, *fields[i]);
    if (c.has(14))
        f.DeltaAngle = ReadReal(c.at(14));
}

} // namespace

namespace {

// Cells of a whole factor row: key, index, twelve points, the angle.
const int kFactorCells = 15;

// True when the last byte that is not white space is followed by a line
// end: the last line was written to its end.
bool LastLineEnded(const QByteArray& bytes)
{
    int last = bytes.size() - 1;
    while (last >= 0 && (bytes[last] == ' ' || bytes[last] == '\t' || bytes[last] == '\r' || bytes[last] == '\n'))
        --last;
    return bytes.indexOf('\n', last + 1) >= 0;
}

} // namespace

bool ProgramFileParser::Parse(const QByteArray& bytes, ProgramFileMgr& into)
{
    // A new program is an empty file: it reads as no rows at all.
    if (bytes.isEmpty())
        return true;
    if (LooksBinary(bytes))
        return false;
    Key lastKey = Key::None; // of the last line that is not blank
    int lastCells = 0;
    char separator = ' ';
    int calibPoints = 0;
    bool recognised = false;
    for (const QByteArray& line : Lines(bytes)) {
        if (separator == ' ' && line.trimmed().startsWith("separated"))
            separator = ',';
        const QList<QByteArray> cells = SplitCells(line, separator);
        if (cells.isEmpty())
            continue;
        const Key key = keyOf(cells[0]);
        if (!line.trimmed().isEmpty()) {
            lastKey = key;
            lastCells = cells.size();
        }
        if (key == Key::None)
            continue;
        recognised = true;
        if (cells.size() < 2)
            continue;
        const RowCells row(cells);
        switch (key) {
        case Key::PcbFile:
            into.m_strPcbFile = TextField(cells[1]);
            break;
        case Key::PanelType:
            into.m_nPanelType = ReadInt(cells[1]);
            break;
        case Key::Station:
            into.m_vecST.append(readStation(row));
            break;
        case Key::PanelCoord:
        case Key::PanelArray:
            into.m_vecPB.append(readPanel(row, key == Key::PanelArray));
            break;
        case Key::EComponent:
            into.m_vecEC.append(readComponent(row));
            break;
        case Key::ICTray:
            into.m_vecIC.append(readTray(row));
            break;
        case Key::PcbCalib:
            row.readLow(2, into.m_PcbCalib.nType);
            row.readLow(3, into.m_PcbCalib.nAlg);
            row.readLow(4, into.m_PcbCalib.nFinished);
            break;
        case Key::CalibPoint:
            if (cells.size() >= 3 && calibPoints < 3) {
                S_CalibPoint& pt = into.m_PcbCalib.Points[calibPoints++];
                row.readMm(3, pt.X);
                row.readMm(4, pt.Y);
                row.readText(5, pt.Note);
            }
            break;
        case Key::CalibFactor:
            readFactor(row, into.m_PcbCalib.Factor);
            break;
        default: // Table, FILE, DATE, TIME: nothing to keep
            break;
        }
    }
    // Every program file ends with its whole factor row and a line end; a
    // file that does not was cut short (a truncated copy, a full disk).
    return recognised && lastKey == Key::CalibFactor && lastCells >= kFactorCells && LastLineEnded(bytes);
}
