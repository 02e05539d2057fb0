// The manual test page against the simulated controller: the commands it
// sends on opening and closing, the click guard, the hold keys (one command
// on the press, one reset on the release), the lamp keys following the
// reported lamp state, and the moves with their number entries; every key
// online, with the link lost and with a port that takes nothing (a key
// whose command was never written opens nothing and shows the offline tip
// once, a held key's release included).
#include "tests/common/HeldSysCopy.h"
#include "tests/common/OperatorLook.h"
#include "tests/common/RecordedDialogs.h"
#include "tests/common/RefusedPressTip.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/common/ShortSendWaits.h"
#include "core/FramePacker.h"
#include "core/HeadTravel.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/ParamTables.h"
#include "run/DebugPageRegistration.h"
#include "run/FormDebug.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgParamNumSet.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "shell/WaitingLink.h"
#include "tests/common/ModalDriver.h"
#include "tests/core/LinkFixture.h"
#include "tests/common/SharedDialogsOnly.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tests/common/TimeScale.h"

#include <QElapsedTimer>
#include <QDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

enum : quint8 { kTypeCommand = 0x11, kTypeBlock = 0x80, kTypeRead = 0x02 };
enum : quint16 { kCommandTable = 50, kMotionBlock = 7 };

// The waiting dialog hears the machine's arrival signal.
class MachineWaitingLink : public WaitingLink
{
public:
    QObject* ArrivalSource() override { return g_pMachine; }
    bool TakeAtTarget() override { return false; }
    void ClearAtTarget() override {}
    bool PositionWords(qint32 words[4]) override
    {
        std::fill(words, words + 4, 0);
        return g_pMachine != nullptr;
    }
};

struct OrientCall
{
    int kind;
    int number;
    int tool;
};

// The controller's link when a key is touched.
enum class KeyLink {
    Up,            // online, the port takes every command
    Down,          // offline from the start
    PortRefuses,   // online, the port refusing every write
    LostInKeypad,  // online until the operator confirms the keypad
};

// Where the operator lets go of a held key whose press was refused.
enum class HeldRelease {
    InTheTip,         // while the tip is open
    ThroughTheWindow, // once the tip has closed, at the press's instant
    OnTheKey,         // on the key, with the link back, past the click guard
};

} // namespace

Q_DECLARE_METATYPE(KeyLink)
Q_DECLARE_METATYPE(HeldRelease)

class TestFormDebug : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registeredAsPageTen();
    void openingAndClosingSwitchMachineOnAndOff();
    void withoutMachineNothingIsSent();
    void clickGuard_data();
    void clickGuard();
    void holdKeys_data();
    void holdKeys();
    void holdTiming_data();
    void holdTiming();
    void lampKeysFollowReportedState();
    void stackEntry_data();
    void stackEntry();
    void entryPrompts_data();
    void entryPrompts();
    void pinEntry_data();
    void pinEntry();
    void pcbOriginBlockUnansweredOrNeverWrittenEndsTheAction_data();
    void pcbOriginBlockUnansweredOrNeverWrittenEndsTheAction();
    void pcbOriginKeyTakesTheControllersOrigin_data();
    void pcbOriginKeyTakesTheControllersOrigin();
    void headToUpCameraSwitchesLampOff_data();
    void headToUpCameraSwitchesLampOff();
    void fixedMoves();
    void machineOrigin_data();
    void machineOrigin();
    void keysNeedTheController_data();
    void keysNeedTheController();
    void heldKeyRefusedWhilePressed_data();
    void heldKeyRefusedWhilePressed();
    void keysWrittenAndLeftUnansweredAct_data();
    void keysWrittenAndLeftUnansweredAct();

private:
    // The page, opened, shown at time 0 of the test clock, with what its
    // opening sent forgotten.
    void OpenPage();
    // Names of the commands of table 50 received since the last clear.
    QStringList Commands() const;
    QList<ReceivedFrame> Frames(quint8 type, quint16 id) const { return m_link.Received(type, id); }
    // Waits until `count` frames have come since the last clear.
    void WaitFrames(int count) { QVERIFY(m_link.sim->WaitForReceived(count, 3000 * TimeScale())); }
    // Answers the keypad with `typed`, then the range tip when it comes.
    void AnswerKeypad(const QString& typed);
    // Takes the link as `link` has it (the port closed, or offline);
    // LostInKeypad stays online until the keypad is confirmed.
    void TakeLink(KeyLink link);
    // The link back for the page's leave commands.
    void LinkBack();

    LinkFixture m_link;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<SimManual> m_manual;
    std::unique_ptr<FormDebug> m_page;
    MachineWaitingLink m_waitingLink;
    std::optional<ShortSendWaits> m_refusedWaits; // while the port refuses
    qint64 m_now = 0;
    QList<OrientCall> m_orient;
    int m_orientResult = 1;
};

void TestFormDebug::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
}

void TestFormDebug::init()
{
    Machine::ResetLastSeen();
    QVERIFY(m_link.Open());
    m_ctrl = std::make_unique<SimMachine>(*m_link.sim);
    const Machine& machine = *m_link.machine;
    SimManualCommands numbers;
    numbers.uLamp = quint16(machine.GetCmdNumber(QStringLiteral("CmdULampOn"), 50));
    numbers.dLamp = quint16(machine.GetCmdNumber(QStringLiteral("CmdDLampOn"), 50));
    numbers.toOrigin = quint16(machine.GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50));
    m_manual = std::make_unique<SimManual>(*m_link.sim, *m_ctrl, numbers);
    SetWaitingLink(&m_waitingLink);
    m_orient.clear();
    m_orientResult = 1;
    OrientDialogRegistry::Register([this](QWidget* parent, const OrientRequest& request) {
        m_orient << OrientCall{request.kind, request.stationNo, request.tool};
        Q_ASSERT(parent == m_page.get());
        OrientOutcome outcome;
        outcome.result = m_orientResult;
        return outcome;
    });
    m_now = 0;
}

