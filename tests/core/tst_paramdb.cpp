// Checks the authored parameter database as built for the machine: every
// name the program uses is there, every place the program reads directly is
// where the tables are packed, and the look-ups answer what a plain scan of
// the rows answers.

#include "core/Machine.h"
#include "core/base/Tool.h"
#include "program/RecordLimits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>

namespace {

// A bare file name resolves against the working directory. initTestCase puts a fresh copy of the
// built database there, and noNullCells opens the same copy through SQLite directly, so both must
// go through this constant.
const char* const kDb = "smt_param.db";

// Command names the program sends by name; all live in table 50. Every
// "Cmd..." text in the program's sources must be here
// (commandsSentAreListed).
const char* const kCommands[] = {
    "CmdClearRefCoord", "CmdContinue", "CmdDLampOff", "CmdDLampOn", "CmdFilmPull",
    "CmdMachineReset", "CmdMotorClose", "CmdMotorOpen", "CmdMotorStepXn", "CmdMotorStepXp",
    "CmdMotorStepYn", "CmdMotorStepYp", "CmdMotorStop", "CmdOpenCameraDown", "CmdOpenCameraUp",
    "CmdPause", "CmdPinDMotion", "CmdPinPull", "CmdPinReset", "CmdPst1ToUCamrPos",
    "CmdPst2ToUCamrPos", "CmdPumpClose", "CmdPumpOpen", "CmdRestorFactoryFile",
    "CmdSaveToFactoryFile", "CmdSaveToSysFile", "CmdSendRunStatusEnd", "CmdSendRunStatusStart",
    "CmdSetCurPosToDCamer", "CmdSetCurPosToPin", "CmdSetCurPosToTst1", "CmdSetCurPosToTst2",
    "CmdStep", "CmdStop", "CmdSysSTBiasClose", "CmdSysSTBiasOpen", "CmdSysXYCoderClose",
    "CmdSysXYCoderOpen", "CmdToOrigZeroNoV", "CmdToOrigZeroV", "CmdToPinPos", "CmdToSTPos",
    "CmdToSetPos", "CmdTst1Blow", "CmdTst1DMotion", "CmdTst1DMotionReset", "CmdTst1Rotat",
    "CmdTst1RotatReset", "CmdTst1Vacuu", "CmdTst2Blow", "CmdTst2DMotion", "CmdTst2DMotionReset",
    "CmdTst2Rotat", "CmdTst2RotatReset", "CmdTst2Vacuu", "CmdULampOff", "CmdULampOn",
    "CmdUpdateCalibRate", "CmdVacuumClose", "CmdVacuumOpen", "CmdVisuCalibClose",
    "CmdVisuCalibOpen", "CmdVisualDetectClose", "CmdVisualDetectOpen", "CmdXAxisFull",
    "CmdXAxisZero", "CmdYAxisFull", "CmdYAxisZero", "CmdZAxisDetectClose", "CmdZAxisDetectOpen",
};

// Parameter keys the program names, with the table it uses them in. "%1"
// stands for a stack number 0 to 99, "%h" for a head number 1 or 2.
struct Key { const char* name; int table; };
// Expand turns a pattern into full names, so an entry may carry one kind of marker, not both. The
// table given here is the one passed to the look-up, which need not be the one holding the row:
// ECId is asked for with table 1 here, while kPlaces has it at the start of table 3. That works
// because a parameter's number is found by name alone, as lookUpsEqualPlainScan checks.
const Key kKeys[] = {
    {"VER", 1}, {"ReturnOriEcNum", 1}, {"SpeedSet", 1},
    {"InhaleX_%1", 1}, {"InhaleY_%1", 1},
    {"StationType_%1", 1}, {"StationStep_%1", 1}, {"StationX_%1", 1}, {"StationY_%1", 1},
    {"StationDevX_%1", 1}, {"StationDevY_%1", 1},
    {"OriginDevX", 1}, {"OriginDevY", 1}, {"PasteHeadX_0", 1}, {"PasteHeadY_0", 1},
    {"PasteHeadX_1", 1}, {"PasteHeadY_1", 1}, {"LaserX", 1}, {"LaserY", 1}, {"PinX", 1},
    {"PinY", 1}, {"PCBOriginX", 1}, {"PCBOriginY", 1}, {"MachineDistanceX", 1},
    {"MachineDistanceY", 1}, {"VisualCalibOriX", 1}, {"VisualCalibOriY", 1},
    {"X/YCalibConstX", 1}, {"X/YCalibConstY", 1},
    {"ThresholdUp", 1}, {"ThresholdDown", 1}, {"FactorUp", 1}, {"FactorDown", 1},
    {"MotorPulse_XYA", 1}, {"MotorSpeed_XYA", 1}, {"MotorAccel_XYA", 1},
    {"MotorPulse_ZHH", 1}, {"MotorSpeed_ZHH", 1}, {"MotorAccel_ZHH", 1},
    {"VcuuPumpSpeed", 1}, {"BlowPumpSpeed", 1}, {"PasteCompDelay", 1}, {"SuckCompDelay", 1},
    {"SuckIcDelay", 1}, {"VcuuPumpCheckDelay", 1}, {"VisualCalibDelay", 1}, {"PinPreSet", 1},
    {"ZPreSet", 1}, {"ZAxisOriginOffset", 1}, {"PinCmpstX", 1}, {"PinCmpstY", 1},
    {"ZAxisAngle0", 1}, {"ZAxisAngle1", 1}, {"VacuuCheckPHead0_0", 1},
    {"VacuuCheckPHead0_1", 1}, {"VacuuCheckPHead1_0", 1}, {"VacuuCheckPHead1_1", 1},
    {"CurBoardOffsetX", 1}, {"CurBoardOffsetY", 1},
    {"ECId", 1}, {"ECPasteHeadId", 1}, {"ECStationId", 1}, {"ECSpeed", 1}, {"ECPlaceAngle", 1},
    {"ECHeight", 1}, {"ECTargetX", 1}, {"ECTargetY", 1},
    {"CurStatus", 2}, {"CurBoardX", 2},
    {"PTstCon%h", 4}, {"VTst%h", 4}, {"PTstCur%h", 4},
    {"StartX", 7}, {"CurDebugSpeed", 7},
};

// Places the program reads or writes directly: name, table, byte offset, type.
struct Place { const char* name; int table; int offset; int type; };
// Offsets count bytes from the start of the row's own table, and the type is the code GetParamType
// returns: 2 is ParamValue::TypeU16 and 4 is ParamValue::TypeS32. For the numbered names the
// first, second and last entries pin the stride: StationType_0 at 1032 and StationType_1 at 1052
// give 20 bytes, and 1032 + 99 * 20 = 3012 is StationType_99.
const Place kPlaces[] = {
    {"VER", 1, 0, 7}, {"MachineSN", 1, 12, 7}, {"ReturnOriEcNum", 1, 70, 2}, {"SpeedSet", 1, 94, 2},
    {"InhaleX_0", 1, 104, 4}, {"InhaleY_0", 1, 108, 4}, {"InhaleX_1", 1, 112, 4},
    {"InhaleY_1", 1, 116, 4}, {"InhaleX_99", 1, 896, 4}, {"InhaleY_99", 1, 900, 4},
    {"OriginDevX", 1, 904, 4}, {"OriginDevY", 1, 908, 4},
    {"PasteHeadX_0", 1, 912, 4}, {"PasteHeadY_0", 1, 916, 4},
    {"PasteHeadX_1", 1, 920, 4}, {"PasteHeadY_1", 1, 924, 4},
    {"LaserX", 1, 928, 4}, {"LaserY", 1, 932, 4},
    {"PinX", 1, 936, 4}, {"PinY", 1, 940, 4},
    {"PCBOriginX", 1, 944, 4}, {"PCBOriginY", 1, 948, 4},
    {"ThresholdUp", 1, 1012, 2}, {"ThresholdDown", 1, 1014, 2},
    {"FactorUp", 1, 1016, 4}, {"FactorDown", 1, 1020, 4},
    {"StationType_0", 1, 1032, 2}, {"StationStep_0", 1, 1034, 2},
    {"StationX_0", 1, 1036, 4}, {"StationY_0", 1, 1040, 4},
    {"StationDevX_0", 1, 1044, 4}, {"StationDevY_0", 1, 1048, 4},
    {"StationType_1", 1, 1052, 2}, {"StationX_1", 1, 1056, 4}, {"StationY_1", 1, 1060, 4},
    {"StationType_99", 1, 3012, 2}, {"StationX_99", 1, 3016, 4}, {"StationY_99", 1, 3020, 4},
    {"CurStatus", 2, 0, 5}, {"CurBoardX", 2, 8, 4},
    {"ECId", 3, 0, 2}, {"ECPasteHeadId", 3, 4, 2}, {"ECStationId", 3, 6, 2}, {"ECSpeed", 3, 8, 2},
    {"ECPlaceAngle", 3, 10, 3}, {"ECHeight", 3, 12, 2}, {"ECTargetX", 3, 16, 4},
    {"ECTargetY", 3, 20, 4},
    {"PTstCon1", 4, 0, 2},
    {"StartX", 7, 0, 4}, {"CurDebugSpeed", 7, 17, 1},
};

// Blocks read in one request: first name, table, bytes, names that must lie inside.
struct Block { const char* first; int table; int bytes; QStringList inside; };

// Meant for types of fixed width. Text rows carry their own length, so rowsAreSound bounds those
// separately.
int TypeWidth(int type)
{
    return ParamValue::Width(type);
}

// Turns "StationX_%1" into StationX_0 to StationX_99 and "PTstCon%h" into PTstCon1 and PTstCon2; a
// name without a marker comes back as the only entry.
QStringList Expand(const QString& pattern)
{
    QStringList names;
    if (pattern.contains("%1")) {
        // QString::replace edits the string in place, so each round starts from a new copy of the
        // pattern. Reusing one string would lose the marker after the first number.
        for (int i = 0; i < 100; ++i)
            names << QString(pattern).replace("%1", QString::number(i));
    } else if (pattern.contains("%h")) {
        for (int h = 1; h <= 2; ++h)
            names << QString(pattern).replace("%h", QString::number(h));
    } else {
        names << pattern;
    }
    return names;
}

} // namespace

