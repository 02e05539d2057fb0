// The X/Y axis calibration dialog, opened as the machine-coordinate page
// opens it (by its dialog id), against the simulated controller: the four
// axis points reach the controller, which stores the coefficients; the
// PCB origin key moves to the origin the controller holds, and only says
// so when the move or the origin's read never went through; jogging and
// the jog speed as in the teaching dialog.

#include "../common/LinkState.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "../common/RefusedPressTip.h"
#include "calib/CalibRegistration.h"
#include "calib/DlgXYRateCalib.h"
#include "calib/JogKeys.h"
#include "core/FramePacker.h"
#include "core/OfflineRefusal.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/OperatorDialogBoxes.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tests/common/HeldSysCopy.h"

#include <QLabel>
#include <QWindow>
#include <QtTest>

class TestDlgXYRateCalib : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void axisPointsReachTheController();
    void axisPointNeverWrittenIsTold_data();
    void axisPointNeverWrittenIsTold();
    void pcbOriginKeyMovesThere_data();
    void pcbOriginKeyMovesThere();
    void jogAndSpeed();
    void heldJogAlwaysGetsItsStop_data();
    void heldJogAlwaysGetsItsStop();
    void refusedJogPressLeavesTheKeyUp_data();
    void refusedJogPressLeavesTheKeyUp();
    void speedKeyChangesOnlyWithASpeedWritten_data();
    void speedKeyChangesOnlyWithASpeedWritten();

private:
    // Runs the dialog by its id and hands it to `act` once it is shown.
    void RunDialog(const std::function<void(DlgXYRateCalib*)>& act);
    // The commands of table 50 received, camera switches left out.
    QStringList Commands() const;
    // What a key of the dialog, pressed with the link in `link`, left: the
    // tips, the modal dialogs shown over the dialog, the frames the
    // controller received, and whether the dialog stayed up (the head
    // still again).
    struct KeyPress {
        QStringList tips;
        QStringList shown;
        int received = -1;
        bool stillOpen = false;
    };
    KeyPress PressUnder(int link, const std::function<AeroButton*(DlgXYRateCalib*)>& key);

    MainWindowOnLink m_link;
    std::unique_ptr<SimMotion> m_motion;
};

void TestDlgXYRateCalib::init()
{
    QVERIFY(m_link.Open());
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_link.sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    m_link.window->m_vision.m_pCamera->SetSwitchDelay(0);
    m_link.window->m_vision.m_pCamera->Sim()->SetFrameInterval(0);
    RegisterCalibDialogs();
    m_link.sim->ClearReceived();
}

void TestDlgXYRateCalib::cleanup()
{
    ModalDriver::CancelAll();
    m_motion.reset();
    m_link.Close();
}

void TestDlgXYRateCalib::RunDialog(const std::function<void(DlgXYRateCalib*)>& act)
{
    bool ran = false;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgXYRateCalib*>(w);
        if (dlg) {
            ran = true;
            act(dlg);
        }
        w->close();
    });
    QCOMPARE(DialogRegistry::Run(kDialogXYRateCalib, m_link.window), int(QDialog::Rejected));
    QVERIFY(ran);
}

TestDlgXYRateCalib::KeyPress TestDlgXYRateCalib::PressUnder(int link,
                                                          const std::function<AeroButton*(DlgXYRateCalib*)>& key)
{
    KeyPress press;
    OperatorWatch watch;
    RunDialog([&](DlgXYRateCalib* dlg) {
        const int before = watch.shown.names.size(); // the dialog itself
        watch.Press(*m_link.sim, link, [&] { key(dlg)->click(); });
        QTRY_VERIFY(!m_motion->IsMoving());
        press.shown = watch.shown.names.mid(before);
        press.stillOpen = dlg->isVisible();
    });
    press.tips = watch.dialogs.tips;
    press.received = watch.received;
    return press;
}

QStringList TestDlgXYRateCalib::Commands() const
{
    QStringList names;
    for (const ReceivedFrame& f : m_link.sim->Received()) {
        if (f.type != 0x11 || f.id != 50 || f.data.size() < 2)
            continue;
        const int number = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        for (const S_ParamInfoCmd& cmd : g_pMachine->Dictionary().Commands())
            if (cmd.nTblID == 50 && cmd.nParamID == number) {
                // The first image grab switches the camera; that is the
                // vision object's business.
                if (!cmd.strName.startsWith(QStringLiteral("CmdOpenCamera")))
                    names << cmd.strName;
                break;
            }
    }
    return names;
}

