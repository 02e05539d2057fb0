// The machine's own state: component record limits, the places of the
// system table it reads directly, the PCB origin read from the controller
// where the copy does not hold it, and the run-time clock.

#include "LinkFixture.h"

#include "core/Machine.h"
#include "program/ProgramRecords.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/ShortSendWaits.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

class TestMachineState : public QObject
{
    Q_OBJECT

private slots:
    void componentChecks_data();
    void componentChecks();
    void fieldLimits();
    void systemTablePlaces();
    void pcbOriginIsTheControllers_data();
    void pcbOriginIsTheControllers();
    void runTimeAddsUp();
    void waitingFinishedMeansArrived();
};

void TestMachineState::componentChecks_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("result");

    QTest::newRow("passes at the limits") << 99999 << 0 << 999 << -18000 << 100 << 2 << 0;
    QTest::newRow("negative X") << -1 << 0 << 0 << 0 << 1 << 1 << 1;
    QTest::newRow("Y too far") << 99999 << 100000 << 0 << 0 << 1 << 1 << 2;
    QTest::newRow("height 1000") << 0 << 0 << 1000 << 0 << 1 << 1 << 3;
    QTest::newRow("angle -18001") << 0 << 0 << 0 << -18001 << 1 << 1 << 4;
    QTest::newRow("stack 0") << 0 << 0 << 0 << 0 << 0 << 1 << 5;
    QTest::newRow("stack 101") << 0 << 0 << 0 << 0 << 101 << 1 << 5;
    QTest::newRow("head 0") << 0 << 0 << 0 << 0 << 1 << 0 << 6;
    QTest::newRow("head 3") << 0 << 0 << 0 << 0 << 1 << 3 << 6;
    QTest::newRow("first failure wins") << 0 << -5 << 1000 << 20000 << 0 << 3 << 2;
}

void TestMachineState::componentChecks()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(int, angle);
    QFETCH(int, station);
    QFETCH(int, head);
    QFETCH(int, result);

    S_EComponent rec;
    rec.X = x;
    rec.Y = y;
    rec.Height = quint16(height);
    rec.Angle = qint16(angle);
    rec.STNo = quint16(station);
    rec.PHead = quint16(head);
    QCOMPARE(Machine::CheckEcInfo(rec), result);
}

void TestMachineState::fieldLimits()
{
    QVERIFY(Machine::CheckEcAngle(18000) && Machine::CheckEcAngle(-18000) && !Machine::CheckEcAngle(18001));
    QVERIFY(Machine::CheckEcStation(100) && !Machine::CheckEcStation(0));
    // Values are taken as the record's 16-bit fields hold them.
    QVERIFY(!Machine::CheckEcHeight(-1));
    QVERIFY(Machine::CheckEcStation(65536 + 5));
    QVERIFY(!Machine::CheckEcX(100000) && Machine::CheckEcY(0));
}

void TestMachineState::systemTablePlaces()
{
    // The places come from the dictionary.
    Machine machine;
    QCOMPARE(machine.LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
    quint8* sys = machine.Tables().SysTable();
    const qint32 origin[2] = {12345, -678};
    std::memcpy(sys + 944, origin, sizeof origin);
    QCOMPARE(machine.GetPcbOriginPtr()[0], 12345);
    QCOMPARE(machine.GetPcbOriginPtr()[1], -678);

    // Reference points: head 2 at 920, down camera at 928.
    const qint32 head2[2] = {1000, 2000};
    const qint32 camera[2] = {-50, 300};
    std::memcpy(sys + 920, head2, sizeof head2);
    std::memcpy(sys + 928, camera, sizeof camera);
    QVERIFY(machine.CheckCoordLimit(1000, 2000, 2));
    QVERIFY(!machine.CheckCoordLimit(999, 2000, 2));
    QVERIFY(!machine.CheckCoordLimit(1000, 1999, 2));
    QVERIFY(machine.CheckCoordLimit(-50, 300, 3));
    QVERIFY(!machine.CheckCoordLimit(-51, 300, 3));
    QVERIFY(machine.CheckCoordLimit(0, 0, 1));
    QVERIFY(!machine.CheckCoordLimit(-1, 0, 4));
}

void TestMachineState::pcbOriginIsTheControllers_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("xHeld"); // X held as the controller holds it, Y alone not
    QTest::newRow("controller answers") << true << false;
    QTest::newRow("controller silent") << false << false;
    QTest::newRow("only X held, controller answers") << true << true;
}

// The copy holds an origin the controller no longer holds, not as held (as
// after a restore left unanswered), or only its Y so (as after a write of
// Y alone left unanswered): the origin is the controller's, or none when
// it does not answer.
void TestMachineState::pcbOriginIsTheControllers()
{
    QFETCH(bool, answered);
    QFETCH(bool, xHeld);
    LinkFixture link;
    const auto close = qScopeGuard([&link] { link.Close(); });
    QVERIFY(link.Open());
    QVERIFY(link.sim->Tables().Write(1, 944, SysValueBytes({12345, -678}, 4)));
    QVERIFY(PutSysValuesNotHeld(944, {3000, 4000}));
    if (xHeld)
        QVERIFY(HoldSysValues(944, {12345}));
    const ShortSendWaits waits(!answered);
    link.sim->Faults().silent = !answered;
    qint32 xy[2] = {-1, -1};
    const int result = link.machine->GetPcbOrigin(xy);
    if (answered) {
        QCOMPARE(result, 0);
        QCOMPARE(xy[0], 12345);
        QCOMPARE(xy[1], -678);
        return;
    }
    QCOMPARE(result, int(Machine::SendNoAnswer));
    QCOMPARE(xy[0], -1);
    QCOMPARE(xy[1], -1);
}

void TestMachineState::runTimeAddsUp()
{
    Machine machine;
    QVERIFY(!machine.IsRunTimerActive());
    machine.TimerProc();
    QCOMPARE(machine.m_nRunTime.load(), 0);

    machine.m_nRunTimeAcc = 5000;
    machine.m_RunClock.start();
    machine.StartRunTimer();
    QVERIFY(machine.IsRunTimerActive());
    // The timer itself refreshes the shown time.
    QTRY_VERIFY(machine.m_nRunTime.load() >= 5000);
    machine.StopRunTimer();
    QVERIFY(!machine.IsRunTimerActive());
}

void TestMachineState::waitingFinishedMeansArrived()
{
    Machine machine;
    QSignalSpy arrived(&machine, &Machine::MachineAtTargetPos);
    machine.OnWaitingFinished();
    QCOMPARE(arrived.count(), 1);
}

QTEST_GUILESS_MAIN(TestMachineState)
#include "tst_machinestate.moc"
