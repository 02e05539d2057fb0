#pragma once
// One placement program in memory, with the machine's two system stack
// tables (an entry for each of the StackIds::kRecords stacks). The edit,
// conversion and run managers derive from it.
//
// Row indexes are 0-based. Out-of-range indexes and unknown ids never fail
// loudly: they give -1 (-9999 for a sort key) and leave the caller's record
// as it was.

#include "program/ProgramRecords.h"
#include "program/StackIds.h"

#include <QObject>
#include <QString>
#include <QVector>

class ProgramFileMgr : public QObject
{
    Q_OBJECT
public:
    static const S32 NO_SORT_KEY = -9999;

    explicit ProgramFileMgr(QObject* parent = nullptr);
    // Reads the program file of the name (no caller needs this one).
    explicit ProgramFileMgr(const QString& name);
    ~ProgramFileMgr() override;

    // Files (ProgramFileIo.cpp, SysStackFiles.cpp, ProgramCsv.cpp) ------
    // "<working directory>/Files/<base name>.dpv", the base name being the
    // name without directory and without everything from its first '.'.
    static QString ProgramFilePath(const QString& name);
    // Reads the program file into this freshly built manager, then fills
    // the tables the file left empty with one default record each. A file
    // that cannot be opened leaves the manager as it was; a file that is
    // not a program file is refused with "ReadProgramFileInfo Failure!"
    // and leaves it as it was too.
    void ReadProgramFileInfo(const QString& name);
    // Writes the whole program; false when nothing was written (the old
    // file then stays as it was).
    bool WriteProgramFileInfo(const QString& name);
    // The program flattened to one board, saved under the name.
    void SaveSingleBoardFile(const QString& name);
    bool WriteSingleBoardFileInfo(const QString& name);
    // "SysParams/sysSTInfo.dpv" and "SysParams/sysFeedTypeInfo.dpv".
    void ReadSysSTOffsetInfo();
    void ReadSysFeedTypeInfo();
    bool WriteSysSTOffsetInfo();
    bool WriteSysFeedTypeInfo();
    // The two files with a new manager's tables (offsets 0, feed types 8),
    // each only where it is missing: a machine that was set up has both,
    // and an operator's values are never overwritten. False when a write
    // failed.
    static bool WriteMissingSysStackFiles();
    // True when the system stack offsets differ from what was last read
    // from or written to their file.
    bool SysStackOffsetsChanged() const;
    // Reads a CAD component list from "Files"; 0, or -1 when it cannot be
    // opened or read.
    S32 ReadPCBFileInfo(const QString& name);
    // Builds stacks and components from the CAD rows; 0, -1 without rows,
    // or -2 (told, nothing changed) when the rows taken need more component
    // ids than 1 to 65534.
    S32 ConvertCsvToProgram(S_ConvertSet options);

    // Names ------------------------------------------------------------
    QString GetProgramFileName() const { return m_strProgramFile; }
    QString GetPcbFileName() const { return m_strPcbFile; }
    void SetProgramFileName(const QString& name) { m_strProgramFile = name; }
    void SetPcbFileName(const QString& name) { m_strPcbFile = name; }
    // The program name up to its first '.' (the whole name when it has none
    // or begins with it), and the lower-cased rest.
    QString GetProgramBaseName() const;
    QString GetProgramSuffix() const;

    // Tables -------------------------------------------------------------
    S32 GetPanelType() const { return m_nPanelType; }
    // Sets the type and leaves exactly one panel record {1, 0, 0, 2, 2}.
    void SetPanelType(S32 type);

    S32 GetStackCount() const { return m_vecST.size(); }
    S32 GetPanelCount() const { return m_vecPB.size(); }
    S32 GetIcTrayCount() const { return m_vecIC.size(); }
    S32 GetCsvRowCount() const { return m_vecCsv.size(); }
    // Rows of a table kind; panel records count 1 in array mode, the PCB
    // calibration always 2; -1 for an unknown kind.
    S32 GetTableCount(S32 kind) const;
    // Components, times the board count when allBoards (held within 32
    // bits).
    S32 GetEcCount(bool allBoards) const;
    // Coordinate list: panel records; array: NumX x NumY of record 0 (0
    // when a count is negative or the product leaves 32 bits), -1 without a
    // record; -1 for another panel type.
    S32 GetBoardCount() const;

    // 1 when more components follow, 0 for the last, -1 out of range.
    S32 GetEcRecord(S_EComponent& out, S32 n) const;
    void GetStackRecord(S_Station& out, S32 n) const;
    S32 GetPanelRecord(S_Panel& out, S32 n) const;   // 0 or -1
    S32 GetIcTrayRecord(S_ICTray& out, S32 n) const; // 0 or -1
    void GetCsvRow(S_CsvRow& out, S32 n) const;

