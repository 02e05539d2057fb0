// The machine coordinates page over the main window and the simulated
// controller: its rows and paging, edits at and beyond the bounds,
// offline, with the port refusing and left unanswered, and the teach
// procedures, one of them through the real
// teaching dialog with the head moved by the controller, their refusal
// offline and with the port refusing the move or the lamp, what they
// report of their writes, which of them mark the page changed, the tip of
// values written nowhere, and the
// coefficient row's dialog, which does not open offline.

#include "../common/MainWindowOnLink.h"
#include "app/PageRegistrations.h"
#include "ParamPageSupport.h"
#include "calib/CalibRegistration.h"
#include "calib/DlgOrient.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "core/base/FixedPoint.h"
#include "params/CoordTeach.h"
#include "params/FormParamSetSysCoord.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DialogRegistry.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/SettingsPagesRegistration.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tools/ctrlsim/SimMotion.h"
#include "vision/CameraDevice.h"

#include <QScopeGuard>
#include <QSet>
#include <optional>

using namespace ParamPageSupport;

namespace {

const QString kRangeTip = QStringLiteral("参数设置不在范围内");
const QString kPlateTip = QStringLiteral("上视摄像头打开 放置标定板  使得标定板中心和上视中心重合");
const QString kDownCameraTip = QStringLiteral("关闭上视灯 将下视摄像头移动至标定板上方  使得标定板中心和图像中心重合");

// For its lifetime the shared tips and questions are recorded (as in an
// OperatorWatch), each tip with the commands the controller had received
// when it was shown.
class TipsWithCommands : public RecordedDialogs
{
public:
    explicit TipsWithCommands(const CtrlSim& sim)
        : m_sim(sim)
        , m_before(CurrentOperatorDialogs())
    {
        SetOperatorDialogs(this);
    }
    ~TipsWithCommands() override { SetOperatorDialogs(m_before); }
    void ShowTip(const QString& text) override
    {
        commandsAtTips << Commands(m_sim);
        RecordedDialogs::ShowTip(text);
    }
    QList<QStringList> commandsAtTips;

private:
    const CtrlSim& m_sim;
    OperatorDialogs* m_before;
};

} // namespace

class TestFormParamSetSysCoord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAndPaging();
    void edit_data();
    void edit();
    void teachPcbOriginThroughTheTeachingDialog();
    void toolCalibration_data();
    void toolCalibration();
    void upCameraAddsTheTaughtOffset();
    void teachRefusedWithoutTheMove_data();
    void teachRefusedWithoutTheMove();
    void teachingSaysWhetherBothValuesWereTaken_data();
    void teachingSaysWhetherBothValuesWereTaken();
    void teachMarksThePageOnlyWhenItWrote_data();
    void teachMarksThePageOnlyWhenItWrote();
    void coefficientRowOpensTheAxisDialogAndRefreshes();
    void coefficientRowAndTheLink_data();
    void coefficientRowAndTheLink();
    void leavingTheCoordinatePageClosesTheMotors();
    void pictures_data();
    void pictures();

private:
    FormParamSetSysCoord* OpenPage();
    // The teaching dialog replaced by one that answers `result` with the
    // offset (x, y) mm; the requests it got are kept, and with each the
    // shared tips recorded so far.
    void FakeOrient(int result, double x, double y);

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    QList<OrientRequest> m_orients;
    QList<QStringList> m_tipsAtOrients;
};

void TestFormParamSetSysCoord::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterParamPages();
    RegisterSettingsPages();
}

void TestFormParamSetSysCoord::init()
{
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_orients.clear();
    m_tipsAtOrients.clear();
    RegisterCalibDialogs();
}

void TestFormParamSetSysCoord::cleanup()
{
    ModalDriver::CancelAll();
    m_link.Close();
    OrientDialogRegistry::Register({});
}

FormParamSetSysCoord* TestFormParamSetSysCoord::OpenPage()
{
    if (!m_link.window->OpenPage(kPageSysCoord))
        return nullptr;
    return qobject_cast<FormParamSetSysCoord*>(m_link.window->CurrentPageEntry().page);
}

void TestFormParamSetSysCoord::FakeOrient(int result, double x, double y)
{
    OrientDialogRegistry::Register([this, result, x, y](QWidget*, const OrientRequest& r) {
        m_orients << r;
        const auto* recorded = dynamic_cast<RecordedDialogs*>(CurrentOperatorDialogs());
        m_tipsAtOrients << (recorded ? recorded->tips : QStringList());
        OrientOutcome o;
        o.result = result;
        o.x = x;
        o.y = y;
        return o;
    });
}

