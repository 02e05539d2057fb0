// The restart of the controller link against the simulated controller:
// the machine object is rebuilt by the self-check, its signals reach the
// main window (a vision request is answered, an emergency stop opens the
// dialog), the timer runs again, the home page comes back with a reset
// request, and the page that opened the dialog outlives it. Cancel and a
// restart without machine or link.

#include "../common/EventLogChecks.h"
#include "../common/QueuedRecorder.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/DialogRegistry.h"
#include "shell/DlgSysRestartSet.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tests/common/TimeScale.h"

#include <QtTest>

using EventLogChecks::Count;

class TestRestart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restartReconnectsTheNewMachine();
    void cancelLeavesEverything();
    void restartWithoutMachineOrLink();

private:
    // Opens a page as the settings page would be, the dialog's parent.
    QWidget* OpenPage()
    {
        auto* page = new QWidget;
        m_window->HideCurrentPage();
        m_window->ShowPage(MakePageEntry(page, 23));
        return page;
    }

    MainWindowOnLink m_link;
    FormSmt* m_window = nullptr;
};

void TestRestart::init()
{
    QVERIFY(m_link.Open());
    m_window = m_link.window;
}

void TestRestart::cleanup()
{
    ModalDriver::CancelAll();
    DialogRegistry::Register(kDialogEmergencyStop, DialogRunner());
    m_link.Close();
}

void TestRestart::restartReconnectsTheNewMachine()
{
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    QPointer<Machine> before = g_pMachine;
    QPointer<QWidget> page = OpenPage();
    {
        DlgSysRestartSet dialog(page);
        ModalDriver::Answer({QStringLiteral("确定")});
        QCOMPARE(dialog.exec(), 1);
        // The page that opened the dialog is still there for its slot.
        QVERIFY(page);
    }
    QTRY_VERIFY(page.isNull());

    QVERIFY(before.isNull());
    QVERIFY(g_pMachine);
    QVERIFY(g_bOnline);
    QVERIFY(g_pMachineComm->isRunning());
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->IsTimerRunning());
    QCOMPARE(m_window->CurrentPageId(), 1);
    QVERIFY(m_window->m_bResetRequest);
    QTRY_COMPARE(Count(logged.Values(), 4, 2), 1);

    // The new machine's requests reach the main window.
    SimMachine controller(*m_link.sim);
    g_pMachine->InstallWorkFile(new ProgramFileLoadMgr);
    QVERIFY(controller.RequestMeasure(150, 1));
    QTRY_COMPARE_WITH_TIMEOUT(controller.VisionAnswers().size(), 1, 5000 * TimeScale());

    int stops = 0;
    DialogRegistry::Register(kDialogEmergencyStop, [&stops](QWidget*) { return ++stops; });
    QVERIFY(controller.RaiseEmergencyStop());
    QTRY_COMPARE(stops, 1);
}

void TestRestart::cancelLeavesEverything()
{
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    QPointer<Machine> before = g_pMachine;
    QPointer<QWidget> page = OpenPage();
    DlgSysRestartSet dialog(page);
    ModalDriver::Answer({QStringLiteral("取消")});
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(before);
    QCOMPARE(m_window->CurrentPageId(), 23);
    QVERIFY(!m_window->m_bResetRequest);
    QTest::qWait(50);
    QCOMPARE(Count(logged.Values(), 4, 2), 0);
}

void TestRestart::restartWithoutMachineOrLink()
{
    StopLinkAndDeleteMachine();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    g_bOnline = true;
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);

    DlgSysRestartSet dialog(m_window);
    ModalDriver::Answer({QStringLiteral("确定")});
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(!g_pMachine);
    QVERIFY(!g_bOnline);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->CurrentPageId(), 1);
    QVERIFY(m_window->m_bResetRequest);
    QTRY_COMPARE(Count(logged.Values(), 4, 2), 1);
    bool offlineAlarm = false;
    for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms())
        offlineAlarm = offlineAlarm || a.code == 81;
    QVERIFY(offlineAlarm);
}

QTEST_MAIN(TestRestart)
#include "tst_restart.moc"
