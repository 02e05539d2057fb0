// The emergency-stop dialog against the simulated controller: one dialog
// however often the stop is reported, its key usable only while the stop
// is released, the stop logged as handled only once the machine reached
// its origin, and not at all when the link is lost (or the port takes
// nothing) before the origin key is touched; and the home page's reset
// meeting a pressed stop.

#include "../common/OperatorLook.h"
#include "tests/common/RecordedDialogs.h"
#include "../common/EventLogChecks.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/QueuedRecorder.h"
#include "../common/ScreenTranslator.h"
#include "core/OperatorDialogs.h"
#include "core/ParamTables.h"
#include "run/EmergencyStopRegistration.h"
#include "shell/HomePageRegistration.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageRegistry.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tests/common/TimeScale.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The values of the "emergency stop handled" records (type 2, code 1).
// The records reach the test's thread as queued calls: the receive loop
// writes them.
using LogRecorder = QueuedRecorder<S_EventLog>;

QList<double> HandledValues(LogRecorder& logged)
{
    return EventLogChecks::Values(logged.Values(), 2, 1);
}

} // namespace

class TestEmergencyStop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneDialogHandledAtTheOrigin();
    void picture_data();
    void picture();
    void originNotReachedLeavesTheStopUnhandled();
    void arrivalBeforeTheAcknowledgementCountsAsReached();
    void originOfflineLeavesTheStopUnhandled_data();
    void originOfflineLeavesTheStopUnhandled();
    void homeResetWithTheStopPressed_data();
    void homeResetWithTheStopPressed();

private:
    void SetStop(bool pressed)
    {
        m_ctrl->SetBits(SimStatus::EmergencyStop, pressed);
        QVERIFY(m_ctrl->SendStatus());
        QTRY_COMPARE(g_pMachine->IsEmergencyStop(), pressed);
    }
    // The command frames (table 50) the controller received.
    int Commands() const
    {
        int n = 0;
        for (const ReceivedFrame& f : m_sim->Received())
            n += f.type == 0x11 && f.id == 50;
        return n;
    }
    int OriginCommands() const
    {
        const int number = g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50);
        int n = 0;
        for (const ReceivedFrame& f : m_sim->Received()) {
            if (f.type == 0x11 && f.id == 50 && f.data.size() >= 2
                && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == number)
                ++n;
        }
        return n;
    }

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    std::unique_ptr<SimMachine> m_ctrl;
    QPointer<FormSmt> m_window;
};

void TestEmergencyStop::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    RegisterEmergencyStopDialog();
}

void TestEmergencyStop::init()
{
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_ctrl = std::make_unique<SimMachine>(*m_sim);
    m_window = m_link.window;
}

void TestEmergencyStop::cleanup()
{
    ModalDriver::CancelAll();
    PageRegistry::Unregister(1);
    m_ctrl.reset();
    m_link.Close();
}

