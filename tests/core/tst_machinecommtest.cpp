// The start-up port probe over pseudo-terminals played by the simulated
// controller: silent ones, ones that answer rubbish, and the real one.

#include "core/MachineCommTest.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QDir>
#include <QtTest>
#include <memory>
#include <vector>

class TestMachineCommTest : public QObject
{
    Q_OBJECT

private slots:
    void probeTakesTheFirstPortWithAGoodAnswer_data();
    void probeTakesTheFirstPortWithAGoodAnswer();
    void portListIsSorted();
};

void TestMachineCommTest::probeTakesTheFirstPortWithAGoodAnswer_data()
{
    // Each port: "good" answers as the controller does, "silent" never
    // answers, "garbage" answers with a broken frame in noise, "missing"
    // does not exist.
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<int>("expected");   // index of the port found, -1 none
    QTest::newRow("silent, controller, silent") << QStringList{"silent", "good", "silent"} << 1;
    QTest::newRow("garbage, controller") << QStringList{"garbage", "good"} << 1;
    QTest::newRow("missing, controller") << QStringList{"missing", "good"} << 1;
    QTest::newRow("garbage and silence only") << QStringList{"garbage", "silent"} << -1;
}

void TestMachineCommTest::probeTakesTheFirstPortWithAGoodAnswer()
{
    QFETCH(QStringList, ports);
    QFETCH(int, expected);

    std::vector<std::unique_ptr<CtrlSim>> sims;
    QStringList names;
    for (int i = 0; i < ports.size(); ++i) {
        // The index first, so the sorted list keeps the row's order.
        const QString name = QDir::current().absoluteFilePath(QStringLiteral("p%1_%2").arg(i).arg(ports[i]));
        auto sim = std::make_unique<CtrlSim>();
        if (ports[i] != QLatin1String("missing"))
            QVERIFY(sim->Start(name));
        sim->Faults().silent = ports[i] == QLatin1String("silent");
        sim->Faults().corruptChecksum = ports[i] == QLatin1String("garbage");
        sim->Faults().garbageBetweenFrames = ports[i] == QLatin1String("garbage");
        sims.push_back(std::move(sim));
        names << name;
    }

    g_strPort = QStringLiteral("stale");
    g_semPortProbe.tryAcquire(g_semPortProbe.available());
    {
        MachineCommTest probe;
        probe.SetPortList(names);
        probe.RunTest();
        probe.Stop();
    }

    QCOMPARE(g_strPort, expected < 0 ? QString() : names[expected]);
    QCOMPARE(g_semPortProbe.available(), 1);
    const QByteArray probeFrame = QByteArray::fromHex("EBFBEBFB11040000003200" "2A000101" "2C00" "CBDBCBDB");
    for (int i = 0; i < ports.size(); ++i) {
        const QList<ReceivedFrame> got = sims[i]->Received();
        if (ports[i] == QLatin1String("missing") || (expected >= 0 && i > expected)) {
            QVERIFY2(got.isEmpty(), qPrintable(names[i]));   // never tried
        } else {
            QCOMPARE(got.size(), 1);
            QCOMPARE(got.first().bytes, probeFrame);
        }
    }
}

void TestMachineCommTest::portListIsSorted()
{
    MachineCommTest probe;
    probe.SetPortList({"COM2", "COM10", "COM1"});
    QCOMPARE(probe.PortList(), (QStringList{"COM1", "COM10", "COM2"}));
}

QTEST_GUILESS_MAIN(TestMachineCommTest)
#include "tst_machinecommtest.moc"
