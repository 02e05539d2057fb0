// Tagged values through the table copies and frame bytes, the patch rule of
// received blocks, and storing values into the system table copy.

#include "core/Machine.h"
#include "ParamFixture.h"

#include <QtTest>

#include <cstring>
#include <string>

// Lets QVariant carry boost::any, which addColumn and QFETCH need for the value columns below.
Q_DECLARE_METATYPE(boost::any)

namespace {

// Equal only if both values hold the C++ type that belongs to the type code, so a right number in
// a wrong type counts as different.
bool SameValue(int type, const boost::any& a, const boost::any& b)
{
    if (!ParamValue::Holds(type, a) || !ParamValue::Holds(type, b))
        return false;
    if (type == ParamValue::TypeText)
        return boost::any_cast<std::string>(a) == boost::any_cast<std::string>(b);
    // A double represents each integer of up to 32 bits exactly, so comparing as doubles loses
    // nothing for the integer types.
    double x = 0, y = 0;
    return ParamValue::ToDouble(type, a, &x) && ParamValue::ToDouble(type, b, &y) && x == y;
}

// Copies exactly n bytes, zeros included, so blocks with embedded zeros compare in full.
QByteArray Bytes(const quint8* p, int n)
{
    return QByteArray(reinterpret_cast<const char*>(p), n);
}

} // namespace

// The slots share m, and what they write into its table copies stays there for the slots after
// them; each read case therefore first sets the bytes it expects. The patch cases use a bare
// ParamTables, and the setSysParam cases load a new Machine from values.db, which initTestCase has
// to have written before.
class TestParamValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void packingErrors_data();
    void packingErrors();
    void readFromCopies();
    void readByName();
    void patchRule();
    void patchesOutsideCopyRefused();
    void setSysParamVal_data();
    void setSysParamVal();
    void setSysParamAny();

private:
    Machine m;
};

void TestParamValues::initTestCase()
{
    ParamFixture f(QStringLiteral("values.db"));
    // Each offset noted at the right is the sum of the sizes above it, so changing a size or
    // inserting a row moves all later fields and breaks the fixed offsets used in the cases below.
    f.Numeric("1, 0, '', 'S8a', 8, -100, 100, 0, 0, '', 1")     // @0
        .Numeric("1, 1, '', 'U8a', 1, 0, 255, 0, 0, '', 1")     // @1
        .Numeric("1, 2, '', 'S16a', 3, -10, 10, 2, 2, '', 2")   // @2
        .Numeric("1, 3, '', 'U16a', 2, 0, 600, 0, 0, '', 2")    // @4
        .Numeric("1, 4, '', 'S32a', 4, -405, 405, 2, 2, '', 4") // @6
        .Numeric("1, 5, '', 'U32a', 5, 0, 100, 1, 0, '', 4")    // @10
        .Numeric("1, 6, '', 'Dec4', 4, 0, 1, 4, 0, '', 4")      // @14
        .Numeric("1, 7, '', 'Dbl', 6, 0, 1, 0, 0, '', 8")       // @18
        .Numeric("1, 8, '', 'Txt', 7, 0, 0, 0, 0, '', 12")      // @26
        .Numeric("1, 9, '', 'Bad', 4, 0, 1, 0, 0, '', 2")       // @38, size short of its type
        .Numeric("1, 200, '', 'Beyond', 4, 0, 1, 0, 0, '', 4")  // past the fillers
        .Numeric("4, 0, '', 'T4a', 2, 0, 100, 1, 0, '', 2");
    // Twelve rows of 255 bytes make 3060, after the 40 bytes of the named fields. Beyond, with the
    // highest number, therefore gets address 3100, past the end of the system table copy at 3052.
    for (int i = 0; i < 12; ++i)
        f.Numeric(QStringLiteral("1, %1, '', 'Fill%2', 7, 0, 0, 0, 0, '', 255").arg(100 + i).arg(i));
    QVERIFY(f.Write());
    QCOMPARE(m.LoadParamInfo(QStringLiteral("values.db")), 0);
    QVERIFY(m.GetParamAddr("Beyond", 1) > ParamTables::kSysTableSize);
}