void TestFormDebug::cleanup()
{
    m_refusedWaits.reset();
    ModalDriver::CancelAll();
    m_page.reset();
    OrientDialogRegistry::Register(nullptr);
    SetWaitingLink(nullptr);
    m_manual.reset();
    m_ctrl.reset();
    m_link.Close();
}

void TestFormDebug::OpenPage()
{
    m_page = std::make_unique<FormDebug>(nullptr);
    m_page->m_timeClick.SetClock([this] { return m_now; });
    m_page->resize(1024, 480);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The last thing the opening sends is the run status request, not
    // waited for: once it has come, nothing of the opening is still on
    // its way to be taken for a key's command.
    const int runStatus = m_link.machine->GetCmdNumber(QStringLiteral("CmdSendRunStatusStart"), kCommandTable);
    const auto runStatusCame = [this, runStatus]() {
        for (const ReceivedFrame& f : Frames(kTypeCommand, kCommandTable)) {
            if (f.data.size() >= 2 && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == runStatus)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(runStatusCame());
    m_link.sim->ClearReceived();
    MessageLog::Clear();
}

QStringList TestFormDebug::Commands() const
{
    // A command is its number and, where two share a number, its value byte.
    // A frame sent again because its answer did not come within its wait
    // (the link logs each such wait; a loaded machine answers late) is a
    // further try of the same command, not another command.
    int retries = MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout"));
    QByteArray previous;
    QStringList names;
    for (const ReceivedFrame& f : Frames(kTypeCommand, kCommandTable)) {
        if (retries > 0 && f.bytes == previous) {
            --retries;
            continue;
        }
        previous = f.bytes;
        const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
        for (int at = 0; at + 3 <= f.data.size(); at += 3 + p[at + 2]) {
            const int number = p[at] | p[at + 1] << 8;
            const int value = p[at + 2] > 0 ? p[at + 3] : -1;
            QString name = QStringLiteral("#%1").arg(number);
            for (const S_ParamInfoCmd& cmd : m_link.machine->Dictionary().Commands()) {
                if (cmd.nTblID == kCommandTable && cmd.nParamID == number
                    && (name.startsWith('#') || cmd.nCode == value))
                    name = cmd.strName;
            }
            names << name;
        }
    }
    return names;
}

void TestFormDebug::AnswerKeypad(const QString& typed)
{
    ModalDriver::WhenModal([typed](QWidget* pad) {
        ModalDriver::Type(pad, typed);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
}

void TestFormDebug::registeredAsPageTen()
{
    RegisterDebugPage();
    std::unique_ptr<QWidget> page(PageRegistry::Create(kPageDebug));
    QVERIFY(qobject_cast<FormDebug*>(page.get()));
    QVERIFY(!page->parent());
    PageRegistry::Unregister(kPageDebug);
}

void TestFormDebug::openingAndClosingSwitchMachineOnAndOff()
{
    auto page = std::make_unique<FormDebug>(nullptr);
    WaitFrames(5);
    QCOMPARE(Commands(), (QStringList{"CmdPumpOpen", "CmdMotorOpen", "CmdTst1Vacuu", "CmdTst2Blow",
                                      "CmdSendRunStatusStart"}));
    m_link.sim->ClearReceived();
    page.reset();
    QCOMPARE(Commands(), (QStringList{"CmdPumpClose", "CmdMotorClose", "CmdSendRunStatusEnd"}));
}

void TestFormDebug::withoutMachineNothingIsSent()
{
    g_pMachine = nullptr;
    {
        FormDebug page(nullptr);
        page.m_timeClick.SetClock([this] { return m_now; });
        page.show();
        m_now = 1000;
        QTest::mousePress(page.m_pBtnHead1, Qt::LeftButton);
        QTest::mouseRelease(page.m_pBtnHead1, Qt::LeftButton);
        for (AeroButton* key : {page.m_pBtnVacuum1, page.m_pBtnULight, page.m_pBtnSTTakePos,
                                page.m_pBtnPCBOrigin, page.m_pBtnMachineOrigin, page.m_pBtnMove,
                                page.m_pBtnPH1ToUP, page.m_pBtnToFar}) {
            m_now += 1000;
            key->click(); // no keypad, tip or waiting dialog opens
        }
    }
    QTest::qWait(100);
    QCOMPARE(m_link.sim->ReceivedCount(), 0);
    QVERIFY(m_orient.isEmpty());
}

// Clicks as "time key" pairs, the page shown at 0; the commands sent.
void TestFormDebug::clickGuard_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("sent");
    const QString v1 = QStringLiteral("CmdTst1Vacuu");
    QTest::newRow("150 after show") << QStringList{"150 vac1"} << QStringList{};
    QTest::newRow("exactly 200 after show") << QStringList{"200 vac1"} << QStringList{};
    QTest::newRow("201 after show") << QStringList{"201 vac1"} << QStringList{v1};
    QTest::newRow("150 apart") << QStringList{"300 vac1", "450 vac1"} << QStringList{v1};
    QTest::newRow("250 apart") << QStringList{"300 vac1", "550 vac1"} << QStringList{v1, v1};
    QTest::newRow("a refused click does not restart")
        << QStringList{"300 vac1", "450 vac1", "501 vac1"} << QStringList{v1, v1};
    QTest::newRow("one guard for all keys")
        << QStringList{"300 vac1", "400 blow1", "600 vac2", "700 blow2", "900 blow2"}
        << QStringList{v1, "CmdTst2Vacuu", "CmdTst2Blow"};
    QTest::newRow("moves are not guarded, nor restart it")
        << QStringList{"300 vac1", "350 far", "400 vac1", "501 blow1"}
        << QStringList{v1, "CmdToSetPos", "CmdTst1Blow"};
}

void TestFormDebug::clickGuard()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, sent);
    OpenPage();
    const QMap<QString, AeroButton*> keys{{"vac1", m_page->m_pBtnVacuum1},
                                          {"vac2", m_page->m_pBtnVacuum2},
                                          {"blow1", m_page->m_pBtnBlow1},
                                          {"blow2", m_page->m_pBtnBlow2},
                                          {"far", m_page->m_pBtnToFar}};
    for (const QString& click : clicks) {
        const QStringList parts = click.split(' ');
        m_now = parts[0].toInt();
        QTest::mouseClick(keys.value(parts[1]), Qt::LeftButton);
    }
    QCOMPARE(Commands(), sent);
}

void TestFormDebug::holdKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("onPress");
    QTest::addColumn<QStringList>("onRelease");
    QTest::newRow("head 1") << "贴头1" << QStringList{"CmdTst1DMotion"} << QStringList{"CmdTst1DMotionReset"};
    QTest::newRow("head 2") << "贴头2" << QStringList{"CmdTst2DMotion"} << QStringList{"CmdTst2DMotionReset"};
    QTest::newRow("rotate 1") << "旋转1" << QStringList{"CmdTst1Rotat"} << QStringList{"CmdTst1RotatReset"};
    QTest::newRow("rotate 2") << "旋转2" << QStringList{"CmdTst2Rotat"} << QStringList{"CmdTst2RotatReset"};
    QTest::newRow("pin") << "拉针" << QStringList{"CmdPinDMotion"} << QStringList{"CmdPinReset"};
    QTest::newRow("film") << "收膜" << QStringList{"CmdFilmPull"} << QStringList{};
}

