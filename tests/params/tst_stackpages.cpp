// The feeder-stack and IC-stack pages over the main window and the
// simulated controller: paging and edits on the stack rows (refused
// offline and with the port refusing), teaching with
// the range check and its refusal when the move never went out, and the
// initialisation of stacks 2 to 29 from stack 1 on its worker thread, read
// back from the controller's table.

#include "../common/MainWindowOnLink.h"
#include "ParamPageSupport.h"
#include "app/PageRegistrations.h"
#include "calib/DlgStOriInit.h"
#include "core/DebugBlock.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "params/FormParamSetSysIC.h"
#include "params/FormParamSetSysST.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgTip.h"
#include "shell/DlgWaiting.h"
#include "shell/OrientDialogRegistry.h"
#include "tests/common/TimeScale.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>

using namespace ParamPageSupport;

namespace {

int InhaleX(int n) { return 104 + 8 * n; }
int StationX(int n) { return 1032 + 20 * n + 4; }

QList<S_DebugBlock> MotionBlocks(const CtrlSim& sim)
{
    QList<S_DebugBlock> blocks;
    for (const ReceivedFrame& f : sim.Received()) {
        if (f.type == 0x80 && f.id == 7 && f.data.size() == int(sizeof(S_DebugBlock))) {
            S_DebugBlock b;
            memcpy(&b, f.data.constData(), sizeof b);
            blocks << b;
        }
    }
    return blocks;
}

// Sees every waiting dialog that shows (its text) and hides, however briefly.
class WaitingWatch : public QObject
{
public:
    WaitingWatch() { qApp->installEventFilter(this); }
    ~WaitingWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* w = qobject_cast<DlgWaiting*>(watched)) {
            if (event->type() == QEvent::Show)
                shown << w->m_strText;
            else if (event->type() == QEvent::Hide)
                ++hidden;
        }
        return false;
    }
    QStringList shown;
    int hidden = 0;
};

} // namespace

class TestStackPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void feederRowsAndPaging();
    void feederEdit_data();
    void feederEdit();
    void feederTeach_data();
    void feederTeach();
    void teachRefusedWithoutTheMove_data();
    void teachRefusedWithoutTheMove();
    void initialisation_data();
    void initialisation();
    void initialisationAfterATypedStackOne_data();
    void initialisationAfterATypedStackOne();
    void initialisationReportsRefusedWrites();
    void initialisationWritesBeyondTheTravel();
    void leavingStopsTheInitialisation();
    void icRowsTeachAndMarks();
    void pictures_data();
    void pictures();

private:
    template <typename T>
    T* Open(int pageId);
    void FakeOrient(int result, double x, double y);

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    QList<OrientRequest> m_orients;
};

void TestStackPages::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterParamPages();
}

void TestStackPages::init()
{
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_orients.clear();
}

void TestStackPages::cleanup()
{
    ModalDriver::CancelAll();
    m_link.Close();
    OrientDialogRegistry::Register({});
}

template <typename T>
T* TestStackPages::Open(int pageId)
{
    if (!m_link.window->OpenPage(pageId))
        return nullptr;
    return qobject_cast<T*>(m_link.window->CurrentPageEntry().page);
}

void TestStackPages::FakeOrient(int result, double x, double y)
{
    OrientDialogRegistry::Register([this, result, x, y](QWidget*, const OrientRequest& r) {
        m_orients << r;
        OrientOutcome o;
        o.result = result;
        o.x = x;
        o.y = y;
        return o;
    });
}

