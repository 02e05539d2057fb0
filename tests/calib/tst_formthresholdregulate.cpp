// The camera threshold page inside the main window against the simulated
// controller: the show's commands, the keypad and slider reaching the
// vision object and the controller's parameter of the chosen camera, the
// keypad without the controller, the store on hide, the up camera's
// positioning, and the down camera's positioning with the teaching dialog
// while the live image stands still. Shown, the page takes the thresholds
// the controller holds where the copy holds others it does not hold; from
// a controller that does not answer it keeps those in use.

#include "../common/LinkState.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "../common/ScreenTranslator.h"
#include "../common/ShortSendWaits.h"
#include "CalibPageKeys.h"
#include "calib/CalibRegistration.h"
#include "calib/DlgOrient.h"
#include "calib/FormThresholdRegulate.h"
#include "core/OfflineRefusal.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tests/common/HeldSysCopy.h"

#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

class TestFormThresholdRegulate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showSendsTheLampPumpAndVacuum();
    void shownThresholdsAreTheControllers_data();
    void shownThresholdsAreTheControllers();
    void keypadEntry_data();
    void keypadEntry();
    void keypadPromptIsNotTranslated();
    void keypadRefusedWithoutTheController_data();
    void keypadRefusedWithoutTheController();
    void hideStoresTheParameters();
    void cameraChoiceFollowsOnlyALampCommandWritten_data();
    void cameraChoiceFollowsOnlyALampCommandWritten();
    void upCameraPositioningMovesOnlyWhenWritten_data();
    void upCameraPositioningMovesOnlyWhenWritten();
    void downCameraPositioningOpensTheTeachingDialog_data();
    void downCameraPositioningOpensTheTeachingDialog();
    void downCameraPositioningGoesToTheControllersOrigin_data();
    void downCameraPositioningGoesToTheControllersOrigin();

private:
    FormThresholdRegulate* Open();
    QStringList Commands() const;
    QByteArray Threshold(bool up) const { return m_link.sim->Tables().Bytes(1, up ? 1012 : 1014, 2); }
    void Enter(const QString& typed);

    MainWindowOnLink m_link;
    std::unique_ptr<SimMotion> m_motion;
};

void TestFormThresholdRegulate::initTestCase()
{
    RegisterCalibPages();
}

void TestFormThresholdRegulate::init()
{
    QVERIFY(m_link.Open());
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_link.sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    m_link.window->m_vision.m_pCamera->SetSwitchDelay(0);
    m_link.window->m_vision.m_pCamera->Sim()->SetFrameInterval(0);
    // The copy holds the thresholds in use, the controller its own.
    m_link.window->m_vision.m_nThresholdUp = 130;
    m_link.window->m_vision.m_nThresholdDown = 100;
    QVERIFY(HoldSysValues(1012, {130, 100}, 2));
    QVERIFY(HoldSysValues(1016, {44000}));
}

void TestFormThresholdRegulate::cleanup()
{
    ModalDriver::CancelAll();
    m_motion.reset();
    m_link.Close();
}

FormThresholdRegulate* TestFormThresholdRegulate::Open()
{
    m_link.sim->ClearReceived();
    if (!m_link.window->OpenPage(kPageThreshold))
        return nullptr;
    return qobject_cast<FormThresholdRegulate*>(m_link.window->m_curPage.page);
}

QStringList TestFormThresholdRegulate::Commands() const
{
    QStringList names;
    for (const ReceivedFrame& f : m_link.sim->Received()) {
        if (f.type != 0x11 || f.id != 50 || f.data.size() < 4)
            continue;
        const int number = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        const int value = quint8(f.data[3]);
        QString name;
        for (const S_ParamInfoCmd& cmd : g_pMachine->Dictionary().Commands())
            if (cmd.nTblID == 50 && cmd.nParamID == number && (name.isEmpty() || cmd.nCode == value))
                name = cmd.strName;
        if (!name.startsWith(QStringLiteral("CmdOpenCamera")))
            names << name;
    }
    return names;
}

void TestFormThresholdRegulate::Enter(const QString& typed)
{
    ModalDriver::WhenModal([typed](QWidget* pad) {
        ModalDriver::Entry(pad)->clear();
        ModalDriver::Type(pad, typed);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
}

void TestFormThresholdRegulate::showSendsTheLampPumpAndVacuum()
{
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("阈值调节"));
    QTRY_COMPARE(Commands(), (QStringList{"CmdULampOn", "CmdULampOn", "CmdPumpOpen", "CmdTst1Vacuu"}));
    QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("radioBtn_UpV"))->isChecked() && !page->findChild<QRadioButton*>(QStringLiteral("radioBtn_DownV"))->isChecked());
    QCOMPARE(page->findChild<QSlider*>(QStringLiteral("horizontalSlider"))->value(), 130);
    QCOMPARE(page->m_pBtnThreshold->text(), QStringLiteral("130"));
    // The live image shows the up camera's frame with the search drawn.
    QTRY_VERIFY(!page->m_image.isNull());
}