void TestDlgXYRateCalib::axisPointsReachTheController()
{
    RunDialog([this](DlgXYRateCalib* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("X/Y轴系数校准"));
        m_motion->PlaceHead(1000, 2000);
        dlg->m_pBtnXZero->click();
        dlg->m_pBtnYZero->click();
        m_motion->PlaceHead(41000, 32000);
        dlg->m_pBtnXFull->click();
        dlg->m_pBtnYFull->click();
        dlg->m_pBtnXZero->click(); // taken again: sent again
    });
    QCOMPARE(Commands(), (QStringList{"CmdXAxisZero", "CmdYAxisZero", "CmdXAxisFull", "CmdYAxisFull",
                                      "CmdXAxisZero"}));
    QCOMPARE(m_motion->AxisPoint(0, false), 41000);
    QCOMPARE(m_motion->AxisPoint(0, true), 41000);
    QCOMPARE(m_motion->AxisPoint(1, false), 2000);
    QCOMPARE(m_motion->AxisPoint(1, true), 32000);
    // The coefficients the coordinate page reads back: 1.0000 on both axes.
    QCOMPARE(m_link.sim->Tables().Bytes(1, 968, 4), QByteArray::fromHex("10270000"));
    QCOMPARE(m_link.sim->Tables().Bytes(1, 972, 4), QByteArray::fromHex("10270000"));
}

void TestDlgXYRateCalib::axisPointNeverWrittenIsTold_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("key");
    const char* const keys[] = {"X zero", "X full", "Y zero", "Y full"};
    for (int key = 0; key < 4; ++key) {
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(keys[key]))) << int(LinkOffline) << key;
        QTest::newRow(qPrintable(QStringLiteral("%1, port refuses while online").arg(keys[key])))
            << int(LinkPortRefuses) << key;
    }
    // Written and left unanswered: the controller may have taken it.
    QTest::newRow("X zero, left unanswered") << int(LinkUnanswered) << 0;
}

// The controller records no point it never got; the operator is told once
// and the dialog stays.
void TestDlgXYRateCalib::axisPointNeverWrittenIsTold()
{
    QFETCH(int, link);
    QFETCH(int, key);
    m_motion->PlaceHead(1000, 2000);
    QTRY_VERIFY(!m_motion->IsMoving());
    const QByteArray coefficients = m_link.sim->Tables().Bytes(1, 968, 8);
    const KeyPress press = PressUnder(link, [key](DlgXYRateCalib* dlg) {
        AeroButton* const keys[] = {dlg->m_pBtnXZero, dlg->m_pBtnXFull, dlg->m_pBtnYZero, dlg->m_pBtnYFull};
        return keys[key];
    });
    QCOMPARE(press.shown, QStringList());
    QVERIFY(press.stillOpen);
    if (LinkStateScope::Reaches(link)) {
        QCOMPARE(press.tips, QStringList());
        QVERIFY(press.received > 0);
        return;
    }
    QCOMPARE(press.tips, QStringList{OfflineTipText()});
    QCOMPARE(press.received, 0);
    for (const int axis : {0, 1})
        for (const bool full : {false, true})
            QCOMPARE(m_motion->AxisPoint(axis, full), 0);
    QCOMPARE(m_link.sim->Tables().Bytes(1, 968, 8), coefficients);
}

void TestDlgXYRateCalib::pcbOriginKeyMovesThere_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("held"); // else the copy's origin is another, not held
    QTest::newRow("online") << int(LinkOnline) << true;
    // The head stays; the tip is the move's own, and the dialog stays up.
    QTest::newRow("offline") << int(LinkOffline) << true;
    QTest::newRow("port refuses the move while online") << int(LinkPortRefuses) << true;
    // As after a restore left unanswered: the origin is read first.
    QTest::newRow("origin not held, answered") << int(LinkOnline) << false;
    QTest::newRow("origin not held, controller silent") << int(LinkSilent) << false;
}

