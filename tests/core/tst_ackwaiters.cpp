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

// Plays a script on the component line, one step a word:
//   pX      X is sent, nobody waits for it
//   wX      X is sent and waited for
//   rX:Y    X is sent, a further try of the frame first sent as Y
//   a       an answer arrives
//   X?      X's wait runs out now
//   X.      a look at X with its wait still running
// and gives what each waiter was told, in order: '+' answered, '~' in doubt
// (taken as no answer), '-' no answer, and for a look '.' nothing yet.
// Waits are long enough that no place expires while a script plays.
QString Play(const QString& script)
{
    constexpr int kWaitMs = 60000;
    quint8 block[20] = {};
    AckWaiters acks(block);
    QHash<QString, AckWaiters::Ticket> sent;
    QString told;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = step.mid(1);
        if (step == QLatin1String("a")) {
            Apply(acks, 1, Records({AckWaiters::Component}));
        } else if (step.endsWith(QLatin1Char('?'))) {
            bool doubtful = true;
            const bool answered = acks.Wait(sent.value(step.chopped(1)), 0, nullptr, &doubtful);
            if (answered && doubtful)
                return QStringLiteral("answered and in doubt at ") + step;
            told += answered ? QLatin1Char('+') : doubtful ? QLatin1Char('~') : QLatin1Char('-');
        } else if (step.endsWith(QLatin1Char('.'))) {
            bool doubtful = false;
            const bool answered = acks.Wait(sent.value(step.chopped(1)), 0, nullptr, &doubtful, false);
            told += answered ? QLatin1Char('+') : doubtful ? QLatin1Char('~') : QLatin1Char('.');
        } else if (step.startsWith(QLatin1Char('r'))) {
            const QStringList names = name.split(QLatin1Char(':'));
            sent[names.at(0)] = acks.Post(AckWaiters::Component, kWaitMs, true, sent.value(names.at(1)));
        } else {
            sent[name] = acks.Post(AckWaiters::Component, kWaitMs, step.startsWith(QLatin1Char('w')));
        }
    }
    return told;
}

// A stream of `count` components sent one after another, each waited for;
// the answer of component `fault` is lost or comes late (after its wait ran
// out, holding back the next one's, as the controller answers in order).
QString Stream(int count, int fault, bool late)
{
    QString script;
    for (int i = 0; i < count; ++i) {
        script += QStringLiteral("wC%1 ").arg(i);
        if (i != fault)
            script += QStringLiteral("a ");
        if (i == fault + 1 && late)
            script += QStringLiteral("a "); // the late one's, before this one's own
        script += QStringLiteral("C%1? ").arg(i);
    }
    return script;
}

// Components reported unanswered although their answer came: all but the
// faulty one.
int FalseAlarms(const QString& told, int fault)
{
    int alarms = 0;
    for (int i = 0; i < told.size(); ++i)
        alarms += i != fault && told.at(i) != QLatin1Char('+');
    return alarms;
}

// What one lost answer costs at most: the next waiter (its answer may have
// been the lost one's place's) and the one after it (its answer may be the
// first's, late).
constexpr int kFalseAlarmsOfOneLostAnswer = 2;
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
    void answersInDoubtAreNeverReleases_data();
    void answersInDoubtAreNeverReleases();
    void aRetryIsReleasedByTheAnswerBehindItsForerunner_data();
    void aRetryIsReleasedByTheAnswerBehindItsForerunner();
    void aRetryWakesWithinMomentsOfItsAnswer_data();
    void aRetryWakesWithinMomentsOfItsAnswer();
    void oneLostOrLateAnswerCostsBoundedSends();
    void theDoubtEndsOneWaitAfterTheGuess();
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

void TestAckWaiters::answersInDoubtAreNeverReleases_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("told");
    QTest::newRow("answers in step") << "wA a A? wB a B?"
                                     << "++";
    QTest::newRow("a no-wait frame answered before the waiter") << "pN wW a a W?"
                                                                << "+";
    // S1: the no-wait frame's answer comes after W went out, W's frame is
    // lost. W is never released by it; its next try is answered (that
    // answer is its own or the first try's: W's either way).
    QTest::newRow("S1: a no-wait frame's answer, the waiter's frame lost") << "pN wW a W? rW2:W a W2?"
                                                                          << "~+";
    QTest::newRow("S1 with every try lost") << "pN wW a W? rW2:W W2? rW3:W W3?"
                                            << "~--";
    // S2: A's answer is late, B's too; C's frame is lost and B's late answer
    // comes after C went out. A, B and C are each told. (A's answer lost
    // and all others in time plays the same.)
    QTest::newRow("S2: late answers, then a lost frame") << "wA A? wB a B? wC a C? wD a D?"
                                                         << "-~~+";
    QTest::newRow("S2 with B's late answer before C went out") << "wA A? wB a B? a wC a C?"
                                                               << "-~+";
    QTest::newRow("a no-wait frame's lost answer") << "pN wW a W? wX a X? wY a Y?"
                                                   << "~~+";
    // Commands (three tries): a late answer ends its own try's place.
    QTest::newRow("command: first try's answer late") << "wW W? rW2:W a a W2?"
                                                      << "-+";
    QTest::newRow("command: only the first try's answer, late") << "wW W? rW2:W a W2?"
                                                                << "-+";
    QTest::newRow("command: late answer with a poll between") << "wW W? pP rW2:W a a a W2?"
                                                              << "-+";
    QTest::newRow("command: no answer at all") << "wW W? rW2:W W2? rW3:W W3?"
                                               << "---";
    // The next command after a try released on its first try's answer: the
    // first answer may still be the second try's, late.
    QTest::newRow("command after a late one") << "wW W? rW2:W a W2? wX a X? rX2:X a X2?"
                                              << "-+~+";
    QTest::newRow("command after a late one, that answer on the empty line") << "wW W? rW2:W a W2? a wX a X?"
                                                                             << "-++";
    QTest::newRow("an answer to nobody answers nobody later") << "a wA a A?"
                                                              << "+";
}

