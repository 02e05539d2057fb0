// The feeder-stack and IC-stack pages over the main window and the
// simulated controller: paging and edits on the stack rows (refused
// offline and with the port refusing), teaching with
// the range check and its refusal when the move never went out, which
// teaches mark the page changed (and the tip of values written nowhere),
// and the initialisation of stacks 2 to 29 from stack 1 on its worker
// thread, read back from the controller's table (refused offline before
// its question, ended by a send that never reached the port, marking the
// page changed once it wrote a value, also on a page left by Main before
// the factory page asks about its changes).

#include "../common/DictionaryWithout.h"
#include "../common/MainWindowOnLink.h"
#include "../common/HeldSysCopy.h"
#include "../common/QueuedRecorder.h"
#include "../common/RefusedSendCount.h"
#include "ParamPageSupport.h"
#include "app/PageRegistrations.h"
#include "calib/DlgStOriInit.h"
#include "calib/SysSetStCoordInitThread.h"
#include "core/DebugBlock.h"
#include "core/MachineComm.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "params/FormParamSetSysIC.h"
#include "params/FormParamSetSysInner.h"
#include "params/FormParamSetSysST.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgTip.h"
#include "shell/DlgWaiting.h"
#include "shell/OrientDialogRegistry.h"
#include "tests/common/TimeScale.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <limits>
#include <optional>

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

// The values the initialisation's rows start from: stack n's pick offset
// (11 + n, 22 + n) and tape-pull position (33 + n, 44 + n); stack 1's pick
// point left of and below its pin at (-1.50, -2.50), its tape pulled at
// (200.00, 50.00).
enum StackField { PickX, PickY, TapeX, TapeY };

int FieldAt(int stack, int field)
{
    return field < TapeX ? InhaleX(stack) + 4 * field : StationX(stack) + 4 * (field - TapeX);
}

qint32 SetUpS32(int stack, int field)
{
    if (stack == 1)
        return QList<qint32>{-150, -250, 20000, 5000}.at(field);
    return 11 * (field + 1) + stack;
}

// What a run with both boxes ticked writes for stack 2 to 29.
qint32 InitialisedS32(int stack, int field)
{
    return field == TapeY ? SetUpS32(1, TapeY) + 1300 * (stack - 1) : SetUpS32(1, field);
}

void SetStacks(CtrlSim& sim)
{
    for (int n = 0; n < 30; ++n) {
        for (int field = PickX; field <= TapeY; ++field)
            SetS32(sim, FieldAt(n, field), SetUpS32(n, field));
    }
}

// How stack 7's tape-pull Y fares in a row of the initialisation.
enum StackSevenY { SevenYTaken, SevenYNotBuilt, SevenYUnanswered };

// Whether a send is the initialisation worker's.
bool OnTheWorker()
{
    return qobject_cast<SysSetStCoordInitThread*>(QThread::currentThread()) != nullptr;
}

// The worker whose send the port refused (noted on the worker as it says
// so), for a row that waits for its end without taking it.
std::atomic<QThread*> s_refusedWorker{nullptr};

bool NoteRefusedWorker()
{
    if (!OnTheWorker())
        return false;
    s_refusedWorker = QThread::currentThread();
    return true;
}

// Presses `key` with the mouse as the window system delivers a press: as
// an event, so what the press deletes later (a page it left) goes once the
// event loop runs again after it, not inside a dialog's loop the press
// opened. A plain click() from the test function, outside every event,
// would have it go there. No event queued before is taken first.
void PressAsDelivered(QAbstractButton* key)
{
    const QPoint at = key->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, key->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, key->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(key, &press);
    QCoreApplication::sendEvent(key, &release);
}

