// The home page in the main window: each menu button opens the page
// registered for its id and is disabled while none is, the clock and the
// version, the texts after a language change, the reset question without a
// machine (its pictures: tst_operatorscreens), and the reset after start-up
// on the simulated controller, online, with the link lost and with a port
// that takes nothing.

#include "tests/common/OperatorLook.h"
#include "tests/common/RecordedDialogs.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/QueuedRecorder.h"
#include "../common/ScreenTranslator.h"
#include "core/OperatorDialogs.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DialogRegistry.h"
#include "shell/FormMain.h"
#include "shell/FormSmt.h"
#include "shell/HomePageRegistration.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageRegistry.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tests/common/TimeScale.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

const int kMenuPages[] = {2, 10, 11, 12, 13, 23};

QLabel* Label(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name));
}

// The command frames (table 50) the controller received, and how many of
// them were the given command.
int CommandFrames(const CtrlSim& sim, int number = -1)
{
    int n = 0;
    for (const ReceivedFrame& f : sim.Received()) {
        if (f.type == 0x11 && f.id == 50
            && (number < 0 || (f.data.size() >= 2 && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == number)))
            ++n;
    }
    return n;
}

} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonOpensItsRegisteredPage_data();
    void buttonOpensItsRegisteredPage();
    void clockVersionAndTexts();
    void resetQuestionWithoutMachineKeepsTheRequest();
    void resetAfterStartUp_data();
    void resetAfterStartUp();

private:
    // Hides and shows the home page again, as Main does after another page.
    void ShowHomeAgain()
    {
        m_window->HideCurrentPage();
        m_window->GoHome();
    }
    FormMain* Home() const { return qobject_cast<FormMain*>(m_window->m_pHomePage); }

    QPointer<FormSmt> m_window;
    MainWindowOnLink m_link; // opened by the tests on the simulated controller
};

void TestHomePage::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    qputenv("SMT_SIM_CAMERA", "1");
    RegisterHomePage();
}

void TestHomePage::init()
{
    for (int id : kMenuPages)
        PageRegistry::Unregister(id);
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->m_bResetRequest = false;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    QVERIFY(Home());
}

void TestHomePage::cleanup()
{
    ModalDriver::CancelAll();
    delete m_window;
    g_pFormSmt = nullptr;
    m_link.Close();
    for (int id : kMenuPages)
        PageRegistry::Unregister(id);
}

void TestHomePage::buttonOpensItsRegisteredPage_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pageId");
    QTest::newRow("run") << QStringLiteral("运行") << 2;
    QTest::newRow("statistics") << QStringLiteral("统计") << 12;
    QTest::newRow("manual") << QStringLiteral("调试") << 10;
    QTest::newRow("history") << QStringLiteral("历史") << 11;
    QTest::newRow("settings") << QStringLiteral("设置") << 23;
    QTest::newRow("files") << QStringLiteral("文件") << 13;
}

void TestHomePage::buttonOpensItsRegisteredPage()
{
    QFETCH(QString, caption);
    QFETCH(int, pageId);

    // Nothing registered: every button is disabled and opens nothing.
    QAbstractButton* button = ModalDriver::FindButton(Home(), caption);
    QVERIFY(button);
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_window->CurrentPageId(), 1);

    QPointer<QWidget> made;
    PageRegistry::Register(pageId, [&made] { return made = new QWidget; });
    ShowHomeAgain();
    for (QAbstractButton* b : Home()->findChildren<AeroButton*>())
        QCOMPARE(b->isEnabled(), b == button);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_window->CurrentPageId(), pageId);
    QVERIFY(made);
    QVERIFY(made->isVisible());
    QVERIFY(!Home()->isVisible());
    m_window->GoHome();
    QCOMPARE(m_window->CurrentPageId(), 1);
}

void TestHomePage::clockVersionAndTexts()
{
    FormMain* home = Home();
    QCOMPARE(Label(home, "label_Version")->text(), QStringLiteral("OLVY-V2.5 "));
    QVERIFY(Label(home, "label_time")->text().isEmpty()); // until the first tick
    QTRY_VERIFY(!Label(home, "label_time")->text().isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(Label(home, "label_time")->text())
                .hasMatch());
    QVERIFY(!Label(home, "label_logo")->isVisible());

    // Hidden, the clock stops; the main window has the texts set again.
    m_window->HideCurrentPage();
    QCOMPARE(home->m_nClockTimer, 0);
    m_window->RetranslateHomePage();
    QCOMPARE(home->m_pBtnStatistic->text(), QStringLiteral("統計"));
    QCOMPARE(Label(home, "label_proTitle")->text(), QStringLiteral("全自動视觉貼片機"));
    QCOMPARE(Label(home, "label_proTitle")->font().pointSize(), 26);
    QVERIFY(Label(home, "label_proTitle")->font().bold());
    QVERIFY(Label(home, "label_proTitle")->font().italic());
}

void TestHomePage::resetQuestionWithoutMachineKeepsTheRequest()
{
    QString asked;
    ModalDriver::WhenModal([&asked](QWidget* dlg) {
        asked = dlg->objectName();
        ModalDriver::Press(dlg, QStringLiteral("确认"));
    });
    m_window->m_bResetRequest = true;
    ShowHomeAgain();
    QCOMPARE(asked, QStringLiteral("DlgResetConfirm"));
    QVERIFY(Home()->m_nResetTimer > 0);
    // Without a machine the reset is not carried out: the request stays
    // for the next show.
    QTRY_COMPARE(Home()->m_nResetTimer, 0);
    QVERIFY(m_window->m_bResetRequest);
}

