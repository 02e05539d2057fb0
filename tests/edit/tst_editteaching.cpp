// Teaching in the record editors against the simulated controller: where
// each editor sends the head, what it tells the teaching dialog and what it
// stores from the taught offset (with a stand-in dialog), the stacks whose
// pick offset the move adds, the stack's pick offset taught with the system
// stack offsets in use, and a stack pick offset taught through the real
// teaching dialog with the offset the controller reports; the keys that
// place by the PCB origin (the component and panel editors' 坐标定位, 添加
// on the component table) with an origin the copy does not hold.

#include "calib/CalibRegistration.h"
#include "calib/DlgOrient.h"
#include "core/OfflineRefusal.h"
#include "core/PcbTransform.h"
#include "edit/EditPageRegistration.h"
#include "edit/FormFileEditEC.h"
#include "edit/FormFileEditIC.h"
#include "edit/FormFileEditPB.h"
#include "edit/FormFileEditST.h"
#include "edit/FormFileEditView.h"
#include "shell/AeroButton.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/OrientDialogRegistry.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/LinkState.h"
#include "tests/common/MainWindowOnLink.h"
#include "tests/common/OperatorWatch.h"
#include "tests/edit/EditFixture.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tests/common/TimeScale.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QtEndian>
#include <QtTest>

using namespace EditFixture;

namespace {

struct Move
{
    qint32 x = 0;
    qint32 y = 0;
    int tool = 0;
    bool found = false;
};

// The last motion block the controller received.
Move LastMove(CtrlSim& sim)
{
    Move m;
    const QList<ReceivedFrame> frames = sim.Received();
    for (int i = frames.size() - 1; i >= 0; --i) {
        const ReceivedFrame& f = frames[i];
        if (f.type == 0x80 && f.id == 7 && f.data.size() >= 8) {
            const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
            m.x = qFromLittleEndian<qint32>(p);
            m.y = qFromLittleEndian<qint32>(p + 4);
            if (f.data.size() >= 17)
                m.tool = p[16];
            m.found = true;
            break;
        }
    }
    return m;
}

void PutSys(qint32 value, int offset)
{
    QVERIFY(HoldSysValues(offset, {value}));
}

// Runs `action` on the teaching dialog once it is up (after any waiting
// dialog it shows first).
void WhenOrient(std::function<void(DlgOrient*)> action)
{
    ModalDriver::WhenModal([action](QWidget* w) {
        if (auto* d = qobject_cast<DlgOrient*>(w))
            action(d);
        else
            WhenOrient(action);
    });
}

} // namespace

class TestEditTeaching : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void teachingMovesAndStores_data();
    void teachingMovesAndStores();
    void teachingMoveNeverWrittenChangesNothing_data();
    void teachingMoveNeverWrittenChangesNothing();
    void componentTeachingFollowsThePcbCalibration();
    void pcbOriginKeysTakeTheControllersOrigin_data();
    void pcbOriginKeysTakeTheControllersOrigin();
    void stackTeachingUsesTheSystemOffset();
    void stackTeachingTakesEveryPlaceFromTheController_data();
    void stackTeachingTakesEveryPlaceFromTheController();
    void stackPickOffsetOnlyForItsStacks_data();
    void stackPickOffsetOnlyForItsStacks();
    void stackPickOffsetThroughTheTeachingDialog();

private:
    // The edit page on `tab`, its first row selected.
    FormFileEditView* OpenView(int tab);
    QWidget* OpenEditor(int tab);
    // The editor's teach key, and how to read the point it teaches.
    static AeroButton* TeachKey(QWidget* editor, std::function<QPair<qint32, qint32>()>* stored);
    static void Click(AeroButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void UseFakeOrient(double dx, double dy)
    {
        m_requests.clear();
        OrientDialogRegistry::Register([this, dx, dy](QWidget*, const OrientRequest& r) {
            m_requests << r;
            return OrientOutcome{1, dx, dy};
        });
    }

    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_controller;
    QList<OrientRequest> m_requests;
};

void TestEditTeaching::initTestCase()
{
    RegisterEditPages();
}

