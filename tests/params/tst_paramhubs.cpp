// The advanced and factory settings pages over the main window and the
// simulated controller: the settings gate opens them, the identifier, the
// port choice kept for start-up, the switches, the pin wizards with their
// range check, confirmation and failure report, every wizard online, offline and with the port refusing
// its lamp or its moves, the teaching wizards with the port lost while
// their teaching dialog was open, the all-stacks pin wizard with the link
// lost after its question or a write left unanswered, the switches refused offline, with the
// port refusing and with their command missing from the dictionary, the
// factory save refused offline, with the port refusing, with its system
// or its own save never written and with its command missing from the
// dictionary, and the stores
// of the controller's parameters, which survive the controller's restart:
// the save keys of both pages refused offline and with the port refusing,
// and a store the controller leaves unanswered said to have failed.

#include "../common/DictionaryMoved.h"
#include "../common/DictionaryWithout.h"
#include "../common/MainWindowOnLink.h"
#include "../common/PortRefusingFrom.h"
#include "../common/RefusedSendCount.h"
#include "ParamPageSupport.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/PcbTransform.h"
#include "core/SystemSettings.h"
#include "params/FormParamSetSysAdvance.h"
#include "params/FormParamSetSysInner.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AccessChallenge.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgFileBrows.h"
#include "shell/FormSysSet.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/SettingsPagesRegistration.h"
#include "tools/ctrlsim/SimStore.h"

#include <QSettings>

#include <optional>

using namespace ParamPageSupport;

namespace {
const QColor kYellow(255, 255, 0);
const QColor kGrey(175, 175, 175);
// The stores of the factory save the controller neither makes nor answers.
enum { RefusedNone, RefusedSys, RefusedFactory, RefusedBoth };
} // namespace

class TestParamHubs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gateOpensTheHubs_data();
    void gateOpensTheHubs();
    void identifier_data();
    void identifier();
    void threePointCalibrationToggles();
    void portChoiceIsKeptForStartUp();
    void pinOfOneStack_data();
    void pinOfOneStack();
    void pinOfAllStacks_data();
    void pinOfAllStacks();
    void pinOfAllStacksAndTheLink_data();
    void pinOfAllStacksAndTheLink();
    void wizardsAndTheLink_data();
    void wizardsAndTheLink();
    void wizardsWithThePortLostInTheDialog_data();
    void wizardsWithThePortLostInTheDialog();
    void switchesAndTheLink_data();
    void switchesAndTheLink();
    void stackOffsetsAreStored_data();
    void stackOffsetsAreStored();
    void save_data();
    void save();
    void factorySave_data();
    void factorySave();
    void factorySaveRefusedWithoutTheController_data();
    void factorySaveRefusedWithoutTheController();
    void saveKeyBlinksWhileUnsaved();
    void pictures_data();
    void pictures();

private:
    template <typename T>
    T* Open(int pageId);
    void FakeOrient(int result, double x, double y);
    // The kinds of the teaching dialogs the fake was asked for.
    QList<int> m_orientKinds;
    // Answers every modal dialog with `key` and keeps its text: a keypad,
    // or a tip or question a page would show of its own in place of the
    // operator's shared ones. Each waits `timeoutMs` for its dialog.
    void AnswerDialogs(QStringList* texts, const QString& confirmKey = QStringLiteral("确定"),
                       int timeoutMs = 4000);

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    std::unique_ptr<SimStore> m_store;
    std::function<void()> m_answer;
};

void TestParamHubs::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterSettingsPages();
    RegisterParamPages();
}

void TestParamHubs::init()
{
    QFile::remove(SimStore::SysFile());
    QFile::remove(SimStore::FactoryFile());
    QFile::remove(QStringLiteral("smt.ini"));
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_orientKinds.clear();
    SimStoreCommands commands;
    commands.saveSys = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdSaveToSysFile"), 50));
    commands.saveFactory = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdSaveToFactoryFile"), 50));
    m_store = std::make_unique<SimStore>(*m_sim, commands);
}

void TestParamHubs::cleanup()
{
    ModalDriver::CancelAll();
    m_store.reset();
    m_link.Close();
    OrientDialogRegistry::Register({});
}

template <typename T>
T* TestParamHubs::Open(int pageId)
{
    if (!m_link.window->OpenPage(pageId))
        return nullptr;
    return qobject_cast<T*>(m_link.window->CurrentPageEntry().page);
}

void TestParamHubs::FakeOrient(int result, double x, double y)
{
    OrientDialogRegistry::Register([this, result, x, y](QWidget*, const OrientRequest& r) {
        m_orientKinds << r.kind;
        OrientOutcome o;
        o.result = result;
        o.x = x;
        o.y = y;
        return o;
    });
}

void TestParamHubs::AnswerDialogs(QStringList* texts, const QString& confirmKey, int timeoutMs)
{
    m_answer = [this, texts, confirmKey, timeoutMs]() {
        ModalDriver::WhenModal([this, texts, confirmKey](QWidget* w) {
            texts->append(TipText(w));
            m_answer();
            if (!ModalDriver::FindButton(w, QStringLiteral("取消")))
                ModalDriver::Press(w, QStringLiteral("确定"));
            else
                ModalDriver::Press(w, confirmKey);
        }, timeoutMs);
    };
    m_answer();
}

void TestParamHubs::gateOpensTheHubs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("title");
    QTest::newRow("advanced") << "580317" << 25 << "系統高級参数设置";
    QTest::newRow("factory") << "61472953" << 29 << "系统内部参数设置";
}

