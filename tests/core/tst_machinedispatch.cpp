// Frames from the controller handed straight to the machine: what each
// handler stores, signals and raises, and what it refuses.

#include "FakeShell.h"

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/base/SmtMessage.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Frame types: class in bits 3-5, sub-kind in bits 0-1.
quint8 Type(int frameClass, int subKind)
{
    // The shift leaves the low bits free for the sub-kind, so Type(1, 1) is 8 | 1 = 9 and Type(2,
    // 1) is 16 | 1 = 17. A sub-kind above 3 would run out of its two bits.
    return quint8(frameClass << 3 | subKind);
}

// Builds one message as if it had come from the link and runs it through the machine within the
// call, so a test can check the results on the next line. The message is handed over: nothing here
// reads or frees it afterwards.
void Dispatch(Machine& m, quint8 type, quint16 id, const QByteArray& payload)
{
    auto* msg = new SmtMessage;
    msg->type = type;
    msg->id = id;
    msg->len = quint16(payload.size());
    // The copy has no bounds check of its own, so a payload must fit the message's data array. The
    // longest one sent in these tests is the 3053-byte block for the system table.
    std::memcpy(msg->data, payload.constData(), size_t(payload.size()));
    m.DispatchMessage(msg);
}

QByteArray Hex(const char* hex)
{
    // Adjacent literals join before the call, so the rows below split their hex where one field or
    // item ends and the next begins.
    return QByteArray::fromHex(hex);
}

QByteArray Le32(quint32 v)
{
    // Lowest byte first, whatever the byte order of the host: 0x0BE8 becomes E8 0B 00 00.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

QByteArray StatusBlock(quint32 word, quint16 curEc = 0xFFFF)
{
    // Two 32-bit words, 8 bytes in all, which is the longest status block accepted; the refusal
    // test sends 9. The second value is widened from 16 bits, so the default goes out as FF FF 00
    // 00.
    return Le32(word) + Le32(curEc);
}

// Every copy the dispatcher may write, one after the other.
QByteArray Snapshot(const Machine& m)
{
    QByteArray all;
    // Covers each table the refusal test aims at, so a frame that lands in the wrong table shows
    // up as well as one that lands in its own.
    for (int table : {1, 2, 4, 7, 31, 32}) {
        int size = 0;
        const quint8* copy = m.Tables().Copy(table, &size);
        all.append(reinterpret_cast<const char*>(copy), size);
    }
    return all;
}

QByteArray CopyBytes(const Machine& m, int table, int offset, int count)
{
    int size = 0;
    const quint8* copy = m.Tables().Copy(table, &size);
    // The table's size is fetched but not compared with the range, so the caller must keep offset
    // + count inside the table.
    return QByteArray(reinterpret_cast<const char*>(copy) + offset, count);
}

} // namespace

// QtTest runs init() and cleanup() around every test function and again for every data row, so no
// row sees tables, flags or alarms left by another. A slot whose name ends in _data supplies the
// rows for the slot of the same name without that ending.
class TestMachineDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tablesTakeBlocksAndPatches_data();
    void tablesTakeBlocksAndPatches();
    void answersKeepStoredBytes_data();
    void answersKeepStoredBytes();
    void refusedFramesChangeNothing_data();
    void refusedFramesChangeNothing();
    void statusWordIsDecoded_data();
    void statusWordIsDecoded();
    void emergencyStopOncePerChange();
    void newMachineTakesUnchangedStatus();
    void machineAlarmRaisedOnce();
    void acknowledgementsReachTheirWaiters();
    void switchWordDecoded();
    void events_data();
    void events();
    void arrivalSignalledBeforeFlagSet();
    void measureRequestWithoutMainWindow();

private:
    std::unique_ptr<Machine> m_machine;
    // Takes the part of the main window: the event handlers leave angle, stack and arrival flag
    // here, where the tests read them. Resetting it leaves the machine without a main window.
    std::unique_ptr<FakeShell> m_shell;
};

void TestMachineDispatch::init()
{
    // The last status word seen outlives a Machine object, as newMachineTakesUnchangedStatus
    // relies on. Without this reset, an emergency stop reported in one test would keep the next
    // test from seeing its signal.
    Machine::ResetLastSeen();
    g_pEventLogInfo = new EventLogInfo;
    m_machine = std::make_unique<Machine>();
    m_shell = std::make_unique<FakeShell>();
}

