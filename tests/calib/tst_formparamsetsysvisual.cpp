// The vision calibration page inside the main window against the simulated
// controller and the synthetic cameras: threshold steps and entries,
// typed and measured scale factors reaching the vision object and the
// controller's parameters, typed values refused offline and with the port
// refusing, the morphology settings reaching "smt.ini", and
// the positioning key's teaching dialog over the PCB origin, which it reads
// from the controller where the copy does not hold it.

#include "../common/LinkState.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "CalibPageKeys.h"
#include "calib/CalibRegistration.h"
#include "calib/DlgOrient.h"
#include "calib/FormParamSetSysVisual.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "core/base/FixedPoint.h"
#include "shell/AeroButton.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/ShortSendWaits.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

class TestFormParamSetSysVisual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void thresholdSteps();
    void cameraKeyFollowsOnlyALampCommandWritten_data();
    void cameraKeyFollowsOnlyALampCommandWritten();
    void typedFactor_data();
    void typedFactor();
    void typedValueRefusedWithoutTheController_data();
    void typedValueRefusedWithoutTheController();
    void thresholdStepRefusedWithoutTheController_data();
    void thresholdStepRefusedWithoutTheController();
    void measuredFactorRefusedWithoutTheController_data();
    void measuredFactorRefusedWithoutTheController();
    void measuredFactorOfTheDownCamera();
    void morphologyGoesToTheSettingsFile();
    void notFoundIsToldApartFromFound_data();
    void notFoundIsToldApartFromFound();
    void calibrationMoveGoesOnOnlyOverAMoveWritten_data();
    void calibrationMoveGoesOnOnlyOverAMoveWritten();
    void orientKeyTeachesOnlyOverAMoveThatWentOut_data();
    void orientKeyTeachesOnlyOverAMoveThatWentOut();
    void orientKeyGoesToTheControllersOrigin_data();
    void orientKeyGoesToTheControllersOrigin();
    void shownAgainTakesTheControllersSettings_data();
    void shownAgainTakesTheControllersSettings();

private:
    FormParamSetSysVisual* Open();
    // The page on the down camera, a 4 mm mark under the head (0.05 mm a
    // pixel) and its real size entered; null unless the mark was found.
    FormParamSetSysVisual* OpenOnAMeasuredMark();
    FormParamSetSysVisual* OpenOn(bool upCamera);
    void Enter(const QString& typed, QString* tip = nullptr);
    qint32 Word(int offset, int size) const;

    MainWindowOnLink m_link;
    std::unique_ptr<SimMotion> m_motion;
};

void TestFormParamSetSysVisual::initTestCase()
{
    RegisterCalibPages();
}

void TestFormParamSetSysVisual::init()
{
    QFile::remove(QStringLiteral("smt.ini"));
    // The page's tips are the shell's, as the program installs them.
    RegisterOperatorDialogBoxes();
    QVERIFY(m_link.Open());
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_link.sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    VisionProcessor& vision = m_link.window->m_vision;
    vision.m_pCamera->SetSwitchDelay(0);
    vision.m_pCamera->Sim()->SetFrameInterval(0);
    // The copy holds the settings in use, the controller its own.
    vision.m_nThresholdUp = 130;
    vision.m_nThresholdDown = 128;
    vision.m_dFactorUp = 0.044;
    vision.m_dFactorDown = 0.05;
    QVERIFY(HoldSysValues(1012, {130, 128}, 2));
    QVERIFY(HoldSysValues(1016, {44000, 50000}));
}

void TestFormParamSetSysVisual::cleanup()
{
    ModalDriver::CancelAll();
    m_motion.reset();
    m_link.Close();
    SetOperatorDialogs(nullptr);
}

FormParamSetSysVisual* TestFormParamSetSysVisual::Open()
{
    if (!m_link.window->OpenPage(kPageSysVisual))
        return nullptr;
    return qobject_cast<FormParamSetSysVisual*>(m_link.window->m_curPage.page);
}