void TestParamHubs::gateOpensTheHubs()
{
    QFETCH(QString, code);
    QFETCH(int, pageId);
    QFETCH(QString, title);
    QFile::remove(AccessChallenge::DefaultSettingsPath());
    auto* gate = Open<FormSysSet>(kPageSysSet);
    QVERIFY(gate);
    gate->OpenGate(code);
    QCOMPARE(m_link.window->CurrentPageId(), pageId);
    QWidget* page = m_link.window->CurrentPageEntry().page;
    QVERIFY(pageId == 25 ? bool(qobject_cast<FormParamSetSysAdvance*>(page))
                         : bool(qobject_cast<FormParamSetSysInner*>(page)));
    QCOMPARE(m_link.window->GetTitleText(), title);
    if (pageId == 25) {
        auto* advance = static_cast<FormParamSetSysAdvance*>(page);
        QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
        advance->m_pBtnBackupRestore->click();
        QCOMPARE(m_link.window->CurrentPageId(), int(kPageSysBackupRestore));
        // Back shows the hub again; its motors stayed powered.
        m_link.window->GoBack();
        QCOMPARE(m_link.window->CurrentPageEntry().page, page);
        QVERIFY(!Commands(*m_sim).contains(QStringLiteral("CmdMotorClose")));
    } else {
        auto* inner = static_cast<FormParamSetSysInner*>(page);
        QVERIFY(inner->m_pBtnCoordSet->isEnabled());
        inner->m_pBtnCoordSet->click();
        QCOMPARE(m_link.window->CurrentPageId(), int(kPageSysCoord));
    }
}

void TestParamHubs::identifier_data()
{
    QTest::addColumn<bool>("moved"); // MachineSN and VER trade places in the dictionary
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("label");
    QTest::newRow("letters, digit, hyphen") << false << QByteArray("AB1-", 4) << "5208-AB1*";
    QTest::newRow("four NULs") << false << QByteArray(4, '\0') << "5208-****";
    QTest::newRow("spaces kept") << false << QByteArray("  7Z", 4) << "5208-  7Z";
    // The identifier is the first 4 bytes of MachineSN wherever the
    // dictionary puts it.
    QTest::newRow("MachineSN moved") << true << QByteArray("MV42", 4) << "5208-MV42";
}

void TestParamHubs::identifier()
{
    QFETCH(bool, moved);
    QFETCH(QByteArray, bytes);
    if (moved) {
        const QString path = QStringLiteral("moved_sn.db");
        QVERIFY(DictionaryWithPlacesSwapped(1, QStringLiteral("MachineSN"), QStringLiteral("VER"), path));
        QVERIFY(RebuildMachineOn(path));
    }
    const int at = g_pMachine->GetParamAddr(QStringLiteral("MachineSN"), 1);
    QCOMPARE(at == 12, !moved);
    // Every other byte of both texts a character of its own the label
    // would show, so bytes read from another place show.
    const QByteArray others("0123456789ABCDEFGHIJKLMN", 24);
    const QByteArray texts = others.left(at) + bytes + others.mid(at + 4);
    m_sim->Tables().Write(1, 0, texts);
    {
        QMutexLocker lock(g_pMachine->Tables().SysLock());
        memcpy(g_pMachine->Tables().SysTable(), texts.constData(), size_t(texts.size()));
    }
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    QTEST(page->findChild<QLabel*>(QStringLiteral("label_version"))->text(), "label");
}

void TestParamHubs::threePointCalibrationToggles()
{
    g_nCalibType = 2;
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    QVERIFY(!FormParamSetSysAdvance::s_bCalibThreeShown);
    m_sim->ClearReceived();
    for (int expected : {3, 2}) {
        page->m_pBtnUse3Point->click();
        QCOMPARE(g_nCalibType, expected);
        QCOMPARE(SettingsFile().value("SysSet/CalibType").toInt(),
                 expected);
        QCOMPARE(FormParamSetSysAdvance::s_bCalibThreeShown, expected == 3);
    }
    QTest::qWait(50);
    QCOMPARE(Commands(*m_sim), QStringList());
}

// The port chosen with 通讯设置 is written where start-up looks for the port
// to open: "serial.ini", SerialComm/port.
void TestParamHubs::portChoiceIsKeptForStartUp()
{
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    const QString port = QDir::currentPath() + QStringLiteral("/chosen-tty");
    QSettings(QStringLiteral("serial.ini"), QSettings::IniFormat).setValue(QStringLiteral("SerialComm/port"), port);
    const QStringList ports = DlgFileBrows::ListPorts(); // the configured port among them
    const int row = ports.indexOf(port);
    QVERIFY(row >= 0);
    bool chosen = false;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* chooser = qobject_cast<DlgFileBrows*>(w);
        QVERIFY(chooser);
        for (int i = 0; i < ports.size(); ++i)
            chooser->m_pBtnUp->click();
        for (int i = 0; i < row; ++i)
            chooser->m_pBtnDown->click();
        QCOMPARE(chooser->m_strFileName, port);
        QVERIFY(QFile::remove(QStringLiteral("serial.ini"))); // only the page's write brings it back
        chosen = true;
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    page->m_pBtnCommSet->click();
    QVERIFY(chosen);
    QCOMPARE(QSettings(QStringLiteral("serial.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("SerialComm/port"))
                 .toString(),
             port);
    QFile::remove(QStringLiteral("serial.ini"));
}

void TestParamHubs::pinOfOneStack_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("taughtX");
    QTest::addColumn<int>("stack"); // 0: refused
    QTest::addColumn<QStringList>("tips");
    const QStringList range{"参数设置不在范围内"};
    QTest::newRow("stack 0") << "0" << 0.5 << 0 << range;
    QTest::newRow("stack 30") << "30" << 0.5 << 0 << range;
    QTest::newRow("stack 257") << "257" << 0.5 << 0 << range;
    QTest::newRow("stack 29") << "29" << 0.5 << 29 << QStringList();
    // Taught values are written as computed, beyond the travel too; only
    // one the 32-bit field cannot hold is refused.
    QTest::newRow("taught beyond the travel") << "7" << -20.0 << 7 << QStringList();
    QTest::newRow("taught beyond the field") << "7" << 3.0e7 << 0 << range;
}

void TestParamHubs::pinOfOneStack()
{
    QFETCH(QString, entry);
    QFETCH(double, taughtX);
    QFETCH(int, stack);
    QFETCH(QStringList, tips);
    for (int n : {7, 29}) {
        SetS32(*m_sim, 1032 + 20 * n + 4, 1000);
        SetS32(*m_sim, 1032 + 20 * n + 8, 2000);
    }
    FakeOrient(1, taughtX, -0.5);
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    m_sim->ClearReceived();
    OperatorWatch watch;
    QString tip;
    AnswerKeypad(entry, &tip);
    page->m_pBtnSSTPinOffsCalib->click();
    // The range tip is the operator's; the page shows none of its own.
    QCOMPARE(watch.dialogs.tips, tips);
    QCOMPARE(tip, QString());
    if (stack > 0) {
        QCOMPARE(Commands(*m_sim), QStringList{"CmdToPinPos"});
        QCOMPARE(SimS32(*m_sim, 1032 + 20 * stack + 4), 1000 + qRound(taughtX * 100));
        QCOMPARE(SimS32(*m_sim, 1032 + 20 * stack + 8), 1950);
    } else {
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    }
}

void TestParamHubs::pinOfAllStacks_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("refusedStack"); // 0: none
    QTest::addColumn<double>("taughtX");
    QTest::newRow("all written") << true << 0 << 0.5;
    QTest::newRow("cancelled") << false << 0 << 0.5;
    QTest::newRow("stack 7 refused by the controller") << true << 7 << 0.5;
    QTest::newRow("one stack beyond the travel") << true << 0 << -10.5;
    QTest::newRow("beyond the field") << true << 0 << 3.0e7;
}

