// Look-ups of the parameter dictionary over small fixture databases.

#include "core/Machine.h"
#include "ParamFixture.h"

#include <QFile>
#include <QtTest>

// Slots run in the order declared, initTestCase first. It loads m once and the later slots only
// look things up in it, so a change to its fixture rows shifts the expected counts and addresses
// in most of them. Cases that need another database load it into a Machine of their own.
class TestParamDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void numericLookups();
    void addressRule();
    void nullCellInheritsRowAbove();
    void cellsReadAsText();
    void statusTables();
    void commandTables();
    void otherTablesAndMissingNames();
    void missingFileIsNotCreated();
    void unopenableDatabase();
    void missingTableLeavesOthers();

private:
    Machine m;
};

void TestParamDictionary::initTestCase()
{
    ParamFixture f(QStringLiteral("dict.db"));
    // The cells of a numeric row are table, number, a text, name, type, fMin, fMax, decimals,
    // unit, a text and size. Row order matters too: the first row of a name answers for it, and a
    // NULL takes its value from the row above.
    f.Numeric("1, 0, 'a', 'A', 4, 0, 10, 2, 2, '', 12")
        .Numeric("1, 1, 'b', 'B', 4, -1, NULL, 0, 3, '', 12") // fMax NULL: takes 10 from A
        .Numeric("1, 2, 'c', 'C', 4, 0, 8, 1, 1, '', 8")
        .Numeric("2, 1, 't2', 'T2P', 3, 1, 5, 2, 2, '', 2")
        .Numeric("3, 5, 'd', 'D', 2, 0, 1, 0, 0, '', 2")     // first D, number 5
        .Numeric("1, 1, 'd2', 'D', 4, 0, 1, 0, 0, '', 6")    // second D in table 1, not counted for D
        .Numeric("1, 3, 'e', 'E', 5, 0, 1, 0, 0, '', 4")
        .Numeric("5, -1, 'n', 'Neg', 2, 0, 1, 0, 0, '', 2")  // number 65535 as unsigned
        .Numeric("5, 0, 'z', 'Z5', 4, 0, 1, 0, 0, '', 4")
        .Status("30, 0, 's0', 'S0', 1, 2, '', ''")
        .Status("31, 0, 's1', 'S1', 0, 0, '', ''")
        .Status("32, 0, 's2', 'S2', 0, 0, '', ''")
        .Status("31, 1, 's1b', 'S1', 0, 0, '', ''")
        .Command("50, 3, 'stop', 'CmdStop', 0, 9, ''")
        .Command("51, 7, 'clr', 'CmdBufClear', 0, 0, ''")
        .Command("50, 4, 'd1', 'CmdDup', 0, 1, ''")
        .Command("50, 5, 'd2', 'CmdDup', 0, 2, ''")
        .Command("51, 8, 'd3', 'CmdDup', 0, 3, ''");
    QVERIFY(f.Write());
    QCOMPARE(m.LoadParamInfo(QStringLiteral("dict.db")), 0);
    // Counts rows, not distinct names, so both D rows are in the nine.
    QCOMPARE(m.GetParamNumericCount(), 9);
    QCOMPARE(m.GetParamCmdCount(), 5);
}

void TestParamDictionary::numericLookups()
{
    const S_ParamRange a = m.GetParamRange("A", 1);
    QCOMPARE(a.fMax, 10.0f);
    QCOMPARE(a.fMin, 0.0f);
    QCOMPARE(m.GetParamSize("C", 1), quint8(8));
    QCOMPARE(m.GetParamDecimals("C", 1), quint8(1));
    QCOMPARE(m.GetParamType("C", 1), 4);
    QCOMPARE(m.GetParamUnit("B", 1), 3);
    QCOMPARE(m.GetParamNumber("C", 1), 2);
    // The stored -1 comes back as its unsigned 16-bit value, which also puts this row after every
    // smaller number when addresses are summed.
    QCOMPARE(m.GetParamNumber("Neg", 5), 65535);

    // the table only chooses the dictionary: a table 2 name answers with table 1
    const S_ParamRange t2 = m.GetParamRange("T2P", 1);
    QCOMPARE(t2.fMax, 5.0f);
    QCOMPARE(t2.fMin, 1.0f);
    QCOMPARE(m.GetParamSize("T2P", 1), quint8(2));
    QCOMPARE(m.GetParamDecimals("T2P", 7), quint8(2));

    // the first row of a name wins
    QCOMPARE(m.GetParamSize("D", 1), quint8(2));
    // Counts by the row's own table: A, B, C, E and the second D. The first D belongs to table 3.
    QCOMPARE(m.GetTableParamCount(1), 5);
    QCOMPARE(m.GetTableParamCount(5), 2);
    QCOMPARE(m.GetTableParamCount(6), 0);
}