FormParamSetSysVisual* TestFormParamSetSysVisual::OpenOnAMeasuredMark()
{
    SimCamera* camera = m_link.window->m_vision.m_pCamera->Sim();
    camera->SetMarks({SimMark{0, 0, 400}});
    camera->SetHeadPosition(0, 0);
    FormParamSetSysVisual* page = Open();
    if (!page)
        return nullptr;
    page->m_pBtnCamera->click();
    if (page->m_bUpCamera)
        return nullptr;
    Enter(QStringLiteral("4"));
    page->m_pBtnSizeX->click();
    const bool found = QTest::qWaitFor([page] { return page->m_bTargetFound && page->m_fTargetWidthPx > 70; });
    return found ? page : nullptr;
}

// The page open with the up or the down camera in use; null when it is not.
FormParamSetSysVisual* TestFormParamSetSysVisual::OpenOn(bool upCamera)
{
    FormParamSetSysVisual* page = Open();
    if (page && !upCamera)
        page->m_pBtnCamera->click();
    return page && page->m_bUpCamera == upCamera ? page : nullptr;
}

void TestFormParamSetSysVisual::Enter(const QString& typed, QString* tip)
{
    ModalDriver::WhenModal([typed, tip](QWidget* pad) {
        if (tip)
            ModalDriver::WhenModal(
                [tip](QWidget* w) {
                    for (const QLabel* label : w->findChildren<QLabel*>())
                        *tip += label->text();
                    ModalDriver::Press(w, QStringLiteral("确定"));
                },
                1000);
        ModalDriver::Entry(pad)->clear();
        ModalDriver::Type(pad, typed);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
}

qint32 TestFormParamSetSysVisual::Word(int offset, int size) const
{
    const QByteArray b = m_link.sim->Tables().Bytes(1, offset, size);
    qint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(i));
    return v;
}

void TestFormParamSetSysVisual::thresholdSteps()
{
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("视觉标定"));
    QCOMPARE(page->m_pBtnCamera->text(), QStringLiteral("下视"));
    QCOMPARE(page->m_pBtnThreshold->text(), QStringLiteral("130"));
    QCOMPARE(page->m_pBtnFactor->text(), QStringLiteral("0.044000"));
    // The step cycles 1, 3, 5, 10, 1.
    QStringList captions;
    for (int i = 0; i < 4; ++i) {
        page->m_pBtnThresholdStep->click();
        captions << page->m_pBtnMinus->text() + page->m_pBtnPlus->text();
    }
    QCOMPARE(captions, (QStringList{"-3+3", "-5+5", "-10+10", "-1+1"}));
    page->m_pBtnThresholdStep->click();
    page->m_pBtnThresholdStep->click(); // 5
    VisionProcessor& vision = m_link.window->m_vision;
    vision.m_nThresholdUp = 2;
    page->m_pBtnMinus->click();
    QCOMPARE(int(vision.m_nThresholdUp), 0);
    QCOMPARE(Word(1012, 2), 0);
    vision.m_nThresholdUp = 253;
    page->m_pBtnPlus->click();
    QCOMPARE(int(vision.m_nThresholdUp), 255);
    QCOMPARE(Word(1012, 2), 255);
    QCOMPARE(page->m_pBtnThreshold->text(), QStringLiteral("255"));
    // Entries: 0 taken, 256 refused.
    Enter(QStringLiteral("0"));
    page->m_pBtnThreshold->click();
    QCOMPARE(Word(1012, 2), 0);
    QString tip;
    Enter(QStringLiteral("256"), &tip);
    page->m_pBtnThreshold->click();
    QVERIFY(tip.contains(QStringLiteral("参数设置不在范围内")));
    QCOMPARE(int(vision.m_nThresholdUp), 0);
    QVERIFY(page->m_bLiveView);
}

void TestFormParamSetSysVisual::cameraKeyFollowsOnlyALampCommandWritten_data()
{
    CameraSwitchRows();
}

