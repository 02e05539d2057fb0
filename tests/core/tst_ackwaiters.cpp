// The answer semaphores and the acknowledgement table handler.

#include "core/AckWaiters.h"

#include <QtTest>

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
}

class TestAckWaiters : public QObject
{
    Q_OBJECT

private slots:
    void recordsReleaseTheirOwnSemaphore_data();
    void recordsReleaseTheirOwnSemaphore();
    void aSemaphoreHoldsOnePermitAtMost();
    void anAckBeforeTheNextSendIsDiscarded();
    void componentAckTellsWhetherTaken();
    void blocksAndPatchesStayInsideTheTable();
};

void TestAckWaiters::recordsReleaseTheirOwnSemaphore_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("released"); // index, -1 for none
    QTest::newRow("record 0") << 0 << -1;
    QTest::newRow("record 1") << 1 << int(AckWaiters::Command);
    QTest::newRow("record 2") << 2 << int(AckWaiters::Command);
    QTest::newRow("record 3") << 3 << int(AckWaiters::Debug);
    QTest::newRow("record 4") << 4 << int(AckWaiters::BufferClear);
}

void TestAckWaiters::recordsReleaseTheirOwnSemaphore()
{
    QFETCH(int, record);
    QFETCH(int, released);
    quint8 block[20] = {};
    AckWaiters acks(block);
    QCOMPARE(Apply(acks, 1, Records({record})), 0);
    for (int i = 0; i < AckWaiters::Count; ++i)
        QCOMPARE(acks.Available(i), i == released ? 1 : 0);
    QCOMPARE(int(block[4 * record]), 1);
}

void TestAckWaiters::aSemaphoreHoldsOnePermitAtMost()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    Apply(acks, 1, Records({1, 1, 2}));
    Apply(acks, 1, Records({1}));
    QCOMPARE(acks.Available(AckWaiters::Command), 1);
    QVERIFY(acks.Wait(AckWaiters::Command, 0));
    QVERIFY(!acks.Wait(AckWaiters::Command, 10));
}

void TestAckWaiters::anAckBeforeTheNextSendIsDiscarded()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    acks.Reset(AckWaiters::Command);
    QVERIFY(!acks.Wait(AckWaiters::Command, 10)); // the first send times out
    Apply(acks, 1, Records({1}));                 // its acknowledgement comes late
    acks.Reset(AckWaiters::Command);              // the retry empties the semaphore
    QVERIFY(!acks.Wait(AckWaiters::Command, 10));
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
    for (int i = 0; i < AckWaiters::Count; ++i)
        QCOMPARE(acks.Available(i), 0);
    QCOMPARE(int(guard[0]), 0xEE);
    QCOMPARE(int(guard[22]), 0xEE);
    QCOMPARE(int(block[16]), 0x22);
    // One patch and no-data frames are ignored.
    QCOMPARE(Apply(acks, 2, QByteArray::fromHex("010004000100000000")), 0);
    QCOMPARE(acks.Available(AckWaiters::Command), 0);
}

QTEST_GUILESS_MAIN(TestAckWaiters)
#include "tst_ackwaiters.moc"