void TestEditTeaching::init()
{
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    QDir(QStringLiteral("Files")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
    QVERIFY(m_link.Open());
    m_controller = std::make_unique<SimMachine>(*m_link.sim);
    m_controller->FollowMoves(quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToSetPos"), 50)));
    g_bPcbCalibrated = false;

    // Stored points: component and panel (1000, 2000), tray first element
    // (10000, 5000), stack 1 offset (100, 200); PCB origin (3000, 4000);
    // stack 1 at (20000, 30000), its inhale offset (50, 60), pin (7, 8).
    WriteProgram(QStringLiteral("Teach.dpv"), 1, 2, 1, 1, false);
    delete g_pMachine->m_pEditMgr;
    g_pMachine->m_pEditMgr = new ProgramFileEditMgr(QStringLiteral("Teach.dpv"), false);
    ProgramFileEditMgr* p = g_pMachine->m_pEditMgr;
    S_EComponent c;
    p->GetEcRecord(c, 0);
    c.X = 1000;
    c.Y = 2000;
    c.PHead = 2;
    p->SetEcRecord(c, 0);
    S_Panel b;
    p->GetPanelRecord(b, 0);
    b.X = 1000;
    b.Y = 2000;
    p->SetPanelRecord(b, 0);
    S_ICTray t;
    p->GetIcTrayRecord(t, 0);
    t.CenterX = 10000;
    t.CenterY = 5000;
    p->SetIcTrayRecord(t, 0);
    S_Station s;
    p->GetStackRecord(s, 0);
    s.DeltX = 100;
    s.DeltY = 200;
    s.FeedRates = 8;
    p->SetStackRecord(s, 0);
    PutSys(3000, 944);
    PutSys(4000, 948);
    PutSys(20000, 1036 + 20);
    PutSys(30000, 1040 + 20);
    PutSys(50, 104 + 8);
    PutSys(60, 108 + 8);
    PutSys(7, 936);
    PutSys(8, 940);
}

void TestEditTeaching::cleanup()
{
    ModalDriver::CancelAll();
    SetOperatorDialogs(nullptr);
    OrientDialogRegistry::Register({});
    m_controller.reset();
    m_link.Close();
}

FormFileEditView* TestEditTeaching::OpenView(int tab)
{
    if (!m_link.window->OpenPage(kPageFileEditView))
        return nullptr;
    auto* view = qobject_cast<FormFileEditView*>(m_link.window->CurrentPageEntry().page);
    view->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
    view->m_pTables[tab]->selectRow(0);
    return view;
}

QWidget* TestEditTeaching::OpenEditor(int tab)
{
    FormFileEditView* view = OpenView(tab);
    if (!view)
        return nullptr;
    Click(view->m_pBtnEdit);
    return m_link.window->CurrentPageEntry().page;
}

AeroButton* TestEditTeaching::TeachKey(QWidget* editor, std::function<QPair<qint32, qint32>()>* stored)
{
    ProgramFileEditMgr* p = g_pMachine->m_pEditMgr;
    if (auto* ec = qobject_cast<FormFileEditEC*>(editor)) {
        *stored = [p] { S_EComponent c; p->GetEcRecord(c, 0); return qMakePair(c.X, c.Y); };
        return ec->m_pBtnCoordOrient;
    }
    if (auto* st = qobject_cast<FormFileEditST*>(editor)) {
        *stored = [p] { S_Station s; p->GetStackRecord(s, 0); return qMakePair(s.DeltX, s.DeltY); };
        return st->m_pBtnCoordOrient;
    }
    if (auto* ic = qobject_cast<FormFileEditIC*>(editor)) {
        *stored = [p] { S_ICTray t; p->GetIcTrayRecord(t, 0); return qMakePair(t.CenterX, t.CenterY); };
        return ic->m_pBtnCoordOrient;
    }
    if (auto* pb = qobject_cast<FormFileEditPB*>(editor)) {
        *stored = [p] { S_Panel b; p->GetPanelRecord(b, 0); return qMakePair(b.X, b.Y); };
        return pb->m_pBtnCoordOrient;
    }
    return nullptr;
}

// Per editor: the move, the teaching kind and tool, and the stored point.
void TestEditTeaching::teachingMovesAndStores_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<qint32>("moveX");
    QTest::addColumn<qint32>("moveY");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tool");
    QTest::addColumn<qint32>("x");
    QTest::addColumn<qint32>("y");

    QTest::newRow("component") << 0 << 1.25 << -0.5 << 4000 << 6000 << 109 << 2 << 1125 << 1950;
    QTest::newRow("component, 0.29 mm is 29 hundredths") << 0 << 0.29 << 0.0 << 4000 << 6000 << 109 << 2 << 1029
                                                         << 2000;
    QTest::newRow("stack pick offset") << 1 << 0.25 << -0.5 << 20157 << 30268 << 107 << 1 << 125 << 150;
    QTest::newRow("tray first element") << 2 << 1.25 << -0.5 << 10000 << 5000 << 130 << 1 << 10125 << 4950;
    QTest::newRow("panel board") << 3 << 0.5 << -0.25 << 4000 << 6000 << 110 << 1 << 1050 << 1975;
}

void TestEditTeaching::teachingMovesAndStores()
{
    QFETCH(int, tab);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(qint32, moveX);
    QFETCH(qint32, moveY);
    QFETCH(int, kind);
    QFETCH(int, tool);
    QFETCH(qint32, x);
    QFETCH(qint32, y);

    UseFakeOrient(dx, dy);
    QWidget* editor = OpenEditor(tab);
    QVERIFY(editor);
    std::function<QPair<qint32, qint32>()> stored;
    AeroButton* teach = TeachKey(editor, &stored);
    QVERIFY(teach && teach->isEnabled());
    m_link.sim->ClearReceived();
    m_link.window->m_bWorkFileSaved = true;
    Click(teach);

    const Move move = LastMove(*m_link.sim);
    QVERIFY(move.found);
    QCOMPARE(move.x, moveX);
    QCOMPARE(move.y, moveY);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].kind, kind);
    QCOMPARE(m_requests[0].tool, tool);
    QCOMPARE(stored(), qMakePair(x, y));
    QVERIFY(!m_link.window->m_bWorkFileSaved);
}