void TestParamHubs::pinOfAllStacks()
{
    QFETCH(bool, confirmed);
    QFETCH(int, refusedStack);
    QFETCH(double, taughtX);
    for (int n = 1; n <= 29; ++n) {
        SetS32(*m_sim, 1032 + 20 * n + 4, 10000 + n);
        SetS32(*m_sim, 1032 + 20 * n + 8, 2000);
    }
    SetS32(*m_sim, 1032 + 20 * 12 + 4, 1000); // 10.00 mm: a shift of -10.50 leaves the travel
    const int refusedAt = 1032 + 20 * refusedStack + 4;
    if (refusedStack > 0) {
        // The controller does not take that one write.
        const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeParamWrite, 1);
        m_sim->Responder().On(kTypeParamWrite, 1, [usual, refusedAt](const ReceivedFrame& f) {
            const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
            return offset == refusedAt ? QList<QByteArray>() : usual(f);
        });
    }
    FakeOrient(1, taughtX, -0.5);
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    m_sim->ClearReceived();
    OperatorWatch watch(confirmed);
    QStringList texts;
    AnswerDialogs(&texts);
    page->m_pBtnPinOffsWholeCalib->click();
    ModalDriver::CancelAll();

    // The question and the tips are the operator's; the page shows none of
    // its own. Only a shift the 32-bit fields cannot hold is refused, before
    // the question; one that takes stack 12 beyond the travel is written as
    // computed.
    QCOMPARE(texts, QStringList());
    const bool outside = taughtX > 1e6;
    const QString question = QStringLiteral("料栈1-29的拉针位置都将移动 X %1 mm, Y -0.50 mm，确认则执行该操作")
                                 .arg(taughtX, 0, 'f', 2);
    QCOMPARE(watch.dialogs.questions, outside ? QStringList() : QStringList{question});
    QStringList tips;
    if (outside)
        tips << QStringLiteral("参数设置不在范围内");
    else if (confirmed && refusedStack > 0)
        tips << QStringLiteral("以下料栈的拉针位置写入失败: 7");
    QCOMPARE(watch.dialogs.tips, tips);
    if (!confirmed || outside) {
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
        return;
    }
    // Each write goes once, and a refused one three times: its lost answers
    // cost the writes after it nothing.
    const QList<int> written = WrittenOffsets(*m_sim);
    QSet<int> offsets;
    for (const int offset : written) {
        offsets << offset;
        QCOMPARE(written.count(offset), offset == refusedAt && refusedStack > 0 ? 3 : 1);
    }
    QCOMPARE(offsets.size(), 58);
    for (int n = 1; n <= 29; ++n) {
        const qint32 x = SimS32(*m_sim, 1032 + 20 * n + 4);
        const qint32 before = n == 12 ? 1000 : 10000 + n;
        QCOMPARE(x, n == refusedStack ? before : before + qRound(taughtX * 100));
        QCOMPARE(SimS32(*m_sim, 1032 + 20 * n + 8), 1950);
    }
}

void TestParamHubs::pinOfAllStacksAndTheLink_data()
{
    // Taught 0.50 mm, confirmed. What became of the link after the question:
    // lost while the question was open, lost once a stack's Y was taken, or
    // a stack's X left unanswered by the controller.
    QTest::addColumn<int>("atQuestion");   // LinkOnline, LinkOffline or LinkPortRefuses
    QTest::addColumn<int>("unanswered");   // the stack whose X is left unanswered; 0: none
    QTest::addColumn<int>("offlineAfter"); // offline once this stack's Y is taken; 0: never
    QTest::addColumn<int>("reached");      // stacks 1 to `reached` were written
    QTest::addColumn<int>("refusedSends"); // writes the port never took
    QTest::addColumn<QString>("report");   // the list of stacks not written
    QTest::addColumn<bool>("tip");         // the shared tip
    // A write never written ends the writes at once: the one tip in place
    // of the list, and nothing sent after it.
    QTest::newRow("offline at the question") << int(LinkOffline) << 0 << 0 << 0 << 0 << QString() << true;
    QTest::newRow("port refusing at the question") << int(LinkPortRefuses) << 0 << 0 << 0 << 1 << QString() << true;
    QTest::newRow("offline after stack 7") << int(LinkOnline) << 0 << 7 << 7 << 0 << QString() << true;
    // Written and never acknowledged: it goes on, and the stack is named.
    QTest::newRow("stack 7 unanswered") << int(LinkOnline) << 7 << 0 << 29 << 0
                                        << QStringLiteral("以下料栈的拉针位置写入失败: 7") << false;
    // A refusal after it ends the writes all the same, with the tip alone.
    QTest::newRow("stack 7 unanswered, offline after stack 9") << int(LinkOnline) << 7 << 9 << 9 << 0 << QString()
                                                              << true;
}

