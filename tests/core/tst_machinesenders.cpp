// Commands, parameter writes and reads and the system table upload against
// the simulated controller.

#include "LinkFixture.h"

#include "tests/common/EventLogChecks.h"
#include "tests/common/QueuedRecorder.h"
#include "tests/common/TimeScale.h"

#include "core/EventLogInfo.h"
#include "core/HeadTravel.h"
#include "core/MachineBufClrThread.h"
#include "core/ParamValue.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {
enum : quint8 { kCommand = 0x11, kRead = 0x02, kPatches = 0x81, kPatch = 0x82, kBlock = 0x80 };

// "CmdStop" as the built dictionary holds it: table 50, number 4, code 1.
const QByteArray kCmdStopFrame = QByteArray::fromHex("EBFBEBFB110400000032000400010106" "00CBDBCBDB");

QByteArray Le(quint32 v, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b += char((v >> (8 * i)) & 0xFF);
    return b;
}

// Stack 5 as the controller holds it: its station record (type, step,
// tape-pull X and Y, pick offsets X and Y) at 1132 and its pick position
// at 144.
enum { kStack = 5, kRecordAt = 1132, kPickAt = 144 };
QByteArray ControllerRecord()
{
    return Le(0x0102, 2) + Le(0x0304, 2) + Le(12345, 4) + Le(23456, 4) + Le(111, 4) + Le(222, 4);
}
QByteArray ControllerPick()
{
    return Le(5000, 4) + Le(6000, 4);
}

// Offsets and counts of read requests.
using Spans = QList<QPair<int, int>>;
Spans Reads(const QList<ReceivedFrame>& frames)
{
    Spans out;
    for (const ReceivedFrame& f : frames)
        out << qMakePair(int(quint8(f.data[0]) | quint8(f.data[1]) << 8), int(quint8(f.data[2]) | quint8(f.data[3]) << 8));
    return out;
}

// Who sends, and what becomes of its frames.
enum Sender { NamedCommand, FetchBytes, FreshRead };
enum Line { Unanswered, PortRefuses, AbortedFirst, AbortedAfterFirst };

QByteArray Pattern()
{
    QByteArray table(ParamTables::kSysTableSize, '\0');
    for (int i = 0; i < table.size(); ++i)
        table[i] = char((i * 13 + 5) & 0xFF);
    return table;
}
}

class TestMachineSenders : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_link.Open()); }
    void cleanup() { m_link.Close(); }

    void namedCommandTries_data();
    void namedCommandTries();
    void offlineSendersWriteNothing();
    void unknownNamesAreRefused();
    void parameterWriteAndRead();
    void systemTableUpload();
    void uploadStopsAtAnUnansweredChunk();
    void moveToFarPos();
    void debugBlockWaitsForItsOwnRecord();
    void recordSendersReadWhatTheCopyLacks_data();
    void recordSendersReadWhatTheCopyLacks();
    void unreadRecordIsNotSent_data();
    void unreadRecordIsNotSent();
    void writeByNameIsKeptInTheCopy_data();
    void writeByNameIsKeptInTheCopy();
    void uploadOfAnUnreadCopySendsTheControllersBytes();
    void freshReadReplacesWhatTheCopyHeld();
    void storedValueOutlivesAnOlderAnswer_data();
    void storedValueOutlivesAnOlderAnswer();
    void unacknowledgedStoreIsNotHeld();
    void notWrittenIsNotUnanswered_data();
    void notWrittenIsNotUnanswered();

private:
    // Sends "CmdStop" with acknowledgements on and checks it is the first
    // frame the controller saw since `before` frames.
    void ExpectOnlyCmdStopAfter(int before);

    LinkFixture m_link;
};

void TestMachineSenders::namedCommandTries_data()
{
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sends");
    QTest::newRow("first try") << 0 << 21 << 1;
    QTest::newRow("third try") << 2 << 21 << 3;
    QTest::newRow("never") << 99 << int(Machine::SendNoAnswer) << 3;
}

