// The emergency-stop dialog against the simulated controller: one dialog
// however often the stop is reported, its key usable only while the stop
// is released, the stop logged as handled only once the machine reached
// its origin; and the home page's reset meeting a pressed stop.

#include "../common/ModalDriver.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"
#include "run/EmergencyStopRegistration.h"
#include "shell/DialogRegistry.h"
#include "shell/FormSmt.h"
#include "shell/HomePageRegistration.h"
#include "shell/PageRegistry.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The values of the "emergency stop handled" records (type 2, code 1).
QList<double> HandledValues(const QSignalSpy& spy)
{
    QList<double> values;
    for (const QList<QVariant>& args : spy) {
        const S_EventLog log = args.at(0).value<S_EventLog>();
        if (log.type == 2 && log.content == 1)
            values << log.val;
    }
    return values;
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
    void originNotReachedLeavesTheStopUnhandled();
    void homeResetWithTheStopPressed_data();
    void homeResetWithTheStopPressed();

private:
    void SetStop(bool pressed)
    {
        m_ctrl->SetBits(SimStatus::EmergencyStop, pressed);
        QVERIFY(m_ctrl->SendStatus());
        QTRY_COMPARE(g_pMachine->IsEmergencyStop(), pressed);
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

    std::unique_ptr<CtrlSim> m_sim;
    std::unique_ptr<SimMachine> m_ctrl;
    QPointer<FormSmt> m_window;
};

void TestEmergencyStop::initTestCase()
{
    qRegisterMetaType<S_EventLog>();
    qputenv("SMT_SIM_CAMERA", "1");
    RegisterEmergencyStopDialog();
}

void TestEmergencyStop::init()
{
    Machine::ResetLastSeen();
    m_sim = std::make_unique<CtrlSim>();
    QVERIFY(m_sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))));
    m_ctrl = std::make_unique<SimMachine>(*m_sim);
    g_pEventLogInfo = new EventLogInfo;
    g_pMachineComm = new MachineComm(m_sim->PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
    g_pMachineComm->Start();
    g_bOnline = true;

    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->m_bResetRequest = false;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestEmergencyStop::cleanup()
{
    ModalDriver::CancelAll();
    PageRegistry::Unregister(1);
    delete m_window;
    g_pFormSmt = nullptr;
    StopLinkAndDeleteMachine();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    g_bOnline = false;
    m_ctrl.reset();
    m_sim.reset();
}

void TestEmergencyStop::oneDialogHandledAtTheOrigin()
{
    m_ctrl->FollowOrigin(quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50)));
    QSignalSpy logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    bool done = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        QCOMPARE(dlg->objectName(), QStringLiteral("DlgEmergencyStop"));
        QCOMPARE(dlg->parentWidget(), m_window.data());
        QVERIFY(!m_window->m_bEmergencyDlgAllowed);
        QAbstractButton* origin = ModalDriver::FindButton(dlg, QStringLiteral("机器原点"));
        QVERIFY(origin);
        QVERIFY(!origin->isEnabled());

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
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);

    QVERIFY(m_window->m_bEmergencyDlgAllowed);
    QCOMPARE(OriginCommands(), 1);
    QTRY_COMPARE(HandledValues(logged), QList<double>({0.0, 1.0}));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestEmergencyStop::originNotReachedLeavesTheStopUnhandled()
{
    // This controller never reports the arrival; the wait is cut short.
    QSignalSpy logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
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
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);

    QCOMPARE(OriginCommands(), 1);
    QVERIFY(m_window->m_bEmergencyDlgAllowed); // a later stop opens it again
    QTest::qWait(100);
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
    delete m_window;
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);

    m_window->m_bEmergencyDlgAllowed = false; // the stop below opens nothing yet
    QSignalSpy reported(g_pMachine, &Machine::EmergencyStop);
    SetStop(true);
    QVERIFY(reported.count() == 1 || reported.wait());
    QCoreApplication::processEvents(); // the main window's queued slot
    m_window->m_bEmergencyDlgAllowed = allowed;
    QSignalSpy logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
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
    QVERIFY(m_window->m_bResetRequest);
    m_window->show();
    m_window->GoHome();
    QTRY_VERIFY(!m_window->m_bResetRequest);
    QTest::qWait(100);

    QCOMPARE(OriginCommands(), 0);
    QCOMPARE(emergencyParent, allowed ? m_window->m_pHomePage : nullptr);
    QCOMPARE(HandledValues(logged).size(), allowed ? 1 : 0);
}

QTEST_MAIN(TestEmergencyStop)
#include "tst_emergencystop.moc"