void TestParamDictionary::addressRule()
{
    // An address is the sum of the sizes of the rows in the asked table whose number is below the
    // name's own number, leaving out rows of the same name. A has number 0, so nothing lies below
    // it.
    QCOMPARE(m.GetParamAddr("A", 1), 0);
    QCOMPARE(m.GetParamAddr("C", 1), 24 + 6); // A, B and the second D lie below it
    QCOMPARE(m.GetParamAddr("B", 1), 12);
    // sums only table 1 below the name's own number; rows named T2P don't count
    QCOMPARE(m.GetParamAddr("T2P", 1), 12);
    // Table 2 holds only T2P itself, so there is nothing to sum.
    QCOMPARE(m.GetParamAddr("T2P", 2), 0);
    // D is number 5 (its first row); its own row in table 1 is left out
    QCOMPARE(m.GetParamAddr("D", 1), 12 + 12 + 8 + 4);
    QCOMPARE(m.GetParamAddr("D", 3), 0);
    // E is number 3, so A (12), B (12), the second D (6) and C (8) lie below it: 38.
    QCOMPARE(m.GetParamAddr("E", 1), 12 + 12 + 6 + 8);
    QCOMPARE(m.GetParamAddr("Neg", 5), 4); // 65535 lies above Z5's 0
    QCOMPARE(m.GetParamAddr("missing", 1), 0);
}

void TestParamDictionary::nullCellInheritsRowAbove()
{
    QCOMPARE(m.GetParamRange("B", 1).fMax, 10.0f);
    // Only the NULL cell is inherited; B keeps its own fMin although A has 0.
    QCOMPARE(m.GetParamRange("B", 1).fMin, -1.0f);

    ParamFixture f(QStringLiteral("nulls.db"));
    // First has no row above it, so its NULL fMax must come out as 0. Second then takes table 1,
    // type 2 and size 2 from First.
    f.Numeric("1, 0, NULL, 'First', 2, 0, NULL, 0, 0, NULL, 2")
        .Numeric("NULL, 1, 'x', 'Second', NULL, 0, 7, 0, 0, 'y', NULL");
    QVERIFY(f.Write());
    Machine n;
    QCOMPARE(n.LoadParamInfo(QStringLiteral("nulls.db")), 0);
    QCOMPARE(n.GetParamRange("First", 1).fMax, 0.0f);
    QCOMPARE(n.GetParamRange("Second", 1).fMax, 7.0f);
    QCOMPARE(n.GetParamType("Second", 1), 2);
    QCOMPARE(n.GetParamSize("Second", 1), quint8(2));
    // The inherited table number counts like a stored one, and so Second also finds First's 2
    // bytes below it in the address check that follows.
    QCOMPARE(n.GetTableParamCount(1), 2);
    QCOMPARE(n.GetParamAddr("Second", 1), 2);
}

void TestParamDictionary::cellsReadAsText()
{
    ParamFixture f(QStringLiteral("text.db"));
    // Text cells are read for their leading number: '1x' gives table 1, '4 bytes' gives type 4 and
    // 'kg', without one, gives unit 0. The 2.9 in the decimals cell loses its fraction and becomes
    // 2.
    f.Numeric("'1x', '2', 'x', 'Txt', '4 bytes', '-1.5', '2.25e1', 2.9, 'kg', '', '4'");
    QVERIFY(f.Write());
    Machine n;
    QCOMPARE(n.LoadParamInfo(QStringLiteral("text.db")), 0);
    QCOMPARE(n.GetParamType("Txt", 1), 4);
    QCOMPARE(n.GetParamNumber("Txt", 1), 2);
    QCOMPARE(n.GetParamRange("Txt", 1).fMin, -1.5f);
    QCOMPARE(n.GetParamRange("Txt", 1).fMax, 22.5f);
    QCOMPARE(n.GetParamDecimals("Txt", 1), quint8(2));
    QCOMPARE(n.GetParamUnit("Txt", 1), 0);
}

void TestParamDictionary::statusTables()
{
    QCOMPARE(m.GetParamAddr("S0", 30), 0);
    QCOMPARE(m.GetParamAddr("S2", 31), 2); // position in the whole list, any status table
    // Two rows are named S1, at positions 1 and 3; the first is taken, though the asked table is
    // 32 and the row's is 31.
    QCOMPARE(m.GetParamAddr("S1", 32), 1);
    // An unknown status name answers with the length of the list, here four rows, and not with 0
    // or -1. A caller can't tell a miss by testing for a negative address.
    QCOMPARE(m.GetParamAddr("missing", 30), 4);
    // Size, decimals and type are fixed at 1 for status tables whatever the name, while unit,
    // number and range answer as for a name that is not found.
    for (int table : {30, 31, 32}) {
        QCOMPARE(m.GetParamSize("anything", table), quint8(1));
        QCOMPARE(m.GetParamDecimals("anything", table), quint8(1));
        QCOMPARE(m.GetParamType("anything", table), 1);
        QCOMPARE(m.GetParamUnit("S0", table), -1);
        QCOMPARE(m.GetParamNumber("S0", table), -1);
        QCOMPARE(m.GetParamRange("S0", table).fMax, 0.0f);
    }
}