void TestMachineSenders::namedCommandTries()
{
    QFETCH(int, dropped);
    QFETCH(int, result);
    QFETCH(int, sends);
    m_link.sim->Faults().dropFirstAcks = dropped;
    MessageLog::Clear();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(m_link.machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), result);
    const qint64 elapsed = clock.elapsed();

    const QList<ReceivedFrame> frames = m_link.Received(kCommand, 50);
    QCOMPARE(frames.size(), sends);
    for (const ReceivedFrame& f : frames)
        QCOMPARE(f.bytes, kCmdStopFrame);
    QCOMPARE(MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout")), qMin(sends - 1, 2));
    // Each unanswered send waited its second before the next.
    const int unanswered = result > 0 ? sends - 1 : sends;
    QVERIFY2(elapsed >= 1000 * unanswered - 50, qPrintable(QString::number(elapsed)));
    // An answered try released the sender at its answer, inside its wait:
    // a try that waited its wait out would have gone again (the frames
    // counted above) or ended the call unanswered.
    if (result > 0)
        QVERIFY2(elapsed < 1000 * (unanswered + 1), qPrintable(QString::number(elapsed)));

    // The next call starts its count afresh, and the lost answers cost it
    // nothing: their windows closed with their waits.
    m_link.sim->Faults().dropFirstAcks = 0;
    MessageLog::Clear();
    QCOMPARE(m_link.machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), 21);
    QCOMPARE(m_link.Received(kCommand, 50).size(), sends + 1);
    QCOMPARE(MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout")), 0);
}

void TestMachineSenders::ExpectOnlyCmdStopAfter(int before)
{
    g_bOnline = true;
    QCOMPARE(m_link.machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), 21);
    const QList<ReceivedFrame> frames = m_link.sim->Received();
    QCOMPARE(frames.size(), before + 1);
    QCOMPARE(frames.last().bytes, kCmdStopFrame);
}

void TestMachineSenders::offlineSendersWriteNothing()
{
    g_bOnline = false;
    Machine& m = *m_link.machine;
    S_DebugBlock block;
    const quint8 speed = 5;
    QCOMPARE(m.SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), -1);
    QCOMPARE(m.SendMachineSingleCmd(50, QStringLiteral("CmdToSTPos"), quint8(3), true), -1);
    QCOMPARE(m.SendDebugFrame(&block), -1);
    QCOMPARE(m.SendCmdBufClearFrame(), -1);
    QCOMPARE(m.SendRMachineParam(1, QStringLiteral("OriginDevX"), 8, true), -1);
    QCOMPARE(m.SendWMachineParam(QStringLiteral("SpeedSet"), 1, boost::any(quint16(5)), true), -1);
    QCOMPARE(m.SendWMachineParam(QStringLiteral("SpeedSet"), 1), -1);
    QCOMPARE(m.SetDebugSpeed(&speed), -1);
    QCOMPARE(m.SendWMahcineParamInhale(0), -1);
    QCOMPARE(m.SendWMachineStationType(0), -1);
    QCOMPARE(m.SendWMachineStationTypes(), -1);
    QCOMPARE(m.SendWMachineSysTable(), -1);
    QCOMPARE(m.SaveToSysFile(), -1);
    m.RestartBufClrOnline();
    QVERIFY(!m.m_pBufClrThread->isRunning());
    quint8 buffer[21];
    QCOMPARE(Machine::BuildCmdFrame(51, 1, buffer, sizeof buffer, 0), 21);
    QCOMPARE(Machine::BuildBufClrFrame(buffer, sizeof buffer), -1);
    ExpectOnlyCmdStopAfter(0);
}