void TestFormDebug::holdKeys()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, onPress);
    QFETCH(QStringList, onRelease);
    OpenPage();
    auto* key = qobject_cast<AeroButton*>(ModalDriver::FindButton(m_page.get(), caption));
    QVERIFY(key);

    m_now = 1000;
    QTest::mousePress(key, Qt::LeftButton);
    QVERIFY(key->isDown()); // the key still shows that it is held
    QCOMPARE(Commands(), onPress);
    QVERIFY(m_page->m_bHoldPressed);

    m_link.sim->ClearReceived();
    m_now = 5000;
    QTest::mouseRelease(key, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(Commands(), onRelease);
    QVERIFY(!m_page->m_bHoldPressed);
}

// "贴头1" pressed and released at the given times, the page shown at 0.
void TestFormDebug::holdTiming_data()
{
    QTest::addColumn<int>("pressAt");
    QTest::addColumn<int>("releaseAt");
    QTest::addColumn<QStringList>("sent");
    const QString down = QStringLiteral("CmdTst1DMotion");
    const QString reset = QStringLiteral("CmdTst1DMotionReset");
    QTest::newRow("held") << 300 << 2300 << QStringList{down, reset};
    QTest::newRow("quick tap") << 300 << 350 << QStringList{down, reset};
    QTest::newRow("tap at exactly 200") << 200 << 200 << QStringList{};
    QTest::newRow("refused press, early release") << 100 << 150 << QStringList{};
    QTest::newRow("refused press, late release") << 100 << 201 << QStringList{reset};
}

void TestFormDebug::holdTiming()
{
    QFETCH(int, pressAt);
    QFETCH(int, releaseAt);
    QFETCH(QStringList, sent);
    OpenPage();
    m_now = pressAt;
    QTest::mousePress(m_page->m_pBtnHead1, Qt::LeftButton);
    m_now = releaseAt;
    QTest::mouseRelease(m_page->m_pBtnHead1, Qt::LeftButton);
    QTRY_COMPARE(Commands(), sent);
    QTest::qWait(50);
    QCOMPARE(Commands(), sent); // and nothing after
}

void TestFormDebug::lampKeysFollowReportedState()
{
    OpenPage();
    m_now = 300;
    m_page->m_pBtnULight->click();
    QTRY_VERIFY(g_pMachine->IsULampOn());
    m_now = 600;
    m_page->m_pBtnULight->click();
    QTRY_VERIFY(!g_pMachine->IsULampOn());
    m_now = 900;
    m_page->m_pBtnDLight->click();
    QTRY_VERIFY(g_pMachine->IsDLampOn());
    m_now = 1200;
    m_page->m_pBtnDLight->click();
    QTRY_VERIFY(!g_pMachine->IsDLampOn());
    QCOMPARE(Commands(), (QStringList{"CmdULampOn", "CmdULampOff", "CmdDLampOn", "CmdDLampOff"}));
}

void TestFormDebug::stackEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stack"); // 0: refused
    for (const char* n : {"1", "29", "60", "79"})
        QTest::newRow(n) << n << QString::fromLatin1(n).toInt();
    QTest::newRow("empty") << "" << 0;
    for (const char* n : {"0", "30", "59", "80", "300"})
        QTest::newRow(n) << n << 0;
}