void TestParamValues::roundTrip_data()
{
    // Each row pairs a type code with the exact C++ type it stands for and the bytes in frame
    // order, lowest byte first. Type 7, text, is missing because packing refuses it.
    QTest::addColumn<int>("type");
    QTest::addColumn<boost::any>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("u8") << 1 << boost::any((unsigned char)0xAB) << QByteArray("\xAB", 1);
    QTest::newRow("u16") << 2 << boost::any((unsigned short)0x1234) << QByteArray("\x34\x12", 2);
    QTest::newRow("s16") << 3 << boost::any((short)-2) << QByteArray("\xFE\xFF", 2);
    QTest::newRow("s32") << 4 << boost::any(int(-123456789)) << QByteArray("\xEB\x32\xA4\xF8", 4);
    QTest::newRow("u32") << 5 << boost::any(0xDEADBEEFu) << QByteArray("\xEF\xBE\xAD\xDE", 4);
    // The length is given explicitly because the bytes start with zeros, which would otherwise end
    // the literal at once.
    QTest::newRow("double") << 6 << boost::any(1.5) << QByteArray("\0\0\0\0\0\0\xF8\x3F", 8);
    QTest::newRow("s8") << 8 << boost::any((signed char)-5) << QByteArray("\xFB", 1);
}

void TestParamValues::roundTrip()
{
    QFETCH(int, type);
    QFETCH(boost::any, value);
    QFETCH(QByteArray, bytes);

    quint8 buf[ParamValue::kScratch];
    // A known fill shows any byte written past the value.
    std::memset(buf, 0xCC, sizeof buf);
    // The result is the number of bytes packed, from 1 for u8 to 8 for double.
    QCOMPARE(m.GetParamValBuf(type, value, buf, sizeof buf), bytes.size());
    QCOMPARE(Bytes(buf, bytes.size()), bytes);
    QCOMPARE(int(buf[bytes.size()]), 0xCC); // nothing written beyond the value

    // and back out of the system table copy
    std::memcpy(m.Tables().SysTable() + 100, bytes.constData(), size_t(bytes.size()));
    boost::any read;
    // Place, size and type all come from the caller here; no name is looked up.
    m.GetParamValByAddr(1, 100, bytes.size(), type, read);
    QVERIFY(SameValue(type, read, value));
}

void TestParamValues::packingErrors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<boost::any>("value");
    QTest::addColumn<int>("outSize");
    QTest::addColumn<int>("result");
    // The held type must match the code exactly. An int 7 would fit a u32 but is still refused
    // with -3, and nothing is converted.
    QTest::newRow("int as u32") << 5 << boost::any(7) << 50 << -3;
    QTest::newRow("u32 as int") << 4 << boost::any(7u) << 50 << -3;
    QTest::newRow("short as u16") << 2 << boost::any(short(7)) << 50 << -3;
    QTest::newRow("u8 as s8") << 8 << boost::any((unsigned char)7) << 50 << -3;
    QTest::newRow("double as int") << 4 << boost::any(7.0) << 50 << -3;
    QTest::newRow("int as double") << 6 << boost::any(7) << 50 << -3;
    QTest::newRow("empty") << 1 << boost::any() << 50 << -3;
    // std::string is the right type for code 7, yet text can't be packed: -2 tells of the type
    // code, -3 of the value held.
    QTest::newRow("text") << 7 << boost::any(std::string("abc")) << 50 << -2;
    QTest::newRow("code 0") << 0 << boost::any(7) << 50 << -2;
    QTest::newRow("code 9") << 9 << boost::any(7) << 50 << -2;
    // A double fills 8 bytes, but 9 bytes of room are refused and 10 accepted, so a caller who
    // passes exactly the value's width gets -1.
    QTest::newRow("buffer 9") << 6 << boost::any(7.0) << 9 << -1;
    QTest::newRow("buffer 10") << 6 << boost::any(7.0) << 10 << 8;
}