void TestMachineSenders::unknownNamesAreRefused()
{
    Machine& m = *m_link.machine;
    MessageLog::Clear();
    QCOMPARE(m.SendMachineSingleCmd(50, QStringLiteral("CmdNoSuch"), true), -2);
    QCOMPARE(m.SendMachineSingleCmd(50, QStringLiteral("CmdNoSuch"), quint8(1), false), -2);
    QCOMPARE(m.SendMachineSingleCmd(51, QStringLiteral("CmdStop"), true), -2); // not in table 51
    QCOMPARE(m.SendWMachineParam(QStringLiteral("NoSuchKey"), 1, boost::any(quint16(1)), true), -2);
    QCOMPARE(m.SendRMachineParam(1, QStringLiteral("NoSuchKey"), 4, false), -2);
    QVERIFY(MessageLog::Count(QStringLiteral("CmdNoSuch")) >= 2);
    QVERIFY(MessageLog::Count(QStringLiteral("NoSuchKey")) >= 2);
    ExpectOnlyCmdStopAfter(0);
}

void TestMachineSenders::parameterWriteAndRead()
{
    Machine& m = *m_link.machine;
    // A raw value of the parameter's type ("SpeedSet": table 1, u16 at 94).
    QCOMPARE(m.SendWMachineParam(QStringLiteral("SpeedSet"), 1, boost::any(quint16(55)), true), 22);
    QCOMPARE(m_link.Received(kPatches, 1).last().data, QByteArray::fromHex("5E00023700"));
    QCOMPARE(m_link.sim->Tables().Bytes(1, 94, 2), Le(55, 2));
    // A held type that is not the parameter's is not sent.
    QCOMPARE(m.SendWMachineParam(QStringLiteral("SpeedSet"), 1, boost::any(int(55)), true), -2);

    // The value of the local copy.
    QVERIFY(m.SetSysParamVal(QStringLiteral("SpeedSet"), 80));
    QCOMPARE(m.SendWMachineParam(QStringLiteral("SpeedSet"), 1), 22);
    QCOMPARE(m_link.sim->Tables().Bytes(1, 94, 2), Le(80, 2));

    // A read answered into the copy.
    QVERIFY(m_link.sim->Tables().Write(1, 904, Le(quint32(-12345), 4) + Le(678, 4)));
    QVERIFY(m.SendRMachineParam(1, QStringLiteral("OriginDevX"), 8, true) > 0);
    QCOMPARE(m_link.Received(kRead, 1).last().data, QByteArray::fromHex("88030800"));
    boost::any x, y;
    m.GetParamVal(QStringLiteral("OriginDevX"), 1, x);
    m.GetParamVal(QStringLiteral("OriginDevY"), 1, y);
    QCOMPARE(boost::any_cast<int>(x), -12345);
    QCOMPARE(boost::any_cast<int>(y), 678);

    // The jog speed waits for its own record.
    const quint8 speed = 7;
    QVERIFY(m.SetDebugSpeed(&speed) > 0);
    const int at = m.GetParamAddr(QStringLiteral("CurDebugSpeed"), 7);
    QCOMPARE(m_link.sim->Tables().Bytes(7, at, 1), QByteArray(1, char(7)));
}

void TestMachineSenders::systemTableUpload()
{
    Machine& m = *m_link.machine;
    QByteArray table(ParamTables::kSysTableSize, '\0');
    for (int i = 0; i < table.size(); ++i)
        table[i] = char((i * 7 + 3) & 0xFF);
    QVERIFY(m.StoreSysBytes(0, reinterpret_cast<const quint8*>(table.constData()), table.size()));

    int taken = 0;
    QCOMPARE(m.SendWMachineSysTable(&taken), 108 + 21);
    QCOMPARE(taken, ParamTables::kSysTableSize);
    // All of it stored by the program: nothing to read first.
    QVERIFY(m_link.Received(kRead, 1).isEmpty());
    const QList<ReceivedFrame> chunks = m_link.Received(kPatch, 1);
    QCOMPARE(chunks.size(), 24);
    for (int k = 0; k < 24; ++k) {
        QCOMPARE(int(chunks[k].wordA), k);
        const int count = k < 23 ? 128 : 108;
        QCOMPARE(chunks[k].data.left(4), Le(quint32(128 * k), 2) + Le(quint32(count), 2));
        QCOMPARE(chunks[k].data.size(), 4 + count);
    }
    QCOMPARE(m_link.sim->Tables().Bytes(1, 0, ParamTables::kSysTableSize), table);
}