void TestFormParamSetSysCoord::rowsAndPaging()
{
    SetS32(*m_sim, AddressOf("PCBOriginX"), 12345);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("坐标设置"));
    QTRY_COMPARE(Commands(*m_sim).value(0), QStringLiteral("CmdMotorOpen"));
    const QStringList firstCaptions{"机器行程", "原点视觉校准位置", "下视摄像头坐标",
                                    "上视摄像头坐标", "贴头1坐标", "贴头2坐标"};
    for (int r = 0; r < 6; ++r) {
        QCOMPARE(page->CaptionButton(r)->text(), firstCaptions[r]);
        const bool enabled = r >= 3;
        QCOMPARE(page->CaptionButton(r)->isEnabled(), enabled);
        QCOMPARE(page->ValueButton(r, 0)->isEnabled(), enabled);
        QCOMPARE(page->ValueButton(r, 1)->isEnabled(), enabled);
    }
    QVERIFY(!page->m_pBtnUp->isEnabled() && !page->m_pBtnPageUp->isEnabled());
    QVERIFY(page->m_pBtnDown->isEnabled() && page->m_pBtnPageDown->isEnabled());

    page->m_pBtnPageDown->click();
    QCOMPARE(page->Rows().Top(), 3);
    QCOMPARE(page->CaptionButton(5)->text(), QStringLiteral("X/Y轴校准系数"));
    for (int r = 0; r < 6; ++r)
        QVERIFY(page->CaptionButton(r)->isEnabled() && page->ValueButton(r, 1)->isEnabled());
    QVERIFY(!page->m_pBtnDown->isEnabled() && !page->m_pBtnPageDown->isEnabled());
    // The controller's value comes through the main window's poll.
    QTRY_COMPARE(page->ValueButton(4, 0)->text(), QStringLiteral("123.45"));
    QCOMPARE(page->ValueButton(5, 0)->text(), QStringLiteral("0.0000"));
    page->m_pBtnUp->click();
    QCOMPARE(page->Rows().Top(), 2);
    QVERIFY(!page->CaptionButton(0)->isEnabled()); // the down camera row again
}

void TestFormParamSetSysCoord::edit_data()
{
    QTest::addColumn<int>("row"); // shown row at top 3
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("link"); // LinkState
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("commands");
    const QStringList none;
    const QStringList rate{"CmdUpdateCalibRate"};
    const int online = LinkOnline;
    QTest::newRow("PCB origin Y at its maximum") << 4 << 1 << "463" << online << "PCBOriginY" << true << 46300 << none;
    QTest::newRow("PCB origin Y one unit beyond") << 4 << 1 << "463.01" << online << "PCBOriginY" << false << 0 << none;
    QTest::newRow("PCB origin X two units beyond") << 4 << 0 << "405.02" << online << "PCBOriginX" << false << 0 << none;
    QTest::newRow("head 1 X at its minimum") << 1 << 0 << "-100" << online << "PasteHeadX_0" << true << -10000 << none;
    QTest::newRow("head 1 X below its minimum") << 1 << 0 << "-100.01" << online << "PasteHeadX_0" << false << 0 << none;
    QTest::newRow("pin Y, no follow-up") << 3 << 1 << "5.5" << online << "PinY" << true << 550 << none;
    QTest::newRow("coefficient Y, rate updated") << 5 << 1 << "1.5" << online << "X/YCalibConstY" << true << 15000 << rate;
    QTest::newRow("coefficient beyond, nothing") << 5 << 1 << "1.5001" << online << "X/YCalibConstY" << false << 0 << none;
    QTest::newRow("empty entry is 0") << 3 << 0 << "" << online << "PinX" << true << 0 << none;
    // Refused: the tip, before the keypad offline and after it when the
    // port took nothing; the value and the page's saved state stay.
    QTest::newRow("offline") << 3 << 1 << "5.5" << int(LinkOffline) << "PinY" << false << 0 << none;
    QTest::newRow("coefficient, offline") << 5 << 1 << "1.5" << int(LinkOffline) << "X/YCalibConstY" << false << 0 << none;
    QTest::newRow("port refusing") << 3 << 1 << "5.5" << int(LinkPortRefuses) << "PinY" << false << 0 << none;
    QTest::newRow("coefficient, port refusing")
        << 5 << 1 << "1.5" << int(LinkPortRefuses) << "X/YCalibConstY" << false << 0 << none;
    // Written and never acknowledged: taken as before, since the
    // controller may have it.
    QTest::newRow("unanswered") << 3 << 1 << "5.5" << int(LinkUnanswered) << "PinY" << true << 550 << none;
}