void TestParamDictionary::commandTables()
{
    QCOMPARE(m.GetParamAddr("CmdStop", 50), 3);
    // For commands the row must match both name and table. A miss gives address 0 here, while
    // GetCmdNumber gives -1 for the same kind of miss.
    QCOMPARE(m.GetParamAddr("CmdStop", 51), 0);
    // Table 50 has CmdDup at 4 and 5, and the first row wins; table 51 has its own at 8.
    QCOMPARE(m.GetParamAddr("CmdDup", 50), 4);
    QCOMPARE(m.GetParamAddr("CmdDup", 51), 8);
    QCOMPARE(m.GetCmdNumber("CmdBufClear", 51), 7);
    QCOMPARE(m.GetCmdNumber("CmdBufClear", 50), -1);
    quint8 code = 0;
    m.GetCmdCode("CmdStop", 50, code);
    QCOMPARE(code, quint8(9));
    // 50 + 65536 is 65586, whose low 16 bits are 50 again.
    m.GetCmdCode("CmdStop", 50 + 65536, code); // tables compare as 16-bit
    QCOMPARE(code, quint8(9));
    m.GetCmdCode("CmdDup", 50, code);
    QCOMPARE(code, quint8(1));
    code = 0;
    // A miss writes 255 into the output instead of leaving it alone, so the caller's earlier value
    // is lost.
    m.GetCmdCode("CmdMissing", 50, code);
    QCOMPARE(code, quint8(255));
    m.GetCmdCode("CmdStop", 1, code);
    QCOMPARE(code, quint8(255));
    QCOMPARE(m.GetParamSize("CmdStop", 50), quint8(1));
    QCOMPARE(m.GetParamType("x", 51), 1);
    QCOMPARE(m.GetParamUnit("CmdStop", 50), -1);
}

void TestParamDictionary::otherTablesAndMissingNames()
{
    // Mostly the numbers right beside the known tables: 8 follows 7, 29 and 33 enclose 30 to 32,
    // and 49 and 52 enclose 50 and 51. A is a real name, so only the table can be the cause of
    // these answers.
    for (int table : {0, 8, 29, 33, 40, 49, 52}) {
        QCOMPARE(m.GetParamRange("A", table).fMax, 0.0f);
        QCOMPARE(m.GetParamRange("A", table).fMin, 0.0f);
        QCOMPARE(m.GetParamSize("A", table), quint8(0));
        QCOMPARE(m.GetParamDecimals("A", table), quint8(0));
        QCOMPARE(m.GetParamType("A", table), 0);
        QCOMPARE(m.GetParamUnit("A", table), -1);
        QCOMPARE(m.GetParamNumber("A", table), -1);
        QCOMPARE(m.GetParamAddr("A", table), 0);
        QCOMPARE(Machine::GetTableKind(table), -1);
    }
    QCOMPARE(m.GetParamRange("missing", 1).fMax, 0.0f);
    QCOMPARE(m.GetParamUnit("missing", 1), -1);
    QCOMPARE(m.GetParamSize("missing", 1), quint8(0));
    QCOMPARE(m.GetParamType("missing", 1), 0);
    // 'a' is also the third cell of A's row, so this shows as well that the text in that cell is
    // not searched.
    QCOMPARE(m.GetParamNumber("a", 1), -1); // case-sensitive
    QCOMPARE(Machine::GetTableKind(7), 0);
    QCOMPARE(Machine::GetTableKind(32), 1);
    QCOMPARE(Machine::GetTableKind(51), 2);
}

void TestParamDictionary::missingFileIsNotCreated()
{
    // A copy left in the working directory would make the load below succeed.
    QFile::remove("smt_param.db");
    Machine n;
    QCOMPARE(n.LoadParamInfo(), -1);
    // Opening a database may create an empty one; a failed load must not leave such a file behind.
    QVERIFY(!QFile::exists("smt_param.db"));
    QCOMPARE(n.GetParamNumericCount(), 0);
    QCOMPARE(n.GetParamCmdCount(), 0);
    quint8 code = 0;
    // Look-ups must work on a dictionary that was never filled and give the same answers as for an
    // unknown name.
    n.GetCmdCode("CmdStop", 50, code);
    QCOMPARE(code, quint8(255));
    QCOMPARE(n.GetParamAddr("CmdStop", 50), 0);
}

void TestParamDictionary::unopenableDatabase()
{
    Machine n;
    // The directory is missing too, so the file could not even be created.
    QCOMPARE(n.LoadParamInfo(QStringLiteral("no/such/dir/smt_param.db")), -1);
    QCOMPARE(n.GetParamNumericCount(), 0);
}

void TestParamDictionary::missingTableLeavesOthers()
{
    ParamFixture f(QStringLiteral("partial.db"));
    f.WithoutNumericTable().Command("50, 3, 'stop', 'CmdStop', 0, 9, ''");
    QVERIFY(f.Write());
    Machine n;
    // A missing numeric table is not a failed load: the result is 0, the numeric list stays empty
    // and the command rows are still read.
    QCOMPARE(n.LoadParamInfo(QStringLiteral("partial.db")), 0);
    QCOMPARE(n.GetParamNumericCount(), 0);
    QCOMPARE(n.GetCmdNumber("CmdStop", 50), 3);
}

// Supplies a main without a GUI. The .moc include after it is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestParamDictionary)
#include "tst_paramdictionary.moc"
