// Closing the main window on a page that switches the pump or the motors
// on, or asks for the run status: the page goes first and leaves its leave
// commands to the shut-down, so the pump close, the motor close and the end
// of the run status each go out once, whichever page was open. With a
// silent controller every command takes its three tries once, so the close
// costs one set of waits, not two.

#include "../common/MainWindowOnLink.h"
#include "../common/CommandFrames.h"
#include "../common/ShortSendWaits.h"
#include "app/PageRegistrations.h"
#include "tests/core/LinkFixture.h"
#include "tests/edit/EditFixture.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimFaults.h"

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

private:
    // The numbers by the names of the commands a page sends (the machine
    // has gone when they are looked at).
    QStringList Names(const QList<int>& numbers) const;
    QHash<int, QString> m_names;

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

QStringList TestClosingDown::Names(const QList<int>& numbers) const
{
    QStringList names;
    for (int n : numbers)
        names << m_names.value(n, QString::number(n));
    return names;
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
    if (pageId == kPageFileEditEC) {
        // The record editors edit the program the work-file page opened.
        QDir(QStringLiteral("Files")).removeRecursively();
        QVERIFY(QDir().mkpath(QStringLiteral("Files")));
        EditFixture::WriteProgram(QStringLiteral("Close.dpv"), 3, 2, 1, 1, false);
        delete g_pMachine->m_pEditMgr;
        g_pMachine->m_pEditMgr = new ProgramFileEditMgr(QStringLiteral("Close.dpv"), false);
    }
    QVERIFY(m_link.window->OpenPage(pageId));
    if (!entryUnwaited.isEmpty()) {
        const int number = g_pMachine->GetCmdNumber(entryUnwaited, 50);
        QTRY_VERIFY(CommandFramesReceived(m_link.sim->Received(), 50, number) > 0);
    }
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, pageId);

    QList<int> expected;
    for (const QString& name : ownLeave + QStringList{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"),
                                                     QStringLiteral("CmdSendRunStatusEnd")}) {
        expected << g_pMachine->GetCmdNumber(name, 50);
        QVERIFY2(expected.last() >= 0, qPrintable(name));
    }

    for (const char* name : {"CmdPumpOpen", "CmdMotorOpen", "CmdSendRunStatusStart", "CmdULampOn"})
        m_names.insert(g_pMachine->GetCmdNumber(QString::fromLatin1(name), 50), QString::fromLatin1(name));
    for (int i = 0; i < expected.size(); ++i)
        m_names.insert(expected.at(i), (ownLeave + QStringList{QStringLiteral("CmdPumpClose"), QStringLiteral("CmdMotorClose"), QStringLiteral("CmdSendRunStatusEnd")}).at(i));

    m_link.sim->ClearReceived();
    m_link.sim->Faults().silent = silent;
    const ShortSendWaits silentWaits(silent);
    MessageLog::Install();
    QVERIFY(m_link.window->close());
    QVERIFY(!g_pMachine);

    const QList<QPair<int, int>> runs = CommandRuns(m_link.sim->Received(), 50);
    QList<int> sent;
    for (const auto& run : runs)
        sent << run.first;
    QVERIFY2(sent == expected, qPrintable(QStringLiteral("sent %1").arg(Names(sent).join(QLatin1Char(' ')))));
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

QTEST_MAIN(TestClosingDown)
#include "tst_closingdown.moc"