void TestMachineDispatch::cleanup()
{
    // Torn down in the reverse order of init(), so the event log that the machine raises alarms in
    // is still there while the machine is destroyed.
    m_shell.reset();
    m_machine.reset();
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
}

// The rows show the three ways to write a table. Sub-kind 0 carries a block from byte 0, sub-kind
// 1 a list of patches with a 16-bit position and an 8-bit count each, and sub-kind 2 a single
// patch whose count has 16 bits.
void TestMachineDispatch::tablesTakeBlocksAndPatches_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray sysBlock = Hex("0102030405060708090A");
    QTest::newRow("system table, whole block") << int(Type(0, 0)) << 1 << sysBlock << 1 << 0 << sysBlock;
    // E8 03 is position 1000 and 02 the count, so AA BB land at 1000 and 1001. A second patch
    // follows in the same payload, which makes the handler step over the first one correctly.
    QTest::newRow("system table, patch list") << int(Type(0, 1)) << 1 << Hex("E80302AABB" "0000" "01CC")
                                              << 1 << 1000 << Hex("AABB");
    // E8 0B is 3048, and four bytes from there end at 3052, the length of the table: the last
    // patch that still fits.
    QTest::newRow("system table, last bytes") << int(Type(0, 2)) << 1 << Hex("E80B0400" "11223344")
                                              << 1 << 3048 << Hex("11223344");
    // Two bytes are sent and four compared, so the row also proves that the patch leaves the bytes
    // behind it at zero.
    QTest::newRow("table 4, two bytes") << int(Type(0, 1)) << 4 << Hex("00000255AA") << 4 << 0
                                        << Hex("55AA0000");
    QTest::newRow("head position") << int(Type(0, 0)) << 7
                                   << Hex("10270000204E0000000000000000000003010000") << 7 << 0
                                   << Hex("10270000204E0000");
    QTest::newRow("alarm block") << int(Type(1, 0)) << 31 << Hex("070000") << 31 << 0 << Hex("07");
    // For table 32 the position is a record number, not a byte offset. Records are 4 bytes apart,
    // so record 3 starts at byte 12 and record 4 at 16, and the bytes between the two written
    // values stay zero.
    QTest::newRow("acknowledgements 3 and 4") << int(Type(1, 1)) << 32 << Hex("03000101" "04000102")
                                              << 32 << 12 << Hex("0100000002");
}

void TestMachineDispatch::tablesTakeBlocksAndPatches()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QByteArray, payload);
    QFETCH(int, table);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    Dispatch(*m_machine, quint8(type), quint16(id), payload);
    QCOMPARE(CopyBytes(*m_machine, table, offset, expected.size()), expected);
}

void TestMachineDispatch::answersKeepStoredBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("payload");
    // Each writes 01 to 08 at bytes 0 to 7 of the system table.
    QTest::newRow("whole block") << int(Type(0, 0)) << Hex("0102030405060708");
    QTest::newRow("patch list") << int(Type(0, 1)) << Hex("000008" "0102030405060708");
    QTest::newRow("one patch") << int(Type(0, 2)) << Hex("00000800" "0102030405060708");
}

void TestMachineDispatch::answersKeepStoredBytes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    Machine& m = *m_machine;
    const QByteArray stored = Hex("EEEE");
    // Marks bytes 2 and 3 as written from this side; an answer arriving later must not overwrite
    // them.
    QVERIFY(m.StoreSysBytes(2, reinterpret_cast<const quint8*>(stored.constData()), stored.size()));
    // The answer may be to a read sent before the store: it fills the rest.
    Dispatch(m, quint8(type), 1, payload);
    // The payload carries 03 04 for bytes 2 and 3, yet EE EE stands, while the bytes on both sides
    // are taken from the answer.
    QCOMPARE(CopyBytes(m, 1, 0, 8), Hex("0102EEEE05060708"));
    // The range counts as held although it is part stored and part received.
    QVERIFY(m.HoldsSysBytes(0, 8));
    // Given up, the store no longer stands against the controller's bytes.
    m.ForgetSysBytes(2, 2);
    Dispatch(m, quint8(type), 1, payload);
    QCOMPARE(CopyBytes(m, 1, 0, 8), Hex("0102030405060708"));
    QVERIFY(m.HoldsSysBytes(0, 8));
}

