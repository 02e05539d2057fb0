// The frames the machine builds, byte for byte, without a link.

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MainWindowValues.h"
#include "core/SysCompensation.h"
#include "program/ProgramRecords.h"
#include "tests/common/DictionaryWithout.h"

#include <QFile>
#include <QtTest>

namespace {

// Supplies the values that the vision answers are built from. A test sets result and words
// directly and registers the object with SetMainWindowValues.
class FakeMainWindow : public MainWindowValues
{
public:
    VisualResult CurrentVisualResult() const override { return result; }
    void Words(qint32& first, qint32& second) const override
    {
        first = words[0];
        second = words[1];
    }
    VisualResult result;
    qint32 words[2] = {0, 0};
};

QByteArray Built(int len, const quint8* out)
{
    // A refused build returns a negative length and becomes an empty array, so the buffer, which
    // may hold bytes of an earlier frame, is not read.
    return len > 0 ? QByteArray(reinterpret_cast<const char*>(out), len) : QByteArray();
}

// Keeps the lowest bytes of the value and drops the rest, which also suits negative numbers:
// Le(quint32(-50), 2) gives CE FF.
QByteArray Le(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
    return b;
}

// The payload of an encoded frame.
QByteArray Payload(const QByteArray& frame)
{
    // The payload sits between 11 bytes in front (start mark 4, type 1, length 4, id 2) and 6
    // behind (sum 2, end mark 4). Those 17 bytes explain the frame sizes used below.
    return frame.mid(11, frame.size() - 17);
}

} // namespace

class TestMachineFrames : public QObject
{
    Q_OBJECT

private slots:
    // One machine serves all the tests here, so bytes written to its system table remain for later
    // ones. Tests therefore write the bytes they depend on.
    void initTestCase();
    void cleanup();

    void commandFrames();
    void withoutLinkNothingIsWritten();
    void stackRecordTheDictionaryLacksIsNotBuilt_data();
    void stackRecordTheDictionaryLacksIsNotBuilt();
    void componentFrame_data();
    void componentFrame();
    void componentBeyondItsFieldsIsRefused_data();
    void componentBeyondItsFieldsIsRefused();
    void visionAnswers();
    void stackAndPositionFrames();
    void stackTravelAlarms_data();
    void stackTravelAlarms();

private:
    Machine* m_machine = nullptr;
};

void TestMachineFrames::initTestCase()
{
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. Working on
    // a copy keeps the built dictionary unchanged.
    QFile::remove(QStringLiteral("smt_param.db"));
    QVERIFY(QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), QStringLiteral("smt_param.db")));
    m_machine = new Machine(this);
    QCOMPARE(m_machine->LoadParamInfo(), 0);
}

void TestMachineFrames::cleanup()
{
    // Runs after each test and row, also when a check has failed and left the function early. The
    // next test can then count on being offline, on zero compensation and on no pointer to a
    // window that has gone out of scope.
    g_bOnline = false;
    g_dSysXCp = g_dSysYCp = g_dSysAngleCp = 0.0;
    SetMainWindowValues(nullptr);
}

void TestMachineFrames::commandFrames()
{
    quint8 out[64];
    // The payload 03 00 01 09 is position 3, one byte, value 9. The two bytes 0D 00 behind it are
    // the sum of the payload bytes: 3 + 0 + 1 + 9 = 13. With 17 bytes around it the frame needs
    // exactly 21.
    QCOMPARE(Built(Machine::BuildCmdFrame(50, 3, out, 21, 9), out),
             QByteArray::fromHex("EBFBEBFB11040000003200030001090D00CBDBCBDB"));
    QCOMPARE(Machine::BuildCmdFrame(50, 3, out, 20, 9), -1);
    QCOMPARE(Machine::BuildCmdFrame(50, 3, nullptr, 21, 9), -1);

    QCOMPARE(Machine::BuildBufClrFrame(out, 21), -1); // offline
    g_bOnline = true;
    QCOMPARE(Built(Machine::BuildBufClrFrame(out, 21), out),
             QByteArray::fromHex("EBFBEBFB11040000003300070001000800CBDBCBDB"));

    // The position comes from the dictionary entry for the name: 4 here, with one byte of value 1.
    // A name without an entry gives -1 and no frame.
    const int len = m_machine->BuildNamedCmdFrame(50, QStringLiteral("CmdStop"), out, 21);
    QCOMPARE(Payload(Built(len, out)), QByteArray::fromHex("04000101"));
    QCOMPARE(m_machine->BuildNamedCmdFrame(50, QStringLiteral("CmdNoSuch"), out, 21), -1);
}