void TestMachineSenders::uploadStopsAtAnUnansweredChunk()
{
    // Acknowledged, but in a record nobody waits on for this frame.
    m_link.sim->Faults().ackRecord = 3;
    int taken = -1;
    QCOMPARE(m_link.machine->SendWMachineSysTable(&taken), int(Machine::SendNoAnswer));
    QCOMPARE(taken, 0);
    const QList<ReceivedFrame> chunks = m_link.Received(kPatch, 1);
    QCOMPARE(chunks.size(), 3);
    for (const ReceivedFrame& f : chunks)
        QCOMPARE(int(f.wordA), 0);
}

void TestMachineSenders::moveToFarPos()
{
    m_link.machine->MoveToFarPos();
    const QList<ReceivedFrame> frames = m_link.sim->Received();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].type, quint8(kBlock));
    QCOMPARE(frames[0].id, quint16(7));
    QCOMPARE(frames[0].data, Le(HeadTravel::kMaxX, 4) + Le(HeadTravel::kMaxY, 4) + QByteArray(8, '\0') + QByteArray::fromHex("03010000"));
    QCOMPARE(frames[1].type, quint8(kCommand));
    QCOMPARE(frames[1].data.left(2), Le(quint32(m_link.machine->GetCmdNumber(QStringLiteral("CmdToSetPos"), 50)), 2));
}

void TestMachineSenders::debugBlockWaitsForItsOwnRecord()
{
    // Every acknowledgement comes as record 1: the motion block is never
    // answered, so no move command follows it.
    m_link.sim->Faults().ackRecord = 1;
    MessageLog::Clear();
    m_link.machine->MoveToFarPos();
    QCOMPARE(m_link.sim->ReceivedCount(), 3);
    QCOMPARE(m_link.Received(kBlock, 7).size(), 3);
    QCOMPARE(MessageLog::Count(QStringLiteral("SendDebugFrame :timeout")), 2);
}

void TestMachineSenders::recordSendersReadWhatTheCopyLacks_data()
{
    QTest::addColumn<bool>("pick");   // the pick position, else the station record
    QTest::addColumn<bool>("stored"); // the caller stored its values first
    QTest::addColumn<Spans>("reads");
    QTest::addColumn<QByteArray>("sent");
    const QByteArray record = ControllerRecord();
    // The load's own: type 9, step 7, offsets 150 and 250; tape-pull X and
    // Y stay the controller's.
    QTest::newRow("record, offsets stored")
        << false << true << Spans{{kRecordAt + 4, 8}}
        << Le(9, 2) + Le(7, 2) + record.mid(4, 8) + Le(150, 4) + Le(250, 4);
    QTest::newRow("record, nothing stored") << false << false << Spans{{kRecordAt, 20}} << record;
    QTest::newRow("pick, stored") << true << true << Spans{} << Le(777, 4) + Le(888, 4);
    QTest::newRow("pick, nothing stored") << true << false << Spans{{kPickAt, 8}}
                                          << ControllerPick();
}