void TestMachineDispatch::refusedFramesChangeNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("payload");
    // A status frame that is taken, though its patch is not, still has
    // the status word of the copy decoded.
    QTest::addColumn<bool>("statusTaken");

    // For the status, head position, alarm and acknowledgement tables the block is one byte longer
    // than the 8, 20, 3 and 20 bytes that are accepted. It must be refused whole, not cut to fit.
    QTest::newRow("status, 9-byte block") << int(Type(0, 0)) << 2 << QByteArray(9, '\x01') << false;
    QTest::newRow("table 4, 13-byte block") << int(Type(0, 0)) << 4 << QByteArray(13, '\x01') << false;
    QTest::newRow("head position, 21-byte block") << int(Type(0, 0)) << 7 << QByteArray(21, '\x01') << false;
    QTest::newRow("alarm, 4-byte block") << int(Type(1, 0)) << 31 << Hex("05000000") << false;
    QTest::newRow("acknowledgements, 21-byte block") << int(Type(1, 0)) << 32 << QByteArray(21, '\x01') << false;
    QTest::newRow("system table, 3053-byte block") << int(Type(0, 0)) << 1 << QByteArray(3053, '\x01') << false;
    // EA 0B is 3050, so four bytes would end at 3054, two past the table. The two that would still
    // fit must not be written either.
    QTest::newRow("system table, patch past the end") << int(Type(0, 1)) << 1 << Hex("EA0B0401020304") << false;
    // FF FF read as a signed 16-bit position is -1, which would write in front of the table.
    QTest::newRow("system table, negative position") << int(Type(0, 2)) << 1 << Hex("FFFF0100" "01") << false;
    QTest::newRow("status, position 1") << int(Type(0, 1)) << 2 << Hex("010001FF") << true;
    // Records run from 0 to 4 in the 20-byte table, so number 5 would start right behind it.
    QTest::newRow("acknowledgements, record 5") << int(Type(1, 1)) << 32 << Hex("05000401010101") << false;
    QTest::newRow("acknowledgements, record 4 with 5 bytes") << int(Type(1, 1)) << 32
                                                             << Hex("0400050101010101") << false;
    // The patch announces 5 bytes and 3 follow. Trusting the count would copy whatever lies behind
    // the payload into the table.
    QTest::newRow("patch count past the payload") << int(Type(0, 1)) << 4 << Hex("000005010203") << false;
    QTest::newRow("one patch, count past the payload") << int(Type(0, 2)) << 7 << Hex("0000080001020304") << false;
    // FF FF as a signed count is -1. It has to be turned down before it serves as a length, where
    // it would become huge.
    QTest::newRow("one patch, negative count") << int(Type(0, 2)) << 4 << Hex("0000FFFF01") << false;
    QTest::newRow("class 3") << int(Type(3, 0)) << 2 << QByteArray(8, '\x01') << false;
    QTest::newRow("class 0, id 3") << int(Type(0, 0)) << 3 << QByteArray(8, '\x01') << false;
    QTest::newRow("class 1, id 2") << int(Type(1, 0)) << 2 << QByteArray(8, '\x01') << false;
}

void TestMachineDispatch::refusedFramesChangeNothing()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QByteArray, payload);
    QFETCH(bool, statusTaken);

    QSignalSpy stops(m_machine.get(), &Machine::EmergencyStop);
    QSignalSpy alarms(g_pEventLogInfo, &EventLogInfo::RecAlarmLogNew);
    // Taken before the frame is sent and compared over all the tables, so a refused frame may not
    // write even part of its bytes.
    const QByteArray before = Snapshot(*m_machine);
    Dispatch(*m_machine, quint8(type), quint16(id), payload);
    QCOMPARE(Snapshot(*m_machine), before);
    QCOMPARE(m_machine->Status().IsDecoded(), statusTaken);
    QCOMPARE(stops.count(), 0);
    // The 4-byte alarm row begins with code 5, which would raise an alarm if the block were looked
    // at before its length was checked.
    QCOMPARE(alarms.count(), 0);
}