void TestFormDebug::stackEntry()
{
    QFETCH(QString, typed);
    QFETCH(int, stack);
    OpenPage();
    // Pick positions of every stack record: X = 1000 + n, Y = 2000 + n.
    for (int n = 0; n < 100; ++n)
        QVERIFY(HoldSysValues(1032 + 20 * n + 4, {1000 + n, 2000 + n}));
    SharedDialogsOnly shown;
    AnswerKeypad(typed);
    m_page->m_pBtnSTTakePos->click();
    QCOMPARE(shown.stray.texts, QStringList());
    if (stack == 0) {
        // The tip comes once the keypad has closed.
        QCOMPARE(shown.dialogs.tips, QStringList{QStringLiteral("参数设置不在范围内")});
        QTest::qWait(50);
        QCOMPARE(m_link.sim->ReceivedCount(), 0);
        QVERIFY(m_orient.isEmpty());
        return;
    }
    QCOMPARE(shown.dialogs.tips, QStringList());
    const QList<ReceivedFrame> blocks = Frames(kTypeBlock, kMotionBlock);
    QCOMPARE(blocks.size(), 1);
    const auto* p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
    QCOMPARE(FramePacker::GetS32(p), 1000 + stack);
    QCOMPARE(FramePacker::GetS32(p + 4), 2000 + stack);
    QCOMPARE(int(p[16]), 3);
    QCOMPARE(int(p[17]), 1);
    QCOMPARE(Commands(), QStringList{"CmdToSTPos"});
    const ReceivedFrame cmd = Frames(kTypeCommand, kCommandTable).first();
    QCOMPARE(int(quint8(cmd.data.at(3))), stack); // the value byte
    QCOMPARE(m_orient.size(), 1);
    QCOMPARE(m_orient[0].kind, 122);
    QCOMPARE(m_orient[0].number, stack);
    QCOMPARE(m_orient[0].tool, 1);
}

void TestFormDebug::entryPrompts_data()
{
    QTest::addColumn<bool>("pin"); // else the stack's pick position
    QTest::addColumn<QString>("prompt");
    QTest::newRow("stack pick position") << false << QStringLiteral("料栈取料位置(1-29,60-79)");
    QTest::newRow("pin position") << true << QStringLiteral("拉针位置(1-29)");
}

void TestFormDebug::entryPrompts()
{
    QFETCH(bool, pin);
    QFETCH(QString, prompt);
    OpenPage();
    QString shown;
    SharedDialogsOnly refusal;
    ModalDriver::WhenModal([&shown](QWidget* pad) {
        shown = qobject_cast<DlgParamNumSet*>(pad)->m_strPrompt;
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    (pin ? m_page->m_pBtnPBeltPos : m_page->m_pBtnSTTakePos)->click();
    // The empty entry is refused.
    QCOMPARE(refusal.dialogs.tips, QStringList{QStringLiteral("参数设置不在范围内")});
    QCOMPARE(refusal.stray.texts, QStringList());
    QCOMPARE(shown, prompt);
}

void TestFormDebug::pinEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pin"); // 0: refused
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("29") << "29" << 29;
    for (const char* n : {"0", "30", "60"})
        QTest::newRow(n) << n << 0;
}

void TestFormDebug::pinEntry()
{
    QFETCH(QString, typed);
    QFETCH(int, pin);
    OpenPage();
    SharedDialogsOnly shown;
    AnswerKeypad(typed);
    m_page->m_pBtnPBeltPos->click();
    QCOMPARE(shown.stray.texts, QStringList());
    if (pin == 0) {
        QCOMPARE(shown.dialogs.tips, QStringList{QStringLiteral("参数设置不在范围内")});
        QTest::qWait(50);
        QCOMPARE(m_link.sim->ReceivedCount(), 0);
        return;
    }
    QCOMPARE(shown.dialogs.tips, QStringList());
    QCOMPARE(Commands(), QStringList{"CmdToPinPos"});
    QCOMPARE(int(quint8(Frames(kTypeCommand, kCommandTable).first().data.at(3))), pin);
    QCOMPARE(m_orient.size(), 1);
    QCOMPARE(m_orient[0].kind, 121);
    QCOMPARE(m_orient[0].number, pin);
    QCOMPARE(m_orient[0].tool, 4);
}

void TestFormDebug::pcbOriginBlockUnansweredOrNeverWrittenEndsTheAction_data()
{
    QTest::addColumn<bool>("written"); // else the port refuses every write
    QTest::newRow("block written and left unanswered") << true;
    QTest::newRow("block never written") << false;
}

void TestFormDebug::pcbOriginBlockUnansweredOrNeverWrittenEndsTheAction()
{
    // Whatever becomes of the block, no move command and no teaching
    // dialog follow it. One left unanswered may have been taken: the key
    // says nothing, as ever. One never written says so, once.
    QFETCH(bool, written);
    OpenPage();
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(HoldSysValues(944, {12345, 23456})); // the PCB origin
    m_page->m_pBtnPCBOrigin->click();
    const QList<ReceivedFrame> blocks = Frames(kTypeBlock, kMotionBlock);
    QCOMPARE(blocks.size(), 1);
    const auto* p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
    QCOMPARE(FramePacker::GetS32(p), 12345);
    QCOMPARE(FramePacker::GetS32(p + 4), 23456);
    QCOMPARE(int(p[16]), 3); // the down camera
    QCOMPARE(Commands(), QStringList{"CmdToSetPos"});
    QCOMPARE(m_orient.size(), 1);
    QCOMPARE(m_orient[0].kind, 123);
    QCOMPARE(m_orient[0].tool, 1);

    const auto linkBack = qScopeGuard([this] { LinkBack(); });
    if (written) {
        // The controller no longer acknowledges motion blocks.
        m_link.sim->Responder().Remove(kTypeBlock, kMotionBlock);
        m_link.sim->ClearReceived();
    } else {
        TakeLink(KeyLink::PortRefuses);
    }
    m_page->m_pBtnPCBOrigin->click();
    QCOMPARE(Frames(kTypeBlock, kMotionBlock).size(), written ? 3 : 0); // three tries
    QCOMPARE(Commands(), QStringList{});
    QCOMPARE(m_orient.size(), 1);
    QCOMPARE(dialogs.tips, written ? QStringList() : QStringList{OfflineTipText()});
}

void TestFormDebug::pcbOriginKeyTakesTheControllersOrigin_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("controller answers") << true;
    QTest::newRow("controller silent") << false;
}