void TestMachineSenders::recordSendersReadWhatTheCopyLacks()
{
    QFETCH(bool, pick);
    QFETCH(bool, stored);
    QFETCH(Spans, reads);
    QFETCH(QByteArray, sent);
    Machine& m = *m_link.machine;
    QVERIFY(m_link.sim->Tables().Write(1, kRecordAt, ControllerRecord()));
    QVERIFY(m_link.sim->Tables().Write(1, kPickAt, ControllerPick()));
    const auto name = [](const char* prefix) { return QString::fromLatin1(prefix) + QString::number(kStack); };
    if (stored && pick) {
        QVERIFY(m.SetSysParamAny(name("InhaleX_"), boost::any(int(777))));
        QVERIFY(m.SetSysParamAny(name("InhaleY_"), boost::any(int(888))));
    } else if (stored) {
        QVERIFY(m.SetSysParamAny(name("StationType_"), boost::any(quint16(9))));
        QVERIFY(m.SetSysParamVal(name("StationStep_"), 0.07));
        QVERIFY(m.SetSysParamVal(name("StationDevX_"), 1.5));
        QVERIFY(m.SetSysParamVal(name("StationDevY_"), 2.5));
    }

    const int result = pick ? m.SendWMahcineParamInhale(kStack) : m.SendWMachineStationType(kStack);
    QCOMPARE(result, sent.size() + 21);
    QCOMPARE(Reads(m_link.Received(kRead, 1)), reads);
    const QList<ReceivedFrame> writes = m_link.Received(kPatch, 1);
    QCOMPARE(writes.size(), 1);
    const int at = pick ? kPickAt : kRecordAt;
    QCOMPARE(writes.first().data, Le(quint32(at), 2) + Le(quint32(sent.size()), 2) + sent);
    QCOMPARE(m_link.sim->Tables().Bytes(1, at, sent.size()), sent);
}

void TestMachineSenders::unreadRecordIsNotSent_data()
{
    QTest::addColumn<bool>("silent"); // else reads are acknowledged without data
    QTest::newRow("silent controller") << true;
    QTest::newRow("acknowledged, no data") << false;
}

void TestMachineSenders::unreadRecordIsNotSent()
{
    QFETCH(bool, silent);
    if (silent)
        m_link.sim->Faults().silent = true;
    else
        m_link.sim->Responder().On(kRead, 1, [](const ReceivedFrame&) { return QList<QByteArray>{SimFrames::Ack(1)}; });
    Machine& m = *m_link.machine;
    QVERIFY(m.SetSysParamVal(QStringLiteral("StationDevX_5"), 1.5));
    // Three reads are the sender's three tries: nothing is sent.
    QCOMPARE(m.SendWMachineStationType(kStack), int(Machine::SendNoAnswer));
    QCOMPARE(m.SendWMahcineParamInhale(kStack), int(Machine::SendNoAnswer));
    QCOMPARE(m.SendWMachineParam(QStringLiteral("StationX_5"), 1), int(Machine::SendNoAnswer));
    QCOMPARE(m_link.Received(kRead, 1).size(), 9);
    QVERIFY(m_link.Received(kPatch, 1).isEmpty());
    QVERIFY(m_link.Received(kPatches, 1).isEmpty());
    QCOMPARE(m_link.sim->Tables().Bytes(1, kRecordAt, 20), QByteArray(20, '\0'));
    // Not sent: the stored value no longer counts as held.
    QVERIFY(!m.HoldsSysBytes(kRecordAt + 12, 4));
}

void TestMachineSenders::writeByNameIsKeptInTheCopy_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("acknowledged") << true;
    QTest::newRow("left unanswered") << false;
}

// A value written by name goes into the copy as written: acknowledged, it
// is the controller's and the record carries it without a read; left
// unanswered, the controller may or may not have it, so the record reads
// it first.
void TestMachineSenders::writeByNameIsKeptInTheCopy()
{
    QFETCH(bool, answered);
    Machine& m = *m_link.machine;
    QVERIFY(m_link.sim->Tables().Write(1, kRecordAt, ControllerRecord()));
    QVERIFY(m.SendRMachineParam(1, QStringLiteral("StationType_5"), 20, true) > 0);
    QVERIFY(m.HoldsSysBytes(kRecordAt, 20));
    const FrameResponder::Answer usual = m_link.sim->Responder().Get(kPatches, 1);
    if (!answered) {
        // Taken, but not acknowledged.
        m_link.sim->Responder().On(kPatches, 1, [usual](const ReceivedFrame& f) {
            usual(f);
            return QList<QByteArray>();
        });
    }
    const int written = m.SendWMachineParam(QStringLiteral("StationX_5"), 1, boost::any(int(30000)), true);
    m_link.sim->Responder().On(kPatches, 1, usual);
    QCOMPARE(written > 0, answered);
    QByteArray copy(4, '\0');
    m.Tables().Read(1, kRecordAt + 4, 4, reinterpret_cast<quint8*>(copy.data()));
    QCOMPARE(copy, Le(30000, 4));
    QCOMPARE(m.HoldsSysBytes(kRecordAt + 4, 4), answered);
    m_link.sim->ClearReceived();

    QVERIFY(m.SendWMachineStationType(kStack) > 0);
    QCOMPARE(Reads(m_link.Received(kRead, 1)), answered ? Spans{} : (Spans{{kRecordAt + 4, 4}}));
    QCOMPARE(m_link.sim->Tables().Bytes(1, kRecordAt, 20), ControllerRecord().left(4) + Le(30000, 4)
                                                                 + ControllerRecord().mid(8));
}