void TestFormParamSetSysCoord::edit()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(int, link);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QFETCH(int, written);
    QFETCH(QStringList, commands);
    const int at = g_pMachine->GetParamAddr(key, 1);
    SetS32(*m_sim, at, 777);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    const ParamItem& item = page->Rows().Item(page->Rows().ItemAt(row, column));
    const QString before = FixedPoint::FormatUnits(777, int(item.decimals));
    QTRY_COMPARE(page->ValueButton(row, column)->text(), before);
    m_link.window->m_bInnerParamSaved = true;

    QString tip;
    QString prompt;
    OperatorWatch watch;
    AnswerKeypad(entry, &tip, &prompt);
    watch.Press(*m_sim, link, [page, row, column] { page->EditParam(row, column); });
    if (link == LinkOffline) {
        // Refused before the keypad.
        QCOMPARE(watch.shown.names, QStringList());
    } else {
        QVERIFY(prompt.contains(item.label));
        QCOMPARE(watch.shown.names, QStringList{"DlgParamNumSet"});
    }
    // The refusal's tip when the value reached no port, the range tip when
    // the controller was there to take it.
    QStringList tips;
    if (link == LinkOffline || link == LinkPortRefuses)
        tips << OfflineTipText();
    else if (!accepted)
        tips << kRangeTip;
    QCOMPARE(watch.dialogs.tips, tips);
    if (accepted) {
        QCOMPARE(WrittenOffsets(*m_sim).value(0, -1), at);
        if (link == LinkOnline)
            QCOMPARE(WrittenOffsets(*m_sim), QList<int>{at});
        QCOMPARE(SimS32(*m_sim, at), written);
        QCOMPARE(Commands(*m_sim), commands);
        QVERIFY(!m_link.window->m_bInnerParamSaved);
        if (link == LinkOnline)
            QTRY_COMPARE(page->ValueButton(row, column)->text(), FixedPoint::FormatUnits(written, int(item.decimals)));
    } else {
        QTest::qWait(100);
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
        QCOMPARE(Commands(*m_sim), QStringList());
        QCOMPARE(SimS32(*m_sim, at), 777);
        QCOMPARE(page->ValueButton(row, column)->text(), before);
        // A refused entry changed nothing, the page's saved state included.
        QVERIFY(m_link.window->m_bInnerParamSaved);
    }
}