void TestFormDebug::pcbOriginKeyTakesTheControllersOrigin()
{
    // The copy holds an origin the controller no longer holds, not as held
    // (as after a restore left unanswered). Answered, the head goes to the
    // controller's origin; silent, the key refuses with the tip of a read
    // left unanswered, and nothing moves or opens.
    QFETCH(bool, answered);
    OpenPage();
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QVERIFY(m_link.sim->Tables().Write(1, 944, SysValueBytes({12345, 23456}, 4)));
    QVERIFY(PutSysValuesNotHeld(944, {3000, 4000}));
    const ShortSendWaits waits(!answered);
    m_link.sim->Faults().silent = !answered;
    m_page->m_pBtnPCBOrigin->click();
    m_link.sim->Faults().silent = false;
    const QList<ReceivedFrame> blocks = Frames(kTypeBlock, kMotionBlock);
    if (answered) {
        QCOMPARE(dialogs.tips, QStringList());
        QCOMPARE(blocks.size(), 1);
        const auto* p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
        QCOMPARE(FramePacker::GetS32(p), 12345);
        QCOMPARE(FramePacker::GetS32(p + 4), 23456);
        QCOMPARE(FramePacker::GetS32(p + 8), 0);
        QCOMPARE(FramePacker::GetS32(p + 12), 0);
        // The down camera goes there to look, not a head.
        QCOMPARE(int(p[16]), 3);
        QCOMPARE(int(p[17]), 1);
        QCOMPARE(Commands(), QStringList{"CmdToSetPos"});
        QCOMPARE(m_orient.size(), 1);
        QCOMPARE(m_orient[0].kind, 123);
        QCOMPARE(m_orient[0].tool, 1);
        return;
    }
    QCOMPARE(dialogs.tips, QStringList{UnansweredTipText()});
    QCOMPARE(blocks.size(), 0);
    QCOMPARE(Commands(), QStringList());
    QCOMPARE(m_orient.size(), 0);
}

void TestFormDebug::headToUpCameraSwitchesLampOff_data()
{
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("result");
    QTest::newRow("head 1 accepted") << 1 << 1;
    QTest::newRow("head 1 rejected") << 1 << 0;
    QTest::newRow("head 2 accepted") << 2 << 1;
    QTest::newRow("head 2 rejected") << 2 << 0;
}

void TestFormDebug::headToUpCameraSwitchesLampOff()
{
    QFETCH(int, head);
    QFETCH(int, result);
    OpenPage();
    m_orientResult = result;
    (head == 1 ? m_page->m_pBtnPH1ToUP : m_page->m_pBtnPH2ToUp)->click();
    QCOMPARE(Commands(), (QStringList{head == 1 ? "CmdPst1ToUCamrPos" : "CmdPst2ToUCamrPos",
                                      "CmdULampOn", "CmdULampOff"}));
    QCOMPARE(m_orient.size(), 1);
    QCOMPARE(m_orient[0].kind, head == 1 ? 125 : 126);
    QCOMPARE(m_orient[0].tool, head);
}

void TestFormDebug::fixedMoves()
{
    OpenPage();
    // Far rest position: motion block, then the move.
    m_page->m_pBtnToFar->click();
    const QList<ReceivedFrame> blocks = Frames(kTypeBlock, kMotionBlock);
    QCOMPARE(blocks.size(), 1);
    const auto* p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
    QCOMPARE(FramePacker::GetS32(p), HeadTravel::kMaxX);
    QCOMPARE(FramePacker::GetS32(p + 4), HeadTravel::kMaxY);
    QCOMPARE(Commands(), QStringList{"CmdToSetPos"});

    // Machine origin: the waiting dialog ends with the reported arrival,
    // long before its 15 s limit.
    m_link.sim->ClearReceived();
    QElapsedTimer clock;
    clock.start();
    m_page->m_pBtnMachineOrigin->click();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(Commands(), QStringList{"CmdToOrigZeroV"});

    // Free move: clear the reference, ask for the head position, teach.
    m_link.sim->ClearReceived();
    m_page->m_pBtnMove->click();
    QCOMPARE(Commands(), QStringList{"CmdClearRefCoord"});
    QTRY_COMPARE(Frames(kTypeRead, 7).size(), 1);
    QCOMPARE(m_orient.size(), 1);
    QCOMPARE(m_orient[0].kind, 127);
    QCOMPARE(m_orient[0].tool, 1);
}

