// The manual test page's teach keys with every page and dialog registered
// as the program registers them, against the simulated controller whose
// head moves: each key opens the teaching dialog of its kind, its arrow
// keys move the position the controller reports, and the keys that bring
// a head over the up camera keep the up lamp on while the dialog is open.
// With the controller gone or the port refusing every write, no key opens
// a keypad (offline), a waiting or a teaching dialog: the operator gets
// the offline tip and the head stays where it was.

#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/RecordedDialogs.h"
#include "app/PageRegistrations.h"
#include "calib/DlgOrient.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "run/FormDebug.h"
#include "shell/AeroButton.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tests/common/TimeScale.h"
#include "tests/common/ShortSendWaits.h"

#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

class TestTeachKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysOpenTheTeachingDialog_data();
    void keysOpenTheTeachingDialog();
    void keysWithoutTheControllerOpenNothing_data();
    void keysWithoutTheControllerOpenNothing();

private:
    // The key of `page` named by its member's name.
    static AeroButton* Key(FormDebug* page, const QString& name);

    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<SimMotion> m_motion;
    std::unique_ptr<SimManual> m_manual;
};

void TestTeachKeys::initTestCase()
{
    RegisterPages();
}

void TestTeachKeys::init()
{
    QVERIFY(m_link.Open());
    m_ctrl = std::make_unique<SimMachine>(*m_link.sim);
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_link.sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    SimManualCommands lamps;
    lamps.uLamp = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdULampOn"), 50));
    m_manual = std::make_unique<SimManual>(*m_link.sim, *m_ctrl, lamps);
    m_link.window->m_vision.m_pCamera->SetSwitchDelay(0);
    m_link.window->m_vision.m_pCamera->Sim()->SetFrameInterval(0);
}

void TestTeachKeys::cleanup()
{
    ModalDriver::CancelAll();
    m_manual.reset();
    m_motion.reset();
    m_ctrl.reset();
    m_link.Close();
}

void TestTeachKeys::keysOpenTheTeachingDialog_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("upLamp");
    QTest::newRow("PCB origin") << "m_pBtnPCBOrigin" << QString() << 123 << false;
    QTest::newRow("stack pick position") << "m_pBtnSTTakePos" << "3" << 122 << false;
    QTest::newRow("belt position") << "m_pBtnPBeltPos" << "2" << 121 << false;
    QTest::newRow("free move") << "m_pBtnMove" << QString() << 127 << false;
    QTest::newRow("head 1 over the up camera") << "m_pBtnPH1ToUP" << QString() << 125 << true;
    QTest::newRow("head 2 over the up camera") << "m_pBtnPH2ToUp" << QString() << 126 << true;
}

AeroButton* TestTeachKeys::Key(FormDebug* page, const QString& name)
{
    const QMap<QString, AeroButton*> keys{
        {"m_pBtnPCBOrigin", page->m_pBtnPCBOrigin}, {"m_pBtnSTTakePos", page->m_pBtnSTTakePos},
        {"m_pBtnPBeltPos", page->m_pBtnPBeltPos},   {"m_pBtnMove", page->m_pBtnMove},
        {"m_pBtnPH1ToUP", page->m_pBtnPH1ToUP},     {"m_pBtnPH2ToUp", page->m_pBtnPH2ToUp},
        {"m_pBtnToFar", page->m_pBtnToFar}};
    return keys.value(name);
}

void TestTeachKeys::keysOpenTheTeachingDialog()
{
    QFETCH(QString, key);
    QFETCH(QString, number);
    QFETCH(int, kind);
    QFETCH(bool, upLamp);
    QVERIFY(m_link.window->OpenPage(kPageDebug));
    auto* page = qobject_cast<FormDebug*>(m_link.window->m_curPage.page);
    QVERIFY(page);

    int shownKind = -1;
    bool lampWhileOpen = false;
    QString before;
    QString after;
    SimMotion* motion = m_motion.get();
    std::function<void(QWidget*)> teach = [&](QWidget* w) {
        // The dialog may first wait for the machine's arrival.
        auto* dlg = qobject_cast<DlgOrient*>(w);
        if (!dlg) {
            ModalDriver::WhenModal(teach);
            return;
        }
        shownKind = dlg->m_nKind;
        if (!QTest::qWaitFor([motion] { return !motion->IsMoving(); }, 5000 * TimeScale()))
            qWarning("the move did not end");
        lampWhileOpen = g_pMachine->IsULampOn();
        auto* label = dlg->findChild<QLabel*>(QStringLiteral("label_X"));
        before = label->text();
        // The tool-mode kinds jog the same keys.
        QTest::mousePress(dlg->m_pBtnRight, Qt::LeftButton);
        QTest::qWait(300);
        QTest::mouseRelease(dlg->m_pBtnRight, Qt::LeftButton);
        // `after` equal to `before` fails the test below.
        if (!QTest::qWaitFor([label, &before] { return label->text() != before; }, 3000 * TimeScale()))
            qWarning("the read-out did not change");
        after = label->text();
        dlg->m_pBtnBack->click();
    };
    if (number.isEmpty()) {
        ModalDriver::WhenModal(teach);
    } else {
        ModalDriver::WhenModal([&](QWidget* pad) {
            ModalDriver::WhenModal(teach);
            ModalDriver::Type(pad, number);
            ModalDriver::Press(pad, QStringLiteral("确定"));
        });
    }
    Key(page, key)->click();
    QCOMPARE(shownKind, kind);
    QCOMPARE(lampWhileOpen, upLamp);
    QVERIFY2(after.startsWith(QStringLiteral("X:")) && after != before,
             qPrintable(before + QStringLiteral(" -> ") + after));
    QVERIFY(after.mid(2).toDouble() > 0);
    // The lamp goes off once the dialog is closed.
    QTRY_VERIFY(!g_pMachine->IsULampOn());
}