void TestMachineDispatch::statusWordIsDecoded_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("runState");
    QTest::addColumn<bool>("idle");

    // The run state is the value of the two lowest bits, 0 to 3, and bit 17 alone means busy. The
    // last row is 0x20002: still continuous, but no longer idle.
    QTest::newRow("stopped") << quint32(0) << "stopped" << true;
    QTest::newRow("step") << quint32(1) << "step" << true;
    QTest::newRow("continuous") << quint32(2) << "continuous" << true;
    QTest::newRow("paused") << quint32(3) << "paused" << true;
    QTest::newRow("busy") << quint32(1u << 17 | 2) << "continuous" << false;
}

void TestMachineDispatch::statusWordIsDecoded()
{
    QFETCH(quint32, word);
    QFETCH(QString, runState);
    QFETCH(bool, idle);

    // Before the first status block no run state holds.
    QVERIFY(!m_machine->IsStopped());
    QVERIFY(!m_machine->IsRunning());
    // Idle already holds before any status has come, so it can't be taken as a sign that the
    // controller has reported.
    QVERIFY(m_machine->IsStatusIdle());

    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word));
    QCOMPARE(m_machine->IsStopped(), runState == "stopped");
    QCOMPARE(m_machine->IsRunStep(), runState == "step");
    QCOMPARE(m_machine->IsRunContinue(), runState == "continuous");
    QCOMPARE(m_machine->IsPaused(), runState == "paused");
    // Running covers both step and continuous. A paused machine is neither running nor stopped.
    QCOMPARE(m_machine->IsRunning(), runState == "step" || runState == "continuous");
    QCOMPARE(m_machine->IsStatusIdle(), idle);
}

void TestMachineDispatch::emergencyStopOncePerChange()
{
    // Every switch bit reaches its own flag; the emergency stop raises
    // alarm 100 and the signal once per change of the word.
    const quint32 word = 1u << 2 | 1u << 4 | 1u << 5 | 1u << 7 | 1u << 11 | 1u << 13 | 1u << 14
        | 1u << 15 | 1u << 16 | 1u << 20 | 1u << 21 | 1u << 22;
    QSignalSpy stops(m_machine.get(), &Machine::EmergencyStop);
    QSignalSpy alarms(g_pEventLogInfo, &EventLogInfo::RecAlarmLogNew);

    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word));
    QCOMPARE(stops.count(), 1);
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.at(0).at(0).value<S_EventLog>().content, 100);
    QVERIFY(m_machine->IsEmergencyStop() && m_machine->IsVisuCalibOpen() && m_machine->IsVacuumCheckOpen()
            && m_machine->IsSysSTBiasOpen() && m_machine->IsDLampOn() && m_machine->IsMotorOpen()
            && m_machine->IsULampOn() && m_machine->IsTst1Vacuu() && m_machine->IsTst2Vacuu()
            && m_machine->IsVisualDetectOpen() && m_machine->IsZAxisDetectOpen()
            && m_machine->IsSysXYCoderOpen());
    QVERIFY(!m_machine->IsStatusBit3() && !m_machine->IsStatusBit8());

    // The same word again is no change, so neither signal nor alarm follows although the emergency
    // stop bit is still set.
    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word));
    QCOMPARE(stops.count(), 1);

    // Dropping bit 11 and setting it again makes two changes of the word, and the second one
    // signals the stop anew.
    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word & ~(1u << 11)));
    QVERIFY(!m_machine->IsEmergencyStop());
    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word));
    QCOMPARE(stops.count(), 2);
    QCOMPARE(alarms.count(), 1); // alarm 100 is still active
}

void TestMachineDispatch::newMachineTakesUnchangedStatus()
{
    const quint32 word = 1u << 11 | 2;
    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word));

    // A restart: the new machine shows the state the controller reports,
    // but an emergency stop already reported is not reported again.
    m_machine = std::make_unique<Machine>();
    // The spy has to be made on the new object; the one before it is gone together with its
    // connections.
    QSignalSpy stops(m_machine.get(), &Machine::EmergencyStop);
    Dispatch(*m_machine, Type(0, 0), 2, StatusBlock(word));
    // The unchanged word holds back the signal but not the decoding. Were both skipped, a new
    // machine would show no run state until the controller's word next changed.
    QVERIFY(m_machine->IsRunContinue());
    QVERIFY(m_machine->IsEmergencyStop());
    QCOMPARE(stops.count(), 0);
}