void TestFormThresholdRegulate::shownThresholdsAreTheControllers_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    // The controller holds 120 and 110, the copy 140 and 80 not held, the
    // vision uses 130 and 100: never the copy's.
    QTest::newRow("controller answers") << true << 120 << 110;
    QTest::newRow("controller silent") << false << 130 << 100;
}

void TestFormThresholdRegulate::shownThresholdsAreTheControllers()
{
    QFETCH(bool, answers);
    QFETCH(int, up);
    QFETCH(int, down);
    QVERIFY(m_link.sim->Tables().Write(1, 1012, SysValueBytes({120, 110}, 2)));
    QVERIFY(PutSysValuesNotHeld(1012, {140, 80}, 2));
    ShortSendWaits shortWaits(!answers);
    m_link.sim->Faults().silent = !answers;
    FormThresholdRegulate* page = Open();
    m_link.sim->Faults().silent = false;
    QVERIFY(page);
    QCOMPARE(page->m_pBtnThreshold->text(), QString::number(up));
    QCOMPARE(page->findChild<QSlider*>(QStringLiteral("horizontalSlider"))->value(), up);
    QCOMPARE(int(m_link.window->m_vision.m_nThresholdUp), up);
    QCOMPARE(int(m_link.window->m_vision.m_nThresholdDown), down);
}

void TestFormThresholdRegulate::keypadEntry_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("up 300 held at 255") << true << "300" << 255;
    QTest::newRow("up 0") << true << "0" << 0;
    QTest::newRow("down 90") << false << "90" << 90;
    QTest::newRow("down not a number") << false << "." << 0;
}

void TestFormThresholdRegulate::keypadEntry()
{
    QFETCH(bool, up);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    VisionProcessor& vision = m_link.window->m_vision;
    if (!up) {
        page->findChild<QRadioButton*>(QStringLiteral("radioBtn_DownV"))->click();
        QVERIFY(!page->m_bUpCamera && !page->findChild<QRadioButton*>(QStringLiteral("radioBtn_UpV"))->isChecked());
        // The slider moves to the down camera's threshold and writes
        // nothing: the controller keeps what it holds.
        QCOMPARE(page->findChild<QSlider*>(QStringLiteral("horizontalSlider"))->value(), 100);
        QCOMPARE(Threshold(false), QByteArray::fromHex("0000"));
    }
    Enter(typed);
    page->m_pBtnThreshold->click();
    QCOMPARE(page->findChild<QSlider*>(QStringLiteral("horizontalSlider"))->value(), stored);
    QCOMPARE(page->m_pBtnThreshold->text(), QString::number(stored));
    QCOMPARE(int(up ? vision.m_nThresholdUp : vision.m_nThresholdDown), stored);
    QCOMPARE(int(up ? vision.m_nThresholdDown : vision.m_nThresholdUp), up ? 100 : 130);
    QCOMPARE(Threshold(up), QByteArray(1, char(stored)) + QByteArray(1, '\0'));
    QVERIFY(page->m_bLive);
}

void TestFormThresholdRegulate::keypadPromptIsNotTranslated()
{
    ScreenTranslator english(QStringLiteral("English"));
    QVERIFY(english.Loaded());
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    QString prompt;
    ModalDriver::WhenModal([&prompt](QWidget* pad) {
        prompt = pad->findChild<QLabel*>(QStringLiteral("label_text"))->text();
        qobject_cast<QDialog*>(pad)->reject();
    });
    page->m_pBtnThreshold->click();
    QCOMPARE(prompt, QStringLiteral("阈值\r\n(1-255)"));
}

void TestFormThresholdRegulate::keypadRefusedWithoutTheController_data()
{
    QTest::addColumn<int>("link"); // LinkState
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refusing") << int(LinkPortRefuses);
    QTest::newRow("line stopped under the write") << int(LinkLineStopped);
}

// Offline the tip and no keypad; a value the port never took, or never
// finished writing, gets the tip after the keypad. Either way the key, the
// slider, the vision object, the copy and the controller keep the old
// value.
void TestFormThresholdRegulate::keypadRefusedWithoutTheController()
{
    QFETCH(int, link);
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    auto* slider = page->findChild<QSlider*>(QStringLiteral("horizontalSlider"));
    const QByteArray held = Threshold(true);
    const SysCopyRange copy = SysCopyRange::At(1012, 2);
    Enter(QStringLiteral("77"));
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [page] { page->m_pBtnThreshold->click(); });
    ModalDriver::CancelAll();
    QCOMPARE(watch.shown.names, link == LinkOffline ? QStringList() : QStringList{"DlgParamNumSet"});
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QCOMPARE(Threshold(true), held);
    QCOMPARE(page->m_pBtnThreshold->text(), QStringLiteral("130"));
    QCOMPARE(slider->value(), 130);
    QCOMPARE(int(m_link.window->m_vision.m_nThresholdUp), 130);
    QVERIFY(page->m_bLive);
    CheckValueNeverWritten(link, copy, 1012, 2);
}

