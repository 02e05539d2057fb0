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

// The waits of a script: a waited send's and a poll's (nobody waits for a
// poll; its answer comes within two of these all the same).
constexpr int kScriptWaitMs = 500;
constexpr int kScriptPollMs = 1000;

// Plays a script on the component line, on a clock of its own that stands
// still between steps, one step a word:
//   @N      the clock moves on to N ms
//   pX      X is sent, nobody waits for it
//   wX      X is sent and waited for
//   rX:Y    X is sent and waited for, a further try of the frame first sent as Y
//   a       an answer arrives
//   X?      the clock moves on to X's deadline, and X's wait ends there
//   X.      a look at X with its wait still running
// and gives what each waiter was told, in order: '+' answered, '~' in doubt
// (taken as no answer), '-' no answer, and for a look '.' nothing yet.
QString Play(const QString& script)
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
        } else if (step.endsWith(QLatin1Char('?'))) {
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
        } else if (step.startsWith(QLatin1Char('r'))) {
            const QStringList names = name.split(QLatin1Char(':'));
            sent[names.at(0)] = acks.Post(AckWaiters::Component, kScriptWaitMs, true, sent.value(names.at(1)));
            deadline[names.at(0)] = now + kScriptWaitMs;
        } else {
            const bool waited = step.startsWith(QLatin1Char('w'));
            sent[name] = acks.Post(AckWaiters::Component, waited ? kScriptWaitMs : kScriptPollMs, waited);
            deadline[name] = now + kScriptWaitMs;
        }
    }
    return told;
}

// The components of a run in boards of kBoard: the controller asks for the
// next one as soon as its sender is free again, 100 ms after the wait of
// the one before, and for the first of the next board a board change
// later. Every answer comes 5 ms after its component, except that of
// component `fault`, which is lost or comes late (after its wait ran out and
// after the next one went, holding that one's back: the controller answers
// in order).
constexpr int kBoard = 4;
constexpr int kBoardChangeMs = 2 * kScriptWaitMs;
QString Stream(int count, int fault, bool late)
{
    QString script;
    qint64 at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            at += kScriptWaitMs + 100 + (i % kBoard == 0 ? kBoardChangeMs : 0);
        script += QStringLiteral("@%1 wC%2 ").arg(at).arg(i);
        if (i == fault + 1 && late)
            script += QStringLiteral("@%1 a ").arg(at + 2); // the late one's, before this one's own
        if (i != fault)
            script += QStringLiteral("@%1 a ").arg(at + 5);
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
    // D goes a wait after C's wait ended: C's window closed before D's
    // answer, which can only be D's.
    QTest::newRow("S2: late answers, then a lost frame") << "wA A? wB a B? wC a C? @2500 wD a D?"
                                                         << "-~~+";
    QTest::newRow("S2 with B's late answer before C went out") << "wA A? wB a B? a wC a C?"
                                                               << "-~+";
    QTest::newRow("a no-wait frame's lost answer") << "pN wW a W? wX a X? @2000 wY a Y?"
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
    // Orders in which an answer may be another send's: the try waits, and
    // goes at its end in doubt unless a later answer makes it certain.
    QTest::newRow("a poll between a lost try and its lost retry") << "wW W? pP rW2:W a W2?"
                                                                  << "-~";
    QTest::newRow("another sender's frame between the tries") << "wA wB A? B? rA2:A a A2?"
                                                              << "--~";
    // Both answers may be A's (the first try's late, then the second's),
    // B's two frames lost; not both can be B's.
    QTest::newRow("two senders retrying at once") << "wA wB A? B? rA2:A rB2:B a a A2? B2?"
                                                  << "--+~";
    QTest::newRow("an answer that may be another frame's") << "pN wZ wY a Z? Y? rY2:Y a Y2. Y2?"
                                                           << "~~.~";
    // Every answer 700 ms late: the first try's releases the second, whose
    // own then comes while the next write waits, and may be that one's.
    QTest::newRow("a controller slower than the wait") << "wX X? rX2:X @700 a X2. @750 wY @1200 a Y?"
                                                       << "-+~";
    // The second try's own answer comes more than a wait after the first
    // one's; the poll after it is lost, and its late answer may be B's.
    QTest::newRow("a retry's answer a wait after its forerunner's") << "wA A? rA2:A a A2. @600 pP @1100 a @1150 wB @1200 a B."
                                                                    << "-+.";
    // Two answers still to come (A2's and N's or W's); one of them comes
    // on a line with nothing else waiting, and the other may be C's.
    QTest::newRow("two answers to come, one on an empty line") << "wA A? rA2:A a A2. pN wW a W? a wC a C."
                                                               << "-+~.";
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
    QTest::newRow("the try's own answer then reaches another sender") << "wW W? rW2:W a W2. wX a X? rX2:X a X2."
                                                                      << "-+~+";
    QTest::newRow("the try's own answer on the empty line") << "wW W? rW2:W a W2. a wX a X."
                                                            << "-++";
    // Another send between the two tries: its answer may be the first,
    // so the second makes it certain.
    QTest::newRow("a poll between the tries") << "wW W? pP rW2:W a W2. a W2."
                                              << "-.+";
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
    // Each answer after a lost one may be the one before it, late, for as
    // long as each comes inside the window of the frame before it: the rest
    // of the board. The board change closes the windows.
    constexpr int kComponents = 3 * kBoard;
    int worstLost = 0;
    for (int fault = 0; fault < kComponents; ++fault) {
        const QString lost = Play(Stream(kComponents, fault, false));
        const QString late = Play(Stream(kComponents, fault, true));
        QCOMPARE(lost.size(), kComponents);
        QCOMPARE(late.size(), kComponents);
        // The faulty one is never told it was answered.
        QCOMPARE(lost.at(fault), QLatin1Char('-'));
        QCOMPARE(late.at(fault), QLatin1Char('-'));
        const int nextBoard = (fault / kBoard + 1) * kBoard;
        QCOMPARE(lost.left(fault), QString(fault, QLatin1Char('+')));
        QCOMPARE(lost.mid(nextBoard), QString(qMax(0, kComponents - nextBoard), QLatin1Char('+')));
        worstLost = qMax(worstLost, FalseAlarms(lost, fault));
        // A late answer that comes before the next one's costs nothing more:
        // two answers behind one frame that may have been lost.
        QCOMPARE(FalseAlarms(late, fault), 0);
    }
    QCOMPARE(worstLost, kBoard - 1);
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