void TestFormDebug::machineOrigin_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QStringList>("shown"); // the dialogs, in order
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("language");
    const QString offline = QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    const QString chinese = QStringLiteral("Chinese");
    QTest::newRow("online") << true << true << QStringList{"DlgWaiting"} << QString()
                            << QStringList{"CmdToOrigZeroV"} << chinese;
    // The link lost with the page open: the head does not move, so the
    // position copy keeps its value and no waiting dialog stands for it.
    QTest::newRow("offline") << false << true << QStringList{"DlgTip"} << offline << QStringList{} << chinese;
    QTest::newRow("offline, English")
        << false << true << QStringList{"DlgTip"}
        << QStringLiteral("The link to the controller is lost and the machine is offline. Check the link, "
                          "then restart the system.")
        << QStringList{} << QStringLiteral("English");
    // Online, but the port takes none of the move's tries: the controller
    // never got it, so the same holds as offline.
    QTest::newRow("port refuses the move while online")
        << true << false << QStringList{"DlgTip"} << offline << QStringList{} << chinese;
}

void TestFormDebug::machineOrigin()
{
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(QStringList, shown);
    QFETCH(QString, tip);
    QFETCH(QStringList, sent);
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    OpenPage();
    // Opened again before the page closes, so its closing commands go out.
    const auto portBack = qScopeGuard([this] {
        if (!m_link.comm->IsOpen())
            m_link.comm->OpenPort();
    });
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    quint8* position = g_pMachine->Tables().CurPos();
    std::fill(position, position + ParamTables::kCurPosSize, quint8(0x5A));
    g_bOnline = online;
    const auto backOnline = qScopeGuard([] { g_bOnline = true; });
    const ShortSendWaits refusedWaits(!portOpen);
    if (!portOpen) {
        // Every write fails at once; no loss of the link is seen.
        m_link.comm->Close();
        QVERIFY(!m_link.comm->IsOpen());
        m_link.sim->ClearReceived();
    }

    DialogsShown dialogs;
    QString tipShown;
    ModalDriver::Pending tipWatch;
    if (!tip.isEmpty()) {
        tipWatch = ModalDriver::WhenModal([&tipShown](QWidget* dlg) {
            QCOMPARE(dlg->objectName(), QStringLiteral("DlgTip"));
            tipShown = dlg->findChild<QLabel*>(QStringLiteral("label_context"))->text();
            ModalDriver::Press(dlg, QCoreApplication::translate("DlgTip", "确定"));
        });
    }
    m_now = 1000;
    m_page->m_pBtnMachineOrigin->click(); // the waiting dialog ends with the reported arrival
    ModalDriver::Cancel(tipWatch);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(dialogs.names.join(QLatin1Char(',')), shown.join(QLatin1Char(',')));
    QCOMPARE(tipShown, tip);
    QCOMPARE(Commands(), sent);
    QCOMPARE(g_bOnline, online); // the refusal did not take the machine offline
    if (tip.isEmpty()) {
        // At the origin: X and Y zero.
        QCOMPARE(FramePacker::GetS32(position), 0);
        QCOMPARE(FramePacker::GetS32(position + 4), 0);
    } else {
        QCOMPARE(m_link.sim->ReceivedCount(), 0);
        QCOMPARE(int(std::count(position, position + ParamTables::kCurPosSize, quint8(0x5A))),
                 int(ParamTables::kCurPosSize));
    }
}

void TestFormDebug::TakeLink(KeyLink link)
{
    if (link == KeyLink::Down)
        g_bOnline = false;
    if (link == KeyLink::PortRefuses) {
        // Every write fails at once; no loss of the link is seen.
        m_refusedWaits.emplace();
        m_link.comm->Close();
        QVERIFY(!m_link.comm->IsOpen());
    }
    QVERIFY(m_link.sim->WaitForLineRead(5000 * TimeScale())); // nothing written before is counted
    m_link.sim->ClearReceived();
}

void TestFormDebug::LinkBack()
{
    m_refusedWaits.reset();
    g_bOnline = true;
    if (!m_link.comm->IsOpen())
        m_link.comm->OpenPort();
}