void TestFormParamSetSysCoord::teachPcbOriginThroughTheTeachingDialog()
{
    SimMachine ctrl(*m_sim);
    const Machine* machine = g_pMachine;
    SimMotion motion(*m_sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    VisionProcessor& vision = m_link.window->m_vision;
    SimCamera* camera = vision.m_pCamera->Sim();
    QVERIFY(camera);
    camera->SetFrameInterval(0);
    vision.m_pCamera->SetSwitchDelay(0);
    motion.SetHeadObserver([camera](qint32 x, qint32 y) { camera->SetHeadPosition(x, y); });
    motion.PlaceHead(0, 0);
    QTRY_VERIFY(!motion.IsMoving());
    SetS32(*m_sim, AddressOf("PCBOriginX"), 10000);
    SetS32(*m_sim, AddressOf("PCBOriginY"), 5000);

    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    QCOMPARE(page->ValueButton(4, 0)->text(), QStringLiteral("100.00"));
    m_link.window->m_bInnerParamSaved = true;

    double taughtX = 0;
    double taughtY = 0;
    WhenDialog<DlgOrient>([&](DlgOrient* dlg) {
        QTRY_VERIFY(!motion.IsMoving());
        // Right for a while, then set.
        QTest::mousePress(dlg->m_pBtnRight, Qt::LeftButton);
        qint32 x = 0;
        qint32 y = 0;
        QTRY_VERIFY((motion.HeadPosition(&x, &y), x > 10000 + 60));
        QTest::mouseRelease(dlg->m_pBtnRight, Qt::LeftButton);
        QTRY_VERIFY(!motion.IsMoving());
        motion.HeadPosition(&x, &y);
        QTRY_COMPARE(FixedPoint::ToUnits(dlg->m_dCurX, 2), qint64(x - 10000));
        taughtX = dlg->m_dCurX;
        taughtY = dlg->m_dCurY;
        dlg->m_pBtnSet->click();
    });
    page->TeachRow(4);
    QVERIFY(taughtX > 0.5);
    // The move went to the shown origin with the down camera.
    qint32 baseX = 0;
    qint32 baseY = 0;
    motion.Base(&baseX, &baseY);
    QCOMPARE(baseX, 10000);
    QCOMPARE(baseY, 5000);
    QCOMPARE(SimS32(*m_sim, AddressOf("PCBOriginX")), qint32(FixedPoint::ToUnits(100.0 + taughtX, 2)));
    QCOMPARE(SimS32(*m_sim, AddressOf("PCBOriginY")), qint32(FixedPoint::ToUnits(50.0 + taughtY, 2)));
    QVERIFY(!m_link.window->m_bInnerParamSaved);
    // Read back from the controller by the page's refresh.
    QTRY_COMPARE(page->ValueButton(4, 0)->text(),
                 FixedPoint::FormatUnits(SimS32(*m_sim, AddressOf("PCBOriginX")), 2));
}

void TestFormParamSetSysCoord::toolCalibration_data()
{
    QTest::addColumn<int>("row"); // shown row at top 3
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("xKey"); // the tool's place, read and written
    QTest::addColumn<QString>("yKey");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("writtenX"); // -1: nothing written
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("head 1") << 1 << 1 << 2.50 << -0.5 << "PasteHeadX_0" << "PasteHeadY_0" << 115 << 1 << 1250
                            << QStringList{"移动贴头1到校准位置"};
    // Head 2 reads and writes its own place; head 1's stays as it was.
    QTest::newRow("head 2") << 2 << 1 << 2.50 << -0.5 << "PasteHeadX_1" << "PasteHeadY_1" << 116 << 2 << 1250
                            << QStringList{"移动贴头2到校准位置"};
    // Gone back from: nothing written, nothing to save.
    QTest::newRow("head 2 back") << 2 << 0 << 0.0 << 0.0 << "PasteHeadX_1" << "PasteHeadY_1" << 116 << 2 << -1
                                 << QStringList{"移动贴头2到校准位置", "放弃贴头2位置校正"};
    QTest::newRow("pin taught like head 2") << 3 << 1 << -1.0 << 0.25 << "PinX" << "PinY" << 116 << 4 << 1600
                                            << QStringList{"移动拉针到标定位置"};
    // Taught values are written as computed, beyond the dictionary's range
    // too; only one its 32-bit field cannot hold is refused, and then
    // nothing was written and there is nothing to save.
    QTest::newRow("taught beyond the range") << 1 << 1 << -90.0 << 0.0 << "PasteHeadX_0" << "PasteHeadY_0" << 115
                                             << 1 << 10500 << QStringList{"移动贴头1到校准位置"};
    QTest::newRow("taught beyond the field") << 1 << 1 << -3.0e7 << 0.0 << "PasteHeadX_0" << "PasteHeadY_0" << 115
                                             << 1 << -1 << QStringList{"移动贴头1到校准位置", kRangeTip};
}

void TestFormParamSetSysCoord::toolCalibration()
{
    QFETCH(int, row);
    QFETCH(int, result);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, xKey);
    QFETCH(QString, yKey);
    QFETCH(int, kind);
    QFETCH(int, tool);
    QFETCH(int, writtenX);
    QFETCH(QStringList, tips);
    const int xAt = g_pMachine->GetParamAddr(xKey, 1);
    const int yAt = g_pMachine->GetParamAddr(yKey, 1);
    // The tool stored at (15.00, 2.00), the up camera at (300.00, 200.00);
    // every other taught place holds a value of its own.
    const QMap<QString, qint32> set = SetTaughtPlaces(
        *m_sim, {{xKey, 1500}, {yKey, 200}, {"OriginDevX", 30000}, {"OriginDevY", 20000}});
    FakeOrient(result, x, y);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    m_link.window->m_bInnerParamSaved = true;
    m_sim->ClearReceived();

    TipsWithCommands dialogs(*m_sim);
    page->TeachRow(row);
    QCOMPARE(dialogs.tips, tips);
    // The instruction before the teaching dialog.
    QCOMPARE(m_tipsAtOrients, QList<QStringList>{tips.mid(0, 1)});
    QCOMPARE(m_orients.size(), 1);
    QCOMPARE(m_orients[0].kind, kind);
    QCOMPARE(m_orients[0].tool, tool);
    QStringList commands = Commands(*m_sim);
    commands.removeAll(QStringLiteral("CmdMotorOpen"));
    QCOMPARE(commands.first(), QStringLiteral("CmdULampOn"));
    QCOMPARE(commands.last(), QStringLiteral("CmdULampOff"));
    QVERIFY(commands.contains(QStringLiteral("CmdToSetPos")));
    if (writtenX >= 0) {
        // The tool's own place, corrected from what it held.
        QCOMPARE(WrittenOffsets(*m_sim), (QList<int>{xAt, yAt}));
        QCOMPARE(SimS32(*m_sim, xAt), writtenX);
        QCOMPARE(SimS32(*m_sim, yAt), qint32(FixedPoint::ToUnits(2.0 - y, 2)));
    } else {
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
        QCOMPARE(SimS32(*m_sim, xAt), 1500);
    }
    // No other tool's place, nor the cameras' or the origin's, changed.
    QCOMPARE(TaughtPlacesChanged(*m_sim, set, {xKey, yKey}), QStringList());
    // A teach that wrote its values is a change to save; one that wrote
    // nothing is not.
    QCOMPARE(m_link.window->m_bInnerParamSaved, writtenX < 0);
}