// Holds one Machine, loaded in initTestCase and then only queried. Qt Test runs initTestCase first
// and skips the other slots if it fails, so they may rely on a loaded dictionary. The slots check
// the data from several sides: the raw SQL cells, the rows as loaded, the byte layout computed
// from them, and the names found in the program's sources.
class TestParamDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noNullCells();
    void rowsAreSound();
    void tablesPackWithoutGaps();
    void fixedPlaces();
    void blocksReadTogether();
    void unitsNameTheShownUnit();
    void commandsPresent();
    void commandsSentAreListed();
    void keysPresent();
    void lookUpsEqualPlainScan();
    void boundsTheProgramAlsoHolds();

private:
    // Shared by all the slots. A test that changed the dictionary or its tables would alter what
    // the slots after it see.
    Machine m;
};

void TestParamDb::initTestCase()
{
    // QFile::copy refuses to overwrite, so a copy left by an earlier run must go first. The result
    // is ignored because there may be nothing to remove.
    QFile::remove(kDb);
    QVERIFY(QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), kDb));
    QCOMPARE(m.LoadParamInfo(), 0);
    // Many later checks loop over the dictionary's rows and would pass without testing anything if
    // it were empty.
    QVERIFY(m.GetParamNumericCount() > 0);
}

void TestParamDb::noNullCells()
{
    sqlite3* db = nullptr;
    // Read-only mode also keeps SQLite from creating an empty database when the file is absent;
    // the open fails instead.
    QCOMPARE(sqlite3_open_v2(kDb, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const char* table : {"paraminfonumeric", "paraminfostatus", "paraminfocmd"}) {
        sqlite3_stmt* stmt = nullptr;
        // SQL parameters can stand for values but not for table names, so the name is joined into
        // the text. It comes from the fixed list above.
        const QByteArray sql = QByteArray("SELECT * FROM ") + table;
        QCOMPARE(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The storage class is checked on the raw cell because SQLite's integer and
                // floating-point readers return 0 for NULL, which could not be told from a real
                // zero after loading.
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                    QFAIL(qPrintable(QStringLiteral("NULL in %1 row %2 column %3").arg(table).arg(rows).arg(c)));
            }
        }
        // The statement has to be finalized before the connection closes: sqlite3_close refuses
        // with SQLITE_BUSY while a prepared statement is still open.
        sqlite3_finalize(stmt);
        QVERIFY(rows > 0);
    }
    sqlite3_close(db);
}