void TestFormDebug::keysNeedTheController_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<KeyLink>("link");
    QTest::addColumn<QString>("typed");  // the keypad's entry; empty: no keypad
    QTest::addColumn<QStringList>("sent"); // online
    QTest::addColumn<int>("kind");         // the teaching dialog online; 0: none
    // A refused write costs its tries' waits: the port's refusal is shown
    // on one key of each way a key sends (a held key, an output, a lamp)
    // and on every move.
    const struct {
        const char* caption;
        const char* typed;
        QStringList sent;
        int kind;
        bool portRow;
    } keys[] = {
        {"贴头1", "", {"CmdTst1DMotion", "CmdTst1DMotionReset"}, 0, true},
        {"贴头2", "", {"CmdTst2DMotion", "CmdTst2DMotionReset"}, 0, false},
        {"旋转1", "", {"CmdTst1Rotat", "CmdTst1RotatReset"}, 0, false},
        {"旋转2", "", {"CmdTst2Rotat", "CmdTst2RotatReset"}, 0, false},
        {"拉针", "", {"CmdPinDMotion", "CmdPinReset"}, 0, false},
        {"收膜", "", {"CmdFilmPull"}, 0, false},
        {"真空1", "", {"CmdTst1Vacuu"}, 0, true},
        {"真空2", "", {"CmdTst2Vacuu"}, 0, false},
        {"吹气1", "", {"CmdTst1Blow"}, 0, false},
        {"吹气2", "", {"CmdTst2Blow"}, 0, false},
        {"上视工作灯", "", {"CmdULampOn"}, 0, true},
        {"下视工作灯", "", {"CmdDLampOn"}, 0, false},
        {"拉带位置", "5", {"CmdToPinPos"}, 121, true},
        // Its port row is in pcbOriginBlockUnansweredOrNeverWrittenEndsTheAction.
        {"PCB原点", "", {"CmdToSetPos"}, 123, false},
        {"料栈取料位置", "7", {"CmdToSTPos"}, 122, true},
        {"移动", "", {"CmdClearRefCoord"}, 127, true},
        {"贴头1到上视位置", "", {"CmdPst1ToUCamrPos", "CmdULampOn", "CmdULampOff"}, 125, true},
        {"贴头2到上视位置", "", {"CmdPst2ToUCamrPos", "CmdULampOn", "CmdULampOff"}, 126, false},
        {"归位", "", {"CmdToSetPos"}, 0, true},
    };
    for (const auto& k : keys) {
        const QString caption = QString::fromUtf8(k.caption);
        const QString typed = QString::fromLatin1(k.typed);
        QTest::newRow(qPrintable(caption + QStringLiteral(", online")))
            << caption << KeyLink::Up << typed << k.sent << k.kind;
        QTest::newRow(qPrintable(caption + QStringLiteral(", offline")))
            << caption << KeyLink::Down << typed << k.sent << k.kind;
        if (k.portRow)
            QTest::newRow(qPrintable(caption + QStringLiteral(", the port refusing it")))
                << caption << KeyLink::PortRefuses << typed << k.sent << k.kind;
        if (!typed.isEmpty())
            QTest::newRow(qPrintable(caption + QStringLiteral(", the link lost while the keypad is open")))
                << caption << KeyLink::LostInKeypad << typed << k.sent << k.kind;
    }
}

void TestFormDebug::keysNeedTheController()
{
    // Online each key sends its commands and opens its teaching dialog. A
    // key whose command was never written (offline, the port refusing it,
    // the link lost while its number was typed) opens no keypad and no
    // dialog, sends nothing and shows the offline tip once. The port's
    // refusal shows only when the move is written, after the number was
    // asked for.
    QFETCH(QString, caption);
    QFETCH(KeyLink, link);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(int, kind);
    OpenPage();
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const auto linkBack = qScopeGuard([this] { LinkBack(); });
    auto* key = qobject_cast<AeroButton*>(ModalDriver::FindButton(m_page.get(), caption));
    QVERIFY(key);
    TakeLink(link);

    DialogsShown shown;
    ModalDriver::Pending keypad;
    if (!typed.isEmpty()) {
        keypad = ModalDriver::WhenModal([typed, link](QWidget* pad) {
            ModalDriver::Type(pad, typed);
            if (link == KeyLink::LostInKeypad)
                g_bOnline = false;
            ModalDriver::Press(pad, QStringLiteral("确定"));
        });
    }
    m_now = 1000; // clear of the click guard
    if (key == m_page->m_pBtnHead1 || key == m_page->m_pBtnHead2
        || key == m_page->m_pBtnRotate1 || key == m_page->m_pBtnRotate2 || key == m_page->m_pBtnPin
        || key == m_page->m_pBtnSM) {
        // A held key's refusal is the press's: the release adds nothing.
        QTest::mousePress(key, Qt::LeftButton);
        QCOMPARE(dialogs.tips.size(), link == KeyLink::Up ? 0 : 1);
        QTest::mouseRelease(key, Qt::LeftButton);
    } else {
        QTest::mouseClick(key, Qt::LeftButton);
    }
    ModalDriver::Cancel(keypad);
    QTest::qWait(50); // anything still on its way arrives

    const bool asked = !typed.isEmpty() && link != KeyLink::Down;
    QCOMPARE(shown.names, asked ? QStringList{"DlgParamNumSet"} : QStringList());
    QVERIFY(!key->isDown());
    if (link == KeyLink::Up) {
        QCOMPARE(Commands(), sent);
        QCOMPARE(dialogs.tips, QStringList());
        QCOMPARE(m_orient.size(), kind ? 1 : 0);
        if (kind)
            QCOMPARE(m_orient[0].kind, kind);
        return;
    }
    QCOMPARE(m_link.sim->ReceivedCount(), 0);
    QCOMPARE(m_orient.size(), 0);
    QCOMPARE(dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(dialogs.questions, QStringList());
    QVERIFY(!m_page->m_bHoldPressed);
}

void TestFormDebug::heldKeyRefusedWhilePressed_data()
{
    // Only the rows released on the key can see what the release does.
    // Released while the tip is open: Qt drops a release at the page's
    // window while the modal tip blocks it, so the key never hears it.
    // Released through the window after the tip: offscreen the window
    // hands that release to no key whose press was swallowed, and at the
    // press's instant the click guard would drop it anyway. Those rows
    // check the one tip and the key left up and working, not the release.
    QTest::addColumn<KeyLink>("link");
    QTest::addColumn<HeldRelease>("release");
    QTest::newRow("offline, released while the tip is open") << KeyLink::Down << HeldRelease::InTheTip;
    QTest::newRow("offline, released after the tip") << KeyLink::Down << HeldRelease::ThroughTheWindow;
    QTest::newRow("offline, released on the key past the guard") << KeyLink::Down << HeldRelease::OnTheKey;
    QTest::newRow("the port refusing, released while the tip is open")
        << KeyLink::PortRefuses << HeldRelease::InTheTip;
    QTest::newRow("the port refusing, released after the tip")
        << KeyLink::PortRefuses << HeldRelease::ThroughTheWindow;
    QTest::newRow("the port refusing, released on the key past the guard")
        << KeyLink::PortRefuses << HeldRelease::OnTheKey;
}

void TestFormDebug::heldKeyRefusedWhilePressed()
{
    // The press of "贴头1" is never written: its tip opens, modal, while
    // the key is still pressed. The operator lets go while the tip is open,
    // through the window once it has closed, or on the key itself with the
    // link back and the click guard's time over, where only the refused
    // press's end keeps its reset from going out. Either way the release
    // sends nothing and shows no second tip, and the key is not left held
    // down: with the link back, the next press and release work as ever.
    // Presses go through the window, as the panel's do.
    QFETCH(KeyLink, link);
    QFETCH(HeldRelease, release);
    OpenPage();
    RegisterOperatorDialogBoxes(); // the real, modal tip
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    const auto linkBack = qScopeGuard([this] { LinkBack(); });
    AeroButton* key = m_page->m_pBtnHead1;
    QWindow* window = m_page->windowHandle();
    QVERIFY(window);
    const QPoint at = key->mapTo(m_page.get(), key->rect().center());
    TakeLink(link);

    DialogsShown shown;
    m_now = 1000;
    const RefusedPressTip tip = PressIntoTheTip(window, at, key, release == HeldRelease::InTheTip);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!key->isDown());
    QVERIFY(!tip.downInTip);
    if (release == HeldRelease::ThroughTheWindow)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    if (release == HeldRelease::OnTheKey) {
        LinkBack();
        m_now = 1000 + ClickGuard::kMinIntervalMs + 1;
        QTest::mouseRelease(key, Qt::LeftButton);
    }
    QTest::qWait(50);
    QVERIFY(m_link.sim->WaitForLineRead(5000));
    QCOMPARE(shown.names, QStringList{"DlgTip"});
    QCOMPARE(tip.text, OfflineTipText());
    QCOMPARE(m_link.sim->ReceivedCount(), 0);
    QVERIFY(!m_page->m_bHoldPressed);
    QVERIFY(!key->isDown());

    // The link back: the key works.
    LinkBack();
    m_link.sim->ClearReceived();
    m_now = 3000;
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QVERIFY(key->isDown());
    m_now = 4000;
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QTRY_COMPARE(Commands(), (QStringList{"CmdTst1DMotion", "CmdTst1DMotionReset"}));
    QVERIFY(!key->isDown());
    QCOMPARE(shown.names, QStringList{"DlgTip"});
}