void TestParamHubs::pinOfAllStacksAndTheLink()
{
    QFETCH(int, atQuestion);
    QFETCH(int, unanswered);
    QFETCH(int, offlineAfter);
    QFETCH(int, reached);
    QFETCH(int, refusedSends);
    QFETCH(QString, report);
    QFETCH(bool, tip);
    const auto xAt = [](int n) { return 1032 + 20 * n + 4; };
    for (int n = 1; n <= 29; ++n) {
        SetS32(*m_sim, xAt(n), 10000 + n);
        SetS32(*m_sim, xAt(n) + 4, 2000);
    }
    // The controller's answers: none to `unanswered`'s X (its writes wait
    // out their tries in full, as the others' answers come in the product's
    // waits); the link taken offline as `offlineAfter`'s Y is answered.
    const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeParamWrite, 1);
    m_sim->Responder().On(kTypeParamWrite, 1, [=](const ReceivedFrame& f) {
        const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        if (unanswered > 0 && offset == xAt(unanswered))
            return QList<QByteArray>();
        if (offlineAfter > 0 && offset == xAt(offlineAfter) + 4)
            g_bOnline = false;
        return usual(f);
    });
    const auto online = qScopeGuard([] { g_bOnline = true; });
    FakeOrient(1, 0.5, -0.5);
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
    m_sim->ClearReceived();

    // The question answered with 确定, the link lost while it is up; any
    // dialog of the page's own answered with its text kept.
    std::optional<LinkStateScope> linkState;
    QStringList texts;
    AnswerDialogs(&texts);
    OperatorWatch watch(true);
    watch.dialogs.whileAsking = [&] {
        if (atQuestion != LinkOnline)
            linkState.emplace(*m_sim, atQuestion);
    };
    const RefusedSendCount refused(&RefusedSendCount::OnTheGuiThread);
    page->m_pBtnPinOffsWholeCalib->click();
    ModalDriver::CancelAll();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_orientKinds, QList<int>{108});
    QCOMPARE(texts, QStringList());
    QCOMPARE(watch.dialogs.questions,
             QStringList{QStringLiteral("料栈1-29的拉针位置都将移动 X 0.50 mm, Y -0.50 mm，确认则执行该操作")});
    // The list of stacks not written, or the shared tip in its place.
    QStringList tips;
    if (!report.isEmpty())
        tips << report;
    if (tip)
        tips << OfflineTipText();
    QCOMPARE(watch.dialogs.tips, tips);
    QCOMPARE(refused.Count(), refusedSends);
    QCOMPARE(g_bOnline, offlineAfter == 0 && atQuestion != LinkOffline);

    // Stacks 1 to `reached` written in order, the unanswered X with its
    // three tries; nothing after.
    QList<int> sent;
    for (int n = 1; n <= reached; ++n) {
        for (int tries = n == unanswered ? 3 : 1; tries > 0; --tries)
            sent << xAt(n);
        sent << xAt(n) + 4;
    }
    QCOMPARE(WrittenOffsets(*m_sim), sent);
    for (int n = 1; n <= 29; ++n) {
        const bool taken = n <= reached;
        QCOMPARE(SimS32(*m_sim, xAt(n)), taken && n != unanswered ? 10050 + n : 10000 + n);
        QCOMPARE(SimS32(*m_sim, xAt(n) + 4), taken ? 1950 : 2000);
    }
    linkState.reset();
}

void TestParamHubs::wizardsAndTheLink_data()
{
    // Which wizard: its key on the advanced page.
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QStringList>("dialogs"); // the modal dialogs shown, in order
    QTest::addColumn<QList<int>>("kinds");    // the teaching dialogs opened
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QStringList>("tips");      // the shared tips, in order
    QTest::addColumn<QStringList>("questions"); // the shared questions, answered 确定
    // The taught places (ParamPageSupport::TaughtPlaces) written, X then Y,
    // each the wizard's own: the others stay as they were.
    QTest::addColumn<QStringList>("taught");
    const QStringList none;
    const QStringList pad{"DlgParamNumSet"};
    const QStringList refusal{OfflineTipText()};
    const QStringList headMove{"CmdULampOn", "CmdToSetPos", "CmdULampOff"};
    QTest::newRow("one stack") << "one stack" << true << true << pad << QList<int>{108}
                               << QStringList{"CmdToPinPos"} << 2 << none << none << none;
    QTest::newRow("all stacks") << "all stacks" << true << true << none << QList<int>{108}
                                << QStringList{"CmdToPinPos"} << 58 << none
                                << QStringList{"料栈1-29的拉针位置都将移动 X 0.50 mm, Y -0.50 mm，确认则执行该操作"}
                                << none;
    QTest::newRow("head 1") << "head 1" << true << true << none << QList<int>{115} << headMove << 2
                            << QStringList{"移动贴头1到校准位置"} << none
                            << QStringList{"PasteHeadX_0", "PasteHeadY_0"};
    QTest::newRow("head 2") << "head 2" << true << true << none << QList<int>{116} << headMove << 2
                            << QStringList{"移动贴头2到校准位置"} << none
                            << QStringList{"PasteHeadX_1", "PasteHeadY_1"};
    QTest::newRow("up camera") << "up camera" << true << true << none << QList<int>{129, 113}
                               << QStringList{"CmdULampOn", "CmdULampOff", "CmdToSetPos"} << 2
                               << QStringList{"将标定板放置在上视摄像头上，保证图像和板中心重合",
                                              "将下视摄像头移动到指定位置(上视摄像头位置)"}
                               << none << QStringList{"OriginDevX", "OriginDevY"};
    // Offline each refuses with the one tip before its keypad, its first
    // tip, its lamp or its move.
    for (const char* wizard : {"one stack", "all stacks", "head 1", "head 2", "up camera"})
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(QLatin1String(wizard))))
            << wizard << false << true << none << QList<int>() << none << 0 << refusal << none << none;
    // Online with the port taking nothing: what comes before the move still
    // shows (it cannot know), the move's refusal ends the wizard with the
    // tip, and no dialog waits for a pin that never moved. A head's and the
    // up camera's lamp is refused before the first tip: the tip alone, no
    // instruction, no dialog.
    QTest::newRow("one stack, port refusing") << "one stack" << true << false << pad << QList<int>() << none << 0
                                              << refusal << none << none;
    QTest::newRow("all stacks, port refusing") << "all stacks" << true << false << none << QList<int>() << none
                                               << 0 << refusal << none << none;
    QTest::newRow("head 1, port refusing") << "head 1" << true << false << none << QList<int>() << none << 0
                                           << refusal << none << none;
    QTest::newRow("head 2, port refusing") << "head 2" << true << false << none << QList<int>() << none << 0
                                           << refusal << none << none;
    QTest::newRow("up camera, port refusing") << "up camera" << true << false << none << QList<int>() << none
                                              << 0 << refusal << none << none;
}