void TestStackPages::feederRowsAndPaging()
{
    SetS32(*m_sim, StationX(29), 12345);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("料栈原点设置"));
    QCOMPARE(page->Rows().Count(), 120);
    QCOMPARE(page->CaptionButton(0, 0)->text(), QStringLiteral("0"));
    // Stack 0's pick offset can be neither typed nor taught; its tape pull can.
    QVERIFY(!page->ValueButton(0, 0)->isEnabled() && !page->ValueButton(0, 1)->isEnabled());
    QVERIFY(!page->CaptionButton(0, 0)->isEnabled());
    QVERIFY(page->CaptionButton(0, 1)->isEnabled() && page->ValueButton(0, 2)->isEnabled());
    QVERIFY(!page->m_pBtnUp->isEnabled() && !page->m_pBtnPageUp->isEnabled());
    for (int expected : {6, 12, 18, 24, 24}) {
        page->m_pBtnPageDown->click();
        QCOMPARE(page->Rows().Top(), expected);
    }
    QVERIFY(!page->m_pBtnDown->isEnabled() && !page->m_pBtnPageDown->isEnabled());
    QCOMPARE(page->CaptionButton(5, 1)->text(), QStringLiteral("29"));
    QVERIFY(page->ValueButton(0, 0)->isEnabled());
    // The page asks for its own blocks while shown.
    QTRY_COMPARE(page->ValueButton(5, 2)->text(), QStringLiteral("123.45"));
    page->m_pBtnUp->click();
    QCOMPARE(page->Rows().Top(), 23);
    page->m_pBtnDown->click();
    QCOMPARE(page->Rows().Top(), 24);
}

void TestStackPages::feederEdit_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("link"); // LinkState
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("written");
    const int online = LinkOnline;
    QTest::newRow("pick X of stack 5") << 5 << 0 << "1.5" << InhaleX(5) << online << true << 150;
    QTest::newRow("tape Y at its maximum") << 2 << 3 << "463" << StationX(2) + 4 << online << true << 46300;
    QTest::newRow("tape Y one unit beyond") << 2 << 3 << "463.01" << StationX(2) + 4 << online << false << 0;
    QTest::newRow("pick Y at its signed minimum") << 5 << 1 << "-463" << InhaleX(5) + 4 << online << true << -46300;
    QTest::newRow("pick Y one unit below") << 5 << 1 << "-463.01" << InhaleX(5) + 4 << online << false << 0;
    // Refused with the tip: no stack marked, nothing to save.
    QTest::newRow("pick X of stack 5, offline") << 5 << 0 << "1.5" << InhaleX(5) << int(LinkOffline) << false << 0;
    QTest::newRow("pick X of stack 5, port refusing")
        << 5 << 0 << "1.5" << InhaleX(5) << int(LinkPortRefuses) << false << 0;
}

void TestStackPages::feederEdit()
{
    QFETCH(int, row);
    QFETCH(int, code);
    QFETCH(QString, entry);
    QFETCH(int, at);
    QFETCH(int, link);
    QFETCH(bool, accepted);
    QFETCH(int, written);
    SetS32(*m_sim, at, 99);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    m_link.window->m_bInnerParamSaved = true;
    QString tip;
    OperatorWatch watch;
    AnswerKeypad(entry, &tip);
    watch.Press(*m_sim, link, [page, row, code] { page->EditParam(row, code); });
    const bool refused = link != LinkOnline;
    QCOMPARE(watch.shown.names.contains(QStringLiteral("DlgParamNumSet")), link != LinkOffline);
    QCOMPARE(watch.dialogs.tips, refused ? QStringList{OfflineTipText()} : QStringList());
    QCOMPARE(WrittenOffsets(*m_sim), accepted ? QList<int>{at} : QList<int>());
    QCOMPARE(SimS32(*m_sim, at), accepted ? written : 99);
    QCOMPARE(tip, accepted || refused ? QString() : QStringLiteral("参数设置不在范围内"));
    QCOMPARE(m_link.window->m_bInnerParamSaved, !accepted);
    // The stack's key of that group is marked, also after paging away and
    // back: it was touched, whatever came of it.
    page->m_pBtnPageDown->click();
    page->m_pBtnPageUp->click();
    QCOMPARE(page->CaptionButton(row, code / 2)->m_colorFill, QColor(0, 0, 255));
    QCOMPARE(page->CaptionButton(row, 1 - code / 2)->m_colorFill, QColor(175, 175, 175));
}

void TestStackPages::feederTeach_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("blockX");
    QTest::addColumn<int>("blockY");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // From tape pull (100.00, 50.00), pick offset (1.50, -2.00) and the pin
    // at (10.00, -5.00): the pick point lies below the pin.
    QTest::newRow("pick offset") << 0 << 0.25 << -0.50 << 11150 << 4300 << 107 << true << 175 << -250;
    QTest::newRow("pick offset beyond its field") << 0 << 0.25 << -3.0e7 << 11150 << 4300 << 107 << false << 0 << 0;
    QTest::newRow("tape pull") << 1 << 0.25 << -0.50 << 10000 << 5000 << 108 << true << 10025 << 4950;
}