void TestDlgXYRateCalib::pcbOriginKeyMovesThere()
{
    QFETCH(int, link);
    QFETCH(bool, held);
    // The PCB origin, as the controller holds it.
    if (held) {
        QVERIFY(HoldSysValues(944, {12345, 6789}));
    } else {
        QVERIFY(m_link.sim->Tables().Write(1, 944, SysValueBytes({12345, 6789}, 4)));
        QVERIFY(PutSysValuesNotHeld(944, {3000, 4000}));
    }
    const QString unread = UnansweredTipText();
    m_motion->PlaceHead(1000, 2000);
    QTRY_VERIFY(!m_motion->IsMoving());
    const KeyPress press = PressUnder(link, [](DlgXYRateCalib* dlg) { return dlg->m_pBtnPcb; });
    QCOMPARE(press.shown, QStringList());
    QVERIFY(press.stillOpen);
    qint32 x = 0;
    qint32 y = 0;
    m_motion->HeadPosition(&x, &y);
    if (link == LinkSilent) {
        // Nothing read, nothing moved: no motion block went out.
        QCOMPARE(press.tips, QStringList{unread});
        int moves = 0;
        for (const ReceivedFrame& f : m_link.sim->Received())
            moves += f.type == 0x80 && f.id == 7;
        QCOMPARE(moves, 0);
        QCOMPARE(x, 1000);
        QCOMPARE(y, 2000);
        return;
    }
    if (LinkStateScope::Reaches(link)) {
        QCOMPARE(press.tips, QStringList());
        QCOMPARE(x, 12345);
        QCOMPARE(y, 6789);
        QCOMPARE(Commands(), QStringList{"CmdToSetPos"});
        // One motion block: the down camera goes to the origin to look
        // there, not a head.
        QList<QByteArray> blocks;
        for (const ReceivedFrame& f : m_link.sim->Received())
            if (f.type == 0x80 && f.id == 7)
                blocks << f.data;
        QCOMPARE(blocks.size(), 1);
        const auto* p = reinterpret_cast<const quint8*>(blocks[0].constData());
        QCOMPARE(FramePacker::GetS32(p), 12345);
        QCOMPARE(FramePacker::GetS32(p + 4), 6789);
        QCOMPARE(FramePacker::GetS32(p + 8), 0);
        QCOMPARE(FramePacker::GetS32(p + 12), 0);
        QCOMPARE(int(p[16]), 3);
        QCOMPARE(int(p[17]), 1);
        return;
    }
    QCOMPARE(press.tips, QStringList{OfflineTipText()});
    QCOMPARE(press.received, 0);
    QCOMPARE(x, 1000);
    QCOMPARE(y, 2000);
}