void TestMachineSenders::uploadOfAnUnreadCopySendsTheControllersBytes()
{
    Machine& m = *m_link.machine;
    const QByteArray table = Pattern();
    QVERIFY(m_link.sim->Tables().Write(1, 0, table));
    // The program stored one value; the rest it never read.
    QVERIFY(m.SetSysParamAny(QStringLiteral("StationX_5"), boost::any(int(30000))));
    QCOMPARE(m.SendWMachineSysTable(), 108 + 21);
    QCOMPARE(m_link.Received(kPatch, 1).size(), 24);
    QCOMPARE(m_link.sim->Tables().Bytes(1, 0, kRecordAt + 4), table.left(kRecordAt + 4));
    QCOMPARE(m_link.sim->Tables().Bytes(1, kRecordAt + 4, 4), Le(30000, 4));
    QCOMPARE(m_link.sim->Tables().Bytes(1, kRecordAt + 8, ParamTables::kSysTableSize), table.mid(kRecordAt + 8));
    // Chunk 8 (1024 to 1151) was read around the stored value.
    QVERIFY(Reads(m_link.Received(kRead, 1)).contains(qMakePair(1024, kRecordAt + 4 - 1024)));
}

void TestMachineSenders::freshReadReplacesWhatTheCopyHeld()
{
    Machine& m = *m_link.machine;
    const QByteArray table = Pattern();
    QVERIFY(m_link.sim->Tables().Write(1, 0, table));
    const QByteArray mine(10, '\x77');
    QVERIFY(m.StoreSysBytes(0, reinterpret_cast<const quint8*>(mine.constData()), mine.size()));
    QByteArray out(300, '\0');
    QCOMPARE(m.ReadSysBytes(0, out.size(), reinterpret_cast<quint8*>(out.data())), 0);
    QCOMPARE(out, table.left(300));
    QCOMPARE(Reads(m_link.Received(kRead, 1)), (Spans{{0, 128}, {128, 128}, {256, 44}}));
    QVERIFY(m.HoldsSysBytes(0, 300));

    m_link.sim->Faults().silent = true;
    QCOMPARE(m.ReadSysBytes(0, out.size(), reinterpret_cast<quint8*>(out.data())), int(Machine::SendNoAnswer));
    QVERIFY(!m.HoldsSysBytes(0, 1));
}

void TestMachineSenders::storedValueOutlivesAnOlderAnswer_data()
{
    // Where the answer to a read of the whole record, sent before the
    // store, lands: between the store and the send, or in the round trip
    // of the sender's own read of what the copy lacks.
    QTest::addColumn<bool>("inTheSendersRead");
    QTest::newRow("before the send") << false;
    QTest::newRow("during the sender's read") << true;
}