void TestStackPages::feederTeach()
{
    QFETCH(int, group);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, kind);
    QFETCH(bool, accepted);
    SetS32(*m_sim, StationX(5), 10000);
    SetS32(*m_sim, StationX(5) + 4, 5000);
    SetS32(*m_sim, InhaleX(5), 150);
    SetS32(*m_sim, InhaleX(5) + 4, -200);
    SetS32(*m_sim, 936, 1000); // PinX
    SetS32(*m_sim, 940, -500); // PinY
    FakeOrient(1, dx, dy);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    m_link.window->m_bInnerParamSaved = true;
    m_sim->ClearReceived();
    QString tip;
    ModalDriver::WhenModal([&tip](QWidget* w) {
        tip = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    }, 3000);
    // The page shows the stored offsets, negative ones too.
    QTRY_COMPARE(page->ValueButton(5, 1)->text(), QStringLiteral("-2.00"));
    page->CaptionButton(5, group)->click();
    QCOMPARE(MotionBlocks(*m_sim).size(), 1);
    QTEST(MotionBlocks(*m_sim).first().nX, "blockX");
    QTEST(MotionBlocks(*m_sim).first().nY, "blockY");
    QCOMPARE(int(MotionBlocks(*m_sim).first().nTool), 3);
    QCOMPARE(m_orients.size(), 1);
    QCOMPARE(m_orients[0].kind, kind);
    QCOMPARE(m_orients[0].tool, group == 0 ? 1 : 4);
    QCOMPARE(m_orients[0].stationNo, 5);
    const int at = group == 0 ? InhaleX(5) : StationX(5);
    if (accepted) {
        QCOMPARE(tip, QString());
        QTEST(SimS32(*m_sim, at), "x");
        QTEST(SimS32(*m_sim, at + 4), "y");
    } else {
        QCOMPARE(tip, QStringLiteral("参数设置不在范围内"));
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    }
    QCOMPARE(page->CaptionButton(5, group)->m_colorFill, QColor(0, 0, 255));
    QVERIFY(!m_link.window->m_bInnerParamSaved);
    if (!accepted || group != 0)
        return;
    // The taught negative offset shows, and the keypad (its sign key
    // offered by the signed range) takes it again.
    QTRY_COMPARE(page->ValueButton(5, 1)->text(), QStringLiteral("-2.50"));
    SetS32(*m_sim, InhaleX(5) + 4, 0);
    m_sim->ClearReceived();
    tip.clear();
    AnswerKeypad(QStringLiteral("-2.50"), &tip);
    page->EditParam(5, 1);
    QCOMPARE(tip, QString());
    QCOMPARE(WrittenOffsets(*m_sim), QList<int>{InhaleX(5) + 4});
    QCOMPARE(SimS32(*m_sim, InhaleX(5) + 4), -250);
}

void TestStackPages::teachRefusedWithoutTheMove_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("group"); // the feeder page's pick (0) or tape-pull (1) key
    QTest::addColumn<bool>("online");
    QTest::newRow("pick offset, offline") << int(kPageSysST) << 0 << false;
    QTest::newRow("tape pull, offline") << int(kPageSysST) << 1 << false;
    QTest::newRow("IC stack, offline") << int(kPageSysIC) << 0 << false;
    QTest::newRow("tape pull, port refusing") << int(kPageSysST) << 1 << true;
    QTest::newRow("IC stack, port refusing") << int(kPageSysIC) << 0 << true;
}