// The camera key switches the camera after its lamp command. One the
// controller never got leaves the camera in use, the key's caption and the
// read-outs as they were, and says so once.
void TestFormParamSetSysVisual::cameraKeyFollowsOnlyALampCommandWritten()
{
    QFETCH(int, link);
    QFETCH(bool, toUp);
    FormParamSetSysVisual* page = OpenOn(!toUp);
    QVERIFY(page);
    VisionProcessor& vision = m_link.window->m_vision;
    QTRY_COMPARE(vision.m_pCamera->CurrentCamera(), toUp ? 1 : 0);
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [page] { page->m_pBtnCamera->click(); });
    QCOMPARE(watch.shown.names, QStringList());
    const bool upInUse = link == LinkOnline ? toUp : !toUp;
    QCOMPARE(page->m_bUpCamera, upInUse);
    QCOMPARE(page->m_pBtnCamera->text(), upInUse ? QStringLiteral("下视") : QStringLiteral("上视"));
    QCOMPARE(page->m_pBtnThreshold->text(), upInUse ? QStringLiteral("130") : QStringLiteral("128"));
    QCOMPARE(page->m_pBtnFactor->text(), upInUse ? QStringLiteral("0.044000") : QStringLiteral("0.050000"));
    QCOMPARE(vision.m_pCamera->CurrentCamera(), upInUse ? 0 : 1);
    if (link == LinkOnline) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        QVERIFY(watch.received > 0);
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
}

void TestFormParamSetSysVisual::typedFactor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("micro");
    QTest::newRow("0.047 exactly") << "0.047" << 47000;
    QTest::newRow("0.085 passes") << "0.085" << 85000;
    QTest::newRow("0.095 held at 0.08") << "0.095" << 80000;
    QTest::newRow("0.005 held at 0.01") << "0.005" << 10000;
    QTest::newRow("0.01") << "0.01" << 10000;
}

void TestFormParamSetSysVisual::typedFactor()
{
    QFETCH(QString, typed);
    QFETCH(int, micro);
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    Enter(typed);
    page->m_pBtnFactor->click();
    QCOMPARE(Word(1016, 4), micro);
    QCOMPARE(m_link.window->m_vision.m_dFactorUp, micro / 1e6);
    QCOMPARE(page->m_pBtnFactor->text(), QString::number(micro / 1e6, 'f', 6));
    QCOMPARE(Word(1020, 4), 0); // the other camera's stays
}

void TestFormParamSetSysVisual::typedValueRefusedWithoutTheController_data()
{
    QTest::addColumn<bool>("threshold"); // or the factor
    QTest::addColumn<int>("link");       // LinkState
    for (const bool threshold : {true, false}) {
        const char* key = threshold ? "threshold" : "factor";
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(key))) << threshold << int(LinkOffline);
        QTest::newRow(qPrintable(QStringLiteral("%1, port refusing").arg(key))) << threshold << int(LinkPortRefuses);
        QTest::newRow(qPrintable(QStringLiteral("%1, unanswered").arg(key))) << threshold << int(LinkUnanswered);
        QTest::newRow(qPrintable(QStringLiteral("%1, line stopped under the write").arg(key)))
            << threshold << int(LinkLineStopped);
    }
}

// The threshold and factor keypads: offline the tip and no keypad; a value
// the port never took, or never finished writing, gets the tip after the
// keypad, and the key, the vision object, the copy and the controller keep
// the old value. One written and left unanswered is taken.
void TestFormParamSetSysVisual::typedValueRefusedWithoutTheController()
{
    QFETCH(bool, threshold);
    QFETCH(int, link);
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    VisionProcessor& vision = m_link.window->m_vision;
    AeroButton* key = threshold ? page->m_pBtnThreshold : page->m_pBtnFactor;
    const int at = threshold ? 1012 : 1016;
    const int size = threshold ? 2 : 4;
    const qint32 held = Word(at, size);
    const QString shown = key->text();
    const SysCopyRange copy = SysCopyRange::At(at, size);
    OperatorWatch watch;
    Enter(threshold ? QStringLiteral("77") : QStringLiteral("0.047"));
    watch.Press(*m_link.sim, link, [key] { key->click(); });
    QVERIFY(page->m_bLiveView);
    if (link == LinkUnanswered) {
        QCOMPARE(watch.shown.names, QStringList{"DlgParamNumSet"});
        QCOMPARE(watch.dialogs.tips, QStringList());
        QCOMPARE(Word(at, size), threshold ? 77 : 47000);
        QCOMPARE(key->text(), threshold ? QStringLiteral("77") : QStringLiteral("0.047000"));
        QVERIFY(threshold ? vision.m_nThresholdUp == 77 : vision.m_dFactorUp == 0.047);
        return;
    }
    QCOMPARE(watch.shown.names, link == LinkOffline ? QStringList() : QStringList{"DlgParamNumSet"});
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QCOMPARE(Word(at, size), held);
    QCOMPARE(key->text(), shown);
    QVERIFY(threshold ? vision.m_nThresholdUp == 130 : vision.m_dFactorUp == 0.044);
    CheckValueNeverWritten(link, copy, at, size);
}