void TestParamHubs::wizardsAndTheLink()
{
    QFETCH(QString, wizard);
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(QStringList, dialogs);
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, commands);
    QFETCH(int, writes);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, taught);
    const QMap<QString, qint32> set = SetTaughtPlaces(*m_sim);
    FakeOrient(1, 0.5, -0.5);
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
    const QMap<QString, QAbstractButton*> keys{{"one stack", page->m_pBtnSSTPinOffsCalib},
                                               {"all stacks", page->m_pBtnPinOffsWholeCalib},
                                               {"head 1", page->m_pBtnPH1Calib},
                                               {"head 2", page->m_pBtnPH2Calib},
                                               {"up camera", page->m_pBtnUCameraCalib}};
    QVERIFY(keys.contains(wizard));
    RefusingLink refusing(*m_sim, online, portOpen);
    QVERIFY(refusing.PortAsAsked());
    refusing.dialogs.SetAnswer(true);
    QStringList texts;
    // The keypad takes the stack offered. A refused lamp command waits out
    // its tries before the tip shows.
    AnswerDialogs(&texts, QStringLiteral("确定"), 15000);
    keys[wizard]->click();
    ModalDriver::CancelAll();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(refusing.shown.names, dialogs);
    QCOMPARE(refusing.dialogs.tips, tips);
    QCOMPARE(refusing.dialogs.questions, questions);
    QCOMPARE(m_orientKinds, kinds);
    QCOMPARE(g_bOnline, online); // the refusal took nothing offline
    int blocks = 0;
    for (const ReceivedFrame& f : m_sim->Received())
        blocks += f.type == 0x80 && f.id == 7 ? 1 : 0;
    QCOMPARE(WrittenOffsets(*m_sim).size(), writes);
    // Only the wizard's own place changed, from what it held: a tool's
    // stored place less the offset taught (0.50, -0.50), the up camera's
    // place plus it.
    QCOMPARE(TaughtPlacesChanged(*m_sim, set, taught), QStringList());
    if (!taught.isEmpty()) {
        QCOMPARE(WrittenOffsets(*m_sim), PlacesOf(taught));
        const int sign = taught.first() == QLatin1String("OriginDevX") ? 1 : -1;
        QCOMPARE(SimS32(*m_sim, AddressOf(qPrintable(taught[0]))), set[taught[0]] + sign * 50);
        QCOMPARE(SimS32(*m_sim, AddressOf(qPrintable(taught[1]))), set[taught[1]] - sign * 50);
    }
    if (online && portOpen) {
        QCOMPARE(Commands(*m_sim), commands);
        QCOMPARE(blocks, commands.contains(QStringLiteral("CmdToSetPos")) ? 1 : 0);
        return;
    }
    // Refused: nothing of the key reached the controller.
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(blocks, 0);
}

void TestParamHubs::wizardsWithThePortLostInTheDialog_data()
{
    // The port lost while the dialog whose values are written was open.
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<int>("lostIn");       // the teaching dialog's kind
    QTest::addColumn<QList<int>>("kinds"); // the teaching dialogs opened
    QTest::addColumn<QString>("xKey");     // the first value the wizard writes
    QTest::addColumn<QStringList>("instructions"); // the tips before the refusal's
    QTest::newRow("one stack") << "one stack" << 108 << QList<int>{108} << "StationX_1" << QStringList();
    QTest::newRow("head 1") << "head 1" << 115 << QList<int>{115} << "PasteHeadX_0"
                            << QStringList{"移动贴头1到校准位置"};
    QTest::newRow("head 2") << "head 2" << 116 << QList<int>{116} << "PasteHeadX_1"
                            << QStringList{"移动贴头2到校准位置"};
    QTest::newRow("up camera") << "up camera" << 113 << QList<int>{129, 113} << "OriginDevX"
                               << QStringList{"将标定板放置在上视摄像头上，保证图像和板中心重合",
                                              "将下视摄像头移动到指定位置(上视摄像头位置)"};
}

void TestParamHubs::wizardsWithThePortLostInTheDialog()
{
    QFETCH(QString, wizard);
    QFETCH(int, lostIn);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, xKey);
    QFETCH(QStringList, instructions);
    const int xAt = g_pMachine->GetParamAddr(xKey, 1);
    SetS32(*m_sim, xAt, 1500);
    SetS32(*m_sim, xAt + 4, 200);
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
    const QMap<QString, QAbstractButton*> keys{{"one stack", page->m_pBtnSSTPinOffsCalib},
                                               {"head 1", page->m_pBtnPH1Calib},
                                               {"head 2", page->m_pBtnPH2Calib},
                                               {"up camera", page->m_pBtnUCameraCalib}};
    QVERIFY(keys.contains(wizard));
    std::optional<LinkStateScope> linkState;
    OrientDialogRegistry::Register([&](QWidget*, const OrientRequest& r) {
        m_orientKinds << r.kind;
        if (r.kind == lostIn)
            linkState.emplace(*m_sim, LinkPortRefuses);
        OrientOutcome o;
        o.result = 1;
        o.x = 0.5;
        o.y = -0.5;
        return o;
    });
    // The keypad's stack 1 taken as offered; the keypad is the one modal
    // dialog, the tips are the operator's.
    QStringList texts;
    AnswerDialogs(&texts);
    OperatorWatch watch;
    keys[wizard]->click();
    ModalDriver::CancelAll();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_orientKinds, kinds);
    QVERIFY(linkState.has_value());
    // The values written nowhere say so, once, after the instructions;
    // nothing changed.
    QCOMPARE(watch.shown.names,
             wizard == QLatin1String("one stack") ? QStringList{"DlgParamNumSet"} : QStringList());
    QCOMPARE(watch.dialogs.tips, instructions + QStringList{OfflineTipText()});
    QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    QCOMPARE(SimS32(*m_sim, xAt), 1500);
    QCOMPARE(SimS32(*m_sim, xAt + 4), 200);
    linkState.reset();
}