void TestStackPages::teachRefusedWithoutTheMove()
{
    QFETCH(int, page);
    QFETCH(int, group);
    QFETCH(bool, online);
    SetS32(*m_sim, StationX(5), 10000);
    SetS32(*m_sim, StationX(63), 25000);
    FakeOrient(1, -0.50, 0.25);
    ParamListPage* list = page == kPageSysST ? static_cast<ParamListPage*>(Open<FormParamSetSysST>(page))
                                             : Open<FormParamSetSysIC>(page);
    QVERIFY(list);
    m_link.window->m_bInnerParamSaved = true;
    RefusingLink refusing(*m_sim, online, !online);
    QVERIFY(refusing.PortAsAsked());
    const int row = page == kPageSysST ? 5 : 3;
    list->CaptionButton(row, group)->click();
    QCOMPARE(refusing.shown.names, QStringList());
    QCOMPARE(m_orients.size(), 0);
    QCOMPARE(refusing.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(g_bOnline, online);
    // Nothing reached the controller, nothing changed.
    QCOMPARE(MotionBlocks(*m_sim).size(), 0);
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    QCOMPARE(SimS32(*m_sim, StationX(5)), 10000);
    QCOMPARE(SimS32(*m_sim, StationX(63)), 25000);
    QVERIFY(m_link.window->m_bInnerParamSaved);
    // No key is marked as touched, also after paging away and back.
    list->m_pBtnPageDown->click();
    list->m_pBtnPageUp->click();
    for (int r = 0; r < ParamListPage::kRows; ++r) {
        for (int g = 0; g < (page == kPageSysST ? 2 : 1); ++g)
            QCOMPARE(list->CaptionButton(r, g)->m_colorFill, QColor(175, 175, 175));
    }
}

void TestStackPages::initialisation_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<bool>("tape");
    QTest::newRow("both") << true << true << true;
    QTest::newRow("tape positions only") << true << false << true;
    QTest::newRow("pick offsets only") << true << true << false;
    QTest::newRow("cancelled") << false << true << true;
}

void TestStackPages::initialisation()
{
    QFETCH(bool, accept);
    QFETCH(bool, pick);
    QFETCH(bool, tape);
    for (int n = 0; n < 30; ++n) {
        SetS32(*m_sim, InhaleX(n), 11 + n);
        SetS32(*m_sim, InhaleX(n) + 4, 22 + n);
        SetS32(*m_sim, StationX(n), 33 + n);
        SetS32(*m_sim, StationX(n) + 4, 44 + n);
    }
    // Stack 1's pick point lies left of and below its pin.
    SetS32(*m_sim, InhaleX(1), -150);
    SetS32(*m_sim, InhaleX(1) + 4, -250);
    SetS32(*m_sim, StationX(1), 20000);
    SetS32(*m_sim, StationX(1) + 4, 5000);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    // The waiting dialog may be up for only a moment (nothing to write).
    WaitingWatch watch;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("料栈原点初始化"));
        QVERIFY(!dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->isChecked() && !dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->isChecked());
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->setChecked(pick);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(tape);
        ModalDriver::Press(dlg, accept ? QStringLiteral("确定") : QStringLiteral("取消"));
    });
    QElapsedTimer clock;
    clock.start();
    page->m_pBtnStOriInit->click();
    QVERIFY(finished.count() == 1 || finished.wait(10000 * TimeScale()));
    // The waiting dialog appeared and closed at the worker's end, not at
    // its 8 s limit.
    QCOMPARE(watch.shown, QStringList{QStringLiteral("正在初始化料栈坐标...")});
    QCOMPARE(watch.hidden, 1);
    QVERIFY(clock.elapsed() < 6000);
    QVERIFY(!page->IsInitialising());
    QVERIFY(page->m_pBtnStOriInit->isEnabled());
    for (int n = 0; n < 30; ++n) {
        const bool set = accept && n >= 2;
        QCOMPARE(SimS32(*m_sim, InhaleX(n)), set && pick ? -150 : n == 1 ? -150 : 11 + n);
        QCOMPARE(SimS32(*m_sim, InhaleX(n) + 4), set && pick ? -250 : n == 1 ? -250 : 22 + n);
        QCOMPARE(SimS32(*m_sim, StationX(n)), set && tape ? 20000 : n == 1 ? 20000 : 33 + n);
        QCOMPARE(SimS32(*m_sim, StationX(n) + 4), set && tape ? 5000 + 1300 * (n - 1) : n == 1 ? 5000 : 44 + n);
    }
    if (accept && tape)
        QCOMPARE(SimS32(*m_sim, StationX(29) + 4), 41400);
}

