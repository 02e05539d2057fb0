// The machine behind the serial link, against the simulated controller on
// a pseudo-terminal: controller reports reach the GUI thread as signals, a
// move is answered by its arrival, and machines come and go while frames
// keep arriving.

#include "FakeShell.h"

#include "core/DebugBlock.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Counts a machine signal where the GUI receives it, and whether every
// emission arrived on the GUI thread.
class Receiver : public QObject
{
public:
    template <typename Signal>
    void Watch(Machine* machine, Signal signal)
    {
        connect(machine, signal, this, [this]() {
            ++count;
            if (QThread::currentThread() != qApp->thread())
                offThread = true;
        });
    }
    int count = 0;
    bool offThread = false;
};

bool HasAlarm(int id)
{
    const QList<S_AlarmInfo> alarms = g_pEventLogInfo->ActiveAlarms();
    for (const S_AlarmInfo& alarm : alarms) {
        if (alarm.code == id)
            return true;
    }
    return false;
}

} // namespace

class TestMachineLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportsReachTheGuiThread();
    void moveIsAnsweredByArrival();
    void machinesComeAndGoWhileFramesArrive();

private:
    CtrlSim m_sim;
    std::unique_ptr<FakeShell> m_shell;
};

void TestMachineLink::init()
{
    Machine::ResetLastSeen();
    QVERIFY(m_sim.Start());
    g_pEventLogInfo = new EventLogInfo;
    g_pMachineComm = new MachineComm(m_sim.PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
    g_pMachineComm->Start();
    m_shell = std::make_unique<FakeShell>();
}

void TestMachineLink::cleanup()
{
    delete g_pMachine;
    g_pMachine = nullptr;
    m_shell.reset();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    m_sim.Stop();
}

void TestMachineLink::reportsReachTheGuiThread()
{
    g_pMachine = new Machine;
    Receiver measure, stop;
    measure.Watch(g_pMachine, &Machine::VisualEcCalib);
    stop.Watch(g_pMachine, &Machine::EmergencyStop);
    SimMachine controller(m_sim);

    QVERIFY(controller.RequestMeasure(-1250, 12));
    QTRY_COMPARE(measure.count, 1);
    QCOMPARE(m_shell->visualAngle.load(), -12.5f);
    QCOMPARE(m_shell->visualStack.load(), 12);

    controller.SetRunState(SimStatus::Continuous);
    QVERIFY(controller.RaiseEmergencyStop());
    QTRY_COMPARE(stop.count, 1);
    QVERIFY(g_pMachine->IsEmergencyStop());
    QVERIFY(g_pMachine->IsRunContinue());
    QVERIFY(HasAlarm(100));

    QVERIFY(controller.SendAlarm(5));
    QTRY_VERIFY(HasAlarm(5));
    QVERIFY(!measure.offThread && !stop.offThread);
}

void TestMachineLink::moveIsAnsweredByArrival()
{
    g_pMachine = new Machine;
    Receiver arrived;
    arrived.Watch(g_pMachine, &Machine::MachineAtTargetPos);
    SimMachine controller(m_sim);
    controller.FollowMoves(8);

    S_DebugBlock block;
    block.nX = 40500;
    block.nY = 46300;
    block.nTool = 3;
    block.nOption = 1;
    const QByteArray move = SimFrames::Build(0x80, 7, QByteArray(reinterpret_cast<const char*>(&block), 20));
    const QByteArray start = SimFrames::Build(0x11, 50, QByteArray::fromHex("08000101"));
    QCOMPARE(g_pMachineComm->WriteByteArray(move), move.size());
    QCOMPARE(g_pMachineComm->WriteByteArray(start), start.size());

    QTRY_COMPARE(arrived.count, 1);
    QVERIFY(m_shell->atTarget);
    S_DebugBlock at;
    std::memcpy(&at, g_pMachine->Tables().CurPos(), sizeof at);
    QCOMPARE(at.nX, 40500);
    QCOMPARE(at.nY, 46300);
    QCOMPARE(int(at.nTool), 3);
}

void TestMachineLink::machinesComeAndGoWhileFramesArrive()
{
    std::atomic<bool> stop{false};
    std::thread controller([this, &stop]() {
        SimMachine machine(m_sim);
        quint16 n = 0;
        while (!stop) {
            machine.SetStatusWord(n & 3 ? quint32(n) : quint32(n) | SimStatus::EmergencyStop);
            machine.SetCurEc(n);
            machine.SendStatus();
            m_sim.SendFrame(SimEvents::Events({SimEvents::MeasureItem(qint16(n), n & 0xFF),
                                               SimEvents::AtTargetItem(), SimEvents::OrientCalibItem()}));
            machine.SendAlarm(quint8(n % 7));
            m_sim.SendFrame(SimFrames::Build(0x01, 1, QByteArray::fromHex("5C000204") + QByteArray(1, char(n))));
            ++n;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    for (int round = 0; round < 40; ++round) {
        auto* machine = new Machine;
        Receiver seen;
        seen.Watch(machine, &Machine::VisualEcCalib);
        QTRY_VERIFY(seen.count > 0);
        delete machine;
        QCoreApplication::processEvents();
    }

    // A machine built afterwards still receives.
    g_pMachine = new Machine;
    Receiver seen;
    seen.Watch(g_pMachine, &Machine::MachineAtTargetPos);
    QTRY_VERIFY(seen.count > 0);
    stop = true;
    controller.join();
    // The machine goes before its receiver, as in the rounds above, so the
    // receive loop no longer emits into the receiver as it goes: with the
    // receiver first, the address tree once reported the connection's slot
    // object leaked.
    delete g_pMachine;
    g_pMachine = nullptr;
}

QTEST_GUILESS_MAIN(TestMachineLink)
#include "tst_machinelink.moc"