void TestFormParamSetSysCoord::upCameraAddsTheTaughtOffset()
{
    const QMap<QString, qint32> set = SetTaughtPlaces(*m_sim, {{"OriginDevX", 10025}, {"OriginDevY", 8000}});
    FakeOrient(1, -0.50, 0.25);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    QCOMPARE(page->ValueButton(0, 0)->text(), QStringLiteral("100.25"));
    m_link.window->m_bInnerParamSaved = true;
    m_sim->ClearReceived();
    TipsWithCommands dialogs(*m_sim);
    page->TeachRow(0);
    QCOMPARE(dialogs.tips, (QStringList{kPlateTip, kDownCameraTip}));
    // The plate is placed over the lit up camera: the lamp went on before
    // the first tip, and out before the second, which comes before the
    // down camera's dialog.
    QCOMPARE(dialogs.commandsAtTips, (QList<QStringList>{{"CmdULampOn"}, {"CmdULampOn", "CmdULampOff"}}));
    QCOMPARE(m_tipsAtOrients, (QList<QStringList>{{kPlateTip}, {kPlateTip, kDownCameraTip}}));
    QVERIFY(!m_link.window->m_bInnerParamSaved);
    QCOMPARE(m_orients.size(), 2);
    QCOMPARE(m_orients[0].kind, 129);
    QCOMPARE(m_orients[1].kind, 113);
    QCOMPARE(m_orients[1].tool, 3);
    QCOMPARE(SimS32(*m_sim, AddressOf("OriginDevX")), 9975);
    QCOMPARE(SimS32(*m_sim, AddressOf("OriginDevY")), 8025);
    // The up camera's place alone was written.
    QCOMPARE(WrittenOffsets(*m_sim), PlacesOf({"OriginDevX", "OriginDevY"}));
    QCOMPARE(TaughtPlacesChanged(*m_sim, set, {"OriginDevX", "OriginDevY"}), QStringList());
    QCOMPARE(Commands(*m_sim), (QStringList{"CmdULampOn", "CmdULampOff", "CmdToSetPos"}));
}

void TestFormParamSetSysCoord::teachRefusedWithoutTheMove_data()
{
    QTest::addColumn<int>("row"); // shown row at top 3
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("dialogs"); // the modal dialogs shown, in order
    QTest::addColumn<QList<int>>("kinds");    // the teaching dialogs opened
    const QStringList none;
    // Offline each refuses with the one tip before its first tip, lamp or
    // move.
    QTest::newRow("PCB origin, offline") << 4 << false << none << QList<int>();
    QTest::newRow("head 1, offline") << 1 << false << none << QList<int>();
    QTest::newRow("pin, offline") << 3 << false << none << QList<int>();
    QTest::newRow("up camera, offline") << 0 << false << none << QList<int>();
    // Online with the port taking nothing: the PCB origin's move is
    // refused, with no dialog. A head's and the up camera's lamp is refused
    // before the first tip: the tip alone, no instruction, no dialog.
    QTest::newRow("PCB origin, port refusing") << 4 << true << none << QList<int>();
    QTest::newRow("head 1, port refusing") << 1 << true << none << QList<int>();
    QTest::newRow("head 2, port refusing") << 2 << true << none << QList<int>();
    QTest::newRow("pin, port refusing") << 3 << true << none << QList<int>();
    QTest::newRow("up camera, port refusing") << 0 << true << none << QList<int>();
}