// A move the controller never got opens no teaching dialog and leaves the
// record, and the work file's saved state, as they were.
void TestEditTeaching::teachingMoveNeverWrittenChangesNothing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("link");
    QTest::newRow("component, online") << 0 << int(LinkOnline);
    const char* editors[] = {"component", "stack pick offset", "tray first element", "panel board"};
    for (int tab = 0; tab < 4; ++tab) {
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(editors[tab]))) << tab << int(LinkOffline);
        QTest::newRow(qPrintable(QStringLiteral("%1, port refuses the move").arg(editors[tab])))
            << tab << int(LinkPortRefuses);
    }
}

void TestEditTeaching::teachingMoveNeverWrittenChangesNothing()
{
    QFETCH(int, tab);
    QFETCH(int, link);
    UseFakeOrient(1.25, -0.5);
    QWidget* editor = OpenEditor(tab);
    QVERIFY(editor);
    std::function<QPair<qint32, qint32>()> stored;
    AeroButton* teach = TeachKey(editor, &stored);
    QVERIFY(teach && teach->isEnabled());
    const QPair<qint32, qint32> before = stored();
    m_link.window->m_bWorkFileSaved = true;
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [teach] { Click(teach); });
    QCOMPARE(watch.shown.names, QStringList());
    if (LinkStateScope::Reaches(link)) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        QCOMPARE(m_requests.size(), 1);
        QVERIFY(watch.received > 0);
        QVERIFY(stored() != before);
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(m_requests.size(), 0);
    QCOMPARE(watch.received, 0);
    QCOMPARE(stored(), before);
    QVERIFY(m_link.window->m_bWorkFileSaved);
}

