// Leaving a page that switches the pump or the motors on, or asks for the
// run status, sends each of its leave commands once: by navigation, as the
// page goes; by closing the main window, where the page goes first and
// leaves them to the shut-down, so the pump close, the motor close and the
// end of the run status each go out once, whichever page was open. With a
// silent controller every command takes its three tries once, so the close
// costs one set of waits, not two. A second close does nothing more.

#include "../common/MainWindowOnLink.h"
#include "../common/CommandFrames.h"
#include "../common/ShortSendWaits.h"
#include "app/PageRegistrations.h"
#include "tests/core/LinkFixture.h"
#include "tests/edit/EditFixture.h"
#include "core/SerialChannel.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimFaults.h"

#include <QMutex>
#include <QtTest>


class TestClosingDown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closingSendsEachLeaveCommandOnce_data();
    void closingSendsEachLeaveCommandOnce();
    void leavingByNavigationSendsEachLeaveCommandOnce_data();
    void leavingByNavigationSendsEachLeaveCommandOnce();
    // The window closed a second time: the shut-down was done, and nothing
    // of it is done again.
    void closingTwiceShutsDownOnce();
    // The leave commands reach the controller, then the receive loop ends
    // and the machine goes, and only then does the port close and the link
    // go.
    void closingStopsTheMachineBeforeTheLink();

private:
    // What a page needs before it opens: the record editors a program, the
    // run page a loaded work file.
    void PrepareFor(int pageId);

    MainWindowOnLink m_link;
};

void TestClosingDown::initTestCase()
{
    RegisterPages();
}

void TestClosingDown::init()
{
    QVERIFY(m_link.Open());
}

void TestClosingDown::cleanup()
{
    m_link.Close();
}

void TestClosingDown::PrepareFor(int pageId)
{
    if (pageId == kPageFileEditEC) {
        // The record editors edit the program the work-file page opened.
        QDir(QStringLiteral("Files")).removeRecursively();
        QVERIFY(QDir().mkpath(QStringLiteral("Files")));
        EditFixture::WriteProgram(QStringLiteral("Close.dpv"), 3, 2, 1, 1, false);
        delete g_pMachine->m_pEditMgr;
        g_pMachine->m_pEditMgr = new ProgramFileEditMgr(QStringLiteral("Close.dpv"), false);
    }
    if (pageId == kPageRun)
        g_pMachine->InstallWorkFile(new ProgramFileLoadMgr);
}

void TestClosingDown::closingSendsEachLeaveCommandOnce_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QStringList>("ownLeave"); // what the page itself still sends on leaving
    QTest::addColumn<bool>("silent");
    // An entry command the page does not wait for: in before the close.
    QTest::addColumn<QString>("entryUnwaited");
    const QStringList none;
    const QStringList lampOff{QStringLiteral("CmdULampOff")};
    struct Page
    {
        const char* name;
        int id;
        QStringList ownLeave;
        const char* entryUnwaited;
    };
    const Page pages[] = {
        {"manual page", kPageDebug, none, "CmdSendRunStatusStart"}, // pump, motors and run status
        {"coordinates", kPageSysCoord, none, nullptr},              // motors
        {"advanced", kPageSysAdvance, none, nullptr},               // motors
        {"vacuum", kPageSysVacuum, none, nullptr},                  // pump
        {"visual", kPageSysVisual, lampOff, nullptr},               // pump, after the lamp
        {"threshold", kPageThreshold, lampOff, nullptr},            // pump, after the lamp
        {"record editor", kPageFileEditEC, none, nullptr},          // motors
    };
    for (const Page& page : pages) {
        for (bool silent : {false, true}) {
            QTest::addRow("%s, %s", page.name, silent ? "silent controller" : "answering controller")
                << page.id << page.ownLeave << silent << QString::fromLatin1(page.entryUnwaited);
        }
    }
}

