// The outstanding sends and the acknowledgement table handler.

#include "core/AckWaiters.h"

#include <QHash>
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

// A frame posted and written at once, as the senders do under the
// write-order lock.
AckWaiters::Ticket Send(AckWaiters& acks, int record, int waitMs, bool waited = true)
{
    const AckWaiters::Ticket ticket = acks.Post(record, waitMs, waited);
    acks.Written(ticket);
    return ticket;
}

// The waits of a script: a waited send's and a poll's (nobody waits for a
// poll; its window is the wait its sender would have).
constexpr int kScriptWaitMs = 500;
constexpr int kScriptPollMs = 1000;

// Plays a script on the component line, on a clock of its own that stands
// still between steps, one step a word:
//   @N      the clock moves on to N ms
//   pX      X is sent, nobody waits for it
//   wX      X is sent and waited for
//   a       an answer arrives
//   X?      the clock moves on to X's deadline, and X's wait ends there
//   X!      X's wait is given up now, before its deadline
//   X.      a look at X with its wait still running
// and gives what each waiter was told, in order: '+' answered, '~' in doubt
// (taken as no answer), '-' no answer, and for a look '.' nothing yet.
// `kept`, when given, is the number of frames the line holds at the end.
QString Play(const QString& script, int* kept = nullptr)
{
    quint8 block[20] = {};
    qint64 now = 0;
    AckWaiters acks(block, [&now]() { return now; });
    QHash<QString, AckWaiters::Ticket> sent;
    QHash<QString, qint64> deadline;
    QString told;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = step.mid(1);
        if (step == QLatin1String("a")) {
            Apply(acks, 1, Records({AckWaiters::Component}));
        } else if (step.startsWith(QLatin1Char('@'))) {
            const qint64 to = name.toLongLong();
            if (to < now)
                return QStringLiteral("the clock went back at ") + step;
            now = to;
        } else if (step.endsWith(QLatin1Char('?')) || step.endsWith(QLatin1Char('!'))) {
            if (step.endsWith(QLatin1Char('?')))
                now = qMax(now, deadline.value(step.chopped(1)));
            bool doubtful = true;
            const bool answered = acks.Wait(sent.value(step.chopped(1)), 0, nullptr, &doubtful);
            if (answered && doubtful)
                return QStringLiteral("answered and in doubt at ") + step;
            told += answered ? QLatin1Char('+') : doubtful ? QLatin1Char('~') : QLatin1Char('-');
        } else if (step.endsWith(QLatin1Char('.'))) {
            bool doubtful = false;
            const bool answered = acks.Wait(sent.value(step.chopped(1)), 0, nullptr, &doubtful, false);
            told += answered ? QLatin1Char('+') : doubtful ? QLatin1Char('~') : QLatin1Char('.');
        } else {
            const bool waited = step.startsWith(QLatin1Char('w'));
            sent[name] = Send(acks, AckWaiters::Component, waited ? kScriptWaitMs : kScriptPollMs, waited);
            deadline[name] = now + kScriptWaitMs;
        }
    }
    if (kept)
        *kept = acks.Kept(AckWaiters::Component);
    return told;
}

// The components of a run: the controller asks for the next one as soon as
// its sender is free again, 100 ms after the wait of the one before. Every
// answer comes 5 ms after its component, except that of component `fault`,
// which is lost or comes late (after its wait ran out and after the next
// one went, holding that one's back: the controller answers in order).
QString Stream(int count, int fault, bool late)
{
    QString script;
    qint64 at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            at += kScriptWaitMs + 100;
        script += QStringLiteral("@%1 wC%2 ").arg(at).arg(i);
        if (i == fault + 1 && late)
            script += QStringLiteral("@%1 a ").arg(at + 2); // the late one's, before this one's own
        if (i != fault)
            script += QStringLiteral("@%1 a ").arg(at + 5);
        script += QStringLiteral("C%1? ").arg(i);
    }
    return script;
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
    void answersCountOnlyInsideTheirTrysWait_data();
    void answersCountOnlyInsideTheirTrysWait();
    void aRetryWakesWithinMomentsOfItsAnswer_data();
    void aRetryWakesWithinMomentsOfItsAnswer();
    void oneLostOrLateAnswerCostsItsOwnFrameOnly();
    void aStalledWriteKeepsItsWindowOpen();
    void aSilentLineKeepsFewFrames();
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
        sends[r] = Send(acks, r, 1000);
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
    const AckWaiters::Ticket first = Send(acks, AckWaiters::Command, 1000);
    const AckWaiters::Ticket second = Send(acks, AckWaiters::Command, 1000);
    Apply(acks, 1, Records({1}));
    // The answer belongs to the first send; the second is still in line.
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    QVERIFY(acks.Wait(first, 0));
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(second, 0));
    // An answer with nothing outstanding answers nobody later.
    Apply(acks, 1, Records({1}));
    const AckWaiters::Ticket third = Send(acks, AckWaiters::Command, 1000);
    QVERIFY(!acks.Wait(third, 10));
}