// With a calibrated board the head goes to the converted point; a point
// the calibration cannot convert is refused before anything moves.
void TestEditTeaching::componentTeachingFollowsThePcbCalibration()
{
    UseFakeOrient(0.5, 0.5);
    auto* ec = qobject_cast<FormFileEditEC*>(OpenEditor(0));
    QVERIFY(ec);
    g_nCalibType = 2;
    g_bPcbCalibrated = true;
    g_CalibFactor = S_CalibFactor();
    g_CalibFactor.PCBX2 = 10000;
    g_CalibFactor.SMTX1 = 500;
    g_CalibFactor.SMTY1 = 700;
    g_CalibFactor.SMTX2 = 10500;
    g_CalibFactor.SMTY2 = 700;
    m_link.sim->ClearReceived();
    Click(ec->m_pBtnCoordOrient);
    Move move = LastMove(*m_link.sim);
    QVERIFY(move.found);
    QCOMPARE(move.x, 1000 + 500);
    QCOMPARE(move.y, 2000 + 700);
    S_EComponent c;
    g_pMachine->m_pEditMgr->GetEcRecord(c, 0);
    QCOMPARE(c.X, 1050); // the record keeps board coordinates
    QCOMPARE(c.Y, 2050);

    g_CalibFactor = S_CalibFactor(); // every point the same: no conversion
    m_link.sim->ClearReceived();
    QString tip;
    AnswerKeeping(&tip);
    Click(ec->m_pBtnCoordOrient);
    QCOMPARE(tip, QStringLiteral("器件坐标超出范围,请重新校准PCB坐标"));
    QVERIFY(!LastMove(*m_link.sim).found);
    QCOMPARE(m_requests.size(), 1);
    g_bPcbCalibrated = false;
}

void TestEditTeaching::pcbOriginKeysTakeTheControllersOrigin_data()
{
    QTest::addColumn<int>("key"); // 0 component, 1 panel board, 2 new component
    QTest::addColumn<int>("link");
    const char* keys[] = {"component teaching", "panel board teaching", "new component"};
    for (int key = 0; key < 3; ++key) {
        QTest::newRow(qPrintable(QStringLiteral("%1, answered").arg(keys[key]))) << key << int(LinkOnline);
        QTest::newRow(qPrintable(QStringLiteral("%1, controller silent").arg(keys[key]))) << key << int(LinkSilent);
    }
}

// The copy holds an origin the controller no longer holds, not as held (as
// after a restore left unanswered). Answered, the head goes to the
// record's place from the controller's origin, and a new component takes
// the head's place less that origin; with the controller silent the key
// refuses with the tip, moves nothing and adds nothing.
void TestEditTeaching::pcbOriginKeysTakeTheControllersOrigin()
{
    QFETCH(int, key);
    QFETCH(int, link);
    UseFakeOrient(0.0, 0.0);
    AeroButton* button = nullptr;
    if (key == 2) {
        FormFileEditView* view = OpenView(0);
        QVERIFY(view);
        button = view->m_pBtnNew;
    } else {
        std::function<QPair<qint32, qint32>()> stored;
        button = TeachKey(OpenEditor(key == 1 ? 3 : 0), &stored);
    }
    QVERIFY(button && button->isEnabled());
    QVERIFY(m_link.sim->Tables().Write(1, 944, SysValueBytes({5000, 7000}, 4)));
    QVERIFY(PutSysValuesNotHeld(944, {3000, 4000}));
    QVERIFY(m_link.sim->Tables().Write(7, 0, SysValueBytes({9000, 12000}, 4))); // the head's place
    ProgramFileEditMgr* p = g_pMachine->m_pEditMgr;
    const int components = p->GetEcCount(false);
    const QString unread = UnansweredTipText();
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [button] { Click(button); });
    const Move move = LastMove(*m_link.sim);
    if (link == LinkOnline) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        if (key == 2) {
            QCOMPARE(p->GetEcCount(false), components + 1);
            S_EComponent added;
            p->GetEcRecord(added, components);
            QCOMPARE(added.X, 9000 - 5000);
            QCOMPARE(added.Y, 12000 - 7000);
            return;
        }
        QVERIFY(move.found);
        QCOMPARE(move.x, 5000 + 1000);
        QCOMPARE(move.y, 7000 + 2000);
        QCOMPARE(m_requests.size(), 1);
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{unread});
    QVERIFY(!move.found);
    QCOMPARE(m_requests.size(), 0);
    QCOMPARE(p->GetEcCount(false), components);
}