void TestParamDb::rowsAreSound()
{
    QSet<QString> names;
    for (const S_ParamInfoNumeric& r : m.Dictionary().Numeric()) {
        // Names must be unique across all the numeric tables, not just within one, because a
        // look-up takes the first row with the name whatever table it is in. A second row of that
        // name would never be reached.
        QVERIFY2(!names.contains(r.strName), qPrintable(r.strName));
        names.insert(r.strName);
        QVERIFY2(r.nTblID >= 1 && r.nTblID <= 7, qPrintable(r.strName));
        QVERIFY2(r.nType >= 1 && r.nType <= 8, qPrintable(r.strName));
        // A text row states its own length, from 1 to kMaxText. For the other types the size must
        // equal the type's width, since offsets are sums of sizes and one wrong size would shift
        // the rows behind it in the table.
        if (r.nType == ParamValue::TypeText)
            QVERIFY2(r.nSize >= 1 && r.nSize <= ParamValue::kMaxText, qPrintable(r.strName));
        else
            QVERIFY2(r.nSize == TypeWidth(r.nType), qPrintable(r.strName));
        QVERIFY2(r.nUnit <= 7, qPrintable(r.strName));
        QVERIFY2(r.fMin <= r.fMax, qPrintable(r.strName));
        // stack values are stored through the decimal setter, which takes up to 3 decimals
        if (r.strName.startsWith("Station") || r.strName.startsWith("Inhale"))
            QVERIFY2(r.nDecimals <= 3, qPrintable(r.strName));
    }
    QSet<QString> statusNames;
    for (const S_ParamInfoStatus& r : m.Dictionary().Status()) {
        QVERIFY(r.nTblID >= 30 && r.nTblID <= 32);
        QVERIFY2(!statusNames.contains(r.strName), qPrintable(r.strName));
        statusNames.insert(r.strName);
    }
    QSet<QString> cmdNames;
    for (const S_ParamInfoCmd& r : m.Dictionary().Commands()) {
        QVERIFY(r.nTblID == 50 || r.nTblID == 51);
        // Commands need to be unique only within their table, so the key joins both, as in
        // "50/CmdStop". The same name may stand in table 50 and in table 51.
        const QString key = QString::number(r.nTblID) + '/' + r.strName;
        QVERIFY2(!cmdNames.contains(key), qPrintable(key));
        cmdNames.insert(key);
        // A code of 255 is not accepted for a command; commandsPresent applies the same rule
        // through GetCmdCode.
        QVERIFY2(r.nCode != 255, qPrintable(r.strName));
    }
    for (int table : {30, 31, 32})
        QVERIFY(std::any_of(m.Dictionary().Status().cbegin(), m.Dictionary().Status().cend(),
                            [table](const S_ParamInfoStatus& r) { return r.nTblID == table; }));
}