void TestAckWaiters::twoRecordsInOneFrameAnswerOnce()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket first = Send(acks, AckWaiters::Command, 1000);
    Send(acks, AckWaiters::Command, 1000);
    Apply(acks, 1, Records({1, 1}));
    QVERIFY(acks.Wait(first, 0));
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
}

void TestAckWaiters::answersCountOnlyInsideTheirTrysWait_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("told");
    QTest::newRow("answers in step") << "wA a A? wB a B?"
                                     << "++";
    QTest::newRow("a look before the answer") << "wA A. a A."
                                              << ".+";
    QTest::newRow("a poll answered before the waiter") << "pN wW a a W?"
                                                       << "+";
    // The same thread's earlier poll is another frame: the first answer
    // may be its.
    QTest::newRow("a poll's answer, then the waiter's") << "pP wW a W. a W."
                                                        << ".+";
    // The poll's answer came, the waiter's frame was lost: the waiter is
    // told it is in doubt and tries again; the poll's window is still open
    // but it had its answer, so the retry's answer is the retry's.
    QTest::newRow("a poll's answer inside the wait, the waiter's frame lost") << "pN wW a W? wW2 a W2?"
                                                                              << "~+";
    QTest::newRow("a poll's lost answer costs the waiter one retry") << "pN wW a W? wX a X?"
                                                                     << "~+";
    QTest::newRow("a lost try, its retry answered") << "wW W? wW2 a W2?"
                                                    << "-+";
    QTest::newRow("every try lost") << "wW W? wW2 W2? wW3 W3?"
                                    << "---";
    QTest::newRow("a poll between a lost try and its retry") << "wW W? pP wW2 a W2?"
                                                             << "-~";
    // After its wait an answer no longer counts for a try: it is the next
    // frame's, whichever frame the controller meant.
    QTest::newRow("an answer after the wait is the next frame's") << "wW W? wW2 @520 a W2?"
                                                                  << "-+";
    QTest::newRow("an answer at the end of the wait is outside it") << "wA @500 a A? wB a B?"
                                                                    << "-+";
    QTest::newRow("an answer at the wait's last millisecond is inside it") << "wA @499 a A? wB a B?"
                                                                           << "++";
    QTest::newRow("an answer to nobody answers nobody later") << "a wA a A?"
                                                              << "+";
    // A wait given up early does not close the window: the answer may
    // still be the first try's.
    QTest::newRow("a try given up early keeps its window") << "wA A! wB a B?"
                                                           << "-~";
    QTest::newRow("two senders, both answered") << "wA wB a a A? B?"
                                                << "++";
    // What no rule can see: A's frame lost, B's answered inside A's wait.
    QTest::newRow("a lost frame, the next answered inside its wait") << "wA wB a A? B?"
                                                                     << "+~";
    // A controller that acknowledges what was never posted (a vision
    // answer): inside a wait it is taken for the try's, and the try's own
    // then fits nothing.
    QTest::newRow("an answer to an unposted frame, then the try's own") << "wA a a A? wB a B?"
                                                                        << "++";
    // F's window closed before the second answer, but the first answer
    // may be F's and the second the poll's: F stays for T's check.
    QTest::newRow("a closed frame an answer fitted is kept for the checks") << "wF pG @200 wT @300 a F? @600 a T?"
                                                                            << "+~";
}

void TestAckWaiters::answersCountOnlyInsideTheirTrysWait()
{
    QFETCH(QString, script);
    QFETCH(QString, told);
    QCOMPARE(Play(script), told);
}

void TestAckWaiters::aRetryWakesWithinMomentsOfItsAnswer_data()
{
    QTest::addColumn<int>("unanswered");
    QTest::newRow("after one unanswered try") << 1;
    QTest::newRow("after two unanswered tries") << 2;
}