void TestStackPages::initialisationAfterATypedStackOne_data()
{
    QTest::addColumn<int>("code");      // the value typed for stack 1: pick X (0) or tape-pull X (2)
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("answered"); // the controller answers reads of stack 1
    QTest::newRow("pick offset") << 0 << "5.00" << 500 << true;
    QTest::newRow("tape-pull position") << 2 << "250.00" << 25000 << true;
    QTest::newRow("pick offset, read unanswered") << 0 << "5.00" << 500 << false;
    QTest::newRow("tape-pull position, read unanswered") << 2 << "250.00" << 25000 << false;
}

void TestStackPages::initialisationAfterATypedStackOne()
{
    QFETCH(int, code);
    QFETCH(QString, entry);
    QFETCH(int, typed);
    QFETCH(bool, answered);
    const bool pick = code == 0;
    const int at = pick ? InhaleX(1) : StationX(1);
    const int groupAt = pick ? 104 : 1036; // the group's X of stack 0
    const int step = pick ? 8 : 20;
    for (int n = 0; n < 30; ++n) {
        SetS32(*m_sim, InhaleX(n), 11 + n);
        SetS32(*m_sim, InhaleX(n) + 4, 22 + n);
        SetS32(*m_sim, StationX(n), 33 + n);
        SetS32(*m_sim, StationX(n) + 4, 44 + n);
    }
    SetS32(*m_sim, InhaleX(1), 100);
    SetS32(*m_sim, InhaleX(1) + 4, -250);
    SetS32(*m_sim, StationX(1), 20000);
    SetS32(*m_sim, StationX(1) + 4, 5000);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    // The page's read of stack 1 brought the controller's values into the copy.
    QTRY_VERIFY(g_pMachine->HoldsSysBytes(InhaleX(1), 8) && g_pMachine->HoldsSysBytes(StationX(1), 8));
    QString tip;
    AnswerKeypad(entry, &tip);
    page->EditParam(1, code);
    ModalDriver::CancelAll(); // the watch for a tip that did not come
    QCOMPARE(tip, QString());
    QCOMPARE(SimS32(*m_sim, at), typed);
    // Paged past stack 1 at once: no poll reads it again, and the copy
    // keeps the old value, which it no longer counts as the controller's.
    page->m_pBtnPageDown->click();
    QVERIFY(!g_pMachine->HoldsSysBytes(at, 4));
    boost::any shown;
    g_pMachine->GetParamVal(pick ? QStringLiteral("InhaleX_1") : QStringLiteral("StationX_1"), 1, shown);
    QCOMPARE(boost::any_cast<int>(shown), pick ? 100 : 20000);
    QVERIFY(g_pMachine->HoldsSysBytes(at + 4, 4));

    constexpr quint8 kTypeRead = 0x02;
    const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeRead, 1);
    if (!answered) {
        m_sim->Responder().On(kTypeRead, 1, [usual, at](const ReceivedFrame& f) {
            const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
            const int count = quint8(f.data[2]) | quint8(f.data[3]) << 8;
            return offset < at + 8 && at < offset + count ? QList<QByteArray>() : usual(f);
        });
    }
    m_sim->ClearReceived();
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    QString report;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->setChecked(pick);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(!pick);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    WhenDialog<DlgTip>([&](DlgTip* w) {
        report = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    page->m_pBtnStOriInit->click();
    QVERIFY(finished.count() == 1 || finished.wait(15000 * TimeScale()));

    for (int n = 0; n < 30; ++n) {
        const int x = groupAt + step * n;
        const bool set = answered && n >= 2;
        const qint32 oldX = n == 1 ? typed : (pick ? 11 : 33) + n;
        const qint32 oldY = n == 1 ? (pick ? -250 : 5000) : (pick ? 22 : 44) + n;
        QCOMPARE(SimS32(*m_sim, x), set ? typed : oldX);
        QCOMPARE(SimS32(*m_sim, x + 4), !set ? oldY : pick ? -250 : 5000 + 1300 * (n - 1));
    }
    // Only what the copy did not hold of stack 1 was read.
    QList<int> stackOneReads;
    for (const ReceivedFrame& f : m_sim->Received()) {
        const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        if (f.type == kTypeRead && f.id == 1 && offset >= at && offset < at + 8)
            stackOneReads << offset << (quint8(f.data[2]) | quint8(f.data[3]) << 8);
    }
    if (answered) {
        QCOMPARE(stackOneReads, (QList<int>{at, 4}));
        QCOMPARE(report, QString());
    } else {
        // The reader's three tries; then nothing of the group is written.
        QCOMPARE(stackOneReads, (QList<int>{at, 4, at, 4, at, 4}));
        QVERIFY(WrittenOffsets(*m_sim).isEmpty());
        QStringList all;
        for (int n = 2; n < 30; ++n)
            all << QString::number(n);
        QCOMPARE(report, QStringLiteral("以下料栈未能初始化: ") + all.join(QStringLiteral(", ")));
    }
}

void TestStackPages::initialisationReportsRefusedWrites()
{
    SetS32(*m_sim, StationX(1), 20000);
    SetS32(*m_sim, StationX(1) + 4, 5000);
    const int refusedAt = StationX(7) + 4;
    // The refused write waits out its three tries; the others go at once.
    const int kRefusedRunMs = 15000;
    const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeParamWrite, 1);
    m_sim->Responder().On(kTypeParamWrite, 1, [usual, refusedAt](const ReceivedFrame& f) {
        const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        return offset == refusedAt ? QList<QByteArray>() : usual(f);
    });
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    QString report;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(true);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    bool busyWhileWaiting = false;
    WhenDialog<DlgWaiting>([&](DlgWaiting*) {
        // While it runs the key is off and a press starts nothing.
        busyWhileWaiting = page->IsInitialising() && !page->m_pBtnStOriInit->isEnabled();
        page->btnStOriInitClicked();
    });
    WhenDialog<DlgTip>(
        [&](DlgTip* w) {
            report = TipText(w);
            ModalDriver::Press(w, QStringLiteral("确定"));
        },
        kRefusedRunMs);
    page->m_pBtnStOriInit->click();
    QVERIFY(finished.count() == 1 || finished.wait(kRefusedRunMs * TimeScale()));
    QVERIFY(busyWhileWaiting);
    QCOMPARE(report, QStringLiteral("以下料栈未能初始化: 7"));
    for (int n = 2; n < 30; ++n) {
        QCOMPARE(SimS32(*m_sim, StationX(n)), 20000);
        QCOMPARE(SimS32(*m_sim, StationX(n) + 4), n == 7 ? 0 : 5000 + 1300 * (n - 1));
    }
}