void TestFormParamSetSysVisual::thresholdStepRefusedWithoutTheController_data()
{
    QTest::addColumn<int>("link"); // LinkState
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refusing") << int(LinkPortRefuses);
    QTest::newRow("line stopped under the write") << int(LinkLineStopped);
}

// +1 with a threshold the controller never got: the tip, and the key, the
// vision object, the copy and the controller keep the old value.
void TestFormParamSetSysVisual::thresholdStepRefusedWithoutTheController()
{
    QFETCH(int, link);
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    const qint32 held = Word(1012, 2);
    const SysCopyRange copy = SysCopyRange::At(1012, 2);
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [page] { page->m_pBtnPlus->click(); });
    QCOMPARE(watch.shown.names, QStringList());
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QCOMPARE(Word(1012, 2), held);
    QCOMPARE(page->m_pBtnThreshold->text(), QStringLiteral("130"));
    QCOMPARE(int(m_link.window->m_vision.m_nThresholdUp), 130);
    CheckValueNeverWritten(link, copy, 1012, 2);
}

void TestFormParamSetSysVisual::measuredFactorRefusedWithoutTheController_data()
{
    QTest::addColumn<int>("link"); // LinkState
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refusing") << int(LinkPortRefuses);
}

// 更新 with a mark measured: a factor the port never took shows the tip,
// and the key, the vision object and the controller keep the old factor.
void TestFormParamSetSysVisual::measuredFactorRefusedWithoutTheController()
{
    QFETCH(int, link);
    FormParamSetSysVisual* page = OpenOnAMeasuredMark();
    QVERIFY(page);
    const qint32 held = Word(1020, 4);
    const QString shown = page->m_pBtnFactor->text();
    const double factor = m_link.window->m_vision.m_dFactorDown;
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [page] { page->m_pBtnUpdate->click(); });
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(watch.received, 0);
    QCOMPARE(Word(1020, 4), held);
    QCOMPARE(page->m_pBtnFactor->text(), shown);
    QCOMPARE(m_link.window->m_vision.m_dFactorDown, factor);
}

