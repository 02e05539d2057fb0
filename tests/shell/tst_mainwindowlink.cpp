// The main window against the simulated controller: the parameter blocks
// asked for by page, the Alarm button, the shut-down question, and
// shut-down while the link runs.

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "tests/common/SharedDialogsOnly.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "tests/common/CommandFrames.h"
#include "tests/common/QueuedRecorder.h"
#include "tests/core/LinkFixture.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tests/common/TimeScale.h"

#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

quint16 Word(const QByteArray& data, int at)
{
    return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8));
}

} // namespace

class TestMainWindowLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void asksForTheBlocksOfThePageOnScreen();
    void alarmButtonBlinksWhileAlarmsAreActive();
    void alarmButtonRefusedOverAPauseBeforeTheTick();
    void shutDownKeyAsksFirst_data();
    void shutDownKeyAsksFirst();
    void shutDownWithTheLinkRunning();

private:
    void Show(int id)
    {
        m_window->HideCurrentPage();
        m_window->ShowPage(MakePageEntry(new QWidget, id));
    }

    CtrlSim m_sim;
    QPointer<FormSmt> m_window;
};

void TestMainWindowLink::init()
{
    qputenv("SMT_SIM_CAMERA", "1"); // a camera that opens: no alarm 82
    Machine::ResetLastSeen();
    QVERIFY(m_sim.Start());
    g_pEventLogInfo = new EventLogInfo;
    g_pMachineComm = new MachineComm(m_sim.PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
    g_pMachineComm->Start();
    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
    g_bOnline = true;

    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestMainWindowLink::cleanup()
{
    delete m_window;
    g_pFormSmt = nullptr;
    g_bOnline = false;
    delete g_pMachine;
    g_pMachine = nullptr;
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    m_sim.Stop();
}

void TestMainWindowLink::asksForTheBlocksOfThePageOnScreen()
{
    struct Block { const char* name; int table; int bytes; };
    const Block expected[] = {{"VER", 1, 12}, {"CurStatus", 2, 4}, {"SpeedSet", 1, 2},
                              {"ReturnOriEcNum", 1, 2}, {"CurStatus", 2, 4}};

    QVERIFY(m_sim.WaitForReceived(1, 5000 * TimeScale())); // the status request of the constructor
    m_sim.ClearReceived();
    m_window->Tick();        // home page: nothing
    Show(23);
    m_window->Tick();        // system settings: four blocks
    m_window->GoHome();
    Show(29);
    m_window->Tick();        // inner parameters: the status word
    QVERIFY(m_sim.WaitForReceived(5, 5000 * TimeScale()));
    const QList<ReceivedFrame> frames = m_sim.Received();
    QCOMPARE(frames.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const ReceivedFrame& f = frames[i];
        QCOMPARE(int(f.id), expected[i].table);
        QCOMPARE(int(Word(f.data, 0)), g_pMachine->GetParamAddr(expected[i].name, expected[i].table));
        QCOMPARE(int(Word(f.data, 2)), expected[i].bytes);
    }
}

void TestMainWindowLink::alarmButtonBlinksWhileAlarmsAreActive()
{
    const QColor red(255, 0, 0), grey(175, 175, 175);
    AeroButton* alarm = m_window->m_pBtnAlarm;

    g_pEventLogInfo->RaiseAlarm(5);
    m_window->Tick();
    QCOMPARE(alarm->m_colorFill, red);
    m_window->Tick();
    QCOMPARE(alarm->m_colorFill, grey);
    m_window->Tick();
    QCOMPARE(alarm->m_colorFill, red);
    QVERIFY(g_pEventLogInfo->TakeFirstAlarm());
    m_window->Tick();
    QCOMPARE(alarm->m_colorFill, grey);
    m_window->Tick();
    QCOMPARE(alarm->m_colorFill, grey);
    QVERIFY(alarm->isEnabled());

    // While the machine runs the button is disabled; enabled again once stopped.
    SimMachine controller(m_sim);
    controller.SetRunState(SimStatus::Continuous);
    QVERIFY(controller.SendStatus());
    QTRY_VERIFY(g_pMachine->IsRunContinue());
    m_window->Tick();
    QVERIFY(!alarm->isEnabled());
    controller.SetRunState(SimStatus::Stopped);
    QVERIFY(controller.SendStatus());
    QTRY_VERIFY(g_pMachine->IsStopped());
    m_window->Tick();
    QVERIFY(alarm->isEnabled());
}

void TestMainWindowLink::alarmButtonRefusedOverAPauseBeforeTheTick()
{
    // A run paused before the window's next tick: the button is still
    // enabled, and pressing it shows the tip and opens no page.
    m_window->killTimer(m_window->m_nTimerId); // the ticks are given by hand
    const auto restart = qScopeGuard([this] { m_window->m_nTimerId = m_window->startTimer(500); });
    m_window->Tick();
    AeroButton* alarm = m_window->m_pBtnAlarm;
    QVERIFY(alarm->isEnabled());
    SimMachine controller(m_sim);
    controller.SetRunState(SimStatus::Paused);
    QVERIFY(controller.SendStatus());
    QTRY_VERIFY(g_pMachine->IsPaused());
    QVERIFY(alarm->isEnabled());

    const int page = m_window->CurrentPageEntry().pageId;
    SharedDialogsOnly shown;
    QTest::mouseClick(alarm, Qt::LeftButton);
    QCOMPARE(shown.dialogs.tips, QStringList{QStringLiteral("请先停止机器运行！")});
    QCOMPARE(shown.stray.texts, QStringList());
    QCOMPARE(m_window->CurrentPageEntry().pageId, page);

    // The tick disables it, as it does for a run.
    m_window->Tick();
    QVERIFY(!alarm->isEnabled());
}

void TestMainWindowLink::shutDownKeyAsksFirst_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok") << true;
}

void TestMainWindowLink::shutDownKeyAsksFirst()
{
    // Only OK closes the windows, and with them the machine.
    QFETCH(bool, ok);
    SharedDialogsOnly shown(ok);
    m_window->OnClickedBtnShutDown();
    QCOMPARE(shown.dialogs.questions, QStringList{QStringLiteral("退出程序并关机？")});
    QCOMPARE(shown.stray.texts, QStringList());
    QCOMPARE(m_window->isVisible(), !ok);
    QCOMPARE(g_pMachine == nullptr, ok);
}

void TestMainWindowLink::shutDownWithTheLinkRunning()
{
    qRegisterMetaType<S_EventLog>();
    // Written on the receive loop: taken here as queued calls.
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    // Named byte for byte: an open and its close share a number.
    const QStringList commands{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"),
                               QStringLiteral("CmdSendRunStatusEnd")};
    const CommandNames names(*g_pMachine, commands);

    // The controller keeps reporting while the window closes, as fast as
    // its 115200-baud line carries the reports (10 bits a byte). The
    // pseudo-terminal has no speed of its own: reports sent faster than any
    // line carries them would pile up in front of the acknowledgements in a
    // build that reads them slower. A loaded machine can still hold the
    // receive loop past a command's wait: the command then goes again.
    const int reportBytes = SimEvents::Status(0).size() + SimEvents::Alarm(0).size();
    const auto linePause = std::chrono::microseconds(reportBytes * 10 * 1000000 / 115200);
    std::atomic<bool> stop{false};
    std::thread reports([this, &stop, linePause]() {
        SimMachine controller(m_sim);
        quint16 n = 0;
        while (!stop) {
            controller.SetCurEc(n++);
            controller.SendStatus();
            controller.SendAlarm(quint8(n % 7));
            std::this_thread::sleep_for(linePause);
        }
    });

    m_sim.ClearReceived();
    MessageLog::Install();
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->close();
    stop = true;
    reports.join();

    QVERIFY(!g_pMachine);
    QVERIFY(!g_pMachineComm);
    QVERIFY(!g_pEventLogInfo);
    QTRY_VERIFY(m_window.isNull());

    // Each command once, in order: a further try of a command follows only
    // a wait that ran out (the link logs each), and is no other command.
    int retries = MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout"));
    QStringList sent;
    for (const auto& run : names.Runs(m_sim.Received())) {
        sent << run.first;
        retries -= run.second - 1;
    }
    QCOMPARE(sent, commands);
    QCOMPARE(retries, 0);

    bool closedLogged = false;
    for (const S_EventLog& log : logged.Values()) {
        closedLogged = closedLogged || (log.type == 4 && log.content == 7);
        QVERIFY2(log.type != 0 || log.content != 90, "a shut-down command went unanswered");
    }
    QVERIFY(closedLogged);
}

QTEST_MAIN(TestMainWindowLink)
#include "tst_mainwindowlink.moc"