void TestParamHubs::switchesAndTheLink_data()
{
    // Both switches are off, so each key sends its open command; the stack
    // offsets are then saved.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QStringList>("commands"); // online
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("built"); // false: the switch's command missing from the dictionary
    const struct {
        const char* name;
        int pageId;
        QStringList commands;
    } switches[] = {{"使用系统料栈偏移", kPageSysAdvance, {"CmdSysSTBiasOpen", "CmdSaveToSysFile"}},
                    {"使用编码器", kPageSysInner, {"CmdSysXYCoderOpen"}}};
    for (const auto& s : switches) {
        const QString name = QString::fromUtf8(s.name);
        QTest::newRow(qPrintable(name + ", online")) << s.pageId << s.commands << true << true << true;
        QTest::newRow(qPrintable(name + ", offline")) << s.pageId << s.commands << false << true << true;
        QTest::newRow(qPrintable(name + ", port refusing")) << s.pageId << s.commands << true << false << true;
        QTest::newRow(qPrintable(name + ", not built")) << s.pageId << s.commands << true << true << false;
    }
}

void TestParamHubs::switchesAndTheLink()
{
    QFETCH(int, pageId);
    QFETCH(QStringList, commands);
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(bool, built);
    if (!built) {
        const QString path = QStringLiteral("no_switch.db");
        QVERIFY(DictionaryWithout(commands.first(), path));
        QVERIFY(RebuildMachineOn(path));
    }
    AeroButton* key = nullptr;
    bool* shown = nullptr;
    if (pageId == kPageSysAdvance) {
        auto* page = Open<FormParamSetSysAdvance>(pageId);
        QVERIFY(page);
        // Its motors are switched on as it opens.
        QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
        key = page->m_pBtnUseSysSTOffs;
        shown = &FormParamSetSysAdvance::s_bSysSTBiasShown;
    } else {
        auto* page = Open<FormParamSetSysInner>(pageId);
        QVERIFY(page);
        key = page->m_pBtnUseCoder;
        shown = &FormParamSetSysInner::s_bCoderShown;
    }
    QVERIFY(!*shown);
    const qint64 icon = key->icon().cacheKey();
    const quint32 status = g_pMachine->StatusWord();

    RefusingLink refusing(*m_sim, online, portOpen);
    QVERIFY(refusing.PortAsAsked());
    key->click();
    if (online && portOpen && built) {
        QCOMPARE(refusing.dialogs.tips, QStringList());
        QCOMPARE(Commands(*m_sim), commands);
        return;
    }
    // Refused: the one tip, nothing sent (no save either), the switch as it was.
    QCOMPARE(refusing.dialogs.tips, QStringList{built ? OfflineTipText() : NotBuiltTipText()});
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(g_pMachine->StatusWord(), status);
    QVERIFY(!*shown);
    QCOMPARE(key->icon().cacheKey(), icon);
}

void TestParamHubs::stackOffsetsAreStored_data()
{
    // The switch's command taken; the store that keeps the choice after it.
    QTest::addColumn<int>("store"); // 0 made, 1 neither made nor answered, 2 missing from the dictionary
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("tips");
    const QString open = QStringLiteral("CmdSysSTBiasOpen");
    const QString save = QStringLiteral("CmdSaveToSysFile");
    QStringList tries;
    for (int n = 0; n < int(Machine::kSendTries); ++n)
        tries << save;
    QTest::newRow("stored") << 0 << QStringList{open, save} << QStringList();
    QTest::newRow("store unanswered") << 1 << (QStringList{open} + tries)
                                      << QStringList{QStringLiteral("系统文件保存失败")};
    QTest::newRow("store not built") << 2 << QStringList{open} << QStringList{NotBuiltTipText()};
}

void TestParamHubs::stackOffsetsAreStored()
{
    QFETCH(int, store);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, tips);
    if (store == 2) {
        const QString path = QStringLiteral("no_store.db");
        QVERIFY(DictionaryWithout(QStringLiteral("CmdSaveToSysFile"), path));
        QVERIFY(RebuildMachineOn(path));
    }
    auto* page = Open<FormParamSetSysAdvance>(kPageSysAdvance);
    QVERIFY(page);
    QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
    // The product's waits: the switch's command is answered before the
    // silence.
    m_store->refuse = store == 1;
    m_sim->ClearReceived();
    OperatorWatch watch;
    page->m_pBtnUseSysSTOffs->click();
    QCOMPARE(watch.dialogs.tips, tips);
    QCOMPARE(Commands(*m_sim), commands);
    QCOMPARE(m_store->SysStores(), store == 0 ? 1 : 0);
}

void TestParamHubs::save_data()
{
    // The factory page's 保存 marks its changes saved only once they are
    // stored; the advanced page's keeps no mark.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("refused"); // the controller neither stores nor answers
    for (const int pageId : {int(kPageSysInner), int(kPageSysAdvance)}) {
        const QString page = pageId == kPageSysInner ? QString() : QStringLiteral("advanced, ");
        QTest::newRow(qPrintable(page + "acknowledged")) << pageId << true << true << false;
        QTest::newRow(qPrintable(page + "refused")) << pageId << true << true << true;
        QTest::newRow(qPrintable(page + "offline")) << pageId << false << true << false;
        QTest::newRow(qPrintable(page + "port refusing")) << pageId << true << false << false;
    }
}