void TestFormParamSetSysVisual::measuredFactorOfTheDownCamera()
{
    FormParamSetSysVisual* page = OpenOnAMeasuredMark();
    QVERIFY(page);
    QCOMPARE(page->m_pBtnCamera->text(), QStringLiteral("上视"));
    QCOMPARE(page->m_pBtnSizeX->text(), QStringLiteral("4.00"));
    SimCamera* camera = m_link.window->m_vision.m_pCamera->Sim();
    QVERIFY(page->findChild<QLabel*>(QStringLiteral("label_checkResult"))->text().startsWith(QStringLiteral("捕获目标:(4.00,10.00)")));
    page->m_pBtnUpdate->click();
    // About 80 pixels for 4 mm: the factor within a pixel of 0.05.
    const qint32 factor = Word(1020, 4);
    QVERIFY2(qAbs(factor - 50000) < 700, qPrintable(QString::number(factor)));
    QCOMPARE(factor, qint32(FixedPoint::ToUnits(m_link.window->m_vision.m_dFactorDown, 6)));
    QCOMPARE(Word(1016, 4), 0);

    // Nothing under the camera: "无目标", nothing written.
    camera->SetMarks({});
    QTRY_VERIFY(!page->m_bTargetFound);
    QString tip;
    QWidget* tipParent = nullptr;
    ModalDriver::WhenModal([&tip, &tipParent](QWidget* w) {
        for (const QLabel* label : w->findChildren<QLabel*>())
            tip += label->text();
        tipParent = w->parentWidget();
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    page->m_pBtnUpdate->click();
    QVERIFY(tip.contains(QStringLiteral("无目标")));
    // Over the main window, as every tip of the program, not over the page.
    QCOMPARE(tipParent, static_cast<QWidget*>(m_link.window));
    QCOMPARE(Word(1020, 4), factor);
}

void TestFormParamSetSysVisual::morphologyGoesToTheSettingsFile()
{
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    VisionProcessor& vision = m_link.window->m_vision;
    QVERIFY(!page->m_pBtnKernel->isEnabled());
    page->m_pBtnMorphology->click();
    QVERIFY(vision.m_bScatterUp && page->m_pBtnKernel->isEnabled());
    Enter(QStringLiteral("50"));
    page->m_pBtnKernel->click();
    QCOMPARE(int(vision.m_nScatterUp), 50);
    QString tip;
    Enter(QStringLiteral("51"), &tip);
    page->m_pBtnKernel->click();
    QVERIFY(tip.contains(QStringLiteral("参数设置不在范围内")));
    QCOMPARE(int(vision.m_nScatterUp), 50);
    SettingsFile ini;
    QCOMPARE(ini.value(QStringLiteral("VisualFactor/bscatter_up")).toBool(), true);
    QCOMPARE(ini.value(QStringLiteral("VisualFactor/scatter_up")).toInt(), 50);
    QVERIFY(!ini.contains(QStringLiteral("VisualFactor/scatter_down")));
}

void TestFormParamSetSysVisual::notFoundIsToldApartFromFound_data()
{
    QTest::addColumn<bool>("up");
    QTest::newRow("up camera") << true;
    QTest::newRow("down camera") << false;
}

void TestFormParamSetSysVisual::notFoundIsToldApartFromFound()
{
    QFETCH(bool, up);
    VisionProcessor& vision = m_link.window->m_vision;
    vision.m_pCamera->Sim()->SetMarks({SimMark{0, 0, 400}});
    vision.m_pCamera->Sim()->SetHeadPosition(0, 0);
    FormParamSetSysVisual* page = OpenOn(up);
    QVERIFY(page);
    auto* result = page->findChild<QLabel*>(QStringLiteral("label_checkResult"));
    QTRY_VERIFY(page->m_bTargetFound);
    QVERIFY(result->text().startsWith(QStringLiteral("捕获目标:")));
    // Nothing bright enough: the search fails, and says so.
    (up ? vision.m_nThresholdUp : vision.m_nThresholdDown) = 255;
    QTRY_VERIFY(!page->m_bTargetFound);
    QCOMPARE(result->text(), up ? QStringLiteral("搜寻上视目标失败") : QStringLiteral("搜寻下视目标失败"));
}

void TestFormParamSetSysVisual::calibrationMoveGoesOnOnlyOverAMoveWritten_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("up");
    for (const bool up : {true, false}) {
        const char* camera = up ? "up camera" : "down camera";
        QTest::newRow(qPrintable(QStringLiteral("%1, online").arg(camera))) << int(LinkOnline) << up;
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(camera))) << int(LinkOffline) << up;
        QTest::newRow(qPrintable(QStringLiteral("%1, port refuses while online").arg(camera)))
            << int(LinkPortRefuses) << up;
    }
}

// 标定: head 1 over the up camera, then, for the down camera, the down
// camera to where the head stood. A move never written sends nothing
// after it, leaves the head where it was and says so once; the live image
// runs again.
void TestFormParamSetSysVisual::calibrationMoveGoesOnOnlyOverAMoveWritten()
{
    QFETCH(int, link);
    QFETCH(bool, up);
    FormParamSetSysVisual* page = OpenOn(up);
    QVERIFY(page);
    CheckPositioningMove(*m_link.sim, *m_motion, page->m_pBtnCalib, [page] { return page->m_bLiveView; }, link,
                         [this, up](int moves, int received) {
                             QTRY_VERIFY(!m_motion->IsMoving());
                             QCOMPARE(m_motion->Moves(), moves + (up ? 1 : 2));
                             QCOMPARE(received, up ? 1 : 2);
                         });
}