void TestMachineSenders::storedValueOutlivesAnOlderAnswer()
{
    QFETCH(bool, inTheSendersRead);
    Machine& m = *m_link.machine;
    CtrlSim* sim = m_link.sim.get();
    const QByteArray record = ControllerRecord(); // offset X 111 at byte 12
    QVERIFY(sim->Tables().Write(1, kRecordAt, record));
    ReceivedFrame wholeRecord;
    wholeRecord.type = kRead;
    wholeRecord.id = 1;
    wholeRecord.data = Le(kRecordAt, 2) + Le(20, 2);
    const FrameResponder::Answer usual = sim->Responder().Get(kRead, 1);
    const QString devX = QStringLiteral("StationDevX_5");
    const auto copyValue = [&m](const QString& name) {
        boost::any v;
        m.GetParamVal(name, 1, v);
        return boost::any_cast<int>(v);
    };

    QVERIFY(m.SetSysParamVal(devX, 1.5));
    if (inTheSendersRead) {
        sim->Responder().On(kRead, 1, [sim, wholeRecord](const ReceivedFrame&) {
            return sim->Tables().AnswerRead(wholeRecord);
        });
    } else {
        QVERIFY(sim->SendFrame(sim->Tables().AnswerRead(wholeRecord).first()));
        // The answer filled what was not stored.
        QTRY_VERIFY(m.HoldsSysBytes(kRecordAt, 20));
        QCOMPARE(copyValue(devX), 150);
    }
    QCOMPARE(m.SendWMachineStationType(kStack), 41);
    QCOMPARE(Reads(m_link.Received(kRead, 1)), inTheSendersRead ? (Spans{{kRecordAt, 12}}) : Spans());
    const QByteArray sent = record.left(12) + Le(150, 4) + record.mid(16);
    QCOMPARE(m_link.Received(kPatch, 1).last().data, Le(kRecordAt, 2) + Le(20, 2) + sent);
    QCOMPARE(sim->Tables().Bytes(1, kRecordAt, 20), sent);

    // Taken, the value is the controller's: a later answer replaces it.
    sim->Responder().On(kRead, 1, usual);
    QVERIFY(sim->Tables().Write(1, kRecordAt + 12, Le(333, 4)));
    QVERIFY(m.SendRMachineParam(1, QStringLiteral("StationType_5"), 20, true) > 0);
    QCOMPARE(copyValue(devX), 333);
}

void TestMachineSenders::unacknowledgedStoreIsNotHeld()
{
    Machine& m = *m_link.machine;
    CtrlSim* sim = m_link.sim.get();
    QVERIFY(sim->Tables().Write(1, kRecordAt, ControllerRecord()));
    // Reads are answered, the record's write is not.
    sim->Responder().On(kPatch, 1, [](const ReceivedFrame&) { return QList<QByteArray>(); });
    QVERIFY(m.SetSysParamVal(QStringLiteral("StationDevX_5"), 1.5));
    QCOMPARE(m.SendWMachineStationType(kStack), int(Machine::SendNoAnswer));
    QCOMPARE(m_link.Received(kPatch, 1).size(), 3);
    QVERIFY(!m.HoldsSysBytes(kRecordAt + 12, 4));
    // The next answer brings the controller's value back into the copy.
    QVERIFY(m.SendRMachineParam(1, QStringLiteral("StationType_5"), 20, true) > 0);
    boost::any v;
    m.GetParamVal(QStringLiteral("StationDevX_5"), 1, v);
    QCOMPARE(boost::any_cast<int>(v), 111);
    QVERIFY(m.HoldsSysBytes(kRecordAt, 20));
}

void TestMachineSenders::notWrittenIsNotUnanswered_data()
{
    QTest::addColumn<int>("sender");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("frames"); // what the controller received
    QTest::addColumn<bool>("alarm"); // alarm 90 raised and logged once
    const int noAnswer = Machine::SendNoAnswer;
    const int notWritten = Machine::SendNotWritten;
    QTest::newRow("command, written and unanswered") << int(NamedCommand) << int(Unanswered) << noAnswer << 3 << true;
    QTest::newRow("command, port refuses every write")
        << int(NamedCommand) << int(PortRefuses) << notWritten << 0 << false;
    QTest::newRow("command, aborted before its first write")
        << int(NamedCommand) << int(AbortedFirst) << notWritten << 0 << false;
    QTest::newRow("copy fetch, reads unanswered") << int(FetchBytes) << int(Unanswered) << noAnswer << 3 << true;
    QTest::newRow("copy fetch, port refuses every read")
        << int(FetchBytes) << int(PortRefuses) << notWritten << 0 << false;
    QTest::newRow("copy fetch, aborted before its first read")
        << int(FetchBytes) << int(AbortedFirst) << notWritten << 0 << false;
    QTest::newRow("copy fetch, aborted once its first read went unanswered")
        << int(FetchBytes) << int(AbortedAfterFirst) << noAnswer << 1 << false;
    QTest::newRow("fresh read, reads unanswered") << int(FreshRead) << int(Unanswered) << noAnswer << 3 << true;
    QTest::newRow("fresh read, port refuses every read")
        << int(FreshRead) << int(PortRefuses) << notWritten << 0 << false;
}