void TestParamDb::tablesPackWithoutGaps()
{
    // Pairs of table number and total bytes. The walk below must end exactly on the total, so a
    // row added, dropped or resized shows up even if the offsets before it still agree.
    const QPair<int, int> expected[] = {{1, 3052}, {3, 36}, {4, 12}, {7, 20}};
    for (const auto& e : expected) {
        QVector<const S_ParamInfoNumeric*> rows;
        for (const S_ParamInfoNumeric& r : m.Dictionary().Numeric())
            if (r.nTblID == e.first)
                rows << &r;
        // Tables are laid out in order of parameter number, read as unsigned 16 bits. A field
        // holding -1 would count as 65535 and sort last, not first.
        std::sort(rows.begin(), rows.end(), [](auto a, auto b) {
            return quint16(a->nParamID) < quint16(b->nParamID);
        });
        int offset = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // Two rows with the same number would have no defined order, and so no defined
            // offsets.
            if (i > 0)
                QVERIFY2(quint16(rows[i]->nParamID) != quint16(rows[i - 1]->nParamID),
                         qPrintable(rows[i]->strName)); // one order only
            // The offset is the sum of the sizes before the row. In table 1, VER starts at 0 and
            // takes 12 bytes, which puts MachineSN at 12.
            QCOMPARE(m.GetParamAddr(rows[i]->strName, e.first), offset);
            offset += rows[i]->nSize;
        }
        QCOMPARE(offset, e.second);
    }
    // Table 2 is checked at two places instead of being walked. CurBoardX lies at 8, so the 8
    // bytes from there end exactly at 16, and CurStatus must end at 4.
    QVERIFY(m.GetParamAddr("CurBoardX", 2) + 8 <= 16);
    QCOMPARE(m.GetParamAddr("CurStatus", 2) + m.GetParamSize("CurStatus", 2), 4);
}