void TestMachineDispatch::machineAlarmRaisedOnce()
{
    QSignalSpy alarms(g_pEventLogInfo, &EventLogInfo::RecAlarmLogNew);
    Dispatch(*m_machine, Type(1, 0), 31, Hex("050000"));
    Dispatch(*m_machine, Type(1, 0), 31, Hex("050000"));
    // No data: the block as it stands is raised again.
    Dispatch(*m_machine, Type(1, 3), 31, Hex("00"));
    // Three frames lead to one log entry, because alarm 5 is still active when the second and
    // third arrive.
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.at(0).at(0).value<S_EventLog>().content, 5);

    // A patch at position 0 with one byte, 09, replaces the code in the table. Alarm 5 stays
    // active in the log beside the new alarm 9, hence two active alarms at the end.
    Dispatch(*m_machine, Type(1, 1), 31, Hex("00000109"));
    QCOMPARE(alarms.count(), 2);
    QCOMPARE(alarms.at(1).at(0).value<S_EventLog>().content, 9);
    QCOMPARE(g_pEventLogInfo->ActiveAlarms().size(), 2);
}

void TestMachineDispatch::acknowledgementsReachTheirWaiters()
{
    AckWaiters& answers = m_machine->Answers();
    const AckWaiters::Ticket command = answers.Post(AckWaiters::Command, 1000, true);
    const AckWaiters::Ticket second = answers.Post(AckWaiters::Command, 1000, true);
    const AckWaiters::Ticket debug = answers.Post(AckWaiters::Debug, 1000, true);
    const AckWaiters::Ticket clear = answers.Post(AckWaiters::BufferClear, 1000, true);
    // Record 1 answers a command and record 4 a buffer clear. The first frame carries record 1
    // twice, yet it settles one waiting command, the one posted first.
    Dispatch(*m_machine, Type(1, 1), 32, Hex("01000401000000" "01000401000000"));
    Dispatch(*m_machine, Type(1, 1), 32, Hex("04000401000000"));
    // With a timeout of 0 the answer must already have been booked while the frame was being
    // dispatched.
    QVERIFY(answers.Wait(command, 0));
    QVERIFY(answers.Wait(clear, 0));
    QCOMPARE(answers.Outstanding(AckWaiters::Command), 1); // one answer per record and frame
    QCOMPARE(answers.Outstanding(AckWaiters::Debug), 1);
    QVERIFY(!answers.Wait(second, 0));
    QVERIFY(!answers.Wait(debug, 0));
}

void TestMachineDispatch::switchWordDecoded()
{
    // Bits 2, 10 and 11 of word 23 at byte 92; bits 0, 1 and 12 are not flags.
    Dispatch(*m_machine, Type(0, 1), 1, Hex("5C000207" "1C"));
    for (int bit = 0; bit < 16; ++bit)
        QCOMPARE(m_machine->SysSwitchFlag(bit), bit == 2 || bit == 10 || bit == 11);

    Dispatch(*m_machine, Type(0, 1), 1, Hex("5C000200" "00"));
    QVERIFY(!m_machine->SysSwitchFlag(2) && !m_machine->SysSwitchFlag(11));
}