void TestParamHubs::save()
{
    QFETCH(int, pageId);
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(bool, refused);
    AeroButton* key = nullptr;
    if (pageId == kPageSysInner) {
        auto* page = Open<FormParamSetSysInner>(pageId);
        QVERIFY(page);
        key = page->m_pBtnSave;
    } else {
        auto* page = Open<FormParamSetSysAdvance>(pageId);
        QVERIFY(page);
        // Its motors are switched on as it opens.
        QTRY_VERIFY(Commands(*m_sim).contains(QStringLiteral("CmdMotorOpen")));
        key = page->m_pBtnSave;
    }
    // A value changed on the controller, then the save.
    const boost::any value(qint32(12345));
    QVERIFY(g_pMachine->SendWMachineParam(QStringLiteral("PCBOriginX"), 1, value, true) > 0);
    m_link.window->m_bInnerParamSaved = false;
    m_store->refuse = refused;
    RefusingLink refusing(*m_sim, online, portOpen);
    QVERIFY(refusing.PortAsAsked());
    const ShortSendWaits unanswered(refused);
    QStringList texts;
    AnswerDialogs(&texts);
    key->click();
    ModalDriver::CancelAll();
    const bool saved = online && portOpen && !refused;
    const bool written = online && portOpen;
    // Never written: the one tip, and nothing reached the controller. Left
    // unanswered: the save's failure. Both are the operator's tips.
    QCOMPARE(texts, QStringList());
    QCOMPARE(refusing.dialogs.tips, SaveTips(written, saved));
    QStringList sent; // a store left unanswered goes with all its tries
    for (int n = written ? (refused ? int(Machine::kSendTries) : 1) : 0; n > 0; --n)
        sent << QStringLiteral("CmdSaveToSysFile");
    QCOMPARE(Commands(*m_sim), sent);
    if (!written)
        QCOMPARE(m_sim->ReceivedCount(), 0);
    // Only the factory page's mark, and only once stored.
    QCOMPARE(m_link.window->m_bInnerParamSaved, saved && pageId == kPageSysInner);
    QCOMPARE(m_store->SysStores(), saved ? 1 : 0);
    QCOMPARE(QFile::exists(SimStore::SysFile()), saved);

    // The controller started again in the same place has what was stored.
    CtrlSim restarted;
    restarted.Tables().SizeFrom(g_pMachine->Dictionary());
    SimStore store(restarted, {});
    QCOMPARE(store.Load(), saved);
    QCOMPARE(SimS32(restarted, AddressOf("PCBOriginX")), saved ? 12345 : 0);
}

void TestParamHubs::factorySave_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("refused");       // the stores the controller neither makes nor answers
    QTest::addColumn<QStringList>("texts"); // the question, then the tips
    QTest::addColumn<QStringList>("commands"); // as the controller received them
    const QString question = QStringLiteral("保存出厂默认设置，确认则执行该操作");
    const QString sys = QStringLiteral("CmdSaveToSysFile");
    const QString factory = QStringLiteral("CmdSaveToFactoryFile");
    // An unanswered store goes with all its tries.
    QStringList sysTries;
    QStringList factoryTries;
    for (int n = 0; n < int(Machine::kSendTries); ++n) {
        sysTries << sys;
        factoryTries << factory;
    }
    const QString notSaved = QStringLiteral("控制器未确认保存，出厂设置未保存");
    QTest::newRow("acknowledged") << true << int(RefusedNone) << QStringList{question, "保存出厂设置已完成"}
                                  << QStringList{sys, factory};
    // The factory store follows only a system store the controller
    // confirmed: after one it left unanswered it is not sent, though the
    // controller would take it.
    QTest::newRow("system store unanswered") << true << int(RefusedSys) << QStringList{question, notSaved}
                                             << sysTries;
    QTest::newRow("refused") << true << int(RefusedBoth) << QStringList{question, notSaved} << sysTries;
    QTest::newRow("factory store unanswered") << true << int(RefusedFactory) << QStringList{question, notSaved}
                                              << (QStringList{sys} + factoryTries);
    // Offline, and with the port refusing: factorySaveRefusedWithoutTheController.
    QTest::newRow("cancelled") << false << int(RefusedNone) << QStringList{question} << QStringList();
}

void TestParamHubs::factorySave()
{
    QFETCH(bool, confirmed);
    QFETCH(int, refused);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, commands);
    QCOMPARE(commands.count(QStringLiteral("CmdSaveToSysFile")) + commands.count(QStringLiteral("CmdSaveToFactoryFile")),
             commands.size());
    auto* page = Open<FormParamSetSysInner>(kPageSysInner);
    QVERIFY(page);
    m_link.window->m_bInnerParamSaved = false;
    m_store->refuse = refused == RefusedBoth;
    if (refused == RefusedSys || refused == RefusedFactory) {
        // One of the two stores neither made nor answered; the other as
        // the store makes it.
        const QString name = refused == RefusedSys ? QStringLiteral("CmdSaveToSysFile")
                                                   : QStringLiteral("CmdSaveToFactoryFile");
        const quint16 silent = quint16(g_pMachine->GetCmdNumber(name, 50));
        const FrameResponder::Answer storing =
            m_sim->Responder().Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
        m_sim->Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                              [storing, silent](const ReceivedFrame& f) {
                                  const bool store = f.data.size() >= 2
                                      && quint16(quint8(f.data[0]) | quint8(f.data[1]) << 8) == silent;
                                  return store ? QList<QByteArray>() : storing(f);
                              });
    }
    // Nothing waits for an answer before the silence.
    const ShortSendWaits unanswered(refused == RefusedSys || refused == RefusedBoth);
    m_sim->ClearReceived();
    OperatorWatch watch(confirmed);
    QStringList shown;
    AnswerDialogs(&shown);
    page->m_pBtnSaveFactory->click();
    ModalDriver::CancelAll();
    // The operator's question and tips; no dialog of the page's own.
    QCOMPARE(shown, QStringList());
    QCOMPARE(watch.dialogs.questions, texts.mid(0, 1));
    QCOMPARE(watch.dialogs.tips, texts.mid(1));
    // The factory command only after a system store the controller confirmed.
    QCOMPARE(Commands(*m_sim), commands);
    const bool stored = confirmed && refused == RefusedNone;
    QCOMPARE(m_store->FactoryStores(), stored ? 1 : 0);
    QCOMPARE(QFile::exists(SimStore::FactoryFile()), stored);
    QCOMPARE(m_store->SysStores(), confirmed && (refused == RefusedNone || refused == RefusedFactory) ? 1 : 0);
    // The factory save leaves the save question to the save key.
    QVERIFY(!m_link.window->m_bInnerParamSaved);
}