void TestHomePage::resetAfterStartUp_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("stopPressed");
    QTest::addColumn<QString>("language"); // empty: the texts as built
    QTest::addColumn<QStringList>("shown"); // the dialogs, in order
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("origins"); // CmdToOrigZeroV received

    const QStringList confirmThenTip{"DlgResetConfirm", "DlgTip"};
    const QString offline = QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    QTest::newRow("online") << true << true << false << QString()
                            << QStringList{"DlgResetConfirm", "DlgWaiting"} << QString() << 1;
    // Offline the confirmation is still asked at show time; the reset
    // itself moves nothing and no dialog stands for a move never sent.
    QTest::newRow("offline") << false << true << false << QString() << confirmThenTip << offline << 0;
    QTest::newRow("offline, stop pressed") << false << true << true << QString() << confirmThenTip << offline
                                           << 0;
    QTest::newRow("offline, English")
        << false << true << false << QStringLiteral("English") << confirmThenTip
        << QStringLiteral("The link to the controller is lost and the machine is offline. "
                          "Check the link, then restart the system.")
        << 0;
    // Online, but the port takes none of the origin move's tries (closed
    // while the confirmation is open): the move was never written, so no
    // waiting dialog stands for it.
    QTest::newRow("port refuses the move while online")
        << true << false << false << QString() << confirmThenTip << offline << 0;
}

void TestHomePage::resetAfterStartUp()
{
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(bool, stopPressed);
    QFETCH(QString, language);
    QFETCH(QStringList, shown);
    QFETCH(QString, tip);
    QFETCH(int, origins);

    // On the simulated controller: the window of init() makes way.
    delete m_window;
    QVERIFY(m_link.Open());
    CtrlSim& sim = *m_link.sim;
    SimMachine ctrl(sim);
    SimManualCommands numbers;
    const int origin = g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50);
    numbers.toOrigin = quint16(origin);
    SimManual manual(sim, ctrl, numbers); // reports the arrival at the origin
    if (stopPressed) {
        m_link.window->m_bEmergencyDlgAllowed = false; // the stop below opens nothing yet
        QueuedCounter reported(g_pMachine, &Machine::EmergencyStop);
        QVERIFY(ctrl.RaiseEmergencyStop());
        QTRY_COMPARE(reported.Count(), 1);
        QVERIFY(g_pMachine->IsEmergencyStop());
    }
    int emergencyDialogs = 0;
    DialogRegistry::Register(kDialogEmergencyStop, [&emergencyDialogs](QWidget*) {
        ++emergencyDialogs;
        return 0;
    });
    const auto unregister = qScopeGuard([] { DialogRegistry::Register(kDialogEmergencyStop, {}); });
    // Opened again for the cleanup, after the dialogs below are gone.
    const auto portBack = qScopeGuard([] {
        if (g_pMachineComm && !g_pMachineComm->IsOpen())
            g_pMachineComm->OpenPort();
    });
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    std::unique_ptr<ScreenTranslator> translator;
    if (!language.isEmpty()) {
        translator = std::make_unique<ScreenTranslator>(language);
        QVERIFY(translator->Loaded());
    }
    g_bOnline = online;
    const auto backOnline = qScopeGuard([] { g_bOnline = true; });
    QVERIFY(sim.WaitForLineRead(5000 * TimeScale())); // nothing written before is counted
    sim.ClearReceived();

    DialogsShown dialogs;
    QString tipShown;
    ModalDriver::WhenModal([&](QWidget* confirm) {
        QCOMPARE(confirm->objectName(), QStringLiteral("DlgResetConfirm"));
        if (!portOpen) {
            // Every write fails at once; no loss of the link is seen.
            g_pMachineComm->Close();
            QVERIFY(!g_pMachineComm->IsOpen());
            QVERIFY(sim.WaitForLineRead(5000 * TimeScale()));
            sim.ClearReceived();
        }
        // At the reset timer's tick, after the confirmation closed.
        if (!tip.isEmpty()) {
            ModalDriver::WhenModal([&tipShown](QWidget* dlg) {
                QCOMPARE(dlg->objectName(), QStringLiteral("DlgTip"));
                tipShown = dlg->findChild<QLabel*>(QStringLiteral("label_context"))->text();
                ModalDriver::Press(dlg, QCoreApplication::translate("DlgTip", "确定"));
            });
        }
        ModalDriver::Press(confirm, QCoreApplication::translate("DlgResetConfirm", "确认"));
    });
    // A window built anew, as after start-up: its home page asks.
    m_link.ShowWindow([](FormSmt& w) { w.m_bResetRequest = true; });
    m_window = m_link.window;
    QTRY_VERIFY(!m_window->m_bResetRequest); // consumed, online or not
    // The tip answered, or the waiting dialog ended by the arrival.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(Home()->m_nResetTimer, 0);

    QCOMPARE(emergencyDialogs, 0);
    QCOMPARE(dialogs.names.join(QLatin1Char(',')), shown.join(QLatin1Char(',')));
    QCOMPARE(tipShown, tip);
    QCOMPARE(CommandFrames(sim, origin), origins);
    if (!online)
        QCOMPARE(CommandFrames(sim), 0);
    if (!portOpen)
        QCOMPARE(sim.ReceivedCount(), 0);
    QCOMPARE(g_bOnline, online); // the refusal did not take the machine offline
}

QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