// Each item opens with its event number, low byte first: 3 asks for a measure, 6 reports arrival,
// 8 asks for the orientation. A stack of -1 and an angle of 0 are expected where no measure
// reached the shell.
void TestMachineDispatch::events_data()
{
    QTest::addColumn<int>("subKind");
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<int>("measures");
    QTest::addColumn<int>("arrivals");
    QTest::addColumn<int>("orients");
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("stack");

    // The angle is a signed 16-bit number in hundredths: 2C 01 is 300, so 3.0. The byte after it
    // is the stack, 7.
    QTest::newRow("measure, stack 7") << 1 << Hex("0300032C0107") << 1 << 0 << 0 << 3.0f << 7;
    // 38 FF is -200, so -2.0. With no stack byte and none given earlier in the frame, the stack is
    // 0.
    QTest::newRow("measure, negative angle, no stack") << 1 << Hex("03000138FF") << 1 << 0 << 0 << -2.0f << 0;
    // The second item has no stack byte and keeps the 9 of the first. Its angle, 64 00 or 100,
    // replaces the earlier one, so the shell ends with 1.0.
    QTest::newRow("stack carried to the next measure")
        << 1 << Hex("0300012C0109" "0300016400") << 2 << 0 << 0 << 1.0f << 9;
    QTest::newRow("arrival, then orientation") << 1 << Hex("06000100" "08000100") << 0 << 1 << 1 << 0.0f << -1;
    // Events 4, 5 and 7 have no effect but must be stepped over by their right length, or the
    // arrival behind them would be missed.
    QTest::newRow("unused and unknown events skipped")
        << 1 << Hex("0400011111" "0500012222" "07000100" "06000100") << 0 << 1 << 0 << 0.0f << -1;
    // The measure ends before its angle. It is dropped, while the arrival ahead of it in the same
    // frame still counts.
    QTest::newRow("cut item dropped") << 1 << Hex("06000100" "030001") << 0 << 1 << 0 << 0.0f << -1;
    QTest::newRow("single trailing byte") << 1 << Hex("08000100" "06") << 0 << 0 << 1 << 0.0f << -1;
    // Events are acted on when they come as sub-kind 1. The same arrival item sent as sub-kind 0
    // or 2 is ignored.
    QTest::newRow("whole block does nothing") << 0 << Hex("06000100") << 0 << 0 << 0 << 0.0f << -1;
    QTest::newRow("one patch does nothing") << 2 << Hex("06000100") << 0 << 0 << 0 << 0.0f << -1;
}

void TestMachineDispatch::events()
{
    QFETCH(int, subKind);
    QFETCH(QByteArray, items);
    QFETCH(int, measures);
    QFETCH(int, arrivals);
    QFETCH(int, orients);
    QFETCH(float, angle);
    QFETCH(int, stack);

    QSignalSpy measureSpy(m_machine.get(), &Machine::VisualEcCalib);
    QSignalSpy arrivalSpy(m_machine.get(), &Machine::MachineAtTargetPos);
    QSignalSpy orientSpy(m_machine.get(), &Machine::VisualMachineOrientCalib);
    Dispatch(*m_machine, Type(2, subKind), 51, items);
    QCOMPARE(measureSpy.count(), measures);
    QCOMPARE(arrivalSpy.count(), arrivals);
    QCOMPARE(orientSpy.count(), orients);
    QCOMPARE(m_shell->visualAngle.load(), angle);
    QCOMPARE(m_shell->visualStack.load(), stack);
    QCOMPARE(m_shell->atTarget.load(), arrivals > 0);
}

void TestMachineDispatch::arrivalSignalledBeforeFlagSet()
{
    // Starts as true so that the test also fails if the signal never comes.
    bool flagAtSignal = true;
    connect(m_machine.get(), &Machine::MachineAtTargetPos, this,
            [&]() { flagAtSignal = m_shell->atTarget; }, Qt::DirectConnection);
    Dispatch(*m_machine, Type(2, 1), 51, Hex("06000100"));
    QVERIFY(!flagAtSignal);
    QVERIFY(m_shell->atTarget);
}

void TestMachineDispatch::measureRequestWithoutMainWindow()
{
    m_shell.reset();
    QSignalSpy measureSpy(m_machine.get(), &Machine::VisualEcCalib);
    QSignalSpy arrivalSpy(m_machine.get(), &Machine::MachineAtTargetPos);
    Dispatch(*m_machine, Type(2, 1), 51, Hex("0300032C0107" "06000100"));
    // Without a main window there is nowhere to put angle and stack, so the measure is not
    // signalled. The arrival behind it in the same frame must still be.
    QCOMPARE(measureSpy.count(), 0);
    QCOMPARE(arrivalSpy.count(), 1);
    // A null message must be ignored; the check is that the call returns.
    m_machine->DispatchMessage(nullptr);
}

// Runs the tests under a QCoreApplication, so no display is needed. The include below it brings in
// the moc output for the class declared in this source file.
QTEST_GUILESS_MAIN(TestMachineDispatch)
#include "tst_machinedispatch.moc"
