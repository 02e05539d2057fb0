// The command lines of the ctrlsim program make the simulated controller
// send the frames a test would send through SimMachine.
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimCommands.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class TestSimCommands : public QObject
{
    Q_OBJECT
private slots:
    void commandsSendTheirFrames();
    void unknownLinesAreRefused_data();
    void unknownLinesAreRefused();
};

void TestSimCommands::commandsSendTheirFrames()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    SimMachine machine(sim);
    QString reply;

    auto next = [fd](const QByteArray& expected) {
        QByteArray got;
        pollfd pfd{fd, POLLIN, 0};
        while (got.size() < expected.size() && ::poll(&pfd, 1, 5000) > 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, size_t(expected.size() - got.size()));
            if (n <= 0)
                break;
            got.append(buf, int(n));
        }
        return got == expected;
    };

    QVERIFY(RunSimCommand(machine, QStringLiteral("measure 300 7"), &reply));
    QVERIFY(next(SimEvents::Events({SimEvents::MeasureItem(300, 7)})));
    QVERIFY(RunSimCommand(machine, QStringLiteral(" measure  -50 "), &reply));
    QVERIFY(next(SimEvents::Events({SimEvents::MeasureItem(-50)})));
    QVERIFY(RunSimCommand(machine, QStringLiteral("assist on"), &reply));
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("estop"), &reply));
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib | SimStatus::EmergencyStop)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("release"), &reply));
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("run"), &reply));
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib | SimStatus::Continuous)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("arrive"), &reply));
    QVERIFY(next(SimEvents::Events({SimEvents::AtTargetItem()})));
    QVERIFY(reply.startsWith(QLatin1String("ok")));
    ::close(fd);
    sim.Stop();
}

void TestSimCommands::unknownLinesAreRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString();
    QTest::newRow("verb") << QStringLiteral("jump");
    QTest::newRow("angle") << QStringLiteral("measure 40000");
    QTest::newRow("stack") << QStringLiteral("measure 10 256");
    QTest::newRow("switch") << QStringLiteral("detect maybe");
    QTest::newRow("extra") << QStringLiteral("estop now");
}

void TestSimCommands::unknownLinesAreRefused()
{
    QFETCH(QString, line);
    CtrlSim sim;
    SimMachine machine(sim);
    QString reply;
    QVERIFY(!RunSimCommand(machine, line, &reply));
    QVERIFY(!reply.isEmpty());
    QCOMPARE(machine.StatusWord(), 0u);
}

QTEST_GUILESS_MAIN(TestSimCommands)
#include "tst_simcommands.moc"