void TestFormParamSetSysCoord::teachRefusedWithoutTheMove()
{
    QFETCH(int, row);
    QFETCH(bool, online);
    QFETCH(QStringList, dialogs);
    QFETCH(QList<int>, kinds);
    SetS32(*m_sim, AddressOf("OriginDevX"), 30000);
    SetS32(*m_sim, AddressOf("OriginDevY"), 20000);
    FakeOrient(1, 0.5, -0.5);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    QTRY_COMPARE(page->ValueButton(0, 0)->text(), QStringLiteral("300.00"));
    m_link.window->m_bInnerParamSaved = true;
    RefusingLink refusing(*m_sim, online, !online);
    QVERIFY(refusing.PortAsAsked());
    std::function<void()> answerTips = [&]() {
        // A refused lamp command waits out its tries before the tip shows.
        ModalDriver::WhenModal([&](QWidget* w) {
            answerTips();
            ModalDriver::Press(w, QStringLiteral("确定"));
        }, 15000);
    };
    answerTips();
    page->TeachRow(row);
    ModalDriver::CancelAll();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(refusing.shown.names, dialogs);
    QList<int> opened;
    for (const OrientRequest& r : m_orients)
        opened << r.kind;
    QCOMPARE(opened, kinds);
    QCOMPARE(refusing.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(g_bOnline, online);
    // Nothing of the key reached the controller.
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    for (const ReceivedFrame& f : m_sim->Received())
        QVERIFY(!(f.type == 0x80 && f.id == 7)); // no motion block
    QCOMPARE(SimS32(*m_sim, AddressOf("OriginDevX")), 30000);
    // A refused caption is no change to save.
    QVERIFY(m_link.window->m_bInnerParamSaved);
}

void TestFormParamSetSysCoord::teachingSaysWhetherBothValuesWereTaken_data()
{
    QTest::addColumn<QStringList>("unanswered"); // the writes the controller leaves unanswered
    QTest::addColumn<int>("result");             // ParamEdit::Result
    QTest::newRow("both taken") << QStringList() << int(ParamEdit::Written);
    // Written all the same: the controller may hold them.
    QTest::newRow("Y unanswered") << QStringList{"PCBOriginY"} << int(ParamEdit::WriteFailed);
    QTest::newRow("both unanswered") << QStringList{"PCBOriginX", "PCBOriginY"} << int(ParamEdit::WriteFailed);
}

void TestFormParamSetSysCoord::teachingSaysWhetherBothValuesWereTaken()
{
    QFETCH(QStringList, unanswered);
    QFETCH(int, result);
    QSet<int> silent;
    for (const QString& key : unanswered)
        silent << g_pMachine->GetParamAddr(key, 1);
    const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeParamWrite, 1);
    m_sim->Responder().On(kTypeParamWrite, 1, [usual, silent](const ReceivedFrame& f) {
        const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        return silent.contains(offset) ? QList<QByteArray>() : usual(f);
    });
    // The origin the teaching starts from: (100.00, 50.00).
    const QMap<QString, qint32> set = SetTaughtPlaces(*m_sim, {{"PCBOriginX", 10000}, {"PCBOriginY", 5000}});
    FakeOrient(1, 0.25, -0.5);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(int(CoordTeach::TeachPcbOrigin(page)), result);
    QCOMPARE(m_orients.size(), 1);
    // Both went out (the unanswered ones with their tries).
    const QList<int> written = WrittenOffsets(*m_sim);
    QVERIFY(written.contains(AddressOf("PCBOriginX")) && written.contains(AddressOf("PCBOriginY")));
    if (!silent.contains(AddressOf("PCBOriginX")))
        QCOMPARE(SimS32(*m_sim, AddressOf("PCBOriginX")), 10025);
    if (!silent.contains(AddressOf("PCBOriginY")))
        QCOMPARE(SimS32(*m_sim, AddressOf("PCBOriginY")), 4950);
    // The origin's place alone was written.
    const QSet<int> places(written.begin(), written.end());
    QCOMPARE(places, (QSet<int>{AddressOf("PCBOriginX"), AddressOf("PCBOriginY")}));
    QCOMPARE(TaughtPlacesChanged(*m_sim, set, {"PCBOriginX", "PCBOriginY"}), QStringList());
}