void TestAckWaiters::answersInDoubtAreNeverReleases()
{
    QFETCH(QString, script);
    QFETCH(QString, told);
    QCOMPARE(Play(script), told);
}

void TestAckWaiters::aRetryIsReleasedByTheAnswerBehindItsForerunner_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("told");
    // The answer ends an earlier try's place: the controller answered the
    // sender's frame either way, so its waiting try goes at once.
    QTest::newRow("try 1 unanswered, an answer after try 2") << "wW W? rW2:W a W2."
                                                             << "-+";
    QTest::newRow("tries 1 and 2 unanswered, an answer after try 3") << "wW W? rW2:W W2? rW3:W a W3."
                                                                     << "--+";
    // The waiting try's own answer, when it comes, is owed: it releases
    // nobody else. The next sender is told so and tries again.
    QTest::newRow("the try's own answer then reaches another sender") << "wW W? rW2:W a W2. wX a X. rX2:X a X2."
                                                                      << "-+~+";
    QTest::newRow("the try's own answer on the empty line") << "wW W? rW2:W a W2. a wX a X."
                                                            << "-++";
    // Another send between the two tries: as before, nothing goes early.
    QTest::newRow("a poll between the tries") << "wW W? pP rW2:W a W2. a W2. a W2."
                                              << "-..+";
    QTest::newRow("another waiter between the tries") << "wW W? wX rW2:W a X. W2."
                                                      << "-..";
}

void TestAckWaiters::aRetryIsReleasedByTheAnswerBehindItsForerunner()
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
    quint8 block[20] = {};
    AckWaiters acks(block);
    const AckWaiters::Ticket first = acks.Post(AckWaiters::Command, kWaitMs, true);
    QVERIFY(!acks.Wait(first, 0));
    for (int i = 1; i < unanswered; ++i)
        QVERIFY(!acks.Wait(acks.Post(AckWaiters::Command, kWaitMs, true, first), 0));
    const AckWaiters::Ticket retry = acks.Post(AckWaiters::Command, kWaitMs, true, first);
    QElapsedTimer clock;
    clock.start();
    std::thread link([&acks]() {
        QThread::msleep(5);
        Apply(acks, 1, Records({1}));
    });
    bool doubtful = true;
    const bool answered = acks.Wait(retry, kWaitMs, nullptr, &doubtful);
    const qint64 elapsed = clock.elapsed();
    link.join();
    QVERIFY(answered);
    QVERIFY(!doubtful);
    // Released by the answer, not at the end of its wait.
    QVERIFY2(elapsed < kWaitMs / 2, qPrintable(QString::number(elapsed)));
}

void TestAckWaiters::oneLostOrLateAnswerCostsBoundedSends()
{
    constexpr int kComponents = 20;
    int worstLost = 0;
    for (int fault = 0; fault < kComponents; ++fault) {
        const QString lost = Play(Stream(kComponents, fault, false));
        const QString late = Play(Stream(kComponents, fault, true));
        QCOMPARE(lost.size(), kComponents);
        QCOMPARE(late.size(), kComponents);
        // The faulty one is never told it was answered.
        QCOMPARE(lost.at(fault), QLatin1Char('-'));
        QCOMPARE(late.at(fault), QLatin1Char('-'));
        // Those after the doubt had their own answers.
        const int settled = qMin(fault + 1 + kFalseAlarmsOfOneLostAnswer, kComponents);
        QCOMPARE(lost.mid(settled), QString(kComponents - settled, QLatin1Char('+')));
        QCOMPARE(lost.left(fault), QString(fault, QLatin1Char('+')));
        worstLost = qMax(worstLost, FalseAlarms(lost, fault));
        // A late answer that comes before the next one's costs nothing more.
        QCOMPARE(FalseAlarms(late, fault), 0);
    }
    QCOMPARE(worstLost, kFalseAlarmsOfOneLostAnswer);
}

void TestAckWaiters::theDoubtEndsOneWaitAfterTheGuess()
{
    quint8 block[20] = {};
    AckWaiters acks(block);
    acks.Post(AckWaiters::Command, 30, false); // its answer is lost
    const AckWaiters::Ticket waiter = acks.Post(AckWaiters::Command, 30, true);
    Apply(acks, 1, Records({1}));
    bool doubtful = false;
    QVERIFY(!acks.Wait(waiter, 0, nullptr, &doubtful));
    QVERIFY(doubtful);
    // No answer came in one wait more: the next one is its own sender's.
    QTest::qWait(60);
    const AckWaiters::Ticket next = acks.Post(AckWaiters::Command, 30, true);
    Apply(acks, 1, Records({1}));
    QVERIFY(acks.Wait(next, 0, nullptr, &doubtful));
    QVERIFY(!doubtful);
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