void TestMachineFrames::withoutLinkNothingIsWritten()
{
    QVERIFY(!g_pMachineComm);
    // Set online so that the refusals below come from the absent link and not from the offline
    // state.
    g_bOnline = true;
    quint8 frame[21] = {};
    QCOMPARE(m_machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), -9);
    QCOMPARE(m_machine->SendRMachineParam(1, QStringLiteral("OriginDevX"), 8, false), -9);
    QCOMPARE(m_machine->SendWMachineStationTypes(), -2);
    QCOMPARE(m_machine->SendFrameWait(frame, sizeof frame), -2);
}

void TestMachineFrames::stackRecordTheDictionaryLacksIsNotBuilt_data()
{
    QTest::addColumn<bool>("pick"); // else the station record
    QTest::newRow("station record") << false;
    QTest::newRow("pick position") << true;
}

void TestMachineFrames::stackRecordTheDictionaryLacksIsNotBuilt()
{
    // Online: the missing entry is no matter of the link, and the refusal
    // must point at the dictionary rather than at a restart.
    QFETCH(bool, pick);
    const QString path = QStringLiteral("smt_param_no_stacks.db");
    // The entries taken out are those of stack 0, while stack 5 is asked for below. The refusal
    // shows that the records of the other stacks depend on them too.
    QVERIFY(DictionaryWithoutRows("paraminfonumeric", {QStringLiteral("InhaleX_0"), QStringLiteral("StationType_0")},
                                  path));
    // A machine of its own, since the shared one has already loaded the full dictionary.
    Machine machine;
    QCOMPARE(machine.LoadParamInfo(path), 0);
    g_bOnline = true;
    // Has to be set up before the call. QtTest also fails the test if the expected warning never
    // appears, so the wording is checked as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not in the dictionary"));
    const int result = pick ? machine.SendWMahcineParamInhale(5) : machine.SendWMachineStationType(5);
    QCOMPARE(result, int(Machine::SendNotBuilt));
}

void TestMachineFrames::componentFrame_data()
{
    QTest::addColumn<double>("xCp");
    QTest::addColumn<double>("angleCp");
    QTest::addColumn<int>("addedX");
    QTest::addColumn<int>("addedAngle");
    QTest::newRow("none") << 0.0 << 0.0 << 0 << 0;
    // 0.29 * 100 is 28.999999999999996 in a double, so plain truncation would lose a hundredth.
    // The other rows show that real further decimals are dropped and not rounded: 29.9 gives 29.
    QTest::newRow("0.29 mm is 29, not 28") << 0.29 << 0.0 << 29 << 0;
    QTest::newRow("0.015 mm drops to 1") << 0.015 << 1.5 << 1 << 150;
    QTest::newRow("0.299 mm drops to 29") << 0.299 << 0.129 << 29 << 12;
}