// Answers the initialisation's question with the two choices given and 确定.
void AcceptInitialisation(bool pick, bool tape)
{
    ModalDriver::WhenModal([pick, tape](QWidget* w) {
        auto* dlg = qobject_cast<DlgStOriInit*>(w);
        QVERIFY(dlg);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->setChecked(pick);
        dlg->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(tape);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
}

// Answers every modal dialog that opens, from a row's start until cleanup
// drops the watcher, so none waits for an answer the row does not give,
// one that comes late included: the initialisation's question with both
// boxes ticked and 确定, its waiting dialog ended as at its limit. Any
// other dialog is noted in `other` and closed (another waiting dialog ends
// by itself).
void AnswerEveryDialog(QStringList* other)
{
    auto* looks = new QTimer(&ModalDriver::Watchers());
    looks->setInterval(ModalDriver::kLookMs);
    QObject::connect(looks, &QTimer::timeout, [other]() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        ModalDriver::RunAction(w, [other, w]() {
            if (auto* init = qobject_cast<DlgStOriInit*>(w)) {
                init->findChild<QCheckBox*>(QStringLiteral("checkBox_InitOffset"))->setChecked(true);
                init->findChild<QCheckBox*>(QStringLiteral("checkBox_InitFilmPos"))->setChecked(true);
                ModalDriver::Press(init, QStringLiteral("确定"));
            } else if (auto* waiting = qobject_cast<DlgWaiting*>(w)) {
                if (waiting->m_strText == QStringLiteral("正在初始化料栈坐标..."))
                    waiting->reject();
            } else {
                *other << QLatin1String(w->metaObject()->className());
                ModalDriver::CloseDialog(w);
            }
        });
    });
    looks->start();
}

// The operator's tips and questions while it lives, in one list in order
// ("tip: ", "question: "); each question is answered with Cancel, after
// `atQuestion` ran.
class MetDialogs : public OperatorDialogs
{
public:
    explicit MetDialogs(std::function<void()> atQuestion)
        : m_atQuestion(std::move(atQuestion))
        , m_before(CurrentOperatorDialogs())
    {
        SetOperatorDialogs(this);
    }
    ~MetDialogs() override { SetOperatorDialogs(m_before); }
    void ShowTip(const QString& text) override { met << QStringLiteral("tip: ") + text; }
    bool AskConfirm(const QString& text) override
    {
        m_atQuestion();
        met << QStringLiteral("question: ") + text;
        return false;
    }
    QStringList met;

private:
    std::function<void()> m_atQuestion;
    OperatorDialogs* m_before;
};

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
    void teachWithAPlaceUnreadMovesNothing_data();
    void teachWithAPlaceUnreadMovesNothing();
    void teachMarksThePageOnlyWhenItWrote_data();
    void teachMarksThePageOnlyWhenItWrote();
    void initialisation_data();
    void initialisation();
    void initialisationAfterATypedStackOne_data();
    void initialisationAfterATypedStackOne();
    void initialisationAndTheLink_data();
    void initialisationAndTheLink();
    void initialisationWritesBeyondTheTravel();
    void leavingStopsTheInitialisation();
    void mainWhileTheInitialisationWrites_data();
    void mainWhileTheInitialisationWrites();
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
    if (QTest::currentTestFailed()) {
        // What a failed row left to come (the report of a page that went,
        // posted as it went) shows now and is closed, not in the waits of
        // the next row, where nothing would answer it.
        ModalDriver::EndFailedTest(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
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
    // The refusal's or the range's tip, the operator's; none of the page's own.
    QCOMPARE(watch.dialogs.tips, EntryTips(refused, accepted));
    QCOMPARE(tip, QString());
    QCOMPARE(WrittenOffsets(*m_sim), accepted ? QList<int>{at} : QList<int>());
    QCOMPARE(SimS32(*m_sim, at), accepted ? written : 99);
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
    // The range tip is the operator's; a tip of the page's own is answered
    // and kept.
    OperatorWatch watch;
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
    QCOMPARE(tip, QString());
    if (accepted) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        QTEST(SimS32(*m_sim, at), "x");
        QTEST(SimS32(*m_sim, at + 4), "y");
    } else {
        QCOMPARE(watch.dialogs.tips, QStringList{QStringLiteral("参数设置不在范围内")});
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    }
    QCOMPARE(page->CaptionButton(5, group)->m_colorFill, QColor(0, 0, 255));
    // Values refused by their field were not written: nothing to save.
    QCOMPARE(m_link.window->m_bInnerParamSaved, !accepted);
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
    QCOMPARE(watch.dialogs.tips, QStringList());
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
    QTest::newRow("pick offset, port refusing") << int(kPageSysST) << 0 << true;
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

void TestStackPages::teachWithAPlaceUnreadMovesNothing_data()
{
    QTest::addColumn<int>("group"); // the pick (0) or tape-pull (1) key
    QTest::addColumn<int>("at");    // the place the copy holds as not held
    QTest::newRow("pick key, pick offset unread") << 0 << InhaleX(5);
    QTest::newRow("pick key, pin unread") << 0 << 936;
    QTest::newRow("tape-pull key, pick offset unread") << 1 << InhaleX(5);
    QTest::newRow("tape-pull key, pin unread") << 1 << 936;
}

// Stack 5's tape-pull place is held; its pick offset, or the pin's place,
// is in the copy but not held (as after a restore left unanswered) and the
// controller stays silent: either key refuses with the tip, before the
// head moves, with no teaching dialog, nothing written and nothing marked.
void TestStackPages::teachWithAPlaceUnreadMovesNothing()
{
    QFETCH(int, group);
    QFETCH(int, at);
    SetS32(*m_sim, StationX(5), 10000);
    SetS32(*m_sim, StationX(5) + 4, 5000);
    FakeOrient(1, 0.25, -0.50);
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    QTRY_COMPARE(page->ValueButton(5, 2)->text(), QStringLiteral("100.00"));
    QVERIFY(HoldSysValues(StationX(5), {10000, 5000}));
    QVERIFY(HoldSysValues(InhaleX(5), {150, -200}));
    QVERIFY(HoldSysValues(936, {1000, -500}));
    QVERIFY(PutSysValuesNotHeld(at, {1, 2}));
    m_link.window->m_bInnerParamSaved = true;
    m_sim->ClearReceived();
    OperatorWatch watch;
    watch.Press(*m_sim, LinkSilent, [page, group] { page->CaptionButton(5, group)->click(); });
    QCOMPARE(watch.dialogs.tips, QStringList{UnansweredTipText()});
    QCOMPARE(watch.shown.names, QStringList());
    QCOMPARE(m_orients.size(), 0);
    QCOMPARE(MotionBlocks(*m_sim).size(), 0);
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
    QVERIFY(m_link.window->m_bInnerParamSaved);
    QCOMPARE(page->CaptionButton(5, group)->m_colorFill, QColor(175, 175, 175));
}

void TestStackPages::teachMarksThePageOnlyWhenItWrote_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("group");  // the feeder page's pick (0) or tape-pull (1) key
    QTest::addColumn<int>("result"); // the teaching dialog's
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("link");   // LinkState from the teaching dialog on
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("marked");
    const int st = kPageSysST;
    const int ic = kPageSysIC;
    const int online = LinkOnline;
    const int silent = LinkUnanswered;
    const int lost = LinkPortRefuses;
    // Written, answered or left unanswered: a change to save.
    QTest::newRow("pick offset, left unanswered") << st << 0 << 1 << 0.25 << silent << true << true;
    QTest::newRow("IC stack, answered") << ic << 0 << 1 << 0.25 << online << true << true;
    QTest::newRow("IC stack, left unanswered") << ic << 0 << 1 << 0.25 << silent << true << true;
    // Gone back from, refused by the field, or written nowhere (the port
    // lost while the dialog was open): nothing changed.
    QTest::newRow("tape pull, gone back from") << st << 1 << 0 << 0.25 << online << false << false;
    QTest::newRow("IC stack, gone back from") << ic << 0 << 0 << 0.25 << online << false << false;
    QTest::newRow("IC stack, beyond its field") << ic << 0 << 1 << -3.0e7 << online << false << false;
    QTest::newRow("tape pull, port lost in the dialog") << st << 1 << 1 << 0.25 << lost << false << false;
    QTest::newRow("IC stack, port lost in the dialog") << ic << 0 << 1 << 0.25 << lost << false << false;
}

void TestStackPages::teachMarksThePageOnlyWhenItWrote()
{
    QFETCH(int, page);
    QFETCH(int, group);
    QFETCH(int, result);
    QFETCH(double, dy);
    QFETCH(int, link);
    QFETCH(bool, written);
    QFETCH(bool, marked);
    SetS32(*m_sim, StationX(5), 10000);
    SetS32(*m_sim, StationX(63), 25000);
    std::optional<LinkStateScope> linkState;
    OrientDialogRegistry::Register([&](QWidget*, const OrientRequest& r) {
        m_orients << r;
        if (link != LinkOnline)
            linkState.emplace(*m_sim, link);
        OrientOutcome o;
        o.result = result;
        o.x = -0.50;
        o.y = dy;
        return o;
    });
    ParamListPage* list = page == kPageSysST ? static_cast<ParamListPage*>(Open<FormParamSetSysST>(page))
                                             : Open<FormParamSetSysIC>(page);
    QVERIFY(list);
    m_link.window->m_bInnerParamSaved = true;
    QString tip;
    ModalDriver::WhenModal([&tip](QWidget* w) {
        tip = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    }, 3000);
    const int row = page == kPageSysST ? 5 : 3;
    m_sim->ClearReceived();
    OperatorWatch watch;
    list->CaptionButton(row, group)->click();
    ModalDriver::CancelAll();
    QCOMPARE(m_orients.size(), 1);
    // A value its field cannot hold gets the range tip; values written
    // nowhere say so, once. Both are the operator's tips.
    QCOMPARE(tip, QString());
    QStringList tips;
    if (dy < -1.0e6)
        tips << QStringLiteral("参数设置不在范围内");
    if (link == LinkPortRefuses)
        tips << OfflineTipText();
    QCOMPARE(watch.dialogs.tips, tips);
    const int at = page == kPageSysIC ? StationX(63) : group == 0 ? InhaleX(5) : StationX(5);
    const QList<int> offsets = WrittenOffsets(*m_sim);
    const QSet<int> expected = written ? QSet<int>{at, at + 4} : QSet<int>();
    QCOMPARE(QSet<int>(offsets.begin(), offsets.end()), expected);
    QCOMPARE(m_link.window->m_bInnerParamSaved, !marked);
    linkState.reset();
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
    m_link.window->m_bInnerParamSaved = true;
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
    // The values written are the factory parameters' change to save; a
    // cancelled question wrote none.
    QCOMPARE(m_link.window->m_bInnerParamSaved, !accept);
    for (int n = 0; n < 30; ++n) {
        const bool set = accept && n >= 2;
        QCOMPARE(SimS32(*m_sim, InhaleX(n)), set && pick ? -150 : n == 1 ? -150 : 11 + n);
        QCOMPARE(SimS32(*m_sim, InhaleX(n) + 4), set && pick ? -250 : n == 1 ? -250 : 22 + n);
        QCOMPARE(SimS32(*m_sim, StationX(n)), set && tape ? 20000 : n == 1 ? 20000 : 33 + n);
        QCOMPARE(SimS32(*m_sim, StationX(n) + 4), set && tape ? 5000 + 1300 * (n - 1) : n == 1 ? 5000 : 44 + n);
    }
    if (accept && tape)
        QCOMPARE(SimS32(*m_sim, StationX(29) + 4), 41400);
    // The copy holds what the controller took, also for the stacks not on
    // the page: the manual page's 料栈取料位置 and the stack editor's
    // 坐标定位 go where the controller has each stack.
    for (int n = accept ? 2 : 30; n < 30; ++n) {
        QList<int> written;
        if (pick)
            written << InhaleX(n) << InhaleX(n) + 4;
        if (tape)
            written << StationX(n) << StationX(n) + 4;
        for (const int at : written) {
            qint32 copy = 0;
            g_pMachine->Tables().ReadS32s(1, at, &copy, 1);
            if (copy != SimS32(*m_sim, at))
                QFAIL(qPrintable(QStringLiteral("stack %1, byte %2: copy %3, controller %4")
                                     .arg(n).arg(at).arg(copy).arg(SimS32(*m_sim, at))));
        }
    }
}

void TestStackPages::initialisationAfterATypedStackOne_data()
{
    QTest::addColumn<int>("code");      // the value typed for stack 1: pick X (0) or tape-pull X (2)
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("writeAnswered"); // the controller acknowledges the typed value
    QTest::addColumn<bool>("readAnswered");  // the controller answers reads of stack 1
    for (const int code : {0, 2}) {
        const char* name = code == 0 ? "pick offset" : "tape-pull position";
        const QString entry = code == 0 ? QStringLiteral("5.00") : QStringLiteral("250.00");
        const int typed = code == 0 ? 500 : 25000;
        QTest::newRow(name) << code << entry << typed << true << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, write unanswered").arg(QLatin1String(name))))
            << code << entry << typed << false << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, write and read unanswered").arg(QLatin1String(name))))
            << code << entry << typed << false << false;
    }
}

// A value typed for stack 1 is in the copy as written: the initialisation
// copies it to the other stacks as the controller holds it. Acknowledged,
// it is the controller's and nothing is read; left unanswered, it is read
// first, and a read left unanswered writes nothing.
void TestStackPages::initialisationAfterATypedStackOne()
{
    QFETCH(int, code);
    QFETCH(QString, entry);
    QFETCH(int, typed);
    QFETCH(bool, writeAnswered);
    QFETCH(bool, readAnswered);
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

    constexpr quint8 kTypeWrite = 0x81;
    const FrameResponder::Answer usualWrite = m_sim->Responder().Get(kTypeWrite, 1);
    if (!writeAnswered) {
        // Taken, but not acknowledged.
        m_sim->Responder().On(kTypeWrite, 1, [usualWrite](const ReceivedFrame& f) {
            usualWrite(f);
            return QList<QByteArray>();
        });
    }
    ShortSendWaits writeWaits(!writeAnswered);
    // The operator's tips from the entry on; none of the page's own.
    OperatorWatch watch;
    QString tip;
    AnswerKeypad(entry, &tip);
    page->EditParam(1, code);
    writeWaits.End();
    ModalDriver::CancelAll(); // the watch for a tip that did not come
    QCOMPARE(tip, QString());
    QCOMPARE(watch.dialogs.tips, QStringList());
    QCOMPARE(SimS32(*m_sim, at), typed);
    m_sim->Responder().On(kTypeWrite, 1, usualWrite);
    // Paged past stack 1 at once: no poll reads it again. The copy holds
    // the typed value, as the controller's once it was acknowledged.
    page->m_pBtnPageDown->click();
    boost::any shown;
    g_pMachine->GetParamVal(pick ? QStringLiteral("InhaleX_1") : QStringLiteral("StationX_1"), 1, shown);
    QCOMPARE(boost::any_cast<int>(shown), typed);
    QCOMPARE(g_pMachine->HoldsSysBytes(at, 4), writeAnswered);
    QVERIFY(g_pMachine->HoldsSysBytes(at + 4, 4));

    constexpr quint8 kTypeRead = 0x02;
    const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeRead, 1);
    if (!readAnswered) {
        m_sim->Responder().On(kTypeRead, 1, [usual, at](const ReceivedFrame& f) {
            const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
            const int count = quint8(f.data[2]) | quint8(f.data[3]) << 8;
            return offset < at + 8 && at < offset + count ? QList<QByteArray>() : usual(f);
        });
    }
    const ShortSendWaits readWaits(!readAnswered);
    m_sim->ClearReceived();
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    QString report;
    AcceptInitialisation(pick, !pick);
    WhenDialog<DlgTip>([&](DlgTip* w) {
        report = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    page->m_pBtnStOriInit->click();
    QVERIFY(finished.count() == 1 || finished.wait(15000 * TimeScale()));

    for (int n = 0; n < 30; ++n) {
        const int x = groupAt + step * n;
        const bool set = readAnswered && n >= 2;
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
    // The list of stacks not initialised is the operator's tip.
    QCOMPARE(report, QString());
    if (writeAnswered) {
        QCOMPARE(stackOneReads, QList<int>());
        QCOMPARE(watch.dialogs.tips, QStringList());
    } else if (readAnswered) {
        QCOMPARE(stackOneReads, (QList<int>{at, 4}));
        QCOMPARE(watch.dialogs.tips, QStringList());
    } else {
        // The reader's three tries; then nothing of the group is written.
        QCOMPARE(stackOneReads, (QList<int>{at, 4, at, 4, at, 4}));
        QVERIFY(WrittenOffsets(*m_sim).isEmpty());
        QStringList all;
        for (int n = 2; n < 30; ++n)
            all << QString::number(n);
        QCOMPARE(watch.dialogs.tips, QStringList{QStringLiteral("以下料栈未能初始化: ") + all.join(QStringLiteral(", "))});
    }
}

void TestStackPages::initialisationAndTheLink_data()
{
    // Both boxes ticked. Online, stack 7's tape-pull Y either is missing
    // from the dictionary (its write cannot be built) or is left unanswered
    // by the controller; the others are taken.
    QTest::addColumn<int>("link");        // LinkOnline, LinkOffline or LinkPortRefuses
    QTest::addColumn<bool>("held");       // stack 1's pairs held in the copy at the press
    QTest::addColumn<int>("stackSevenY"); // StackSevenY
    QTest::addColumn<QStringList>("shown"); // the modal dialogs, in order
    QTest::addColumn<QString>("tip");     // the shared tip
    QTest::addColumn<QString>("report");  // the list of stacks not initialised, the operator's tip too
    QTest::addColumn<int>("refusedSends"); // the worker's sends the port never took
    QTest::addColumn<bool>("marked");     // the factory parameters marked changed
    const QStringList run{QStringLiteral("DlgStOriInit"), QStringLiteral("DlgWaiting")};
    // Offline: the tip before the question, nothing opened.
    QTest::newRow("offline") << int(LinkOffline) << true << int(SevenYTaken) << QStringList() << OfflineTipText()
                             << QString() << 0 << false;
    // The port refusing: the first write (or stack 1's read, with its
    // three tries) ends the initialisation; the tip in place of the list.
    // Nothing was written: nothing to save.
    QTest::newRow("port refusing") << int(LinkPortRefuses) << true << int(SevenYTaken) << run << OfflineTipText()
                                   << QString() << 1 << false;
    QTest::newRow("port refusing, stack 1 to read") << int(LinkPortRefuses) << false << int(SevenYTaken) << run
                                                    << OfflineTipText() << QString() << 3 << false;
    // A write that cannot be built ends it too, after the writes before it,
    // which are a change to save.
    QTest::newRow("not built") << int(LinkOnline) << true << int(SevenYNotBuilt) << run << NotBuiltTipText()
                               << QString() << 0 << true;
    // Written and never acknowledged: it goes on, and the stack is named;
    // the controller may hold every value, that one too.
    QTest::newRow("a write unanswered") << int(LinkOnline) << true << int(SevenYUnanswered)
                                        << run << QString()
                                        << QStringLiteral("以下料栈未能初始化: 7") << 0 << true;
}

void TestStackPages::initialisationAndTheLink()
{
    QFETCH(int, link);
    QFETCH(bool, held);
    QFETCH(int, stackSevenY);
    QFETCH(QStringList, shown);
    QFETCH(QString, tip);
    QFETCH(QString, report);
    QFETCH(int, refusedSends);
    QFETCH(bool, marked);
    const int sevenYAt = FieldAt(7, TapeY);
    if (stackSevenY == SevenYNotBuilt) {
        const QString path = QStringLiteral("smt_param_no_station_y_7.db");
        QVERIFY(DictionaryWithoutRows("paraminfonumeric", {QStringLiteral("StationY_7")}, path));
        QVERIFY(RebuildMachineOn(path));
    }
    SetStacks(*m_sim);
    // The unanswered write waits out its three tries; the others go at once.
    const int kRunMs = 15000;
    if (stackSevenY == SevenYUnanswered) {
        const FrameResponder::Answer usual = m_sim->Responder().Get(kTypeParamWrite, 1);
        m_sim->Responder().On(kTypeParamWrite, 1, [usual, sevenYAt](const ReceivedFrame& f) {
            const int offset = quint8(f.data[0]) | quint8(f.data[1]) << 8;
            return offset == sevenYAt ? QList<QByteArray>() : usual(f);
        });
    }
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    QTRY_VERIFY(g_pMachine->HoldsSysBytes(InhaleX(1), 8) && g_pMachine->HoldsSysBytes(StationX(1), 8));
    m_link.window->m_bInnerParamSaved = true;
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    AcceptInitialisation(true, true);
    bool busyWhileWaiting = false;
    WhenDialog<DlgWaiting>([&](DlgWaiting*) {
        // While it runs the key is off and a press starts nothing.
        busyWhileWaiting = page->IsInitialising() && !page->m_pBtnStOriInit->isEnabled();
        page->btnStOriInitClicked();
    });
    // A list the page would show of its own: the watcher stays until the
    // row has ended (cleanup drops it), so one that comes however late is
    // answered, never left open.
    QString listed;
    WhenDialog<DlgTip>(
        [&](DlgTip* w) {
            listed = TipText(w);
            ModalDriver::Press(w, QStringLiteral("确定"));
        },
        std::numeric_limits<int>::max());
    RefusingLink refusing(*m_sim, link != LinkOffline, link != LinkPortRefuses);
    QVERIFY(refusing.PortAsAsked());
    if (!held) {
        // Nothing can answer a read now: the pairs stay unheld.
        g_pMachine->ForgetSysBytes(InhaleX(1), 8);
        g_pMachine->ForgetSysBytes(StationX(1), 8);
    }
    const RefusedSendCount refusals(&OnTheWorker);
    page->m_pBtnStOriInit->click();
    if (link != LinkOffline)
        QVERIFY(finished.count() == 1 || finished.wait(kRunMs * TimeScale()));
    QCOMPARE(refusing.shown.names, shown);
    QStringList tips;
    if (!tip.isEmpty())
        tips << tip;
    if (!report.isEmpty())
        tips << report;
    QCOMPARE(refusing.dialogs.tips, tips);
    QCOMPARE(listed, QString());
    QCOMPARE(refusals.Count(), refusedSends);
    if (stackSevenY == SevenYUnanswered)
        QVERIFY(busyWhileWaiting);
    QCOMPARE(finished.count(), link == LinkOffline ? 0 : 1);
    QVERIFY(!page->IsInitialising());
    QVERIFY(page->m_pBtnStOriInit->isEnabled());
    QCOMPARE(m_link.window->m_bInnerParamSaved, !marked);

    // The writes of a whole run, in order, as (stack, field); those the
    // controller took.
    using Write = QPair<int, int>;
    QList<Write> whole;
    for (int n = 2; n < 30; ++n)
        whole << Write(n, PickX) << Write(n, PickY);
    for (int n = 2; n < 30; ++n)
        whole << Write(n, TapeX) << Write(n, TapeY);
    const Write sevenY(7, TapeY);
    QList<Write> taken;
    if (link == LinkOnline)
        taken = stackSevenY == SevenYNotBuilt ? whole.mid(0, whole.indexOf(sevenY)) : whole;
    taken.removeAll(sevenY);
    if (link != LinkOnline) {
        QCOMPARE(m_sim->ReceivedCount(), 0);
    } else if (stackSevenY == SevenYNotBuilt) {
        // Nothing after the write that could not be built.
        QList<int> offsets;
        for (const Write& w : taken)
            offsets << FieldAt(w.first, w.second);
        QCOMPARE(WrittenOffsets(*m_sim), offsets);
    }
    for (const Write& w : whole) {
        const qint32 expected = taken.contains(w) ? InitialisedS32(w.first, w.second) : SetUpS32(w.first, w.second);
        QCOMPARE(SimS32(*m_sim, FieldAt(w.first, w.second)), expected);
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
    // No list of stacks not initialised, the operator's or the page's own.
    OperatorWatch watch;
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
    QCOMPARE(watch.dialogs.tips, QStringList());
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
    AcceptInitialisation(true, true);
    // The waiting dialog ends as at its limit, while the worker still writes.
    WhenDialog<DlgWaiting>([](DlgWaiting* w) { w->reject(); });
    page->m_pBtnStOriInit->click();
    QVERIFY(page->IsInitialising());
    // The list of stacks not initialised is the operator's tip; a list of
    // the page's own is answered and kept.
    OperatorWatch watch;
    QString report;
    WhenDialog<DlgTip>([&](DlgTip* w) {
        report = TipText(w);
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    m_link.window->m_bInnerParamSaved = true;
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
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
    const QString list = QStringLiteral("以下料栈未能初始化: ") + all.join(QStringLiteral(", "));
    QTRY_COMPARE(watch.dialogs.tips, QStringList{list});
    QCOMPARE(report, QString());
    // The list went into the event history too, as a system record of its
    // own text, which the history shows in place of a code's text.
    QList<S_EventLog> listed;
    for (const S_EventLog& log : logged.Values()) {
        if (log.content == S_EventLog::kOwnText || log.text == list)
            listed << log;
    }
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].type, int(EventKind::System));
    QCOMPARE(listed[0].content, S_EventLog::kOwnText);
    QCOMPARE(listed[0].text, list);
    // The abandoned write went out: the controller may hold it, a change
    // the factory page's save has to keep.
    QVERIFY(!m_link.window->m_bInnerParamSaved);
    // Only stack 2's first write went out (perhaps tried again) and was
    // abandoned; no other followed.
    for (int offset : WrittenOffsets(*m_sim))
        QCOMPARE(offset, InhaleX(2));
}

void TestStackPages::mainWhileTheInitialisationWrites_data()
{
    // The stack page opened from the factory page; the controller leaves
    // every write unanswered and the waiting dialog has gone, as at its
    // limit, while the worker still writes. Then Main.
    QTest::addColumn<bool>("portRefusing"); // the port refuses after the first write went out
    // The question, then the list of stacks not initialised or the shared
    // tip, in order.
    QTest::addColumn<QStringList>("seen");
    const QString question = QStringLiteral("question: 是否保存系统内部参数的改动？");
    QStringList all;
    for (int n = 2; n < 30; ++n)
        all << QString::number(n);
    // Stopped by the leaving: every stack is named, in the shared tip.
    QTest::newRow("worker writing")
        << false << QStringList{question, QStringLiteral("tip: 以下料栈未能初始化: ") + all.join(QStringLiteral(", "))};
    // Ended by the refused write before the page was left, its end not yet
    // taken: the shared tip in place of the list.
    QTest::newRow("worker ended by the port, its end not taken")
        << true << QStringList{question, QStringLiteral("tip: ") + OfflineTipText()};
}

void TestStackPages::mainWhileTheInitialisationWrites()
{
    QFETCH(bool, portRefusing);
    QFETCH(QStringList, seen);
    const int waitMs = 5000 * TimeScale();
    // What the operator meets from the row's start, in order; the question
    // asked with the page still there, its worker stopped by then.
    QPointer<FormParamSetSysST> leaving;
    bool stoppedAtQuestion = false;
    MetDialogs dialogs([&]() { stoppedAtQuestion = leaving && !leaving->IsInitialising(); });
    QStringList other;
    AnswerEveryDialog(&other);
    // With the port to refuse, the unanswered write waits a tenth, so the
    // refused one comes soon.
    const ShortSendWaits waits(portRefusing);
    m_sim->Responder().On(kTypeParamWrite, 1, [](const ReceivedFrame&) { return QList<QByteArray>(); });
    QVERIFY(Open<FormParamSetSysInner>(kPageSysInner));
    auto* page = Open<FormParamSetSysST>(kPageSysST);
    QVERIFY(page);
    leaving = page;
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->HoldsSysBytes(InhaleX(1), 8) && g_pMachine->HoldsSysBytes(StationX(1), 8),
                             waitMs);
    QSignalSpy finished(page, &FormParamSetSysST::InitialisationFinished);
    s_refusedWorker = nullptr;
    const RefusedSendCount refusals(&NoteRefusedWorker);
    page->m_pBtnStOriInit->click();
    QVERIFY(page->IsInitialising());
    m_link.window->m_bInnerParamSaved = true;
    // The first write is out, unanswered.
    QTRY_VERIFY_WITH_TIMEOUT(!WrittenOffsets(*m_sim).isEmpty(), waitMs);
    std::optional<LinkStateScope> refusing;
    if (portRefusing) {
        refusing.emplace(*m_sim, LinkPortRefuses);
        // The next write never reaches the port and ends the worker; no
        // event is taken meanwhile, so its end is not.
        QDeadlineTimer deadline(waitMs);
        while (!(s_refusedWorker && s_refusedWorker.load()->isFinished()) && !deadline.hasExpired())
            QThread::msleep(5);
        QVERIFY(s_refusedWorker && s_refusedWorker.load()->isFinished());
        QCOMPARE(refusals.Count(), 1);
        QVERIFY(page->IsInitialising());
    }
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dialogs.met, QStringList());
    QVERIFY(!m_link.window->m_pBtnMain->isHidden());
    PressAsDelivered(m_link.window->m_pBtnMain);
    QTRY_VERIFY_WITH_TIMEOUT(leaving.isNull(), waitMs);
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageHome));
    // The report, once the page has gone, after the question.
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.met.size() >= seen.size(), waitMs);
    QCOMPARE(dialogs.met, seen);
    QVERIFY(stoppedAtQuestion);
    QCOMPARE(other, QStringList());
    // The late end of the worker did nothing; answered, the question left
    // the factory parameters unmarked, and nothing marked them again.
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_link.window->m_bInnerParamSaved);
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