void TestStackPages::initialisationWritesBeyondTheTravel()
{
    // From 300.00 mm, 13.00 mm a stack passes the 463.00 mm travel at stack
    // 14: written all the same, as computed; the controller reports such a
    // position when the stack record is sent.
    SetS32(*m_sim, StationX(1), 20000);
    SetS32(*m_sim, StationX(1) + 4, 30000);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    QString report;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(true);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    WhenDialog<DlgTip>([&](DlgTip* w) {
        report = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    page->m_pBtnStOriInit->click();
    QVERIFY(finished.count() == 1 || finished.wait(15000 * TimeScale()));
    QCOMPARE(report, QString());
    for (int n = 2; n < 30; ++n)
        QCOMPARE(SimS32(*m_sim, StationX(n) + 4), 30000 + 1300 * (n - 1));
    QCOMPARE(SimS32(*m_sim, StationX(29) + 4), 66400);
}

void TestStackPages::leavingStopsTheInitialisation()
{
    // A silent controller: no write is answered.
    m_sim->Responder().On(kTypeParamWrite, 1, [](const ReceivedFrame&) { return QList<QByteArray>(); });
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->setChecked(true);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(true);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    // The waiting dialog ends as at its limit, while the worker still writes.
    WhenDialog<DlgWaiting>([](DlgWaiting* w) { w->reject(); });
    page->m_pBtnStOriInit->click();
    QVERIFY(page->IsInitialising());
    QString report;
    WhenDialog<DlgTip>([&](DlgTip* w) {
        report = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    m_link.window->m_bInnerParamSaved = true;
    // Leave while the first write is in flight.
    QTRY_VERIFY(!WrittenOffsets(*m_sim).isEmpty());
    QPointer<FormParamSetSysST> leaving(page);
    QElapsedTimer clock;
    clock.start();
    m_link.window->GoBack();
    QTRY_VERIFY(leaving.isNull());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageHome));
    QStringList all;
    for (int n = 2; n < 30; ++n)
        all << QString::number(n);
    QTRY_COMPARE(report, QStringLiteral("以下料栈未能初始化: ") + all.join(QStringLiteral(", ")));
    // Only stack 2's first write went out (perhaps tried again) and was
    // abandoned; no other followed.
    for (int offset : WrittenOffsets(*m_sim))
        QCOMPARE(offset, InhaleX(2));
}

void TestStackPages::icRowsTeachAndMarks()
{
    SetS32(*m_sim, StationX(63), 25000);
    SetS32(*m_sim, StationX(63) + 4, 12000);
    FakeOrient(1, -0.50, 0.25);
    auto* page = Open<FormParamSetSysIC>(kPageSysIC);
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("IC栈原点设置"));
    QCOMPARE(page->CaptionButton(0)->text(), QStringLiteral("60"));
    for (int r = 0; r < 6; ++r)
        QCOMPARE(page->CaptionButton(r)->m_colorFill, QColor(175, 175, 175));
    for (int expected : {6, 12, 14}) {
        page->m_pBtnPageDown->click();
        QCOMPARE(page->Rows().Top(), expected);
    }
    QCOMPARE(page->CaptionButton(5)->text(), QStringLiteral("79"));
    QVERIFY(!page->m_pBtnDown->isEnabled());
    page->m_pBtnPageUp->click();
    page->m_pBtnPageUp->click();
    page->m_pBtnPageUp->click();
    QCOMPARE(page->Rows().Top(), 0);

    m_sim->ClearReceived();
    page->CaptionButton(3)->click();
    QCOMPARE(MotionBlocks(*m_sim).size(), 1);
    QCOMPARE(MotionBlocks(*m_sim).first().nX, 25000);
    QCOMPARE(MotionBlocks(*m_sim).first().nY, 12000);
    QCOMPARE(m_orients.size(), 1);
    QCOMPARE(m_orients[0].kind, 130);
    QCOMPARE(m_orients[0].stationNo, 64);
    QCOMPARE(SimS32(*m_sim, StationX(63)), 24950);
    QCOMPARE(SimS32(*m_sim, StationX(63) + 4), 12025);
    QCOMPARE(page->CaptionButton(3)->m_colorFill, QColor(0, 0, 255));
    page->m_pBtnDown->click();
    QCOMPARE(page->CaptionButton(2)->m_colorFill, QColor(0, 0, 255));
    QCOMPARE(page->CaptionButton(3)->m_colorFill, QColor(175, 175, 175));
}

void TestStackPages::pictures_data()
{
    PictureLanguages();
}

void TestStackPages::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    // A set-up machine's stack positions, read by the main window while
    // each page is shown.
    FillSetUpTable(*m_sim);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    int values = 0;
    QTRY_COMPARE(NotAsSetUp(page, &values), QStringList());
    QCOMPARE(values, 24);
    QCOMPARE(page->ValueButton(1, 0)->text(), QStringLiteral("12.00"));
    QCOMPARE(page->ValueButton(2, 3)->text(), QStringLiteral("63.00"));
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysST"), language), QStringList());
    bool shown = false;
    QStringList chinese;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->setChecked(true);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(true);
        chinese = Picture(dlg, QStringLiteral("DlgStOriInit"), language);
        shown = true;
        ModalDriver::Press(dlg, QCoreApplication::translate("DlgStOriInit", "取消"));
    });
    page->m_pBtnStOriInit->click();
    QVERIFY(shown);
    QCOMPARE(chinese, QStringList());
    auto* ic = Open<FormParamSetSysIC>(kPageSysIC);
    QVERIFY(ic);
    QTRY_COMPARE(NotAsSetUp(ic, &values), QStringList());
    QCOMPARE(values, 12);
    QCOMPARE(ic->ValueButton(5, 1)->text(), QStringLiteral("140.00"));
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysIC"), language), QStringList());
}

QTEST_MAIN(TestStackPages)
#include "tst_stackpages.moc"