void TestFormParamSetSysCoord::teachMarksThePageOnlyWhenItWrote_data()
{
    QTest::addColumn<int>("row");      // shown row at top 3
    QTest::addColumn<int>("backFrom"); // the teaching dialog gone back from, 0 none
    QTest::addColumn<int>("link");     // LinkState from the dialog the writes follow on
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("keys"); // the values written, answered or not
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("tips"); // the shared tips, in order
    const int online = LinkOnline;
    const int silent = LinkUnanswered;
    const int lost = LinkPortRefuses;
    const QStringList none;
    const QStringList camera{"OriginDevX", "OriginDevY"};
    const QStringList origin{"PCBOriginX", "PCBOriginY"};
    const QStringList head{"PasteHeadX_0", "PasteHeadY_0"};
    const QStringList upCamera{kPlateTip, kDownCameraTip};
    const QStringList head1{"移动贴头1到校准位置"};
    const QString offline = OfflineTipText();
    // Written, answered or left unanswered: the controller may hold the
    // values, so the page has a change to save.
    QTest::newRow("up camera, answered") << 0 << 0 << online << QList<int>{129, 113} << camera << true
        << upCamera;
    QTest::newRow("up camera, left unanswered") << 0 << 0 << silent << QList<int>{129, 113} << camera << true
        << upCamera;
    QTest::newRow("PCB origin, left unanswered") << 4 << 0 << silent << QList<int>{106} << origin << true
        << none;
    QTest::newRow("head 1, left unanswered") << 1 << 0 << silent << QList<int>{115} << head << true
        << head1;
    // Gone back from, or written nowhere (the port lost while the dialog
    // was open): nothing changed.
    QTest::newRow("up camera, plate dialog gone back from") << 0 << 129 << online << QList<int>{129} << none << false
        << QStringList{kPlateTip};
    QTest::newRow("up camera, down camera dialog gone back from")
        << 0 << 113 << online << QList<int>{129, 113} << none << false
        << upCamera;
    QTest::newRow("PCB origin, gone back from") << 4 << 106 << online << QList<int>{106} << none << false
        << none;
    QTest::newRow("up camera, port lost in the dialog") << 0 << 0 << lost << QList<int>{129, 113} << none << false
        << (upCamera + QStringList{offline});
    QTest::newRow("PCB origin, port lost in the dialog") << 4 << 0 << lost << QList<int>{106} << none << false
        << QStringList{offline};
    QTest::newRow("head 1, port lost in the dialog") << 1 << 0 << lost << QList<int>{115} << none << false
        << (head1 + QStringList{offline});
}

void TestFormParamSetSysCoord::teachMarksThePageOnlyWhenItWrote()
{
    QFETCH(int, row);
    QFETCH(int, backFrom);
    QFETCH(int, link);
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, keys);
    QFETCH(bool, marked);
    QFETCH(QStringList, tips);
    SetS32(*m_sim, AddressOf("OriginDevX"), 30000);
    SetS32(*m_sim, AddressOf("OriginDevY"), 20000);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    QTRY_COMPARE(page->ValueButton(0, 0)->text(), QStringLiteral("300.00"));
    // The link fares as the row has it from the dialog whose values are
    // written (not the up camera's plate dialog) on.
    std::optional<LinkStateScope> linkState;
    QList<int> opened;
    OrientDialogRegistry::Register([&](QWidget*, const OrientRequest& r) {
        opened << r.kind;
        OrientOutcome o;
        o.result = r.kind == backFrom ? 0 : 1;
        o.x = 0.5;
        o.y = -0.5;
        if (o.result == 1 && r.kind != 129 && link != LinkOnline)
            linkState.emplace(*m_sim, link);
        return o;
    });
    std::function<void()> answerTips = [&]() {
        ModalDriver::WhenModal([&](QWidget* w) {
            answerTips();
            ModalDriver::Press(w, QStringLiteral("确定"));
        }, 2000);
    };
    answerTips();
    m_link.window->m_bInnerParamSaved = true;
    m_sim->ClearReceived();
    OperatorWatch watch;
    page->TeachRow(row);
    ModalDriver::CancelAll();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(opened, kinds);
    // The procedure's own tips; values written nowhere say so, once.
    QCOMPARE(watch.dialogs.tips, tips);
    const QList<int> offsets = WrittenOffsets(*m_sim);
    QSet<int> written(offsets.begin(), offsets.end());
    QSet<int> expected;
    for (const QString& key : keys)
        expected << g_pMachine->GetParamAddr(key, 1);
    QCOMPARE(written, expected);
    QCOMPARE(m_link.window->m_bInnerParamSaved, !marked);
    linkState.reset();
}