void TestParamValues::packingErrors()
{
    QFETCH(int, type);
    QFETCH(boost::any, value);
    QFETCH(int, outSize);
    QFETCH(int, result);
    quint8 buf[ParamValue::kScratch];
    std::memset(buf, 0xCC, sizeof buf);
    QCOMPARE(m.GetParamValBuf(type, value, buf, outSize), result);
    // A refused call must leave the buffer as it was.
    if (result < 0)
        QCOMPARE(int(buf[0]), 0xCC);
    // The null buffer gives -1 in every row, also where type or value would give -2 or -3, so it
    // is checked before them.
    QCOMPARE(m.GetParamValBuf(type, value, nullptr, 50), -1);
}

void TestParamValues::readFromCopies()
{
    // This points into the live copy, so bytes set through it are what the reads below see.
    quint8* sys = m.Tables().SysTable();
    sys[4] = 0x34;
    sys[5] = 0x12;
    boost::any v;
    m.GetParamValByAddr(1, 4, 2, 3, v);
    QCOMPARE(boost::any_cast<short>(v), short(0x1234));

    std::memcpy(sys + 200, "ABC\0DEFG", 8);
    // Text ends at the first zero byte within the size asked for.
    m.GetParamValByAddr(1, 200, 8, 7, v);
    QCOMPARE(boost::any_cast<std::string>(v), std::string("ABC"));
    std::memcpy(sys + 200, "ABCDEFGH", 8);
    // Without a zero byte the text ends at the size, five characters, and does not run on into the
    // bytes behind it.
    m.GetParamValByAddr(1, 200, 5, 7, v);
    QCOMPARE(boost::any_cast<std::string>(v), std::string("ABCDE"));

    // a table without a copy reads zero of the asked type
    m.GetParamValByAddr(3, 0, 4, 4, v);
    // v held a string before the call. It now holds an int, so a failed read still sets the type
    // asked for.
    QCOMPARE(boost::any_cast<int>(v), 0);

    // places outside the copy or the scratch read nothing, and nothing breaks
    std::memset(sys + ParamTables::kSysTableSize - 4, 0xFF, 4);
    // Two of the four bytes would lie inside the copy and are 0xFF. The result is 0, not 0xFFFF,
    // so nothing is read in part.
    m.GetParamValByAddr(1, ParamTables::kSysTableSize - 2, 4, 4, v);
    QCOMPARE(boost::any_cast<int>(v), 0);
    // The last place where four bytes still fit; all are 0xFF, which is -1 as an int.
    m.GetParamValByAddr(1, ParamTables::kSysTableSize - 4, 4, 4, v);
    QCOMPARE(boost::any_cast<int>(v), -1);
    m.GetParamValByAddr(1, -4, 4, 4, v);
    QCOMPARE(boost::any_cast<int>(v), 0);
    // 60 bytes would fit the system table copy, but not the scratch buffer.
    m.GetParamValByAddr(1, 0, 60, 7, v);
    QCOMPARE(boost::any_cast<std::string>(v), std::string());
    // An int at 16 would need only bytes 16 to 19, which exist. The size asked for is what is
    // checked, and 16 + 8 is 24.
    m.GetParamValByAddr(7, 16, 8, 4, v); // runs past the 20-byte position block
    QCOMPARE(boost::any_cast<int>(v), 0);

    // a size wider than the type reads the type's width only
    sys[300] = 1;
    sys[301] = 2;
    sys[302] = 3;
    // Bytes 1 and 2 make 0x0201; the 3 at 302 is within the size but beyond the type's two bytes.
    m.GetParamValByAddr(1, 300, 4, 2, v);
    QCOMPARE(boost::any_cast<unsigned short>(v), (unsigned short)0x0201);

    // an unknown type leaves the value as it was
    v = 42;
    m.GetParamValByAddr(1, 4, 2, 0, v);
    QCOMPARE(boost::any_cast<int>(v), 42);

    // status, run table 4 and the position block
    const quint8 status[8] = {0x02, 0, 0x02, 0, 5, 0, 0, 0};
    // The first four bytes make the status word, the next four the value that CurEc returns.
    QCOMPARE(m.Tables().ApplyTo(2, ParamTables::WholeBlock, status, 8), 0);
    m.GetParamValByAddr(2, 0, 4, 5, v);
    QCOMPARE(boost::any_cast<unsigned int>(v), 0x00020002u);
    QCOMPARE(m.Tables().Status(), 0x00020002u);
    QCOMPARE(m.Tables().CurEc(), 5);
    const quint8 pos[20] = {0x10, 0x27, 0, 0, 0xF0, 0xD8, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0};
    QCOMPARE(m.Tables().ApplyTo(7, ParamTables::WholeBlock, pos, 20), 0);
    // 0xF0 0xD8 0xFF 0xFF is 0xFFFFD8F0, which is -10000; the four bytes before it are 10000.
    m.GetParamValByAddr(7, 4, 4, 4, v);
    QCOMPARE(boost::any_cast<int>(v), -10000);
    m.ClearCurPos();
    m.GetParamValByAddr(7, 0, 4, 4, v);
    QCOMPARE(boost::any_cast<int>(v), 0);
    // All 20 bytes are cleared, also the 3 and 1 at offsets 16 and 17 that lie behind the
    // positions read above.
    QCOMPARE(Bytes(m.Tables().CurPos(), 20), QByteArray(20, '\0'));
}