void TestMachineSenders::notWrittenIsNotUnanswered()
{
    // A frame the controller never got cannot have been acted on: its
    // sender says "not written" and raises no "机器无应答" (90), which
    // stays for a frame that went out and was not answered. Nor does a
    // fetch its owner stopped: what went out is unanswered, but no more
    // reads follow and no alarm is raised for them.
    QFETCH(int, sender);
    QFETCH(int, line);
    QFETCH(int, result);
    QFETCH(int, frames);
    QFETCH(bool, alarm);
    InstalledLog installed;
    QueuedRecorder<S_EventLog> alarms(&installed.log, &EventLogInfo::RecAlarmLogNew);
    Machine& m = *m_link.machine;
    std::atomic<bool> abort{line == AbortedFirst};
    if (line == Unanswered || line == AbortedAfterFirst)
        m_link.sim->Faults().silent = true;
    std::thread stopper;
    if (line == AbortedAfterFirst) {
        CtrlSim* sim = m_link.sim.get();
        stopper = std::thread([sim, &abort] {
            if (sim->WaitForReceived(1, 10000 * TimeScale()))
                abort = true;
        });
    }
    if (line == PortRefuses) {
        // The port takes no byte while the machine still counts as online:
        // no loss of the line was seen.
        m_link.comm->Close();
        QVERIFY(!m_link.comm->IsOpen());
    }

    QByteArray out(20, '\x5A');
    quint8* bytes = reinterpret_cast<quint8*>(out.data());
    int got = 0;
    if (sender == NamedCommand && line == AbortedFirst) {
        quint8 frame[21] = {};
        const int len = m.BuildNamedCmdFrame(50, QStringLiteral("CmdPause"), frame, sizeof frame);
        QCOMPARE(len, 21);
        got = m.WaitingSend(frame, len, 1000, "SendMachineSingleCmd :timeout", &abort);
    } else if (sender == NamedCommand) {
        got = m.SendMachineSingleCmd(50, QStringLiteral("CmdPause"), true);
    } else if (sender == FetchBytes) {
        got = m.FetchSysBytes(kRecordAt, out.size(), bytes, &abort);
    } else {
        got = m.ReadSysBytes(kRecordAt, out.size(), bytes);
    }
    if (stopper.joinable())
        stopper.join();
    QCOMPARE(got, result);
    QVERIFY(g_bOnline);
    QVERIFY(!m_link.comm->IsLost());

    const int sent = sender == NamedCommand ? m_link.Received(kCommand, 50).size() : m_link.Received(kRead, 1).size();
    QCOMPARE(sent, frames);
    QCOMPARE(m_link.sim->ReceivedCount(), frames);
    QCOMPARE(EventLogChecks::HasAlarm(90), alarm);
    QCOMPARE(EventLogChecks::Count(alarms.Values(), 0, 90), alarm ? 1 : 0);
    // Nothing came: the caller's buffer and the copy are as they were.
    QCOMPARE(out, QByteArray(20, '\x5A'));
    QVERIFY(!m.HoldsSysBytes(kRecordAt, 1));
}

QTEST_GUILESS_MAIN(TestMachineSenders)
#include "tst_machinesenders.moc"