void TestEmergencyStop::oneDialogHandledAtTheOrigin()
{
    SimManualCommands numbers;
    numbers.toOrigin = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50));
    SimManual manual(*m_sim, *m_ctrl, numbers);
    LogRecorder logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    bool done = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        QCOMPARE(dlg->objectName(), QStringLiteral("DlgEmergencyStop"));
        QCOMPARE(dlg->parentWidget(), m_window.data());
        QVERIFY(!m_window->m_bEmergencyDlgAllowed);
        QAbstractButton* origin = ModalDriver::FindButton(dlg, QStringLiteral("机器原点"));
        QVERIFY(origin);
        QVERIFY(!origin->isEnabled());
        // The outline runs along all four edges of the dialog as shown.
        const QImage shot = dlg->grab().toImage();
        const QColor frame(128, 166, 255);
        for (const QPoint& at : {QPoint(2, shot.height() / 2), QPoint(shot.width() - 3, shot.height() / 2),
                                 QPoint(shot.width() / 2, 2), QPoint(shot.width() / 2, shot.height() - 3)})
            QCOMPARE(shot.pixelColor(at), frame);

        // Released and pressed again: reported anew, but no second dialog.
        SetStop(false);
        SetStop(true);
        QTest::qWait(600);
        QCOMPARE(QApplication::activeModalWidget(), dlg);
        QVERIFY(!origin->isEnabled());

        SetStop(false);
        QTRY_VERIFY(origin->isEnabled());
        ModalDriver::Press(dlg, QStringLiteral("机器原点")); // waits for the origin
        done = true;
    });
    QVERIFY(m_ctrl->RaiseEmergencyStop());
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000 * TimeScale());

    QVERIFY(m_window->m_bEmergencyDlgAllowed);
    QCOMPARE(OriginCommands(), 1);
    QTRY_COMPARE(HandledValues(logged), QList<double>({0.0, 1.0}));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestEmergencyStop::picture_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestEmergencyStop::picture()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    SimManualCommands numbers;
    numbers.toOrigin = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50));
    SimManual manual(*m_sim, *m_ctrl, numbers);
    bool saved = false;
    bool done = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
        saved = dlg->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/DlgEmergencyStop_%1.png").arg(language));
        SetStop(false);
        QAbstractButton* origin =
            ModalDriver::FindButton(dlg, QCoreApplication::translate("DlgEmergencyStop", "机器原点"));
        QVERIFY(origin);
        QTRY_VERIFY(origin->isEnabled());
        origin->click();
        done = true;
    });
    QVERIFY(m_ctrl->RaiseEmergencyStop());
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000 * TimeScale());
    QVERIFY(saved);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestEmergencyStop::originNotReachedLeavesTheStopUnhandled()
{
    // This controller never reports the arrival; the wait is cut short.
    LogRecorder logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    bool done = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        SetStop(false);
        QTRY_VERIFY(ModalDriver::FindButton(dlg, QStringLiteral("机器原点"))->isEnabled());
        ModalDriver::WhenModal([](QWidget* waiting) {
            QCOMPARE(waiting->objectName(), QStringLiteral("DlgWaiting"));
            static_cast<QDialog*>(waiting)->reject();
        });
        ModalDriver::Press(dlg, QStringLiteral("机器原点"));
        done = true;
    });
    QVERIFY(m_ctrl->RaiseEmergencyStop());
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000 * TimeScale());

    QCOMPARE(OriginCommands(), 1);
    QVERIFY(m_window->m_bEmergencyDlgAllowed); // a later stop opens it again
    QTest::qWait(100);
    QCOMPARE(HandledValues(logged), QList<double>({0.0}));
}

void TestEmergencyStop::arrivalBeforeTheAcknowledgementCountsAsReached()
{
    // The machine is home before the origin command's acknowledgement
    // comes: the arrival is reported while the command is still being
    // sent, before any waiting dialog exists. It still ends the wait at
    // its first tick and the stop is handled.
    SimManualCommands numbers;
    numbers.toOrigin = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50));
    SimManual manual(*m_sim, *m_ctrl, numbers);
    LogRecorder logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    bool done = false;
    qint64 waited = -1;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        SetStop(false);
        QTRY_VERIFY(ModalDriver::FindButton(dlg, QStringLiteral("机器原点"))->isEnabled());
        // The homing report leaves after 300 ms, the acknowledgement halfway
        // through the command's 1000 ms wait.
        m_sim->Faults().ackDelayMs = 500;
        ModalDriver::WhenModal([&](QWidget* waiting) {
            QCOMPARE(waiting->objectName(), QStringLiteral("DlgWaiting"));
            QElapsedTimer clock;
            clock.start();
            QTRY_VERIFY_WITH_TIMEOUT(!waiting->isVisible(), 16000 * TimeScale());
            waited = clock.elapsed();
        });
        ModalDriver::Press(dlg, QStringLiteral("机器原点"));
        done = true;
    });
    QVERIFY(m_ctrl->RaiseEmergencyStop());
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000 * TimeScale());

    QVERIFY2(waited >= 0 && waited < 1000, qPrintable(QString::number(waited)));
    QCOMPARE(OriginCommands(), 1);
    QTRY_COMPARE(HandledValues(logged), QList<double>({0.0, 1.0}));
}

void TestEmergencyStop::originOfflineLeavesTheStopUnhandled_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::newRow("offline") << false << true;
    // Online, but the port takes none of the origin move's tries.
    QTest::newRow("port refuses the move while online") << true << false;
}