void TestParamDb::fixedPlaces()
{
    for (const Place& p : kPlaces) {
        // Presence is checked first, so a missing name is reported by name and not as a puzzling
        // offset mismatch.
        QVERIFY2(m.GetParamNumber(p.name, p.table) >= 0, p.name);
        QCOMPARE(m.GetParamAddr(p.name, p.table), p.offset);
        QCOMPARE(m.GetParamType(p.name, p.table), p.type);
        // The places the program reads the system table copy at, by name.
        if (p.table == 1)
            QCOMPARE(m.SysPlaceOf(p.name), p.offset);
    }
    // Must agree with the PCBOriginX entry in kPlaces. The next line fixes the answer for an
    // unknown name at -1, which cannot be mistaken for an offset, since 0 is a real place.
    QCOMPARE(m.PcbOriginAt(), 944);
    QCOMPARE(m.SysPlaceOf(QStringLiteral("NoSuchPlace")), -1);
    // the switch word: 16 bits at byte 92
    bool found = false;
    // The word is searched for by position, as no name is assumed for it. The flag is needed
    // because the size check never runs if no row starts at byte 92.
    for (const S_ParamInfoNumeric& r : m.Dictionary().Numeric()) {
        if (r.nTblID == 1 && m.GetParamAddr(r.strName, 1) == 92) {
            QCOMPARE(int(r.nSize), 2);
            found = true;
        }
    }
    QVERIFY(found);
    // stack records: 20 bytes each, in stack order
    for (int i = 0; i < 100; ++i) {
        // X and Y alternate, 4 bytes each, so a pair takes 8 bytes. For stack 99 that gives 104 +
        // 792 = 896 for X and 900 for Y.
        QCOMPARE(m.GetParamAddr(QString("InhaleX_%1").arg(i), 1), 104 + 8 * i);
        QCOMPARE(m.GetParamAddr(QString("InhaleY_%1").arg(i), 1), 108 + 8 * i);
        // For stack 1 the record starts at 1052, which puts StationX_1 at 1056 and StationDevY_1
        // at 1068. That last field ends at 1072, where the record of stack 2 begins.
        const int record = 1032 + 20 * i;
        QCOMPARE(m.GetParamAddr(QString("StationType_%1").arg(i), 1), record);
        QCOMPARE(m.GetParamAddr(QString("StationStep_%1").arg(i), 1), record + 2);
        QCOMPARE(m.GetParamAddr(QString("StationX_%1").arg(i), 1), record + 4);
        QCOMPARE(m.GetParamAddr(QString("StationY_%1").arg(i), 1), record + 8);
        QCOMPARE(m.GetParamAddr(QString("StationDevX_%1").arg(i), 1), record + 12);
        QCOMPARE(m.GetParamAddr(QString("StationDevY_%1").arg(i), 1), record + 16);
    }
}

