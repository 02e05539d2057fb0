// The command lines of the ctrlsim program make the simulated controller
// send the frames a test would send through SimMachine, and flip the fault
// switches a test would flip on its CtrlSim.
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimCommands.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The fault switches that are not as Reset() leaves them, in words.
QString SwitchesOn(const SimFaults& f)
{
    // The texts are joined in the order of the add calls below, and the expected strings in the
    // test rows depend on that order.
    QStringList on;
    const auto add = [&on](bool set, const QString& name) {
        if (set)
            on << name;
    };
    add(f.silent, QStringLiteral("silent"));
    add(f.garbageBetweenFrames, QStringLiteral("garbage"));
    add(f.splitFrames, QStringLiteral("split"));
    add(f.corruptChecksum, QStringLiteral("corrupt"));
    add(f.dropAcks, QStringLiteral("drop all"));
    add(f.dropFirstAcks != 0, QStringLiteral("drop %1").arg(f.dropFirstAcks));
    add(f.ackDelayMs != 0, QStringLiteral("late %1").arg(f.ackDelayMs));
    add(f.dropEveryNthAck != 0, QStringLiteral("drop every %1").arg(f.dropEveryNthAck));
    // Either value alone brings the entry up, so a delay of 40 with no interval would read "late
    // every 0 by 40".
    add(f.lateEveryNthAck != 0 || f.lateAckMs != 0,
        QStringLiteral("late every %1 by %2").arg(f.lateEveryNthAck).arg(f.lateAckMs));
    // Here -1 is the value at rest, unlike the zeros above, so record 0 counts as a switch that is
    // on.
    add(f.ackRecord != -1, QStringLiteral("record %1").arg(f.ackRecord));
    add(f.unacknowledgedVisionAnswers, QStringLiteral("no vision acks"));
    // With all these fields at rest the list is empty and so is the result, which the "off" rows
    // and the refused lines expect.
    return on.join(QStringLiteral(", "));
}

} // namespace

// Runs text lines through RunSimCommand and checks what they cause. Frames are checked by starting
// the simulator and reading its device; the fault and refusal tests never start it and look only
// at the reply, the switches and the status word. Each run of a test function, and so each data
// row, builds its own CtrlSim and SimMachine, so nothing carries over between rows.
class TestSimCommands : public QObject
{
    Q_OBJECT
private slots:
    void commandsSendTheirFrames();
    // Each "fault" line sets its switch and no other, and says ok.
    void faultLinesSetTheirSwitch_data();
    void faultLinesSetTheirSwitch();
    void unknownLinesAreRefused_data();
    void unknownLinesAreRefused();
};

void TestSimCommands::commandsSendTheirFrames()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    // The path is asked for only after Start() succeeded. O_NOCTTY keeps the device from becoming
    // the test's controlling terminal.
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    SimMachine machine(sim);
    QString reply;

    // Reads as many bytes as the expected frames have and compares them exactly. Since only the
    // missing bytes are asked for (12 expected, 5 here, then at most 7), whatever follows stays in
    // the device for the next call, and an unexpected frame in between makes that call fail.
    auto next = [fd](const QByteArray& expected) {
        QByteArray got;
        pollfd pfd{fd, POLLIN, 0};
        // The 5000 ms apply to each wait, not to the whole frame. When nothing comes, the loop
        // ends and the comparison fails instead of the read blocking.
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
    // Extra spaces are accepted, and the stack may be left out; the frame is then the one
    // MeasureItem builds from an angle alone.
    QVERIFY(RunSimCommand(machine, QStringLiteral(" measure  -50 "), &reply));
    QVERIFY(next(SimEvents::Events({SimEvents::MeasureItem(-50)})));
    QVERIFY(RunSimCommand(machine, QStringLiteral("assist on"), &reply));
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("estop"), &reply));
    // Status bits add up on the one machine: "assist on" is still in force, so each later status
    // frame carries VisuCalib too. The order of these commands therefore matters.
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib | SimStatus::EmergencyStop)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("release"), &reply));
    // Only the EmergencyStop bit goes; the one set before it stays.
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("run"), &reply));
    QVERIFY(next(SimEvents::Status(SimStatus::VisuCalib | SimStatus::Continuous)));
    QVERIFY(RunSimCommand(machine, QStringLiteral("arrive"), &reply));
    QVERIFY(next(SimEvents::Events({SimEvents::AtTargetItem()})));
    QVERIFY(reply.startsWith(QLatin1String("ok")));
    ::close(fd);
    sim.Stop();
}