void TestAckWaiters::aRetryWakesWithinMomentsOfItsAnswer()
{
    QFETCH(int, unanswered);
    constexpr int kWaitMs = 1000;
    // Far beyond the moments the answer takes, even on a loaded machine.
    constexpr qint64 kGiveUpAfterMs = 5000;
    quint8 block[20] = {};
    qint64 now = 0;
    // The clock stands still, until a matcher that never releases the retry
    // has had far more than its moments: then it jumps past the wait's end,
    // so that the wait ends unanswered instead of hanging the test.
    QElapsedTimer real;
    real.start();
    AckWaiters acks(block, [&now, &real]() { return now + (real.elapsed() > kGiveUpAfterMs ? kWaitMs : 0); });
    for (int i = 0; i < unanswered; ++i) {
        QVERIFY(!acks.Wait(Send(acks, AckWaiters::Command, kWaitMs), 0));
        now += kWaitMs;
    }
    const AckWaiters::Ticket retry = Send(acks, AckWaiters::Command, kWaitMs);
    // While the clock stands still, only the answer can end this wait.
    std::thread link([&acks]() {
        QThread::msleep(5);
        Apply(acks, 1, Records({1}));
    });
    bool doubtful = true;
    const bool answered = acks.Wait(retry, kWaitMs, nullptr, &doubtful);
    link.join();
    QVERIFY(answered);
    QVERIFY(!doubtful);
}

void TestAckWaiters::oneLostOrLateAnswerCostsItsOwnFrameOnly()
{
    // A lost answer costs its own component one alarm and nothing after it;
    // a late one that comes before the next one's own is taken for the next
    // one's (it came inside that one's wait) and costs the same.
    constexpr int kComponents = 12;
    for (int fault = 0; fault < kComponents; ++fault) {
        for (bool late : {false, true}) {
            const QString told = Play(Stream(kComponents, fault, late));
            QString expected(kComponents, QLatin1Char('+'));
            expected[fault] = QLatin1Char('-');
            QCOMPARE(told, expected);
        }
    }
}

void TestAckWaiters::aStalledWriteKeepsItsWindowOpen()
{
    quint8 block[20] = {};
    qint64 now = 0;
    AckWaiters acks(block, [&now]() { return now; });
    const AckWaiters::Ticket stalled = acks.Post(AckWaiters::Command, 500, true);
    now = 800; // the write took this long
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    acks.Written(stalled);
    now = 1200; // inside its wait after the write
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(stalled, 0));
    // Its window then ends its wait after the write.
    const AckWaiters::Ticket next = Send(acks, AckWaiters::Command, 500);
    now = 1700;
    Apply(acks, 1, Records({1}));
    QVERIFY(!acks.Wait(next, 0));
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 0);
}

void TestAckWaiters::aSilentLineKeepsFewFrames()
{
    // Hours of back-to-back writes and polls on a line that never answers:
    // a frame is forgotten once its window closed.
    quint8 block[20] = {};
    qint64 now = 0;
    AckWaiters acks(block, [&now]() { return now; });
    int most = 0;
    for (int i = 0; i < 50000; ++i) {
        const AckWaiters::Ticket write = Send(acks, AckWaiters::Command, 1000);
        if (i % 3 == 0)
            Send(acks, AckWaiters::Command, 1000, false); // a page's poll
        now += 1000;
        QVERIFY(!acks.Wait(write, 0));
        most = qMax(most, acks.Kept(AckWaiters::Command));
    }
    QVERIFY2(most <= 3, qPrintable(QString::number(most)));
    // A line that answers keeps few as well.
    int kept = -1;
    QCOMPARE(Play(Stream(200, 50, false), &kept).count(QLatin1Char('+')), 199);
    QVERIFY2(kept <= 2, qPrintable(QString::number(kept)));
}

void TestAckWaiters::aSendNobodyWaitsForKeepsItsPlace()
{
    quint8 block[20] = {};
    qint64 now = 0;
    AckWaiters acks(block, [&now]() { return now; });
    Send(acks, AckWaiters::Command, 1000, false);        // a poll, not waited for
    const AckWaiters::Ticket command = Send(acks, AckWaiters::Command, 1000);
    Apply(acks, 1, Records({1}));                       // the poll's answer
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(command, 0));
    // Unanswered for its wait, it gives its place up.
    Send(acks, AckWaiters::Command, 20, false);
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 1);
    now += 20;
    QCOMPARE(acks.Outstanding(AckWaiters::Command), 0);
    const AckWaiters::Ticket later = Send(acks, AckWaiters::Command, 1000);
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(later, 0));
}

void TestAckWaiters::aWithdrawnSendTakesNoAnswer()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    acks.Withdraw(acks.Post(AckWaiters::Component, 500, true));
    const AckWaiters::Ticket sent = Send(acks, AckWaiters::Component, 500);
    Apply(acks, 1, Records({2}));
    QVERIFY(acks.Wait(sent, 0));
    QVERIFY(!acks.Wait(0, 0));
}

void TestAckWaiters::aWaiterWakesAtItsAnswer()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket sent = Send(acks, AckWaiters::Command, 5000);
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
    QVERIFY(!acks.Wait(Send(acks, AckWaiters::Command, 5000), 5000, &abort));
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
        Send(acks, r, 5000);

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