void TestParamHubs::factorySaveRefusedWithoutTheController_data()
{
    QTest::addColumn<bool>("online");       // else offline
    QTest::addColumn<bool>("portOpen");     // else the port refuses every write
    QTest::addColumn<QString>("refusedFrom"); // the port refuses writes from this command on
    QTest::addColumn<QString>("missing");   // a command the dictionary lacks
    QTest::addColumn<QStringList>("shown"); // the questions before the tip, answered 确定
    QTest::addColumn<bool>("notBuilt");     // the tip is the dictionary's
    QTest::addColumn<QStringList>("commands"); // as the controller received them
    const QString question = QStringLiteral("保存出厂默认设置，确认则执行该操作");
    const QString sysSave = QStringLiteral("CmdSaveToSysFile");
    const QString factorySave = QStringLiteral("CmdSaveToFactoryFile");
    // Offline the tip comes before the question. With the port refusing
    // the question comes first, as nothing is sent before it; the tip then
    // follows the system save never written, in place of the page's own
    // failure, and the factory save is not sent.
    QTest::newRow("offline") << false << true << QString() << QString() << QStringList() << false << QStringList();
    QTest::newRow("port refusing") << true << false << QString() << QString() << QStringList{question} << false
                                   << QStringList();
    QTest::newRow("system save not written") << true << true << sysSave << QString() << QStringList{question}
                                             << false << QStringList();
    // The system save stored, then a factory save never written or one
    // that cannot be built: the refusal's or the dictionary's tip in place
    // of the page's own failure.
    QTest::newRow("factory save not written") << true << true << factorySave << QString()
                                              << QStringList{question} << false << QStringList{sysSave};
    QTest::newRow("factory save not built") << true << true << QString() << factorySave
                                            << QStringList{question} << true << QStringList{sysSave};
}

void TestParamHubs::factorySaveRefusedWithoutTheController()
{
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(QString, refusedFrom);
    QFETCH(QString, missing);
    QFETCH(QStringList, shown);
    QFETCH(bool, notBuilt);
    QFETCH(QStringList, commands);
    auto* page = Open<FormParamSetSysInner>(kPageSysInner);
    QVERIFY(page);
    if (!missing.isEmpty()) {
        // A machine built anew, as a restart does, on a dictionary without it.
        const QString path = QStringLiteral("without.db");
        QVERIFY(DictionaryWithout(missing, path));
        QVERIFY(RebuildMachineOn(path));
    }
    m_link.window->m_bInnerParamSaved = false;
    RefusingLink refusing(*m_sim, online, portOpen);
    QVERIFY(refusing.PortAsAsked());
    refusing.dialogs.SetAnswer(true);
    // Refused from the system save, nothing answers from the start; from
    // the factory save, once the system save before it is written.
    const QByteArray sysSave = PortRefusingFrom::CommandFrame(QStringLiteral("CmdSaveToSysFile"));
    const bool fromSysSave = refusedFrom == QLatin1String("CmdSaveToSysFile");
    const ShortSendWaits unanswered(fromSysSave);
    std::optional<PortRefusingFrom> port;
    if (!refusedFrom.isEmpty()) {
        const QByteArray refusedFrame = PortRefusingFrom::CommandFrame(refusedFrom);
        QVERIFY(!refusedFrame.isEmpty());
        port.emplace(fromSysSave ? PortRefusingFrom::Frame(QByteArray()) : PortRefusingFrom::Frame(sysSave),
                     PortRefusingFrom::Frame(refusedFrame));
    }
    const RefusedSendCount refusedSends(&RefusedSendCount::OnTheGuiThread);
    QStringList texts;
    AnswerDialogs(&texts);
    page->m_pBtnSaveFactory->click();
    ModalDriver::CancelAll();
    QCOMPARE(texts, QStringList());
    QCOMPARE(refusing.dialogs.questions, shown);
    QCOMPARE(refusing.dialogs.tips, QStringList{notBuilt ? NotBuiltTipText() : OfflineTipText()});
    // Nothing after the step: one send never written where the port
    // refuses, and no other (the factory save after a system save never
    // written would be refused as well); the port refused that send's
    // tries and no other write.
    QCOMPARE(refusedSends.Count(), online && !notBuilt ? 1 : 0);
    if (port) {
        QCOMPARE(port->OthersRefused(), QStringList());
        QCOMPARE(port->PickedRefused(), int(Machine::kSendTries));
    }
    QCOMPARE(Commands(*m_sim), commands);
    // Besides the page's polls (read requests), which go on every 500 ms
    // while the question is up however long that takes, nothing but the
    // commands reached the controller.
    int notPolls = 0;
    for (const ReceivedFrame& f : m_sim->Received())
        notPolls += f.type == 0x02 ? 0 : 1;
    QCOMPARE(notPolls, commands.size());
    QCOMPARE(m_store->SysStores(), commands.size());
    QCOMPARE(m_store->FactoryStores(), 0);
    QVERIFY(!QFile::exists(SimStore::FactoryFile()));
    // The page's changes still wait for their save.
    QVERIFY(!m_link.window->m_bInnerParamSaved);
}

void TestParamHubs::saveKeyBlinksWhileUnsaved()
{
    auto* page = Open<FormParamSetSysInner>(kPageSysInner);
    QVERIFY(page);
    m_link.window->m_bInnerParamSaved = false;
    QList<QColor> colours;
    for (int i = 0; i < 4; ++i) {
        page->BlinkSave();
        colours << page->m_pBtnSave->m_colorFill;
    }
    QVERIFY(colours.contains(kYellow) && colours.contains(kGrey));
    QVERIFY(colours[0] != colours[1] && colours[1] != colours[2]);
    page->m_pBtnSave->click(); // acknowledged
    QVERIFY(m_link.window->m_bInnerParamSaved);
    page->BlinkSave();
    QCOMPARE(page->m_pBtnSave->m_colorFill, kGrey);
    page->BlinkSave();
    QCOMPARE(page->m_pBtnSave->m_colorFill, kGrey);
}

void TestParamHubs::pictures_data()
{
    PictureLanguages();
}

void TestParamHubs::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    QFile::remove(AccessChallenge::DefaultSettingsPath());
    const struct {
        const char* code;
        QString name;
    } hubs[] = {{"580317", QStringLiteral("FormParamSetSysAdvance")},
                {"61472953", QStringLiteral("FormParamSetSysInner")}};
    for (const auto& hub : hubs) {
        auto* gate = Open<FormSysSet>(kPageSysSet);
        QVERIFY(gate);
        gate->OpenGate(QString::fromLatin1(hub.code));
        QCOMPARE(QString::fromLatin1(m_link.window->CurrentPageEntry().page->metaObject()->className()), hub.name);
        // Pictured by the full program's screen test; here only no Chinese in English.
        QCoreApplication::processEvents();
        if (language == QLatin1String("English"))
            QCOMPARE(ChineseOnShow(m_link.window), QStringList());
        m_link.window->GoHome();
    }
}

QTEST_MAIN(TestParamHubs)
#include "tst_paramhubs.moc"