void TestMachineFrames::componentFrame()
{
    QFETCH(double, xCp);
    QFETCH(double, angleCp);
    QFETCH(int, addedX);
    QFETCH(int, addedAngle);
    g_dSysXCp = xCp;
    g_dSysAngleCp = angleCp;
    S_EComponent ec;
    ec.ID = 7;
    ec.X = 1000;
    ec.Y = 2000;
    ec.Angle = 900;
    quint8 out[117];
    // Too short: not built, the record unchanged.
    QCOMPARE(Machine::BuildEcFrame(&ec, out, 17), -1);
    QCOMPARE(Machine::BuildEcFrame(&ec, out, 56), -2);
    // The compensation may be added only once the frame is sure to be built. Otherwise a retry
    // with a larger buffer would add it twice.
    QCOMPARE(ec.X, 1000);

    const QByteArray frame = Built(Machine::BuildEcFrame(&ec, out, sizeof out), out);
    // 17 bytes of frame, 4 for position and count, and 36 (hex 24) of record data make 57.
    QCOMPARE(frame.size(), 57);
    QCOMPARE(frame.mid(4, 7), QByteArray::fromHex("82280000000300"));
    QCOMPARE(ec.X, 1000 + addedX);
    QCOMPARE(int(ec.Angle), 900 + addedAngle);
    // BuildEcFrame writes the compensated values back into the record, so ec.Payload(), read after
    // the call, gives the same bytes that were sent.
    QCOMPARE(Payload(frame), QByteArray::fromHex("00002400") + ec.Payload());
    // Called again on the same record, it adds again.
    Machine::BuildEcFrame(&ec, out, sizeof out);
    QCOMPARE(ec.X, 1000 + 2 * addedX);
}

void TestMachineFrames::componentBeyondItsFieldsIsRefused_data()
{
    QTest::addColumn<qint32>("x");
    QTest::addColumn<qint16>("angle");
    QTest::addColumn<double>("xCp");
    QTest::addColumn<double>("angleCp");
    QTest::addColumn<bool>("built");
    const qint32 top = std::numeric_limits<qint32>::max();
    // 1.0 mm adds 100 hundredths and lands exactly on the largest 32-bit value; 1.01 mm adds 101
    // and is refused. The angle rows do the same for 16 bits: 32667 + 100 = 32767.
    QTest::newRow("X reaches the top") << qint32(top - 100) << qint16(0) << 1.0 << 0.0 << true;
    QTest::newRow("X one past the top") << qint32(top - 100) << qint16(0) << 1.01 << 0.0 << false;
    // 1e12 mm is 1e14 hundredths, which does not fit 32 bits even before it is added to X.
    QTest::newRow("X compensation of 1e12 mm") << qint32(0) << qint16(0) << 1e12 << 0.0 << false;
    QTest::newRow("angle reaches the top") << qint32(0) << qint16(32667) << 0.0 << 1.0 << true;
    QTest::newRow("angle one past the top") << qint32(0) << qint16(32667) << 0.0 << 1.01 << false;
}

void TestMachineFrames::componentBeyondItsFieldsIsRefused()
{
    QFETCH(qint32, x);
    QFETCH(qint16, angle);
    QFETCH(double, xCp);
    QFETCH(double, angleCp);
    QFETCH(bool, built);
    g_dSysXCp = xCp;
    g_dSysAngleCp = angleCp;
    S_EComponent ec;
    ec.X = x;
    ec.Angle = angle;
    quint8 out[117];
    if (!built)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("leaves its fields"));
    const int len = Machine::BuildEcFrame(&ec, out, sizeof out);
    QCOMPARE(len > 0, built);
    if (!built) {
        QCOMPARE(len, -2);
        QCOMPARE(ec.X, x); // the record is left as it was
        QCOMPARE(ec.Angle, angle);
    } else {
        QVERIFY(ec.X >= x && ec.Angle >= angle); // never wrapped to the other end
    }
}