void TestFormParamSetSysCoord::coefficientRowOpensTheAxisDialogAndRefreshes()
{
    int opened = 0;
    DialogRegistry::Register(kDialogXYRateCalib, [&](QWidget*) {
        ++opened;
        SetS32(*m_sim, AddressOf("X/YCalibConstX"), 10020);
        return 0;
    });
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    m_link.window->m_bInnerParamSaved = true;
    page->CaptionButton(5)->click();
    QCOMPARE(opened, 1);
    // Shown at once, not at the next tick.
    QCOMPARE(page->ValueButton(5, 0)->text(), QStringLiteral("1.0020"));
    QVERIFY(!m_link.window->m_bInnerParamSaved);
    RegisterCalibDialogs();
}

void TestFormParamSetSysCoord::coefficientRowAndTheLink_data()
{
    QTest::addColumn<bool>("online"); // else offline; online the port refuses every write
    // Offline the caption refuses with the tip, and the dialog, whose keys
    // could record and move nothing, does not open. With the port refusing
    // the caption sends nothing before the dialog, so it opens as online:
    // each of its keys refuses with the tip.
    QTest::newRow("offline") << false;
    QTest::newRow("port refusing") << true;
}

void TestFormParamSetSysCoord::coefficientRowAndTheLink()
{
    QFETCH(bool, online);
    int opened = 0;
    DialogRegistry::Register(kDialogXYRateCalib, [&](QWidget*) {
        ++opened;
        return 0;
    });
    const auto putBack = qScopeGuard([] { RegisterCalibDialogs(); });
    SetS32(*m_sim, AddressOf("X/YCalibConstX"), 10010);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    page->m_pBtnPageDown->click();
    QTRY_COMPARE(page->ValueButton(5, 0)->text(), QStringLiteral("1.0010"));
    m_link.window->m_bInnerParamSaved = true;
    RefusingLink refusing(*m_sim, online, !online);
    QVERIFY(refusing.PortAsAsked());
    page->CaptionButton(5)->click();
    QCOMPARE(opened, online ? 1 : 0);
    QCOMPARE(refusing.shown.names, QStringList());
    QCOMPARE(refusing.dialogs.tips, online ? QStringList() : QStringList{OfflineTipText()});
    QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(SimS32(*m_sim, AddressOf("X/YCalibConstX")), 10010);
    QCOMPARE(page->ValueButton(5, 0)->text(), QStringLiteral("1.0010"));
    // The dialog writes no value itself; opened online it counts as a
    // change, as the controller computes the coefficients from its points.
    QCOMPARE(m_link.window->m_bInnerParamSaved, !online);
}

void TestFormParamSetSysCoord::leavingTheCoordinatePageClosesTheMotors()
{
    QVERIFY(OpenPage());
    QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
    m_link.window->OpenDateTimeSetPage(); // hidden behind another page
    QTest::qWait(100);
    QVERIFY(!Commands(*m_sim).contains(QStringLiteral("CmdMotorClose")));
    m_link.window->m_bInnerParamSaved = true;
    m_link.window->GoHome();
    QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorClose")));
}

void TestFormParamSetSysCoord::pictures_data()
{
    PictureLanguages();
}

void TestFormParamSetSysCoord::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    FillSetUpTable(*m_sim);
    FormParamSetSysCoord* page = OpenPage();
    QVERIFY(page);
    // A set-up machine's coordinates, read by the main window while the
    // page is shown.
    int shown = 0;
    QTRY_COMPARE(NotAsSetUp(page, &shown), QStringList());
    QCOMPARE(shown, 12);
    QCOMPARE(page->ValueButton(0, 0)->text(), QStringLiteral("400.00"));
    QCOMPARE(page->ValueButton(3, 0)->text(), QStringLiteral("200.00"));
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysCoord"), language), QStringList());
}

QTEST_MAIN(TestFormParamSetSysCoord)
#include "tst_formparamsetsyscoord.moc"