void TestSimCommands::faultLinesSetTheirSwitch_data()
{
    // The column names and types must match the QFETCH calls in the test function.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("switchesOn");
    const QStringList everyFault{"fault silent on", "fault garbage on", "fault split on",
                                 "fault corrupt on", "fault drop 4", "fault late 300",
                                 "fault visionacks off"};
    QTest::newRow("silent on") << QStringList{"fault silent on"} << "silent";
    // The switch is turned on first, so that "off" has something to clear; alone it would pass
    // without doing anything.
    QTest::newRow("silent off") << QStringList{"fault silent on", "fault silent off"} << "";
    QTest::newRow("garbage on") << QStringList{"fault garbage on"} << "garbage";
    QTest::newRow("garbage off") << QStringList{"fault garbage on", "fault garbage off"} << "";
    QTest::newRow("split on") << QStringList{"fault split on"} << "split";
    QTest::newRow("split off") << QStringList{"fault split on", "fault split off"} << "";
    QTest::newRow("corrupt on") << QStringList{"fault corrupt on"} << "corrupt";
    QTest::newRow("corrupt off") << QStringList{"fault corrupt on", "fault corrupt off"} << "";
    QTest::newRow("drop") << QStringList{"fault drop 3"} << "drop 3";
    QTest::newRow("drop 0 ends it") << QStringList{"fault drop 3", "fault drop 0"} << "";
    QTest::newRow("drop, spaced") << QStringList{"  fault   drop  2 "} << "drop 2";
    QTest::newRow("late") << QStringList{"fault late 700"} << "late 700";
    // The upper limit itself is accepted; 60001 is among the refused lines.
    QTest::newRow("late, the longest") << QStringList{"fault late 60000"} << "late 60000";
    QTest::newRow("late 0 ends it") << QStringList{"fault late 700", "fault late 0"} << "";
    QTest::newRow("visionacks off") << QStringList{"fault visionacks off"} << "no vision acks";
    QTest::newRow("visionacks on")
        << QStringList{"fault visionacks off", "fault visionacks on"} << "";
    QTest::newRow("every fault")
        << everyFault << "silent, garbage, split, corrupt, drop 4, late 300, no vision acks";
    // The + binds tighter than <<, so the row gets one list of eight lines, the last of which has
    // to clear all seven faults.
    QTest::newRow("off") << everyFault + QStringList{"fault off"} << "";
}

void TestSimCommands::faultLinesSetTheirSwitch()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, switchesOn);
    CtrlSim sim;
    SimMachine machine(sim);
    // All lines of a row act on the same simulator, so each one starts from the switches the
    // earlier ones left.
    for (const QString& line : lines) {
        QString reply;
        QVERIFY2(RunSimCommand(machine, line, &reply), qPrintable(reply));
        // The reply repeats the line with its spaces tidied: "  fault   drop  2 " gives "ok: fault
        // drop 2".
        QCOMPARE(reply, QStringLiteral("ok: ") + line.simplified());
    }
    // Comparing the whole text, not just one field, also catches a line that sets a second switch.
    QCOMPARE(SwitchesOn(sim.Faults()), switchesOn);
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
    QTest::newRow("fault alone") << QStringLiteral("fault");
    QTest::newRow("fault on") << QStringLiteral("fault on");
    QTest::newRow("fault not known") << QStringLiteral("fault jam on");
    QTest::newRow("fault switch missing") << QStringLiteral("fault silent");
    QTest::newRow("fault switch") << QStringLiteral("fault silent maybe");
    // The words before the extra one form a valid command, so the line must be refused as a whole.
    QTest::newRow("fault switch, extra") << QStringLiteral("fault split on now");
    QTest::newRow("fault off, extra") << QStringLiteral("fault off now");
    QTest::newRow("drop missing") << QStringLiteral("fault drop");
    QTest::newRow("drop negative") << QStringLiteral("fault drop -1");
    QTest::newRow("drop word") << QStringLiteral("fault drop two");
    QTest::newRow("late negative") << QStringLiteral("fault late -1");
    QTest::newRow("late too long") << QStringLiteral("fault late 60001");
    QTest::newRow("visionacks") << QStringLiteral("fault visionacks none");
}

void TestSimCommands::unknownLinesAreRefused()
{
    QFETCH(QString, line);
    CtrlSim sim;
    SimMachine machine(sim);
    QString reply;
    QVERIFY(!RunSimCommand(machine, line, &reply));
    // An empty line has a reply of its own; the others are quoted back, as in "unknown command:
    // estop now".
    QCOMPARE(reply, line.isEmpty() ? QStringLiteral("empty command")
                                   : QStringLiteral("unknown command: ") + line);
    // A refused line must not have acted in part: "estop now" may not leave a status bit set, nor
    // "fault split on now" a switch.
    QCOMPARE(machine.StatusWord(), 0u);
    QCOMPARE(SwitchesOn(sim.Faults()), QString());
}

QTEST_GUILESS_MAIN(TestSimCommands)
#include "tst_simcommands.moc"