void TestMachineFrames::visionAnswers()
{
    quint8 out[64];
    // With no main window registered there are no values to send, which gives -2. A buffer that is
    // too short gives -1, as checked below.
    QCOMPARE(Machine::BuildVisualResultFrame(out, sizeof out), -2);
    QCOMPARE(Machine::BuildVisualFailFrame(out, sizeof out), -2);
    QCOMPARE(Machine::BuildWordsFrame(out, sizeof out), -2);

    FakeMainWindow window;
    SetMainWindowValues(&window);
    window.result = {1.234f, -0.5f, 12.3456f};
    QCOMPARE(Machine::BuildVisualResultFrame(out, 17), -1);
    QByteArray frame = Built(Machine::BuildVisualResultFrame(out, sizeof out), out);
    QCOMPARE(frame.size(), 23);
    QCOMPARE(frame.mid(4, 7), QByteArray::fromHex("80060000000600"));
    // Three signed 16-bit words in hundredths, with further decimals cut towards zero: 1.234 gives
    // 123, -0.5 gives -50 and 12.3456 gives 1234.
    QCOMPARE(Payload(frame), Le(123, 2) + Le(quint32(-50), 2) + Le(1234, 2));
    // A measured 0.29 mm is 29 hundredths, never 28; further decimals drop.
    window.result = {0.29f, -12.29f, -0.999f};
    frame = Built(Machine::BuildVisualResultFrame(out, sizeof out), out);
    QCOMPARE(Payload(frame), Le(29, 2) + Le(quint32(-1229), 2) + Le(quint32(-99), 2));
    // Beyond a 16-bit word: held at its ends.
    window.result = {400.0f, -400.0f, 0.0f};
    frame = Built(Machine::BuildVisualResultFrame(out, sizeof out), out);
    // 400.0 would be 40000, so it is held at 32767 (FF 7F), and -400.0 at -32768 (00 80). Wrapping
    // would turn a large offset into one of the opposite sign.
    QCOMPARE(Payload(frame), QByteArray::fromHex("FF7F00800000"));

    frame = Built(Machine::BuildVisualFailFrame(out, sizeof out), out);
    // A failure has the same length as a result, with every byte set to A5, and does not depend on
    // the values the window holds.
    QCOMPARE(Payload(frame), QByteArray::fromHex("A5A5A5A5A5A5"));

    window.words[0] = 0x12345;
    window.words[1] = -1;
    frame = Built(Machine::BuildWordsFrame(out, sizeof out), out);
    QCOMPARE(frame.mid(4, 7), QByteArray::fromHex("80040000000500"));
    // Unlike the measured values these words are cut to their low 16 bits and not held at the
    // ends: 0x12345 goes out as 0x2345.
    QCOMPARE(Payload(frame), QByteArray::fromHex("4523FFFF"));
}

void TestMachineFrames::stackAndPositionFrames()
{
    EventLogInfo log;
    // The station type builder raises its travel alarms in this log, so it must be in place before
    // the frames are built. It is a local object, hence the pointer is cleared at the end.
    g_pEventLogInfo = &log;
    Machine& m = *m_machine;
    quint8* sys = m.Tables().SysTable();
    // Stack 3: pick position at 104 + 24, type record at 1032 + 60 with
    // X -1 and Y 46301 (both beyond travel).
    memcpy(sys + 128, (Le(1111, 4) + Le(2222, 4)).constData(), 8);
    memcpy(sys + 1092 + 4, (Le(quint32(-1), 4) + Le(46301, 4)).constData(), 8);

    quint8 out[2100];
    QByteArray frame = Built(m.BuildInhaleFrame(out, 29, 3), out);
    QCOMPARE(frame.mid(4, 7), QByteArray::fromHex("820C0000000100"));
    QCOMPARE(Payload(frame), Le(128, 2) + Le(8, 2) + Le(1111, 4) + Le(2222, 4));
    QCOMPARE(m.BuildInhaleFrame(out, 28, 3), -1);
    // Stacks are numbered from 0 to 99, so 100 is refused although the buffer is large enough.
    QCOMPARE(m.BuildInhaleFrame(out, sizeof out, 100), -1);

    frame = Built(m.BuildStationTypeFrame(out, sizeof out, 3), out);
    QCOMPARE(frame.size(), 41);
    QCOMPARE(Payload(frame).left(4), Le(1092, 2) + Le(20, 2));
    QList<int> alarms;
    for (const S_AlarmInfo& a : log.ActiveAlarms())
        alarms << a.code;
    // The alarm code is 200 plus the stack for X and 300 plus the stack for Y. Both are raised for
    // stack 3, and the frame is still built.
    QCOMPARE(alarms, (QList<int>{203, 303}));
    // 100 records of 20 bytes, 4 bytes for position and count and 17 of frame make 2021.
    QCOMPARE(m.BuildStationTypesFrame(out, sizeof out), 2021);

    QCOMPARE(m.BuildSysTableFrame(out, sizeof out), -1);
    QVector<quint8> big(3070);
    QCOMPARE(m.BuildSysTableFrame(big.data(), 3069), -1);
    // The whole table goes out as one block without position and count: 3052 + 17 = 3069.
    QCOMPARE(m.BuildSysTableFrame(big.data(), big.size()), 3069);

    frame = Built(m.BuildOriginDevFrame(-5, 6, out, sizeof out), out);
    QCOMPARE(frame.size(), 31);
    // Two patches with 8-bit counts, one per axis, at 904 and 908. The board position below goes
    // out as a single patch with a 16-bit count that covers both axes.
    QCOMPARE(Payload(frame), Le(904, 2) + Le(4, 1) + Le(quint32(-5), 4) + Le(908, 2) + Le(4, 1) + Le(6, 4));
    frame = Built(m.BuildBoardPosFrame(7, 8, out, sizeof out), out);
    QCOMPARE(frame.mid(9, 2), Le(2, 2));
    QCOMPARE(Payload(frame), Le(8, 2) + Le(8, 2) + Le(7, 4) + Le(8, 4));
    g_pEventLogInfo = nullptr;
}