void TestFormParamSetSysVisual::orientKeyTeachesOnlyOverAMoveThatWentOut_data()
{
    PositioningRows();
}

// A move never written opens no teaching dialog, leaves the live image
// running and the head where it was, and says so once.
void TestFormParamSetSysVisual::orientKeyTeachesOnlyOverAMoveThatWentOut()
{
    QFETCH(int, link);
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    CheckDownCameraPositioning(*m_link.sim, *m_motion, page->m_pBtnOrient, [page] { return page->m_bLiveView; },
                               link);
}

void TestFormParamSetSysVisual::orientKeyGoesToTheControllersOrigin_data()
{
    OriginNotHeldRows();
}

void TestFormParamSetSysVisual::orientKeyGoesToTheControllersOrigin()
{
    QFETCH(int, link);
    FormParamSetSysVisual* page = Open();
    QVERIFY(page);
    CheckDownCameraGoesToTheControllersOrigin(*m_link.sim, *m_motion, page->m_pBtnOrient, link);
}

void TestFormParamSetSysVisual::shownAgainTakesTheControllersSettings_data()
{
    QTest::addColumn<bool>("upCamera");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("factor");
    // The controller holds 120 and 110, 0.047 and 0.052; the copy 140 and
    // 80, 0.06 and 0.07 not held.
    QTest::newRow("up camera") << true << "120" << "0.047000";
    QTest::newRow("down camera") << false << "110" << "0.052000";
}

// The copy holds settings the controller no longer holds, not as held (as
// after a restore left unanswered). Opened while the controller is silent
// the page keeps those in use; shown again on the camera it was left on
// (back from the alarm page), with the controller answering, it shows the
// controller's, and the vision uses them.
void TestFormParamSetSysVisual::shownAgainTakesTheControllersSettings()
{
    QFETCH(bool, upCamera);
    QFETCH(QString, threshold);
    QFETCH(QString, factor);
    PageRegistry::Register(kPageAlarm, [] { return new QWidget; });
    const auto unregister = qScopeGuard([this] {
        m_link.window->GoHome(); // the stand-in page goes before its registration
        PageRegistry::Unregister(kPageAlarm);
    });
    QVERIFY(m_link.sim->Tables().Write(1, 1012, SysValueBytes({120, 110}, 2)));
    QVERIFY(m_link.sim->Tables().Write(1, 1016, SysValueBytes({47000, 52000}, 4)));
    QVERIFY(PutSysValuesNotHeld(1012, {140, 80}, 2));
    QVERIFY(PutSysValuesNotHeld(1016, {60000, 70000}));
    FormParamSetSysVisual* page = nullptr;
    {
        ShortSendWaits silentWaits;
        m_link.sim->Faults().silent = true;
        page = Open();
        m_link.sim->Faults().silent = false;
    }
    QVERIFY(page);
    QCOMPARE(page->m_pBtnThreshold->text(), QStringLiteral("130"));
    if (!upCamera)
        page->m_pBtnCamera->click();
    QCOMPARE(page->m_bUpCamera, upCamera);
    QVERIFY(m_link.window->OpenPage(kPageAlarm));
    m_link.window->GoBack();
    QCOMPARE(m_link.window->CurrentPageEntry().page, page);
    QCOMPARE(page->m_pBtnThreshold->text(), threshold);
    QCOMPARE(page->m_pBtnFactor->text(), factor);
    const VisionProcessor& vision = m_link.window->m_vision;
    QCOMPARE(int(upCamera ? vision.m_nThresholdUp : vision.m_nThresholdDown), threshold.toInt());
    QCOMPARE(upCamera ? vision.m_dFactorUp : vision.m_dFactorDown, factor.toDouble());
}

QTEST_MAIN(TestFormParamSetSysVisual)
#include "tst_formparamsetsysvisual.moc"