void TestTeachKeys::keysWithoutTheControllerOpenNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("number"); // typed on the keypad; empty: none
    QTest::addColumn<bool>("lost");      // the controller ended; else the port refuses every write
    const struct {
        const char* name;
        const char* key;
        const char* number;
    } keys[] = {
        {"PCB origin", "m_pBtnPCBOrigin", ""},
        {"stack pick position", "m_pBtnSTTakePos", "3"},
        {"belt position", "m_pBtnPBeltPos", "2"},
        {"free move", "m_pBtnMove", ""},
        {"head 1 over the up camera", "m_pBtnPH1ToUP", ""},
        {"head 2 over the up camera", "m_pBtnPH2ToUp", ""},
        {"far position", "m_pBtnToFar", ""},
    };
    for (const auto& k : keys) {
        QTest::newRow(qPrintable(QStringLiteral("%1, the controller gone").arg(QLatin1String(k.name))))
            << k.key << k.number << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, the port refusing").arg(QLatin1String(k.name))))
            << k.key << k.number << false;
    }
}

void TestTeachKeys::keysWithoutTheControllerOpenNothing()
{
    // With the operator's own tip and keypad (as the program registers
    // them). The controller ends (the link's loss is seen) or the port
    // refuses every write while the machine stays online. The key asks for
    // a number only while it cannot yet know the move will not go out; it
    // opens no waiting or teaching dialog, the controller receives nothing
    // and the head does not move. The tip is the offline one, once.
    QFETCH(QString, key);
    QFETCH(QString, number);
    QFETCH(bool, lost);
    RegisterOperatorDialogBoxes();
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(m_link.window->OpenPage(kPageDebug));
    auto* page = qobject_cast<FormDebug*>(m_link.window->m_curPage.page);
    QVERIFY(page);
    QTRY_VERIFY(!m_motion->IsMoving());
    // The port back before the page's leave commands.
    const auto portBack = qScopeGuard([] {
        if (g_pMachineComm && !g_pMachineComm->IsOpen())
            g_pMachineComm->OpenPort();
    });
    if (lost) {
        m_manual.reset();
        m_motion.reset();
        m_ctrl.reset();
        m_link.sim->Stop();
        QTRY_VERIFY(!g_bOnline);
    } else {
        g_pMachineComm->Close();
        QVERIFY(!g_pMachineComm->IsOpen());
        // A frame written just before the close (a poll) is counted
        // before the key, not after it.
        QVERIFY(m_link.sim->WaitForLineRead(5000 * TimeScale()));
    }
    // Nothing answers a send the port refuses.
    const ShortSendWaits refusedWaits(!lost);
    const int movesBefore = m_motion ? m_motion->Moves() : 0;
    const int receivedBefore = m_link.sim->ReceivedCount();

    DialogsShown shown;
    QStringList tips;
    // Every dialog that opens is answered, the next one watched for: one
    // that should not have come (a waiting or teaching dialog) is closed,
    // and the test fails on its name.
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
        ModalDriver::WhenModal(answer, 5000);
        if (w->objectName() == QStringLiteral("DlgParamNumSet")) {
            ModalDriver::Type(w, number);
            ModalDriver::Press(w, QStringLiteral("确定"));
            return;
        }
        if (w->objectName() == QStringLiteral("DlgTip"))
            tips << w->findChild<QLabel*>(QStringLiteral("label_context"))->text();
        ModalDriver::CloseDialog(w);
    };
    ModalDriver::WhenModal(answer, 5000);
    Key(page, key)->click();
    ModalDriver::CancelAll();

    const bool asked = !number.isEmpty() && !lost;
    QCOMPARE(shown.names, asked ? (QStringList{"DlgParamNumSet", "DlgTip"}) : QStringList{"DlgTip"});
    QCOMPARE(tips, QStringList{OfflineTipText()});
    QCOMPARE(m_link.sim->ReceivedCount(), receivedBefore); // the controller's log
    if (m_motion)
        QCOMPARE(m_motion->Moves(), movesBefore);
    QVERIFY(!g_pMachine->IsULampOn());
}

QTEST_MAIN(TestTeachKeys)
#include "tst_teachkeys.moc"
