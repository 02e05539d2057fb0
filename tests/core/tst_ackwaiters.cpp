// The outstanding sends and the acknowledgement table handler.

#include "core/AckWaiters.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {
// A list of patches writing each record with `first` as its first byte.
QByteArray Records(std::initializer_list<int> records, quint8 first = 1)
{
    QByteArray payload;
    for (int r : records) {
        payload += char(r);
        payload += QByteArray::fromHex("0004");
        payload += char(first);
        payload += QByteArray(3, '\0');
    }
    return payload;
}

int Apply(AckWaiters& acks, int subKind, const QByteArray& payload)
{
    return acks.OnAckTable(subKind, reinterpret_cast<const quint8*>(payload.constData()), payload.size());
}

// A frame of `type` and `id` with `payload`, as the senders build them.
QByteArray Frame(quint8 type, quint16 id, const QByteArray& payload = QByteArray(4, '\0'))
{
    QByteArray f = QByteArray::fromHex("EBFBEBFB");
    f += char(type);
    f += char(payload.size() & 0xFF);
    f += char(payload.size() >> 8);
    f += QByteArray(2, '\0');
    f += char(id & 0xFF);
    f += char(id >> 8);
    f += payload;
    f += QByteArray::fromHex("0000CBDBCBDB");
    return f;
}

int RecordOf(const QByteArray& frame)
{
    return AckWaiters::RecordFor(reinterpret_cast<const quint8*>(frame.constData()), frame.size());
}
}

class TestAckWaiters : public QObject
{
    Q_OBJECT

private slots:
    void framesAreAnsweredOnTheirRecord_data();
    void framesAreAnsweredOnTheirRecord();
    void recordsAnswerOnlyTheirOwnLine_data();
    void recordsAnswerOnlyTheirOwnLine();
    void eachAnswerEndsTheOldestSend();
    void twoRecordsInOneFrameAnswerOnce();
    void aLateAnswerDoesNotReleaseTheRetry();
    void aLostAnswerCostsTheNextSenderOneWait();
    void aSendNobodyWaitsForKeepsItsPlace();
    void aWithdrawnSendTakesNoAnswer();
    void aWaiterWakesAtItsAnswer();
    void componentAckTellsWhetherTaken();
    void blocksAndPatchesStayInsideTheTable();
};

void TestAckWaiters::framesAreAnsweredOnTheirRecord_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("record");
    QTest::newRow("named command") << Frame(0x11, 50, QByteArray::fromHex("04000101")) << 1;
    QTest::newRow("check command") << Frame(0x11, 51, QByteArray::fromHex("01000100")) << 1;
    QTest::newRow("buffer clear") << Frame(0x11, 51, QByteArray::fromHex("07000100")) << 4;
    QTest::newRow("command 7 of table 50") << Frame(0x11, 50, QByteArray::fromHex("07000100")) << 1;
    QTest::newRow("read of table 7") << Frame(0x02, 7) << 1;
    QTest::newRow("parameter write") << Frame(0x81, 1) << 1;
    QTest::newRow("stack record") << Frame(0x82, 1) << 1;
    QTest::newRow("component") << Frame(0x82, 3, QByteArray(40, '\0')) << 2;
    QTest::newRow("motion block") << Frame(0x80, 7, QByteArray(20, '\0')) << 3;
    QTest::newRow("jog speed into table 7") << Frame(0x81, 7) << 3;
    QTest::newRow("vision answer") << Frame(0x80, 6, QByteArray(6, '\0')) << 1;
    QTest::newRow("too short") << QByteArray::fromHex("EBFBEBFB11") << 0;
}

void TestAckWaiters::framesAreAnsweredOnTheirRecord()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, record);
    QCOMPARE(RecordOf(frame), record);
}

void TestAckWaiters::recordsAnswerOnlyTheirOwnLine_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("record 0") << 0;
    QTest::newRow("record 1") << 1;
    QTest::newRow("record 2") << 2;
    QTest::newRow("record 3") << 3;
    QTest::newRow("record 4") << 4;
}

void TestAckWaiters::recordsAnswerOnlyTheirOwnLine()
{
    QFETCH(int, record);
    quint8 block[20] = {};
    AckWaiters acks(block);
    AckWaiters::Ticket sends[AckWaiters::Count] = {};
    for (int r = 1; r < AckWaiters::Count; ++r)
        sends[r] = acks.Post(r, 1000, true);
    QCOMPARE(Apply(acks, 1, Records({record})), 0);
    QCOMPARE(int(block[4 * record]), 1);
    for (int r = 1; r < AckWaiters::Count; ++r) {
        QCOMPARE(acks.Outstanding(r), r == record ? 0 : 1);
        QCOMPARE(acks.Wait(sends[r], 0), r == record);
    }
}

void TestAckWaiters::eachAnswerEndsTheOldestSend()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket first = acks.Post(AckWaiters::Command, 1000, true);
    const AckWaiters::Ticket second = acks.Post(AckWaiters::Command, 1000, true);
    Apply(acks, 1, Records({1}));
    // The answer belongs to the first send; the second is still in line.
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    QVERIFY(acks.Wait(first, 0));
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(second, 0));
    // An answer with nothing outstanding answers nobody later.
    Apply(acks, 1, Records({1}));
    const AckWaiters::Ticket third = acks.Post(AckWaiters::Command, 1000, true);
    QVERIFY(!acks.Wait(third, 10));
}

void TestAckWaiters::twoRecordsInOneFrameAnswerOnce()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket first = acks.Post(AckWaiters::Command, 1000, true);
    acks.Post(AckWaiters::Command, 1000, true);
    Apply(acks, 1, Records({1, 1}));
    QVERIFY(acks.Wait(first, 0));
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
}