void TestEditTeaching::stackTeachingUsesTheSystemOffset()
{
    ProgramFileEditMgr* p = g_pMachine->m_pEditMgr;
    S_Station sys;
    p->GetStackRecord(sys, 0);
    sys.DeltX = 300;
    sys.DeltY = 400;
    p->SetSysStackOffset(sys, 0);
    m_controller->SetBits(SimStatus::SysSTBias);
    QVERIFY(m_controller->SendStatus());
    QTRY_VERIFY(g_pMachine->IsSysSTBiasOpen());

    UseFakeOrient(0.25, -0.5);
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1));
    QVERIFY(st);
    QCOMPARE(st->m_pBtnOffsetX->text(), QStringLiteral("3.00"));
    Click(st->m_pBtnCoordOrient);
    const Move move = LastMove(*m_link.sim);
    QCOMPARE(move.x, 20000 + 50 + 7 + 300);
    QCOMPARE(move.y, 30000 + 60 + 8 + 400);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].devX, 300);
    QCOMPARE(m_requests[0].devY, 400);
    S_StOffset off;
    p->GetSysStackOffset(off, sys.ID - 1);
    QCOMPARE(off.DetaX, 325);
    QCOMPARE(off.DetaY, 350);
}

void TestEditTeaching::stackTeachingTakesEveryPlaceFromTheController_data()
{
    QTest::addColumn<int>("at"); // the place the copy holds as not held
    QTest::addColumn<int>("link");
    const QPair<const char*, int> places[] = {{"pick offset", 104 + 8}, {"pin", 936}};
    for (const auto& place : places) {
        QTest::newRow(qPrintable(QStringLiteral("%1 unheld, answered").arg(place.first)))
            << place.second << int(LinkOnline);
        QTest::newRow(qPrintable(QStringLiteral("%1 unheld, controller silent").arg(place.first)))
            << place.second << int(LinkSilent);
    }
}

// Stack 1's tape-pull place is held; its pick offset, or the pin's place,
// is in the copy but not held (as after a restore left unanswered), and
// the controller holds another. Answered, the down camera goes to the pick
// point from the controller's value; with the controller silent the key
// refuses with the tip: nothing moves, no teaching dialog, the stack and
// the work file's saved state stay as they were.
void TestEditTeaching::stackTeachingTakesEveryPlaceFromTheController()
{
    QFETCH(int, at);
    QFETCH(int, link);
    UseFakeOrient(0.25, -0.5);
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1));
    QVERIFY(st);
    const bool pin = at == 936;
    QVERIFY(m_link.sim->Tables().Write(1, at, SysValueBytes({500, 600}, 4)));
    QVERIFY(PutSysValuesNotHeld(at, pin ? std::initializer_list<qint32>{7, 8} : std::initializer_list<qint32>{50, 60}));
    ProgramFileEditMgr* p = g_pMachine->m_pEditMgr;
    S_Station before;
    p->GetStackRecord(before, 0);
    m_link.window->m_bWorkFileSaved = true;
    const QString unread = UnansweredTipText();
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [st] { Click(st->m_pBtnCoordOrient); });
    const Move move = LastMove(*m_link.sim);
    S_Station after;
    p->GetStackRecord(after, 0);
    if (link == LinkOnline) {
        QCOMPARE(watch.dialogs.tips, QStringList());
        QVERIFY(move.found);
        QCOMPARE(move.tool, 3);
        QCOMPARE(move.x, 20000 + 100 + (pin ? 50 + 500 : 500 + 7));
        QCOMPARE(move.y, 30000 + 200 + (pin ? 60 + 600 : 600 + 8));
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(after.DeltX, 125);
        QCOMPARE(after.DeltY, 150);
        QVERIFY(!m_link.window->m_bWorkFileSaved);
        return;
    }
    QCOMPARE(watch.dialogs.tips, QStringList{unread});
    QVERIFY(!move.found);
    QCOMPARE(m_requests.size(), 0);
    QCOMPARE(after.DeltX, before.DeltX);
    QCOMPARE(after.DeltY, before.DeltY);
    QVERIFY(m_link.window->m_bWorkFileSaved);
}