void TestDlgXYRateCalib::jogAndSpeed()
{
    RunDialog([this](DlgXYRateCalib* dlg) {
        // Starts at speed 1 and sends it at show.
        QCOMPARE(dlg->m_pBtnSpeed->text(), QStringLiteral("L"));
        QTRY_COMPARE(m_link.sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\1'));
        dlg->m_pBtnSpeed->click();
        QCOMPARE(dlg->m_pBtnSpeed->text(), QStringLiteral("H"));
        QTRY_COMPARE(m_link.sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\5'));
        QTest::mousePress(dlg->m_pBtnDown, Qt::LeftButton);
        qint32 x = 0;
        qint32 y = 0;
        QTRY_VERIFY((m_motion->HeadPosition(&x, &y), y < -100));
        QTest::mouseRelease(dlg->m_pBtnDown, Qt::LeftButton);
        QTRY_VERIFY(!m_motion->IsMoving());
        m_motion->HeadPosition(&x, &y);
        auto* label = dlg->findChild<QLabel*>(QStringLiteral("label_Y"));
        QTRY_COMPARE(label->text(), QStringLiteral("Y:%1").arg(y / 100.0, 0, 'f', 2));
        // Held while the dialog closes: stopped with it.
        QTest::mousePress(dlg->m_pBtnLeft, Qt::LeftButton);
    });
    // Jog frames go out without waiting: they may still be on the line.
    QTRY_COMPARE(Commands(), (QStringList{"CmdMotorStepYn", "CmdMotorStop", "CmdMotorStepXn", "CmdMotorStop"}));
    QTRY_VERIFY(!m_motion->IsMoving());
}

void TestDlgXYRateCalib::heldJogAlwaysGetsItsStop_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("release") << "release";
    QTest::newRow("dialog closed while held") << "close";
    QTest::newRow("emergency stop while held") << "estop";
}

// As in the teaching dialog: a jog started is stopped once, by its
// release, by the dialog's end or by an emergency stop the machine
// reports; a release after the stop sends nothing more.
void TestDlgXYRateCalib::heldJogAlwaysGetsItsStop()
{
    QFETCH(QString, end);
    SimMachine controller(*m_link.sim);
    RunDialog([&](DlgXYRateCalib* dlg) {
        QTRY_VERIFY(!m_motion->IsMoving());
        m_link.sim->ClearReceived();
        QTest::mousePress(dlg->m_pBtnRight, Qt::LeftButton);
        qint32 x = 0;
        qint32 y = 0;
        QTRY_VERIFY((m_motion->HeadPosition(&x, &y), x > 20));
        QVERIFY(m_motion->IsMoving());
        if (end == QLatin1String("close"))
            return; // the dialog closes with the key held
        if (end == QLatin1String("release")) {
            QTest::mouseRelease(dlg->m_pBtnRight, Qt::LeftButton);
        } else {
            controller.SetBits(SimStatus::EmergencyStop, true);
            QVERIFY(controller.SendStatus());
            QTRY_VERIFY(!m_motion->IsMoving());
            QTest::mouseRelease(dlg->m_pBtnRight, Qt::LeftButton);
        }
    });
    QTRY_VERIFY(!m_motion->IsMoving());
    QTest::qWait(100);
    QCOMPARE(Commands(), (QStringList{"CmdMotorStepXp", "CmdMotorStop"}));
}

void TestDlgXYRateCalib::refusedJogPressLeavesTheKeyUp_data()
{
    // No row here can see the refused release swallowed: released while
    // the tip is open, Qt drops it at the dialog's window that the modal
    // tip blocks; released on the key after the tip, the refused press
    // left no jog held, so no stop would go out anyway. The rows check the
    // one tip, the key left up, nothing sent and the key jogging again.
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("releaseInTip"); // else once the tip has closed
    QTest::newRow("offline") << int(LinkOffline) << false;
    QTest::newRow("the port refusing") << int(LinkPortRefuses) << false;
    QTest::newRow("offline, released while the tip is open") << int(LinkOffline) << true;
}

// As in the teaching dialog: a press of 上 never written shows the
// operator's own modal tip once and leaves the key up behind it; the
// release, once the link is back or while the tip is open, sends nothing
// and says nothing; then the key jogs as ever. The mouse goes through the
// window, as the panel's does.
void TestDlgXYRateCalib::refusedJogPressLeavesTheKeyUp()
{
    QFETCH(int, link);
    QFETCH(bool, releaseInTip);
    RegisterOperatorDialogBoxes();
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QStringList shownAfterPress;
    QStringList shownAfterRelease;
    RefusedPressTip tip;
    bool downAfterTip = true;
    bool downAfterRelease = true;
    QStringList sentAfterRelease;
    QStringList sentWithTheLinkBack;
    RunDialog([&](DlgXYRateCalib* dlg) {
        QTRY_VERIFY(!m_motion->IsMoving());
        AeroButton* key = dlg->m_pBtnTop;
        QWindow* window = dlg->windowHandle();
        QVERIFY(window);
        const QPoint at = key->mapTo(dlg, key->rect().center());
        DialogsShown shown;
        {
            const LinkStateScope linkState(*m_link.sim, link);
            QTRY_VERIFY(!m_link.window->m_heldInput.IsDropping()); // after the dialog's sends
            tip = PressIntoTheTip(window, at, key, releaseInTip);
            downAfterTip = key->isDown();
            shownAfterPress = shown.names;
        }
        // Made once the link is back, on the key itself, which the window
        // does not always route it to after a press the key never took.
        if (!releaseInTip)
            QTest::mouseRelease(key, Qt::LeftButton);
        downAfterRelease = key->isDown();
        QVERIFY(JogKeys::SendSpeed(1) > 0); // the jog frames before it are in
        sentAfterRelease = Commands();
        m_link.sim->ClearReceived();
        QTRY_VERIFY(!m_link.window->m_heldInput.IsDropping());
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QVERIFY(JogKeys::SendSpeed(1) > 0);
        sentWithTheLinkBack = Commands();
        shownAfterRelease = shown.names;
    });
    QCOMPARE(shownAfterPress, QStringList{"DlgTip"});
    QCOMPARE(tip.text, OfflineTipText());
    QVERIFY(!tip.downInTip);
    QVERIFY(!downAfterTip);
    QVERIFY(!downAfterRelease);
    QCOMPARE(sentAfterRelease, QStringList());
    QCOMPARE(sentWithTheLinkBack, (QStringList{"CmdMotorStepYp", "CmdMotorStop"}));
    QCOMPARE(shownAfterRelease, QStringList{"DlgTip"});
}

void TestDlgXYRateCalib::speedKeyChangesOnlyWithASpeedWritten_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("online") << int(LinkOnline);
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refuses while online") << int(LinkPortRefuses);
}

// As in the teaching dialog: a jog speed never written leaves the speed
// and the key's caption as they were, and says so once.
void TestDlgXYRateCalib::speedKeyChangesOnlyWithASpeedWritten()
{
    QFETCH(int, link);
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    int received = -1;
    int speed = 0;
    QString caption;
    RunDialog([&](DlgXYRateCalib* dlg) {
        QTRY_COMPARE(m_link.sim->Tables().Bytes(7, 17, 1), QByteArray(1, '\1'));
        const LinkStateScope linkState(*m_link.sim, link);
        dlg->m_pBtnSpeed->click();
        received = m_link.sim->ReceivedCount();
        speed = dlg->m_nSpeed;
        caption = dlg->m_pBtnSpeed->text();
    });
    const bool taken = link == LinkOnline;
    QCOMPARE(speed, taken ? 5 : 1);
    QCOMPARE(caption, taken ? QStringLiteral("H") : QStringLiteral("L"));
    QCOMPARE(m_link.sim->Tables().Bytes(7, 17, 1), QByteArray(1, taken ? '\5' : '\1'));
    QCOMPARE(tips.tips, taken ? QStringList() : QStringList{OfflineTipText()});
    QCOMPARE(received, taken ? 1 : 0);
}

QTEST_MAIN(TestDlgXYRateCalib)
#include "tst_dlgxyratecalib.moc"