void TestEmergencyStop::originOfflineLeavesTheStopUnhandled()
{
    // The stop is released, then the link is lost (or the port stops
    // taking frames) before the origin key is touched: the head cannot go
    // home. The dialog lets the operator go as after an origin not
    // reached, with the tip, and nothing moved.
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    // Opened again for the cleanup, after the dialogs below are gone.
    const auto portBack = qScopeGuard([] {
        if (g_pMachineComm && !g_pMachineComm->IsOpen())
            g_pMachineComm->OpenPort();
    });
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const auto backOnline = qScopeGuard([] { g_bOnline = true; });
    quint8* position = g_pMachine->Tables().CurPos();
    LogRecorder logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    DialogsShown dialogs;
    QString tip;
    // Shared: the dialog may end after this function when a check failed.
    const auto result = std::make_shared<int>(-1);
    bool done = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        QCOMPARE(dlg->objectName(), QStringLiteral("DlgEmergencyStop"));
        connect(static_cast<QDialog*>(dlg), &QDialog::finished, this, [result](int r) { *result = r; });
        SetStop(false);
        QTRY_VERIFY(ModalDriver::FindButton(dlg, QStringLiteral("机器原点"))->isEnabled());
        std::fill(position, position + ParamTables::kCurPosSize, quint8(0x5A));
        g_bOnline = online;
        if (!portOpen) {
            // Every write fails at once; no loss of the link is seen.
            g_pMachineComm->Close();
            QVERIFY(!g_pMachineComm->IsOpen());
        }
        QVERIFY(m_sim->WaitForLineRead(5000 * TimeScale())); // nothing written before is counted
        m_sim->ClearReceived();
        ModalDriver::WhenModal([&tip](QWidget* t) {
            QCOMPARE(t->objectName(), QStringLiteral("DlgTip"));
            tip = t->findChild<QLabel*>(QStringLiteral("label_context"))->text();
            ModalDriver::Press(t, QStringLiteral("确定"));
        });
        ModalDriver::Press(dlg, QStringLiteral("机器原点"));
        done = true;
    });
    QVERIFY(m_ctrl->RaiseEmergencyStop());
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000 * TimeScale());
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);

    QCOMPARE(*result, int(QDialog::Rejected));
    QCOMPARE(dialogs.names.join(QLatin1Char(',')), QStringLiteral("DlgEmergencyStop,DlgTip"));
    QCOMPARE(tip, QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。"));
    QCOMPARE(Commands(), 0);
    if (!portOpen)
        QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(g_bOnline, online); // the refusal did not take the machine offline
    QCOMPARE(int(std::count(position, position + ParamTables::kCurPosSize, quint8(0x5A))),
             int(ParamTables::kCurPosSize));
    QVERIFY(m_window->m_bEmergencyDlgAllowed); // a later stop opens it again
    // Logged from the dialog on this thread: all of it delivered by now.
    QCOMPARE(HandledValues(logged), QList<double>({0.0}));
}

void TestEmergencyStop::homeResetWithTheStopPressed_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("dialog allowed") << true;
    QTest::newRow("dialog not allowed") << false;
}

void TestEmergencyStop::homeResetWithTheStopPressed()
{
    QFETCH(bool, allowed);
    RegisterHomePage();

    m_window->m_bEmergencyDlgAllowed = false; // the stop below opens nothing yet
    QueuedCounter reported(g_pMachine, &Machine::EmergencyStop);
    SetStop(true);
    QTRY_COMPARE(reported.Count(), 1);
    QCoreApplication::processEvents(); // the main window's queued slot
    LogRecorder logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    m_sim->ClearReceived();

    QWidget* emergencyParent = nullptr;
    ModalDriver::WhenModal([&](QWidget* confirm) {
        QCOMPARE(confirm->objectName(), QStringLiteral("DlgResetConfirm"));
        if (allowed) {
            ModalDriver::WhenModal([&](QWidget* dlg) {
                QCOMPARE(dlg->objectName(), QStringLiteral("DlgEmergencyStop"));
                emergencyParent = dlg->parentWidget();
                static_cast<QDialog*>(dlg)->reject();
            });
        }
        ModalDriver::Press(confirm, QStringLiteral("确认"));
    });
    // A window built anew, as after start-up: its home page asks.
    m_link.ShowWindow([allowed](FormSmt& w) {
        w.m_bResetRequest = true;
        w.m_bEmergencyDlgAllowed = allowed;
    });
    m_window = m_link.window;
    QTRY_VERIFY(!m_window->m_bResetRequest);
    QTest::qWait(100);

    QCOMPARE(OriginCommands(), 0);
    QCOMPARE(emergencyParent, allowed ? m_window->m_pHomePage : nullptr);
    QCOMPARE(HandledValues(logged).size(), allowed ? 1 : 0);
}

QTEST_MAIN(TestEmergencyStop)
#include "tst_emergencystop.moc"