// Each axis of a stack's tape-pull place against its own travel: a place
// at the travel sends without an alarm, one hundredth beyond raises the
// axis' alarm for the stack; the record goes out either way.
void TestMachineFrames::stackTravelAlarms_data()
{
    QTest::addColumn<qint32>("x");
    QTest::addColumn<qint32>("y");
    QTest::addColumn<QList<int>>("alarms");
    QTest::newRow("X at the X travel") << 40500 << 1000 << QList<int>{};
    QTest::newRow("X beyond the X travel") << 40501 << 1000 << QList<int>{200 + 4};
    // 40501 is too far for X but within the 46300 of Y. The row fails if Y is held against the X
    // travel.
    QTest::newRow("Y beyond the X travel") << 1000 << 40501 << QList<int>{};
    QTest::newRow("Y at the Y travel") << 1000 << 46300 << QList<int>{};
    QTest::newRow("Y beyond the Y travel") << 1000 << 46301 << QList<int>{300 + 4};
    QTest::newRow("both at their travel") << 40500 << 46300 << QList<int>{};
}

void TestMachineFrames::stackTravelAlarms()
{
    QFETCH(qint32, x);
    QFETCH(qint32, y);
    QFETCH(QList<int>, alarms);
    // A new log for each row, so alarms still active from the row before can't hide or add to
    // those of this one.
    EventLogInfo log;
    g_pEventLogInfo = &log;
    // Stack 4's type record at 1032 + 4 * 20, its X and Y after the type.
    const QByteArray place = Le(quint32(x), 4) + Le(quint32(y), 4);
    memcpy(m_machine->Tables().SysTable() + 1112 + 4, place.constData(), 8);
    quint8 out[100];
    const QByteArray frame = Built(m_machine->BuildStationTypeFrame(out, sizeof out, 4), out);
    // Cleared before the checks, because a failing QCOMPARE returns at once and the local log
    // would be gone while the pointer still led to it.
    g_pEventLogInfo = nullptr;
    QCOMPARE(Payload(frame).left(4), Le(1112, 2) + Le(20, 2));
    // Skips 4 bytes of position and count and the 4-byte type. X and Y must go out as stored, even
    // beyond the travel.
    QCOMPARE(Payload(frame).mid(8, 8), place);
    QList<int> raised;
    for (const S_AlarmInfo& a : log.ActiveAlarms())
        raised << a.code;
    QCOMPARE(raised, alarms);
}

QTEST_GUILESS_MAIN(TestMachineFrames)
#include "tst_machineframes.moc"