void TestParamValues::readByName()
{
    quint8* sys = m.Tables().SysTable();
    sys[6] = 0x39; // S32a @6 = 12345
    sys[7] = 0x30;
    sys[8] = 0;
    sys[9] = 0;
    boost::any v;
    // The dictionary supplies offset 6, size 4 and type 4 for the name. The value is the raw 12345
    // although S32a has two decimals; scaling is left to the caller.
    m.GetParamVal("S32a", 1, v);
    QCOMPARE(boost::any_cast<int>(v), 12345);
    // 0x012C is 300, again returned without regard to T4a's one decimal.
    const quint8 t4[2] = {0x2C, 0x01};
    QCOMPARE(m.Tables().ApplyTo(4, ParamTables::WholeBlock, t4, 2), 0);
    m.GetParamVal("T4a", 4, v);
    QCOMPARE(boost::any_cast<unsigned short>(v), (unsigned short)300);
    // a name the dictionary lacks reads nothing: size 0, type 0 leaves the value
    v = 7;
    m.GetParamVal("Missing", 1, v);
    QCOMPARE(boost::any_cast<int>(v), 7);
}

void TestParamValues::patchRule()
{
    ParamTables t;
    // a list to table 4: position 0, count 2 changes the first two bytes only
    std::memset(t.RunTable4(), 0x11, ParamTables::kRunTable4Size);
    // Each patch in a list is a 16-bit position with the low byte first, a one-byte count and then
    // that many data bytes.
    const quint8 list4[] = {0, 0, 2, 0xAA, 0xBB};
    QCOMPARE(t.ApplyTo(4, ParamTables::PatchList, list4, sizeof list4), 0);
    QCOMPARE(Bytes(t.RunTable4(), 4), QByteArray("\xAA\xBB\x11\x11", 4));

    // two patches to table 32, positions 3 and 4: the first byte of records 3 and 4
    const quint8 list32[] = {3, 0, 1, 0x33, 4, 0, 1, 0x44};
    QList<int> seen;
    // The callback gets position, data and count of each patch in list order. For table 32 the
    // position is a record number and a record has 4 bytes, so positions 3 and 4 land at bytes 12
    // and 16.
    QCOMPARE(t.ApplyTo(32, ParamTables::PatchList, list32, sizeof list32,
                       [&seen](int p, const quint8* d, int n) { seen << p << d[0] << n; }),
             0);
    QCOMPARE(seen, (QList<int>{3, 0x33, 1, 4, 0x44, 1}));
    QCOMPARE(Bytes(t.AckBlock(), 20),
             QByteArray("\0\0\0\0\0\0\0\0\0\0\0\0\x33\0\0\0\x44\0\0\0", 20));

    // one patch: position s16, count s16
    const quint8 one[] = {10, 0, 2, 0, 0x5A, 0xA5};
    // In this form the count has two bytes as well, so the data starts at byte 4 and not at byte
    // 3.
    QCOMPARE(t.ApplyTo(1, ParamTables::OnePatch, one, sizeof one), 0);
    QCOMPARE(Bytes(t.SysTable() + 10, 2), QByteArray("\x5A\xA5", 2));

    // a whole block replaces the start; longer than the copy it is refused
    const quint8 alarm[] = {5};
    QCOMPARE(t.ApplyTo(31, ParamTables::WholeBlock, alarm, 1), 0);
    QCOMPARE(int(t.AlarmBlock()[0]), 5);
    const quint8 tooLong[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The copy of table 2 has 8 bytes. The block is refused as a whole, not cut to fit, so the
    // status is still 0 afterwards.
    QCOMPARE(t.ApplyTo(2, ParamTables::WholeBlock, tooLong, 9), -1);
    QCOMPARE(t.Status(), 0u);

    // no payload, or nothing to apply
    QCOMPARE(t.ApplyTo(4, ParamTables::PatchList, nullptr, 3), -1);
    QCOMPARE(t.ApplyTo(4, ParamTables::PatchList, list4, 0), -1);
    // NoData succeeds without looking at the payload.
    QCOMPARE(t.ApplyTo(4, ParamTables::NoData, list4, sizeof list4), 0);
    // Table 5 has no copy to write to, which is an error, unlike reading such a table, which gives
    // zero.
    QCOMPARE(t.ApplyTo(5, ParamTables::WholeBlock, list4, sizeof list4), -1);
    QCOMPARE(Bytes(t.RunTable4(), 4), QByteArray("\xAA\xBB\x11\x11", 4));
}

void TestParamValues::patchesOutsideCopyRefused()
{
    ParamTables t;
    // a patch past the end is dropped; the one after it still applies
    const quint8 list[] = {0xEA, 0x0B, 4, 1, 2, 3, 4,  // 3050, 4 bytes: beyond 3052
                           0xFF, 0xFF, 1, 9,           // -1: before the copy
                           0x08, 0x00, 1, 0x77};       // 8: fits
    // Dropping a patch is not an error, so the result is still 0. Its count is used all the same
    // to step over its data: 3 header bytes and 4 data bytes lead to the next patch.
    QCOMPARE(t.ApplyTo(1, ParamTables::PatchList, list, sizeof list), 0);
    // Bytes 3050 and 3051 would have fitted; they stay zero because a patch is applied whole or
    // not at all.
    QCOMPARE(Bytes(t.SysTable() + 3048, 4), QByteArray(4, '\0'));
    QCOMPARE(int(t.SysTable()[8]), 0x77);

    // position 1 of a one-record table: record 1 does not exist
    const quint8 rec1[] = {1, 0, 1, 0xEE};
    // Here too the position counts records, so 1 already lies behind the only 20-byte record,
    // although byte 1 exists.
    QCOMPARE(t.ApplyTo(7, ParamTables::PatchList, rec1, sizeof rec1), 0);
    const quint8 rec5[] = {5, 0, 1, 0xEE}; // table 32 has records 0 to 4
    QCOMPARE(t.ApplyTo(32, ParamTables::PatchList, rec5, sizeof rec5), 0);
    QCOMPARE(Bytes(t.CurPos(), 20), QByteArray(20, '\0'));
    QCOMPARE(Bytes(t.AckBlock(), 20), QByteArray(20, '\0'));

    // a count that runs past the payload, and a header cut short
    const quint8 cut[] = {0, 0, 5, 1, 2};
    // Count 5 with only 2 bytes left: the patch is dropped and the list ends there, still with
    // result 0.
    QCOMPARE(t.ApplyTo(4, ParamTables::PatchList, cut, sizeof cut), 0);
    const quint8 shortHeader[] = {0, 0};
    QCOMPARE(t.ApplyTo(4, ParamTables::PatchList, shortHeader, sizeof shortHeader), 0);
    const quint8 oneCut[] = {0, 0, 9, 0, 1, 2};
    QCOMPARE(t.ApplyTo(4, ParamTables::OnePatch, oneCut, sizeof oneCut), 0);
    // Position -1 in the single-patch form, where it is dropped in the same way as in a list.
    const quint8 oneNegative[] = {0xFF, 0xFF, 1, 0, 1};
    QCOMPARE(t.ApplyTo(4, ParamTables::OnePatch, oneNegative, sizeof oneNegative), 0);
    QCOMPARE(Bytes(t.RunTable4(), 12), QByteArray(12, '\0'));
}

void TestParamValues::setSysParamVal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // With two decimals 1.239 becomes 123.9 and is stored as 123, 0x7B. The negative row gives
    // -123, 0xFF85, where rounding down would give -124.
    QTest::newRow("further decimals dropped") << "S16a" << 1.239 << 1 << true << 2 << QByteArray("\x7B\x00", 2);
    QTest::newRow("dropped toward zero negative") << "S16a" << -1.239 << 1 << true << 2 << QByteArray("\x85\xFF", 2);
    // 0.29 * 100 is a little below 29 in a double, so cutting it off directly would store 28.
    QTest::newRow("0.29 stays 29") << "S16a" << 0.29 << 1 << true << 2 << QByteArray("\x1D\x00", 2);
    // 405.0 with two decimals is 40500, which is 0x9E34.
    QTest::newRow("s32 mm") << "S32a" << 405.0 << 1 << true << 6 << QByteArray("\x34\x9E\x00\x00", 4);
    QTest::newRow("u32 one decimal") << "U32a" << 3.5 << 1 << true << 10 << QByteArray("\x23\0\0\0", 4);
    QTest::newRow("u8 255") << "U8a" << 255.0 << 1 << true << 1 << QByteArray("\xFF", 1);
    QTest::newRow("u8 256 refused") << "U8a" << 256.0 << 1 << false << 1 << QByteArray(1, '\0');
    QTest::newRow("u8 negative refused") << "U8a" << -1.0 << 1 << false << 1 << QByteArray(1, '\0');
    // S8a's fMin is -100, yet -128 is stored: the limit applied is that of the stored type, not
    // the range in the dictionary.
    QTest::newRow("s8 -128") << "S8a" << -128.0 << 1 << true << 0 << QByteArray("\x80", 1);
    QTest::newRow("u16 too big") << "U16a" << 65536.0 << 1 << false << 4 << QByteArray(2, '\0');
    // Four decimals are refused, while the rows above are accepted with up to two.
    QTest::newRow("4 decimals") << "Dec4" << 0.5 << 1 << false << 14 << QByteArray(4, '\0');
    QTest::newRow("double type") << "Dbl" << 0.5 << 1 << false << 18 << QByteArray(8, '\0');
    QTest::newRow("text type") << "Txt" << 1.0 << 1 << false << 26 << QByteArray(12, '\0');
    // Bad is a 4-byte type with size 2; storing it would overwrite two bytes beyond its field.
    QTest::newRow("size short of type") << "Bad" << 1.0 << 1 << false << 38 << QByteArray(4, '\0');
    QTest::newRow("unknown name") << "Missing" << 1.0 << 1 << false << 0 << QByteArray(4, '\0');
    // S32a is a known name, but only the system table can be written this way.
    QTest::newRow("other table") << "S32a" << 1.0 << 2 << false << 6 << QByteArray(4, '\0');
    // Comparisons with NaN are false, so a check for too small or too large alone would let it
    // through.
    QTest::newRow("not a number") << "S32a" << qQNaN() << 1 << false << 6 << QByteArray(4, '\0');
}