    // Note of the first stack with the id; empty when there is none.
    QString GetStackNote(S32 id) const;
    // SizeX, SizeY of the first stack with the id; 0, 0 when not found.
    void GetStackComponentSize(S32 out[2], S32 id) const;
    // DeltX, DeltY of the first stack with the id (16-bit compare); 0 or -1.
    S32 SetStackOffsetById(S32 id, S32 x, S32 y);
    // PHead of the first component whose Note equals the text in upper
    // case; 1 when none does.
    S32 GetHeadByNote(const QString& text) const;
    // Empties the component, stack and panel tables.
    void ClearTables();

    // PCB calibration ----------------------------------------------------
    void GetPcbCalib(S_PcbCalib& out) const { out = m_PcbCalib; }
    void SetPcbCalib(const S_PcbCalib& in) { m_PcbCalib = in; }
    quint8 GetCalibType() const { return m_PcbCalib.nType; }
    quint8 GetCalibAlg() const { return m_PcbCalib.nAlg; }
    quint8 GetCalibFinished() const { return m_PcbCalib.nFinished; }
    void GetCalibFactor(S_CalibFactor& out) const { out = m_PcbCalib.Factor; }
    void GetCalibPoint(S32 n, S_CalibPoint& out) const;

    // System stack tables (entry n belongs to stack n + 1) ---------------
    void GetSysStackOffset(S_StOffset& out, S32 n) const;
    void GetSysFeedType(S_FeedType& out, S32 n) const;

    // Queries and ordering (ProgramQueries.cpp) --------------------------
    // Key of row n: "Comp.ID", "Material stack", "X", "Y" (components),
    // "Stack ID", "Cnt" (stacks); -9999 when there is none.
    S32 GetSortKey(S32 kind, const QString& key, S32 n) const;
    // Stable sort of the component or stack table by a key.
    void SortTable(S32 kind, const QString& key, bool ascending);
    // Moves row `from` so that it stands at `to`; 0, or -1 out of range.
    S32 MoveRecord(S32 kind, S32 from, S32 to);
    // Components: ids 1, 2, 3 ... in table order; stacks: sorted by id.
    S32 RenumberIds(S32 kind);
    // Sorted by stack, heads 1, 2, 1, 2 ... by position.
    void AssignDualHeads();
    // Sorted by stack, each stack's run zipped with what follows it, then
    // heads 1, 2, 1, 2 ...
    void AssignDualHeadsGrouped();
    bool GetStationRun(S32 start, S32& runLength, S32& nextStart, S32& nextLength) const;
    S32 InterleaveStationRun(S32 runStart, S32 runLength, S32 blockStart, S32 blockLength);
    // Id of the first stack whose Note equals the text, case ignored; -1.
    S32 FindStackIdByNote(const QString& text) const;
    // Offset of board n added to a component's position: (0, 0) on a
    // coordinate list, the array pitch times the board's column and row on
    // an array. n, or -1 when there is no such board.
    S32 GetBoardOffset(S32 out[2], quint16 n) const;
    // Array offset of board n from record 0; (0, 0) without a usable array.
    void GetBoardOffsetInArray(S32 n, S32& x, S32& y) const;

    // Run states (ProgramRunState.cpp) -----------------------------------
    // 1 n is the last enabled component, 0 more follow, -2 just past the
    // last, -1 out of range.
    S32 GetEcRunState(S32 n) const;
    // The same for boards; boards the array skips at its end do not count
    // as following, so the last placed board answers 1.
    S32 GetBoardRunState(quint16 n) const;

protected:
    friend class ProgramFileParser;
    friend class ProgramFileWriter;

    bool IsArrayBoardSkipped(S32 index) const;
    // One default component, stack and panel record where a read file had
    // none.
    void AppendReadDefaults();

    QString m_strProgramFile;
    QString m_strPcbFile;
    S_PcbCalib m_PcbCalib;
    QVector<S_EComponent> m_vecEC;
    QVector<S_Station> m_vecST;
    QVector<S_Panel> m_vecPB;
    QVector<S_ICTray> m_vecIC;
    QVector<S_CsvRow> m_vecCsv;
    S_StOffset m_SysStOffset[StackIds::kRecords];
    S_StOffset m_SysStOffsetOnDisk[StackIds::kRecords];
    S_FeedType m_SysFeedType[StackIds::kRecords];
    S32 m_nPanelType = PANEL_COORD;
};

// Straight-line distance of two points in 0.01 mm, free of 32-bit overflow
// for any two positions a program can hold.
double ComponentDistance(S32 x1, S32 y1, S32 x2, S32 y2);