void TestFormDebug::keysWrittenAndLeftUnansweredAct_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");    // the keypad's entry; empty: no keypad
    QTest::addColumn<QStringList>("sent"); // every one left unanswered
    QTest::addColumn<int>("kind");         // the teaching dialog; 0: a hold key
    QTest::newRow("贴头1 held and let go")
        << "贴头1" << "" << QStringList{"CmdTst1DMotion", "CmdTst1DMotionReset"} << 0;
    QTest::newRow("PCB原点, its move") << "PCB原点" << "" << QStringList{"CmdToSetPos"} << 123;
    QTest::newRow("料栈取料位置, its move") << "料栈取料位置" << "7" << QStringList{"CmdToSTPos"} << 122;
}

void TestFormDebug::keysWrittenAndLeftUnansweredAct()
{
    // A command written and left unanswered may have been taken: no tip,
    // a move goes on to its teaching dialog, a hold key stays held and its
    // release goes out. Everything else the controller answers (the
    // motion block before a move).
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(int, kind);
    OpenPage();
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const auto dialogsBack = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    QList<int> unanswered;
    for (const QString& name : sent)
        unanswered << m_link.machine->GetCmdNumber(name, kCommandTable);
    FrameResponder& responder = m_link.sim->Responder();
    const FrameResponder::Answer answer = responder.Get(kTypeCommand, kCommandTable);
    QVERIFY(answer);
    responder.On(kTypeCommand, kCommandTable, [answer, unanswered](const ReceivedFrame& f) {
        const QList<QByteArray> frames = answer(f);
        const int number = f.data.size() >= 2 ? quint8(f.data[0]) | quint8(f.data[1]) << 8 : -1;
        return unanswered.contains(number) ? QList<QByteArray>() : frames;
    });
    auto* key = qobject_cast<AeroButton*>(ModalDriver::FindButton(m_page.get(), caption));
    QVERIFY(key);
    ModalDriver::Pending keypad;
    if (!typed.isEmpty()) {
        keypad = ModalDriver::WhenModal([typed](QWidget* pad) {
            ModalDriver::Type(pad, typed);
            ModalDriver::Press(pad, QStringLiteral("确定"));
        });
    }

    m_now = 1000; // clear of the click guard
    if (kind == 0) {
        QTest::mousePress(key, Qt::LeftButton); // returns after the press's tries
        QVERIFY(key->isDown());
        QVERIFY(m_page->m_bHoldPressed);
        m_now = 5000;
        QTest::mouseRelease(key, Qt::LeftButton);
        QVERIFY(!m_page->m_bHoldPressed);
    } else {
        QTest::mouseClick(key, Qt::LeftButton);
        ModalDriver::Cancel(keypad);
        QCOMPARE(m_orient.size(), 1);
        QCOMPARE(m_orient[0].kind, kind);
    }
    QCOMPARE(dialogs.tips, QStringList());
    QCOMPARE(Commands(), sent);
    QCOMPARE(Frames(kTypeCommand, kCommandTable).size(), sent.size() * int(Machine::kSendTries));
}

QTEST_MAIN(TestFormDebug)
#include "tst_formdebug.moc"