void TestClosingDown::closingSendsEachLeaveCommandOnce()
{
    QFETCH(int, pageId);
    QFETCH(QStringList, ownLeave);
    QFETCH(bool, silent);
    QFETCH(QString, entryUnwaited);
    PrepareFor(pageId);
    QVERIFY(m_link.window->OpenPage(pageId));
    if (!entryUnwaited.isEmpty()) {
        const int number = g_pMachine->GetCmdNumber(entryUnwaited, 50);
        QTRY_VERIFY(CommandFramesReceived(m_link.sim->Received(), 50, number) > 0);
    }
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, pageId);

    // Named byte for byte: an open and its close share a number.
    const QStringList expected = ownLeave + QStringList{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"),
                                                        QStringLiteral("CmdSendRunStatusEnd")};
    const CommandNames names(*g_pMachine, expected + QStringList{QStringLiteral("CmdPumpOpen"), QStringLiteral("CmdMotorOpen"),
                                                                 QStringLiteral("CmdSendRunStatusStart"), QStringLiteral("CmdULampOn")});

    m_link.sim->ClearReceived();
    m_link.sim->Faults().silent = silent;
    const ShortSendWaits silentWaits(silent);
    MessageLog::Install();
    QVERIFY(m_link.window->close());
    QVERIFY(!g_pMachine);

    const QList<ReceivedFrame> received = m_link.sim->Received();
    const QList<QPair<QString, int>> runs = names.Runs(received);
    const QStringList sent = names.Sent(received);
    QVERIFY2(sent == expected, qPrintable(QStringLiteral("sent %1").arg(sent.join(QLatin1Char(' ')))));
    // Silent: the three tries of each send. Answering: one frame a send,
    // another only after a wait that ran out (on a loaded machine; the link
    // logs each).
    int repeated = 0;
    for (const auto& run : runs) {
        if (silent)
            QCOMPARE(run.second, int(Machine::kSendTries));
        repeated += run.second - 1;
    }
    if (!silent)
        QVERIFY(repeated <= MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout")));
}

void TestClosingDown::leavingByNavigationSendsEachLeaveCommandOnce_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QStringList>("leave"); // every command of the leaving, in order
    QTest::addColumn<QString>("entryUnwaited");
    const QString pump = QStringLiteral("CmdPumpClose");
    const QString motors = QStringLiteral("CmdMotorClose");
    const QString runStatus = QStringLiteral("CmdSendRunStatusEnd");
    // The camera pages save the system parameters as they are hidden and
    // switch the lamp off before their leave command.
    const QStringList cameraPage{QStringLiteral("CmdSaveToSysFile"), QStringLiteral("CmdULampOff"), pump};
    QTest::newRow("manual page") << int(kPageDebug) << QStringList{pump, motors, runStatus}
                                 << QStringLiteral("CmdSendRunStatusStart");
    QTest::newRow("coordinates") << int(kPageSysCoord) << QStringList{motors} << QString();
    QTest::newRow("advanced") << int(kPageSysAdvance) << QStringList{motors} << QString();
    QTest::newRow("vacuum") << int(kPageSysVacuum) << QStringList{pump} << QString();
    QTest::newRow("visual") << int(kPageSysVisual) << cameraPage << QString();
    QTest::newRow("threshold") << int(kPageThreshold) << cameraPage << QString();
    // Back from a record editor powers the motors (the window's leaving of
    // it) before the page goes and closes them, as the motors are not
    // reported open.
    QTest::newRow("record editor") << int(kPageFileEditEC)
                                   << QStringList{QStringLiteral("CmdMotorOpen"), motors} << QString();
    QTest::newRow("run page, Back") << int(kPageRun) << QStringList{runStatus} << QString();
}

void TestClosingDown::leavingByNavigationSendsEachLeaveCommandOnce()
{
    // The main window stays: the page sends its own leave commands as it
    // goes, each once, and the shut-down's are not taken for them.
    QFETCH(int, pageId);
    QFETCH(QStringList, leave);
    QFETCH(QString, entryUnwaited);
    // No status is read meanwhile: the machine's copy of the motor state,
    // which the record editors' leaving looks at, stays as it is.
    m_link.window->killTimer(m_link.window->m_nTimerId);
    m_link.window->m_nTimerId = 0;
    PrepareFor(pageId);
    QVERIFY(m_link.window->OpenPage(pageId));
    if (!entryUnwaited.isEmpty())
        QTRY_VERIFY(NamedCommandsReceived(m_link.sim->Received(), *g_pMachine, entryUnwaited) > 0);
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, pageId);
    const QPointer<QWidget> page = m_link.window->CurrentPageEntry().page;
    QVERIFY(page);
    // Named byte for byte: an open and its close share a number.
    const CommandNames names(*g_pMachine, leave + QStringList{QStringLiteral("CmdPumpOpen"), QStringLiteral("CmdMotorOpen"),
                                                              QStringLiteral("CmdSendRunStatusStart"),
                                                              QStringLiteral("CmdULampOn"), QStringLiteral("CmdSaveToSysFile")});

    m_link.sim->ClearReceived();
    MessageLog::Install();
    m_link.window->GoBack();
    QTRY_VERIFY(page.isNull()); // its leave commands went as it was deleted
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageHome));

    const QList<ReceivedFrame> received = m_link.sim->Received();
    const QStringList sent = names.Sent(received);
    QVERIFY2(sent == leave, qPrintable(QStringLiteral("sent %1").arg(sent.join(QLatin1Char(' ')))));
    // A further try of a command only after a wait that ran out (a loaded
    // machine; the link logs each).
    int repeated = 0;
    for (const auto& run : names.Runs(received))
        repeated += run.second - 1;
    QVERIFY(repeated <= MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout")));
}