void TestParamDb::blocksReadTogether()
{
    // A named value must lie wholly inside the span that starts at the first name. Moving a row in
    // the database can break this even when its own type and size stay right.
    const Block blocks[] = {
        {"OriginDevX", 1, 104, {"OriginDevY", "PasteHeadX_0", "PasteHeadY_1", "LaserY", "PinY",
                                "PCBOriginY", "MachineDistanceY", "VisualCalibOriY",
                                "X/YCalibConstX", "X/YCalibConstY"}},
        {"MotorPulse_XYA", 1, 12, {"MotorSpeed_XYA", "MotorAccel_XYA", "MotorPulse_ZHH",
                                   "MotorSpeed_ZHH", "MotorAccel_ZHH"}},
        {"ZAxisOriginOffset", 1, 30, {"VcuuPumpSpeed", "BlowPumpSpeed", "PasteCompDelay",
                                      "SuckCompDelay", "SuckIcDelay", "VcuuPumpCheckDelay",
                                      "VisualCalibDelay", "PinPreSet", "ZPreSet"}},
        {"PinCmpstX", 1, 32, {"PinCmpstY", "ZAxisAngle0", "ZAxisAngle1", "VacuuCheckPHead0_0",
                              "VacuuCheckPHead0_1", "VacuuCheckPHead1_0", "VacuuCheckPHead1_1"}},
        {"VacuuCheckPHead0_0", 1, 16, {"VacuuCheckPHead0_1", "VacuuCheckPHead1_0",
                                       "VacuuCheckPHead1_1"}},
        {"PTstCon1", 4, 12, {"VTst1", "PTstCur1", "PTstCon2", "VTst2", "PTstCur2"}},
        {"StartX", 7, 16, {}},
        {"VER", 1, 12, {}},
    };
    for (const Block& b : blocks) {
        const int start = m.GetParamAddr(b.first, b.table);
        for (const QString& name : b.inside) {
            const int at = m.GetParamAddr(name, b.table);
            // Both ends are checked, with the end exclusive. The first block runs from 904 to
            // 1008; PCBOriginY at 948 takes 4 bytes, ends at 952 and so fits. A value that starts
            // inside but runs past the end fails.
            QVERIFY2(at >= start && at + m.GetParamSize(name, b.table) <= start + b.bytes, qPrintable(name));
        }
    }
    // Lying inside a block is not enough, since the type decides how many bytes a value takes and
    // whether it is signed. These names must be signed 32-bit values, and the next two groups
    // unsigned 16-bit ones.
    for (const char* name : {"VacuuCheckPHead0_0", "VacuuCheckPHead0_1", "VacuuCheckPHead1_0",
                             "VacuuCheckPHead1_1", "InhaleX_5", "StationY_5", "FactorUp"})
        QCOMPARE(m.GetParamType(name, 1), int(ParamValue::TypeS32));
    for (const char* name : {"ThresholdUp", "ThresholdDown", "SpeedSet", "ReturnOriEcNum"})
        QCOMPARE(m.GetParamType(name, 1), int(ParamValue::TypeU16));
    for (const char* name : {"PTstCon1", "VTst2", "PTstCur2"})
        QCOMPARE(m.GetParamType(name, 4), int(ParamValue::TypeU16));
    // QCOMPARE wants the same type on both sides, hence the quint8 around the literal.
    QCOMPARE(m.GetParamSize("CurDebugSpeed", 7), quint8(1));
}