// Stacks 1 to 49 are sent to their position plus their pick offset and the
// pin's place; the others to their position alone.
void TestEditTeaching::stackPickOffsetOnlyForItsStacks_data()
{
    QTest::addColumn<int>("stack");
    QTest::addColumn<bool>("pickOffset");
    QTest::newRow("stack 0") << 0 << false;
    QTest::newRow("stack 49") << 49 << true;
    QTest::newRow("stack 50") << 50 << false;
    QTest::newRow("stack 99") << 99 << false;
}

void TestEditTeaching::stackPickOffsetOnlyForItsStacks()
{
    QFETCH(int, stack);
    QFETCH(bool, pickOffset);
    ProgramFileEditMgr* p = g_pMachine->m_pEditMgr;
    S_Station s;
    p->GetStackRecord(s, 0);
    s.ID = stack;
    p->SetStackRecord(s, 0);
    PutSys(21000, 1036 + 20 * stack);
    PutSys(31000, 1040 + 20 * stack);
    PutSys(500, 104 + 8 * stack);
    PutSys(600, 108 + 8 * stack);

    UseFakeOrient(0.0, 0.0);
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1));
    QVERIFY(st);
    QVERIFY(st->m_pBtnCoordOrient->isEnabled());
    m_link.sim->ClearReceived();
    Click(st->m_pBtnCoordOrient);
    const Move move = LastMove(*m_link.sim);
    QVERIFY(move.found);
    QCOMPARE(move.x, 21000 + 100 + (pickOffset ? 500 + 7 : 0));
    QCOMPARE(move.y, 31000 + 200 + (pickOffset ? 600 + 8 : 0));
}

// The real teaching dialog: it opens once the controller reports the
// arrival; the controller then reports the head moved by (0.25, -0.50) mm
// and 设置 takes that offset into the stack.
void TestEditTeaching::stackPickOffsetThroughTheTeachingDialog()
{
    RegisterCalibDialogs();
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1));
    QVERIFY(st);
    const qint32 baseX = 20000 + 50 + 7 + 100;
    const qint32 baseY = 30000 + 60 + 8 + 200;

    bool seen = false;
    bool offsetShown = false;
    QString title;
    int stationNo = 0;
    int step = 0;
    WhenOrient([&](DlgOrient* dlg) {
        seen = true;
        title = dlg->windowTitle();
        stationNo = dlg->m_nStationNo;
        step = dlg->m_nStationStep;
        QByteArray block;
        for (qint32 v : {baseX, baseY, 25, -50}) {
            char w[4];
            qToLittleEndian<qint32>(v, w);
            block.append(w, 4);
        }
        block.append(char(3)).append(char(1)).append(2, '\0');
        m_link.sim->SendFrame(SimFrames::Build(0x00, 7, block));
        offsetShown = QTest::qWaitFor(
            [dlg] { return qAbs(dlg->m_dCurX - 0.25) < 1e-9 && qAbs(dlg->m_dCurY + 0.5) < 1e-9; }, 5000 * TimeScale());
        QTest::mouseClick(dlg->m_pBtnSet, Qt::LeftButton);
    });
    Click(st->m_pBtnCoordOrient);
    QVERIFY(seen);
    QVERIFY(offsetShown);
    QVERIFY2(title.contains(QStringLiteral("料栈-1")), qPrintable(title));
    QCOMPARE(stationNo, 1);
    QCOMPARE(step, 8);
    const Move move = LastMove(*m_link.sim);
    QCOMPARE(move.x, baseX);
    QCOMPARE(move.y, baseY);
    S_Station s;
    g_pMachine->m_pEditMgr->GetStackRecord(s, 0);
    QCOMPARE(s.DeltX, 125);
    QCOMPARE(s.DeltY, 150);
    QCOMPARE(st->m_pBtnOffsetX->text(), QStringLiteral("1.25"));
    QVERIFY(!m_link.window->m_bWorkFileSaved);
}

QTEST_MAIN(TestEditTeaching)
#include "tst_editteaching.moc"