void TestClosingDown::closingTwiceShutsDownOnce()
{
    const QStringList leave{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"),
                            QStringLiteral("CmdSendRunStatusEnd")};
    const CommandNames names(*g_pMachine, leave);
    m_link.sim->ClearReceived();
    QVERIFY(m_link.window->close());
    QVERIFY(!g_pMachine);
    QCOMPARE(names.Sent(m_link.sim->Received()), leave);

    // The shut-down took the machine, the link and the event log writer
    // with it, so a second one could only reach the controller through ones
    // set up after it: they are put back, on the same controller, so that a
    // second shut-down that sent, logged or deleted anything would show.
    auto* writer = new EventLogInfo;
    g_pEventLogInfo = writer;
    auto* comm = new MachineComm(m_link.sim->PortPath());
    g_pMachineComm = comm;
    comm->m_nBaud = 115200;
    QVERIFY(comm->OpenPort());
    auto* machine = new Machine;
    g_pMachine = machine;
    QCOMPARE(machine->LoadParamInfo(), 0);
    comm->Start();
    g_bOnline = true;
    m_link.sim->ClearReceived();

    QVERIFY(m_link.window);
    m_link.window->close();
    // Its commands are waited for: had they gone out, they would be in.
    QCOMPARE(names.Sent(m_link.sim->Received()), QStringList());
    QCOMPARE(g_pMachine, machine);
    QCOMPARE(g_pMachineComm, comm);
    QCOMPARE(g_pEventLogInfo, writer);
    QVERIFY(comm->IsOpen());
}

void TestClosingDown::closingStopsTheMachineBeforeTheLink()
{
    // Each step of the shut-down as it happens, on the thread it happens
    // on, so the list is the order the steps took. The port closing while
    // the receive loop still runs is a step out of order: the row then ends
    // the loop itself, so that a shut-down which waits for the loop after
    // closing finishes and the row shows the order instead of hanging.
    const QStringList leave{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"),
                            QStringLiteral("CmdSendRunStatusEnd")};
    const CommandNames names(*g_pMachine, leave);
    MachineComm* comm = g_pMachineComm;
    QMutex lock;
    QStringList steps;
    bool loopEnded = false;
    const auto step = [&lock, &steps](const QString& what) {
        QMutexLocker locked(&lock);
        if (!steps.contains(what))
            steps << what;
    };
    m_link.sim->SetObserver([&](const ReceivedFrame& frame) {
        const QString name = names.Sent({frame}).value(0);
        if (leave.contains(name))
            step(name);
    });
    const auto noObserver = qScopeGuard([this] { m_link.sim->SetObserver(nullptr); });
    QObject context; // the connections go with the row
    connect(comm, &QThread::finished, &context, [&] {
        QMutexLocker locked(&lock);
        loopEnded = true;
        steps << QStringLiteral("receive loop ended");
    }, Qt::DirectConnection);
    connect(comm->m_pPort, &SerialChannel::Closed, &context, [&] {
        QMutexLocker locked(&lock);
        steps << QStringLiteral("port closed");
        if (!loopEnded)
            comm->m_bStop = true;
    }, Qt::DirectConnection);
    connect(g_pMachine, &QObject::destroyed, &context, [&] { step(QStringLiteral("machine deleted")); },
            Qt::DirectConnection);
    connect(comm, &QObject::destroyed, &context, [&] { step(QStringLiteral("link deleted")); }, Qt::DirectConnection);

    QVERIFY(m_link.window->close());
    QVERIFY(!g_pMachine);
    const QStringList inOrder = leave + QStringList{QStringLiteral("receive loop ended"), QStringLiteral("machine deleted"),
                                                    QStringLiteral("port closed"), QStringLiteral("link deleted")};
    QMutexLocker locked(&lock);
    QCOMPARE(steps.join(QStringLiteral(", ")), inOrder.join(QStringLiteral(", ")));
}

QTEST_MAIN(TestClosingDown)
#include "tst_closingdown.moc"