void TestParamDb::unitsNameTheShownUnit()
{
    // The unit passes through both steps, from the row's unit number to the text Tool::GetUnitName
    // gives for it, so a change in either the database or the unit names shows here. The decimals
    // checked afterwards complete the picture: with 2 decimals, a held 12345 reads as 123.45 mm.
    const QPair<const char*, const char*> units[] = {
        {"PinX", "mm"}, {"InhaleX_7", "mm"}, {"StationDevY_7", "mm"}, {"SpeedSet", "%"},
        {"VcuuPumpSpeed", "%"}, {"PasteCompDelay", "s"}, {"MotorPulse_XYA", "ppmm"},
        {"MotorSpeed_ZHH", "rpm"}, {"MotorAccel_XYA", "Rps2"}, {"ThresholdUp", ""},
    };
    for (const auto& u : units)
        QCOMPARE(Tool::GetUnitName(m.GetParamUnit(u.first, 1)), QString(u.second));
    // lengths shown in mm are held in 0.01 mm
    for (const char* name : {"PinX", "InhaleX_7", "StationX_7", "PCBOriginY", "CurBoardOffsetX", "ECTargetX"})
        QCOMPARE(m.GetParamDecimals(name, 1), quint8(2));
}

void TestParamDb::commandsPresent()
{
    // Pins the length of the list. commandsSentAreListed finds a command that is sent but not
    // listed, yet would not notice an entry dropped from the list when no source quotes it; this
    // count does.
    QCOMPARE(int(sizeof kCommands / sizeof *kCommands), 70);
    for (const char* name : kCommands) {
        QVERIFY2(m.GetCmdNumber(name, 50) >= 0, name);
        quint8 code = 0;
        m.GetCmdCode(name, 50, code);
        QVERIFY2(code != 255, name);
    }
    // the self-check and buffer-clear commands go out by number in table 51
    for (int number : {1, 2, 7})
        QVERIFY(std::any_of(m.Dictionary().Commands().cbegin(), m.Dictionary().Commands().cend(),
                            [number](const S_ParamInfoCmd& r) { return r.nTblID == 51 && r.nParamID == number; }));
}

// The program's sources: every folder of the tree but the tests, the
// tools (ctrlsim speaks as the controller), the download tool (a program of
// its own), the benchmarks, the documents and resources, and any build tree
// inside it.
static QStringList ProgramSources()
{
    const QDir root(QStringLiteral(SMT_SOURCE_DIR));
    const QStringList notProgram{QStringLiteral("tests"),     QStringLiteral("tools"), QStringLiteral("downloader"),
                                 QStringLiteral("bench"),     QStringLiteral("docs"),  QStringLiteral("resources"),
                                 QStringLiteral("cmake")};
    QStringList files;
    // Only the folders directly under the root are filtered by name. Inside an accepted folder the
    // walk takes in all subfolders, and source files lying in the root itself are not collected.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A CMakeCache.txt marks a build tree, whatever the folder is called, so generated sources
        // do not enter the scan.
        if (notProgram.contains(folder) || root.exists(folder + QStringLiteral("/CMakeCache.txt")))
            continue;
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

void TestParamDb::commandsSentAreListed()
{
    QSet<QString> listed;
    for (const char* name : kCommands)
        listed << QString::fromLatin1(name);
    // Matches a complete string literal that starts with Cmd and holds no space or inner quote:
    // "CmdStop" is taken, "Cmd failed" is not. The scan works on plain text, so a quoted name in a
    // comment counts as well.
    const QRegularExpression quoted(QStringLiteral("\"(Cmd[^\"\\s]*)\""));
    const QDir root(QStringLiteral(SMT_SOURCE_DIR));
    const QStringList files = ProgramSources();
    QVERIFY2(!files.isEmpty(), "no sources under " SMT_SOURCE_DIR);
    QSet<QString> sent;
    // Gathered over all the files so that one run reports every missing name with its place,
    // instead of stopping at the first.
    QStringList unlisted;
    for (const QString& path : files) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto matches = quoted.globalMatch(text); matches.hasNext();) {
            const QRegularExpressionMatch found = matches.next();
            const QString name = found.captured(1);
            sent << name;
            if (!listed.contains(name)) {
                const int line = text.left(found.capturedStart()).count(QLatin1Char('\n')) + 1;
                unlisted << QStringLiteral("%1 (%2:%3)").arg(name, root.relativeFilePath(path)).arg(line);
            }
        }
    }
    // Guards the scan itself. If the pattern or the folder filter stopped finding anything, the
    // unlisted names would be empty too and the test would pass without having looked.
    QVERIFY2(sent.contains(QStringLiteral("CmdStop")), "the scan found no command the program sends");
    QVERIFY2(unlisted.isEmpty(),
             qPrintable(QStringLiteral("sent by name, missing from kCommands: ") + unlisted.join(QStringLiteral(", "))));
}