void TestAckWaiters::aLateAnswerDoesNotReleaseTheRetry()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket first = acks.Post(AckWaiters::Command, 200, true);
    QVERIFY(!acks.Wait(first, 200));                    // the first send times out
    const AckWaiters::Ticket retry = acks.Post(AckWaiters::Command, 200, true);
    Apply(acks, 1, Records({1}));                       // the first one's answer, late
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1); // the retry's place is kept
    Apply(acks, 1, Records({1}));                       // the retry's own
    QVERIFY(acks.Wait(retry, 0));
    // The late answer was the first send's: it answers no later send.
    QVERIFY(!acks.Wait(acks.Post(AckWaiters::Command, 30, true), 30));
    // One wait after it timed out, a send no longer takes an answer.
    const AckWaiters::Ticket lost = acks.Post(AckWaiters::Command, 30, true);
    QVERIFY(!acks.Wait(lost, 30));
    QTest::qWait(40);
    const AckWaiters::Ticket next = acks.Post(AckWaiters::Command, 30, true);
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(next, 0));
}

void TestAckWaiters::aLostAnswerCostsTheNextSenderOneWait()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket first = acks.Post(AckWaiters::Component, 200, true);
    QVERIFY(!acks.Wait(first, 200));        // its answer is lost
    const AckWaiters::Ticket second = acks.Post(AckWaiters::Component, 100, true);
    Apply(acks, 1, Records({2}));           // the second's, taken for the first's
    QElapsedTimer clock;
    clock.start();
    // No second answer comes: the one taken was the second send's own.
    QVERIFY(acks.Wait(second, 100));
    QVERIFY(clock.elapsed() >= 90);
    QCOMPARE(acks.Outstanding(AckWaiters::Component), 0);
    // Nothing is left over to answer a third send.
    QVERIFY(!acks.Wait(acks.Post(AckWaiters::Component, 30, true), 30));
}

void TestAckWaiters::aSendNobodyWaitsForKeepsItsPlace()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    acks.Post(AckWaiters::Command, 1000, false);        // a poll, not waited for
    const AckWaiters::Ticket command = acks.Post(AckWaiters::Command, 1000, true);
    Apply(acks, 1, Records({1}));                       // the poll's answer
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(command, 0));
    // Unanswered for two of its waits, it gives its place up.
    acks.Post(AckWaiters::Command, 20, false);
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    QTest::qWait(50);
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 0);
    const AckWaiters::Ticket later = acks.Post(AckWaiters::Command, 1000, true);
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(later, 0));
}

void TestAckWaiters::aWithdrawnSendTakesNoAnswer()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    acks.Withdraw(acks.Post(AckWaiters::Component, 500, true));
    const AckWaiters::Ticket sent = acks.Post(AckWaiters::Component, 500, true);
    Apply(acks, 1, Records({2}));
    QVERIFY(acks.Wait(sent, 0));
    QVERIFY(!acks.Wait(0, 0));
}

void TestAckWaiters::aWaiterWakesAtItsAnswer()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket sent = acks.Post(AckWaiters::Command, 5000, true);
    QElapsedTimer clock;
    clock.start();
    std::thread link([&acks]() {
        QThread::msleep(30);
        Apply(acks, 1, Records({1}));
    });
    const bool answered = acks.Wait(sent, 5000);
    link.join();
    QVERIFY(answered);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    // A stop asked for ends a wait early, unanswered.
    std::atomic<bool> abort{true};
    QVERIFY(!acks.Wait(acks.Post(AckWaiters::Command, 5000, true), 5000, &abort));
}

void TestAckWaiters::componentAckTellsWhetherTaken()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    Apply(acks, 1, Records({2}, 1));
    QVERIFY(acks.EcAckOk());
    Apply(acks, 1, Records({2}, 0));
    QVERIFY(!acks.EcAckOk());
}

void TestAckWaiters::blocksAndPatchesStayInsideTheTable()
{
    quint8 guard[24];
    memset(guard, 0xEE, sizeof guard);
    quint8* block = guard + 2;
    memset(block, 0, 20);
    AckWaiters acks(block);
    for (int r = 1; r < AckWaiters::Count; ++r)
        acks.Post(r, 5000, true);

    QCOMPARE(acks.OnAckTable(1, nullptr, 4), -1);
    QCOMPARE(Apply(acks, 1, QByteArray()), -1);
    QCOMPARE(Apply(acks, 0, QByteArray(21, '\x11')), -1);
    QCOMPARE(int(block[0]), 0);
    // A whole block is copied and answers nobody.
    QCOMPARE(Apply(acks, 0, QByteArray(20, '\x22')), 0);
    QCOMPARE(int(block[19]), 0x22);
    // Record 5 and a record 4 running past the table are dropped.
    QCOMPARE(Apply(acks, 1, QByteArray::fromHex("05000401000000")), 0);
    QCOMPARE(Apply(acks, 1, QByteArray::fromHex("0400050101010101")), 0);
    QCOMPARE(int(guard[0]), 0xEE);
    QCOMPARE(int(guard[22]), 0xEE);
    QCOMPARE(int(block[16]), 0x22);
    // One patch and no-data frames are ignored.
    QCOMPARE(Apply(acks, 2, QByteArray::fromHex("010004000100000000")), 0);
    for (int r = 1; r < AckWaiters::Count; ++r)
        QCOMPARE(acks.Outstanding(r), 1);
}

QTEST_GUILESS_MAIN(TestAckWaiters)
#include "tst_ackwaiters.moc"
