// The simulated controller's machine alarms through its command lines: a
// raised alarm's block goes out once, while it stands nothing more; once
// cleared it is reported again; bad lines are refused.
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimCommands.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Every byte the controller sends within `ms`.
QByteArray ReadFor(int fd, int ms)
{
    QByteArray got;
    pollfd pfd{fd, POLLIN, 0};
    // The limit is for each wait, not the whole read: every chunk that arrives starts a new wait
    // of `ms`, so the loop ends once the line has been quiet that long.
    while (::poll(&pfd, 1, ms) > 0) {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // End of file or a read error ends the loop with what has come so far.
        if (n <= 0)
            break;
        got.append(buf, int(n));
    }
    return got;
}

} // namespace

class TestSimAlarms : public QObject
{
    Q_OBJECT
private slots:
    void alarmsStandUntilCleared();
    void badAlarmLinesAreRefused_data();
    void badAlarmLinesAreRefused();
};

void TestSimAlarms::alarmsStandUntilCleared()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    // O_NOCTTY keeps the device from becoming the test's controlling terminal.
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    SimMachine machine(sim);
    QString reply;

    QVERIFY(RunSimCommand(machine, QStringLiteral("alarm 5 7"), &reply));
    // An exact match: the blocks come in the order the codes were given, and any extra byte before
    // 300 ms of quiet would fail it.
    QCOMPARE(ReadFor(fd, 300), SimEvents::Alarm(5) + SimEvents::Alarm(7));
    QVERIFY(RunSimCommand(machine, QStringLiteral("alarm 7 9"), &reply));
    QCOMPARE(ReadFor(fd, 300), SimEvents::Alarm(9)); // 7 still stands
    QCOMPARE(machine.Alarms().Standing(), QList<quint8>({5, 7, 9}));

    QVERIFY(RunSimCommand(machine, QStringLiteral("clear 7"), &reply));
    QCOMPARE(machine.Alarms().Standing(), QList<quint8>({5, 9}));
    // Here 7 was cleared but 5 still stands, so of the two only 7 is sent again.
    QVERIFY(RunSimCommand(machine, QStringLiteral("alarm 7 5"), &reply));
    QCOMPARE(ReadFor(fd, 300), SimEvents::Alarm(7));
    QVERIFY(RunSimCommand(machine, QStringLiteral("clear"), &reply));
    QVERIFY(machine.Alarms().Standing().isEmpty());
    // Both ends of the one-byte code range; 256 is refused below.
    QVERIFY(RunSimCommand(machine, QStringLiteral("alarm 0 255"), &reply));
    QCOMPARE(ReadFor(fd, 300), SimEvents::Alarm(0) + SimEvents::Alarm(255));
    ::close(fd);
    sim.Stop();
}

void TestSimAlarms::badAlarmLinesAreRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("no code") << QStringLiteral("alarm");
    QTest::newRow("too big") << QStringLiteral("alarm 256");
    QTest::newRow("negative") << QStringLiteral("alarm -1");
    QTest::newRow("not a number") << QStringLiteral("clear five");
}

void TestSimAlarms::badAlarmLinesAreRefused()
{
    QFETCH(QString, line);
    // Never started: a refusal is seen in the return value, the reply and the standing list, so no
    // device is opened.
    CtrlSim sim;
    SimMachine machine(sim);
    QString reply;
    QVERIFY(!RunSimCommand(machine, line, &reply));
    QVERIFY(reply.startsWith(QLatin1String("unknown command")));
    // A code cut to one byte would show here: 256 would stand as 0, and -1 as 255.
    QVERIFY(machine.Alarms().Standing().isEmpty());
}

QTEST_MAIN(TestSimAlarms)
#include "tst_simalarms.moc"