void TestParamValues::setSysParamVal()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(int, table);
    QFETCH(bool, ok);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    // A new Machine for each row starts with a zeroed copy, which the check for nothing stored
    // relies on.
    Machine n;
    QCOMPARE(n.LoadParamInfo(QStringLiteral("values.db")), 0);
    QCOMPARE(n.SetSysParamVal(name, value, table), ok);
    QCOMPARE(Bytes(n.Tables().SysTable() + offset, bytes.size()), bytes);
    // The first 60 bytes cover all named fields from S8a to Bad, so a value stored at a wrong
    // offset among them shows as well.
    if (!ok) // nothing stored anywhere
        QCOMPARE(Bytes(n.Tables().SysTable(), 60), QByteArray(60, '\0'));
    // Its address, 3100, is outside the copy, so it is refused even though name, type and value
    // are fine.
    QVERIFY(!n.SetSysParamVal("Beyond", 1.0));
}

void TestParamValues::setSysParamAny()
{
    Machine n;
    QCOMPARE(n.LoadParamInfo(QStringLiteral("values.db")), 0);
    quint8* sys = n.Tables().SysTable();
    // The value is stored as it is, without decimals: -2 stays -2 where SetSysParamVal would make
    // it -200.
    QVERIFY(n.SetSysParamAny("S32a", boost::any(-2)));
    QCOMPARE(Bytes(sys + 6, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    QVERIFY(n.SetSysParamAny("U16a", boost::any((unsigned short)600)));
    QCOMPARE(Bytes(sys + 4, 2), QByteArray("\x58\x02", 2));
    // A signed type of the same width is accepted for an unsigned field and keeps its bits, so -1
    // is stored as 0xFFFF.
    QVERIFY(n.SetSysParamAny("U16a", boost::any(short(-1))));
    QCOMPARE(Bytes(sys + 4, 2), QByteArray("\xFF\xFF", 2));
    QVERIFY(n.SetSysParamAny("U8a", boost::any((signed char)7)));
    QCOMPARE(int(sys[1]), 7);
    QVERIFY(n.SetSysParamAny("U32a", boost::any(0xFFFFFFFFu)));
    QCOMPARE(Bytes(sys + 10, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));

    // another held type: an error result, never an exception, nothing stored
    std::memset(sys, 0, 60);
    // 600 was accepted above as unsigned short. As an int it is refused, because width decides and
    // not whether the number fits.
    QVERIFY(!n.SetSysParamAny("U16a", boost::any(600)));
    QVERIFY(!n.SetSysParamAny("S32a", boost::any(1.5)));
    QVERIFY(!n.SetSysParamAny("S32a", boost::any()));
    QVERIFY(!n.SetSysParamAny("S32a", boost::any(std::string("1"))));
    // Even a matching double is refused, as it is in SetSysParamVal.
    QVERIFY(!n.SetSysParamAny("Dbl", boost::any(1.5)));
    QVERIFY(!n.SetSysParamAny("Missing", boost::any(1)));
    QVERIFY(!n.SetSysParamAny("Beyond", boost::any(1)));
    QCOMPARE(Bytes(sys, 60), QByteArray(60, '\0'));
}

QTEST_GUILESS_MAIN(TestParamValues)
#include "tst_paramvalues.moc"