void TestParamDb::keysPresent()
{
    for (const Key& k : kKeys) {
        for (const QString& name : Expand(k.name)) {
            QVERIFY2(m.GetParamNumber(name, k.table) >= 0, qPrintable(name));
            // A found row must also have a size, since a value of no bytes could not be read or
            // written.
            QVERIFY2(m.GetParamSize(name, k.table) > 0, qPrintable(name));
        }
    }
}

void TestParamDb::lookUpsEqualPlainScan()
{
    const QVector<S_ParamInfoNumeric>& rows = m.Dictionary().Numeric();
    for (const S_ParamInfoNumeric& r : rows) {
        // Each name is asked for in all seven tables, not just its own, because callers do pass a
        // table other than the row's. The answer for such a pair has to stay stable too.
        for (int table = 1; table <= 7; ++table) {
            int n = -1;
            // The number comes from the first row with the name and ignores the table.
            for (const S_ParamInfoNumeric& s : rows)
                if (s.strName == r.strName) { n = quint16(s.nParamID); break; }
            int offset = 0;
            // Adds up the rows of the asked table whose number is below n. If that table held
            // numbers 1, 2 and 3 with sizes 2, 4 and 4, the offset for number 3 would be 2 + 4 =
            // 6. For a name from another table, this is where its number would fall in the asked
            // one.
            for (const S_ParamInfoNumeric& s : rows)
                if (s.strName != r.strName && s.nTblID == table && quint16(s.nParamID) < n)
                    offset += s.nSize;
            QCOMPARE(m.GetParamAddr(r.strName, table), offset);
            QCOMPARE(m.GetParamNumber(r.strName, table), n);
        }
    }
    const QVector<S_ParamInfoCmd>& cmds = m.Dictionary().Commands();
    for (const S_ParamInfoCmd& r : cmds) {
        // For the command tables GetParamAddr returns the command's number instead of a byte
        // offset, and 0 when the table has no command of that name.
        for (int table : {50, 51}) {
            int number = 0;
            for (const S_ParamInfoCmd& s : cmds)
                if (s.strName == r.strName && s.nTblID == table) { number = quint16(s.nParamID); break; }
            QCOMPARE(m.GetParamAddr(r.strName, table), number);
        }
    }
}

// The program's own checks hold the largest component id without the
// dictionary; the id typed on the component editor is bounded by ECId.
void TestParamDb::boundsTheProgramAlsoHolds()
{
    // Makes sure the row exists before its range is compared. Both limits are then brought to
    // qint64, as QCOMPARE needs one type; changing the limit means changing the database and
    // RecordLimits together.
    QVERIFY(m.GetParamNumber(QStringLiteral("ECId"), 1) >= 0);
    QCOMPARE(qint64(m.GetParamRange(QStringLiteral("ECId"), 1).fMax), qint64(RecordLimits::kMaxComponentId));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestParamDb)
#include "tst_paramdb.moc"