void TestFormThresholdRegulate::hideStoresTheParameters()
{
    QVERIFY(Open());
    m_link.sim->ClearReceived();
    m_link.window->GoHome();
    QTRY_VERIFY(Commands().contains(QStringLiteral("CmdSaveToSysFile")));
    // Leaving the page puts the lamp and the pump off.
    QTRY_VERIFY(Commands().contains(QStringLiteral("CmdPumpClose")));
}

void TestFormThresholdRegulate::cameraChoiceFollowsOnlyALampCommandWritten_data()
{
    CameraSwitchRows();
}

// The radio buttons switch the camera after its lamp command. One the
// controller never got leaves the camera, the radio buttons, the slider
// and the caption as they were, writes no threshold, and says so once.
void TestFormThresholdRegulate::cameraChoiceFollowsOnlyALampCommandWritten()
{
    QFETCH(int, link);
    QFETCH(bool, toUp);
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    auto* up = page->findChild<QRadioButton*>(QStringLiteral("radioBtn_UpV"));
    auto* down = page->findChild<QRadioButton*>(QStringLiteral("radioBtn_DownV"));
    auto* slider = page->findChild<QSlider*>(QStringLiteral("horizontalSlider"));
    if (toUp)
        down->click();
    QCOMPARE(page->m_bUpCamera, !toUp);
    const QByteArray thresholds = Threshold(true) + Threshold(false);
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [&] { (toUp ? up : down)->click(); });
    QCOMPARE(watch.shown.names, QStringList());
    const bool upInUse = link == LinkOnline ? toUp : !toUp;
    QCOMPARE(page->m_bUpCamera, upInUse);
    QCOMPARE(up->isChecked(), upInUse);
    QCOMPARE(down->isChecked(), !upInUse);
    QCOMPARE(slider->value(), upInUse ? 130 : 100);
    QCOMPARE(page->m_pBtnThreshold->text(), upInUse ? QStringLiteral("130") : QStringLiteral("100"));
    if (link == LinkOnline) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        QVERIFY(Commands().contains(toUp ? QStringLiteral("CmdULampOn") : QStringLiteral("CmdULampOff")));
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QCOMPARE(Threshold(true) + Threshold(false), thresholds);
}

void TestFormThresholdRegulate::upCameraPositioningMovesOnlyWhenWritten_data()
{
    PositioningRows();
}

// Head 1 over the up camera, and nothing after it; a move never written
// leaves the head where it was and says so once.
void TestFormThresholdRegulate::upCameraPositioningMovesOnlyWhenWritten()
{
    QFETCH(int, link);
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    CheckPositioningMove(*m_link.sim, *m_motion, page->m_pBtnOrient, [page] { return page->m_bLive; }, link,
                         [this](int moves, int) {
                             QCOMPARE(Commands(), QStringList{"CmdPst1ToUCamrPos"});
                             QCOMPARE(m_motion->Moves(), moves + 1);
                         });
}

// Only over a move the controller got: one never written opens no
// teaching dialog, leaves the live image running and the head where it
// was, and says so once.
void TestFormThresholdRegulate::downCameraPositioningOpensTheTeachingDialog_data()
{
    PositioningRows();
}

void TestFormThresholdRegulate::downCameraPositioningOpensTheTeachingDialog()
{
    QFETCH(int, link);
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    page->findChild<QRadioButton*>(QStringLiteral("radioBtn_DownV"))->click();
    CheckDownCameraPositioning(*m_link.sim, *m_motion, page->m_pBtnOrient, [page] { return page->m_bLive; }, link);
}

void TestFormThresholdRegulate::downCameraPositioningGoesToTheControllersOrigin_data()
{
    OriginNotHeldRows();
}

void TestFormThresholdRegulate::downCameraPositioningGoesToTheControllersOrigin()
{
    QFETCH(int, link);
    FormThresholdRegulate* page = Open();
    QVERIFY(page);
    page->findChild<QRadioButton*>(QStringLiteral("radioBtn_DownV"))->click();
    CheckDownCameraGoesToTheControllersOrigin(*m_link.sim, *m_motion, page->m_pBtnOrient, link);
}

QTEST_MAIN(TestFormThresholdRegulate)
#include "tst_formthresholdregulate.moc"
