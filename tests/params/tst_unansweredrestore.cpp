// A restore that the controller carried out without answering leaves the
// machine's copy of its table with bytes it no longer holds. What moves the
// head and what feeds the vision read those bytes from the controller
// first: 视觉标定 shows what the controller holds, and 料栈取料位置, the
// stack editor's 坐标定位 and the teaching of a stack's 拉带 place on
// 料栈原点设置 go where the controller holds the stack, after
// 恢复出厂设置 left unanswered and after 恢复系统设置 whose chunk the
// controller took without answering. Bytes that cannot be read are not
// acted on: the move is refused with the tip and the vision keeps its
// values.
// The teaching keys of 坐标设置, of the advanced page's wizards and of
// 料栈原点设置 likewise start from the places the controller holds when
// the copy holds others it does not hold: the head goes there and the
// values written are computed from them; a controller that does not
// answer gets the tip, and nothing moves or is written.

#include "../common/HeldSysCopy.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "../common/ShortSendWaits.h"
#include "../edit/EditFixture.h"
#include "ParamPageSupport.h"
#include "app/PageRegistrations.h"
#include "calib/FormParamSetSysVisual.h"
#include "core/ControllerIds.h"
#include "core/OfflineRefusal.h"
#include "core/FramePacker.h"
#include "edit/FormFileEditST.h"
#include "edit/FormFileEditView.h"
#include "params/DlgProgressTip.h"
#include "params/FormParamSetSysAdvance.h"
#include "params/FormParamSetSysBackupRestore.h"
#include "params/FormParamSetSysCoord.h"
#include "params/FormParamSetSysIC.h"
#include "params/FormParamSetSysST.h"
#include "params/ParamBkRestoreThread.h"
#include "run/FormDebug.h"
#include "shell/AeroButton.h"
#include "shell/ControllerVisionSettings.h"
#include "shell/DlgParamNumSet.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimStore.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

enum { kSysSize = 3052, kFileSize = 3050, kStack = 15, kMotionBlock = 7 };
// Places in the controller's system table.
enum {
    kThresholdUpAt = 1012,
    kFactorUpAt = 1016,
    kPinAt = 936,
    kInhaleAt = 104 + 8 * kStack,
    kStationAt = 1032 + 20 * kStack + 4,
};
enum Restore { Factory, System };

struct Values
{
    int threshold;
    qint32 factor; // millionths of a mm per pixel
    qint32 station[2];
    qint32 inhale[2];
    qint32 pin[2];
};

const Values kOld{118, 52000, {4000, 25000}, {110, 120}, {300, 400}};
const Values kNew{125, 47000, {2500, 23200}, {130, 140}, {500, 600}};

void Put(QByteArray& table, int at, qint32 v, int size = 4)
{
    for (int i = 0; i < size; ++i)
        table[at + i] = char(quint32(v) >> (8 * i));
}

// `base` with the values in their places.
QByteArray Table(QByteArray base, const Values& v)
{
    Put(base, kThresholdUpAt, v.threshold, 2);
    Put(base, kFactorUpAt, v.factor);
    Put(base, kStationAt, v.station[0]);
    Put(base, kStationAt + 4, v.station[1]);
    Put(base, kInhaleAt, v.inhale[0]);
    Put(base, kInhaleAt + 4, v.inhale[1]);
    Put(base, kPinAt, v.pin[0]);
    Put(base, kPinAt + 4, v.pin[1]);
    return base;
}

// The chunk of the system table download that holds the vision settings.
constexpr int kVisionChunk = kThresholdUpAt / 128;

// The teaching keys whose places are read before they act.
enum TeachKey {
    CoordUpCamera,   // 坐标设置, 上视摄像头坐标
    CoordHead1,      // 坐标设置, 贴头1坐标
    CoordPcbOrigin,  // 坐标设置, PCB原点坐标
    WizardUpCamera,  // the advanced page's up camera calibration
    WizardOneStack,  // the advanced page's pin of one stack (stack 7)
    WizardAllStacks, // the advanced page's pin of all stacks
    StackPick,       // 料栈原点设置, stack 7's 取料 caption
    StackTape,       // 料栈原点设置, stack 7's 拉带 caption
    IcStack,         // IC栈原点设置, stack 67's caption
};
enum { kTeachStack = 7, kTeachIcStack = 67 };
// Places in the system table the teaching keys read.
enum { kOriginDevAt = 904, kHead1At = 912, kPcbOriginAt = 944 };
int StationAt(int stack)
{
    return 1032 + 20 * stack + 4;
}
int InhaleAt(int stack)
{
    return 104 + 8 * stack;
}
// What the teaching dialog answers, in 0.01 mm.
enum { kTaughtX = 50, kTaughtY = -25 };

} // namespace

class TestUnansweredRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readersTakeWhatTheControllerHolds_data();
    void readersTakeWhatTheControllerHolds();
    void unreadBytesAreNotActedOn();
    void chunkLeftUnansweredStaysAsSent();
    void teachingStartsFromWhatTheControllerHolds_data();
    void teachingStartsFromWhatTheControllerHolds();

private:
    // The controller holds `old`, read into the copy and taken by the
    // vision as at a start; the restore's table (factory or backup) holds
    // `fresh`.
    void Prepare(Restore restore);
    // Presses the key of `restore` on the backup page, its question
    // answered with OK and the home page's reset question closed, the
    // controller carrying it out unanswered.
    void RestoreUnanswered(Restore restore);
    // 料栈取料位置 with stack 15; the motion blocks received meanwhile.
    QList<ReceivedFrame> PickPositionMove();
    // 坐标定位 of stack 15 in the stack editor; the motion blocks received.
    QList<ReceivedFrame> CoordOrientMove();
    // The caption of stack 15's 拉带 place on 料栈原点设置, opened just
    // then; the motion blocks received.
    QList<ReceivedFrame> TapeTeachMove();
    QList<ReceivedFrame> Blocks() const;
    // The controller holds one value of each place the teaching keys read,
    // the copy another, not held.
    void PutTeachingPlaces();
    // Presses the key on its open page, every dialog answered with 确定
    // (the stack's keypad with kTeachStack first).
    void PressTeachKey(TeachKey key);
    int ShownThreshold();

    MainWindowOnLink m_link;
    std::unique_ptr<SimStore> m_store;
    QByteArray m_old;
    QByteArray m_new;
};

void TestUnansweredRestore::initTestCase()
{
    RegisterPages();
}

void TestUnansweredRestore::init()
{
    QDir(QStringLiteral("SysParams")).removeRecursively();
    QDir(QStringLiteral("Files")).removeRecursively();
    QFile::remove(SimStore::FactoryFile());
    QVERIFY(m_link.Open());
    SimStoreCommands commands;
    commands.saveSys = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdSaveToSysFile"), 50));
    commands.restoreFactory = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdRestorFactoryFile"), 50));
    m_store = std::make_unique<SimStore>(*m_link.sim, commands);
    // A teaching dialog that goes back at once: only the move counts here.
    OrientDialogRegistry::Register([](QWidget*, const OrientRequest&) { return OrientOutcome{0, 0.0, 0.0}; });
}

void TestUnansweredRestore::cleanup()
{
    ModalDriver::CancelAll();
    // The pages' leave commands answered as the window closes.
    m_link.sim->Faults().Reset();
    OrientDialogRegistry::Register({});
    m_link.Close([this]() { m_store.reset(); });
}

void TestUnansweredRestore::Prepare(Restore restore)
{
    const QByteArray start = m_link.sim->Tables().Table(1);
    QCOMPARE(start.size(), kSysSize);
    m_old = Table(start, kOld);
    m_new = Table(start, kNew);
    QVERIFY(m_link.sim->Tables().Write(1, 0, m_old));
    QByteArray read(kSysSize, '\0');
    QCOMPARE(g_pMachine->ReadSysBytes(0, kSysSize, reinterpret_cast<quint8*>(read.data())), 0);
    QVERIFY(TakeControllerVisionSettings(m_link.window->m_vision));
    QCOMPARE(int(m_link.window->m_vision.m_nThresholdUp), kOld.threshold);
    if (restore == Factory) {
        QFile factory(SimStore::FactoryFile());
        QVERIFY(factory.open(QIODevice::WriteOnly));
        QCOMPARE(factory.write(m_new), qint64(kSysSize));
    } else {
        QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
        QFile backup(ParamBkRestoreThread::BackupPath());
        QVERIFY(backup.open(QIODevice::WriteOnly));
        QCOMPARE(backup.write(m_new.left(kFileSize)), qint64(kFileSize));
    }
}

void TestUnansweredRestore::RestoreUnanswered(Restore restore)
{
    QVERIFY(m_link.window->OpenPage(kPageSysBackupRestore));
    auto* page = qobject_cast<FormParamSetSysBackupRestore*>(m_link.window->CurrentPageEntry().page);
    QVERIFY(page);
    CtrlSim* sim = m_link.sim.get();
    ShortSendWaits shortWaits;
    if (restore == Factory) {
        // Carried out, never answered: the restore, the reset, the reads.
        sim->Faults().silent = true;
    } else {
        // The vision settings' chunk is taken but not answered: the
        // download stops there.
        sim->Responder().On(0x82, 1, [sim](const ReceivedFrame& f) {
            const QList<QByteArray> answer = sim->Tables().AnswerPatch(f);
            return f.wordA == kVisionChunk ? QList<QByteArray>() : answer;
        });
    }
    // The home page's reset question closed; the progress dialogs close by
    // themselves.
    std::function<void()> answer;
    answer = [&answer]() {
        ModalDriver::WhenModal([&answer](QWidget* w) {
            answer();
            if (!qobject_cast<DlgProgressTip*>(w) && !ModalDriver::Press(w, QStringLiteral("确定")))
                ModalDriver::CloseDialog(w);
        }, 20000);
    };
    answer();
    OperatorWatch watch(true);
    (restore == Factory ? page->m_pBtnRestoreFactorySet : page->m_pBtnRestoreSysSet)->click();
    ModalDriver::CancelAll();
    // Asked, carried out, and not said to be done.
    if (restore == Factory) {
        QCOMPARE(watch.dialogs.questions, QStringList{"系统参数恢复出厂设置，确认则执行操作"});
        QCOMPARE(watch.dialogs.tips, QStringList{"控制器未确认恢复出厂设置，请检查机器"});
    } else {
        QCOMPARE(watch.dialogs.questions, QStringList{"恢复用户保存的系统参数设置，确认则执行操作"});
        QCOMPARE(watch.dialogs.tips, QStringList{"系统设置恢复失败"});
    }
    sim->Faults().silent = false;
    QCOMPARE(sim->Tables().Table(1).mid(kThresholdUpAt, 8), m_new.mid(kThresholdUpAt, 8));
}

QList<ReceivedFrame> TestUnansweredRestore::Blocks() const
{
    QList<ReceivedFrame> blocks;
    for (const ReceivedFrame& f : m_link.sim->Received())
        if (f.type == ControllerIds::kTypeBlock && f.id == kMotionBlock)
            blocks << f;
    return blocks;
}

QList<ReceivedFrame> TestUnansweredRestore::PickPositionMove()
{
    if (!m_link.window->OpenPage(kPageDebug))
        return {};
    auto* page = qobject_cast<FormDebug*>(m_link.window->CurrentPageEntry().page);
    if (!page)
        return {};
    m_link.sim->ClearReceived();
    ModalDriver::WhenModal([](QWidget* pad) {
        ModalDriver::Entry(pad)->clear();
        ModalDriver::Type(pad, QString::number(kStack));
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    page->m_pBtnSTTakePos->click();
    return Blocks();
}

QList<ReceivedFrame> TestUnansweredRestore::CoordOrientMove()
{
    // A program whose one stack is stack 15.
    EditFixture::WriteProgram(QStringLiteral("Stacks.dpv"), 1, 1, 0, 1, false);
    delete g_pMachine->m_pEditMgr;
    g_pMachine->m_pEditMgr = new ProgramFileEditMgr(QStringLiteral("Stacks.dpv"), false);
    S_Station station;
    g_pMachine->m_pEditMgr->GetStackRecord(station, 0);
    station.ID = kStack;
    g_pMachine->m_pEditMgr->SetStackRecord(station, 0);
    if (!m_link.window->OpenPage(kPageFileEditView))
        return {};
    auto* view = qobject_cast<FormFileEditView*>(m_link.window->CurrentPageEntry().page);
    view->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    view->m_pTables[1]->selectRow(0);
    view->m_pBtnEdit->click();
    auto* editor = qobject_cast<FormFileEditST*>(m_link.window->CurrentPageEntry().page);
    if (!editor || editor->m_record.ID != kStack)
        return {};
    m_link.sim->ClearReceived();
    editor->m_pBtnCoordOrient->click();
    return Blocks();
}

QList<ReceivedFrame> TestUnansweredRestore::TapeTeachMove()
{
    if (!m_link.window->OpenPage(kPageSysST))
        return {};
    auto* page = qobject_cast<FormParamSetSysST*>(m_link.window->CurrentPageEntry().page);
    if (!page)
        return {};
    // Six stacks a page: stack 15 is the fourth row of the third.
    page->m_pBtnPageDown->click();
    page->m_pBtnPageDown->click();
    m_link.sim->ClearReceived();
    page->CaptionButton(kStack % 6, FormParamSetSysST::kTapeGroup)->click();
    return Blocks();
}

int TestUnansweredRestore::ShownThreshold()
{
    if (!m_link.window->OpenPage(kPageSysVisual))
        return -1;
    auto* page = qobject_cast<FormParamSetSysVisual*>(m_link.window->CurrentPageEntry().page);
    return page && page->m_bUpCamera ? page->m_pBtnThreshold->text().toInt() : -1;
}

void TestUnansweredRestore::readersTakeWhatTheControllerHolds_data()
{
    QTest::addColumn<int>("restore");
    QTest::newRow("恢复出厂设置") << int(Factory);
    QTest::newRow("恢复系统设置") << int(System);
}

void TestUnansweredRestore::readersTakeWhatTheControllerHolds()
{
    QFETCH(int, restore);
    Prepare(Restore(restore));
    RestoreUnanswered(Restore(restore));
    // The controller holds the restored stack 15 after the factory
    // restore; the download stopped before it, so the old one after the
    // other.
    const QByteArray held = m_link.sim->Tables().Table(1);
    const Values& stack = restore == Factory ? kNew : kOld;
    QCOMPARE(held.mid(kStationAt, 8), (restore == Factory ? m_new : m_old).mid(kStationAt, 8));

    QCOMPARE(ShownThreshold(), kNew.threshold);
    QCOMPARE(m_link.window->m_vision.m_dFactorUp, kNew.factor / 1e6);

    OperatorWatch watch;
    QList<ReceivedFrame> blocks = TapeTeachMove();
    QCOMPARE(blocks.size(), 1);
    auto* p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
    QCOMPARE(FramePacker::GetS32(p), stack.station[0]);
    QCOMPARE(FramePacker::GetS32(p + 4), stack.station[1]);

    blocks = PickPositionMove();
    QCOMPARE(blocks.size(), 1);
    p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
    QCOMPARE(FramePacker::GetS32(p), stack.station[0]);
    QCOMPARE(FramePacker::GetS32(p + 4), stack.station[1]);

    blocks = CoordOrientMove();
    QCOMPARE(blocks.size(), 1);
    p = reinterpret_cast<const uchar*>(blocks[0].data.constData());
    // Stack 15's pick offset (chunk 1) and the pin's place (in the vision
    // settings' chunk) are the restored ones either way.
    QCOMPARE(FramePacker::GetS32(p), stack.station[0] + kNew.inhale[0] + kNew.pin[0]);
    QCOMPARE(FramePacker::GetS32(p + 4), stack.station[1] + kNew.inhale[1] + kNew.pin[1]);

    QCOMPARE(watch.dialogs.tips, QStringList());
}

void TestUnansweredRestore::unreadBytesAreNotActedOn()
{
    Prepare(Factory);
    RestoreUnanswered(Factory);
    // The controller stays silent: nothing of what the restore changed can
    // be read.
    m_link.sim->Faults().silent = true;
    ShortSendWaits shortWaits;
    OperatorWatch watch;
    // Values in use that are neither the copy's old ones nor the restored.
    VisionProcessor& vision = m_link.window->m_vision;
    vision.m_nThresholdUp = 140;
    vision.m_dFactorUp = 0.045;
    QCOMPARE(ShownThreshold(), 140);
    QCOMPARE(vision.m_dFactorUp, 0.045);
    QCOMPARE(watch.dialogs.tips, QStringList());

    // Each key is refused with the tip of a read left unanswered: the link
    // is up, so the key helps again once the controller answers.
    const QString unanswered = UnansweredTipText();
    QVERIFY(PickPositionMove().isEmpty());
    QCOMPARE(watch.dialogs.tips, QStringList{unanswered});
    QVERIFY(CoordOrientMove().isEmpty());
    QCOMPARE(watch.dialogs.tips, (QStringList{unanswered, unanswered}));
    QVERIFY(TapeTeachMove().isEmpty());
    QCOMPARE(watch.dialogs.tips, (QStringList{unanswered, unanswered, unanswered}));
}

void TestUnansweredRestore::chunkLeftUnansweredStaysAsSent()
{
    Prepare(System);
    RestoreUnanswered(System);
    // The chunk the controller took without answering: as sent, not held;
    // the chunks never written: as they were, not held.
    const int chunk = 128 * kVisionChunk;
    const QByteArray copy(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize);
    QCOMPARE(copy.left(chunk + 128), m_new.left(chunk + 128));
    QCOMPARE(copy.mid(chunk + 128, kFileSize - chunk - 128), m_old.mid(chunk + 128, kFileSize - chunk - 128));
    QVERIFY(g_pMachine->HoldsSysBytes(0, chunk));
    for (int at = chunk; at < kSysSize; at += 64)
        QVERIFY2(!g_pMachine->HoldsSysBytes(at, 1), qPrintable(QString::number(at)));
}

void TestUnansweredRestore::PutTeachingPlaces()
{
    const auto put = [this](int at, qint32 x, qint32 y, qint32 copyX, qint32 copyY) {
        QVERIFY(m_link.sim->Tables().Write(1, at, SysValueBytes({x, y}, 4)));
        QVERIFY(PutSysValuesNotHeld(at, {copyX, copyY}));
    };
    put(kOriginDevAt, 30000, 20000, 31100, 21100);
    put(kHead1At, 1500, 200, 2600, 900);
    put(kPinAt, 300, 400, 700, 800);
    put(kPcbOriginAt, 10000, 5000, 12000, 6000);
    for (int n = 1; n <= 29; ++n)
        put(StationAt(n), 4000 + 10 * n, 25000, 5000 + 10 * n, 26000);
    put(InhaleAt(kTeachStack), 110, 120, 150, 160);
    put(StationAt(kTeachIcStack), 30000, 12000, 31000, 13000);
}

void TestUnansweredRestore::PressTeachKey(TeachKey key)
{
    std::function<void()> answer;
    answer = [&answer]() {
        ModalDriver::WhenModal([&answer](QWidget* w) {
            answer();
            if (qobject_cast<DlgParamNumSet*>(w)) {
                ModalDriver::Entry(w)->clear();
                ModalDriver::Type(w, QString::number(kTeachStack));
            }
            ModalDriver::Press(w, QStringLiteral("确定"));
        }, 5000);
    };
    answer();
    switch (key) {
    case CoordUpCamera:
    case CoordHead1:
    case CoordPcbOrigin: {
        auto* page = qobject_cast<FormParamSetSysCoord*>(m_link.window->CurrentPageEntry().page);
        QVERIFY(page);
        // Below the first three rows: the up camera, head 1, head 2, the
        // pin, the PCB origin.
        page->CaptionButton(key == CoordUpCamera ? 0 : key == CoordHead1 ? 1 : 4)->click();
        break;
    }
    case WizardUpCamera:
    case WizardOneStack:
    case WizardAllStacks: {
        auto* page = qobject_cast<FormParamSetSysAdvance*>(m_link.window->CurrentPageEntry().page);
        QVERIFY(page);
        (key == WizardUpCamera   ? page->m_pBtnUCameraCalib
         : key == WizardOneStack ? page->m_pBtnSSTPinOffsCalib
                                 : page->m_pBtnPinOffsWholeCalib)
            ->click();
        break;
    }
    case StackPick:
    case StackTape: {
        auto* page = qobject_cast<FormParamSetSysST*>(m_link.window->CurrentPageEntry().page);
        QVERIFY(page);
        page->CaptionButton(kTeachStack % 6, key == StackPick ? FormParamSetSysST::kPickGroup
                                                              : FormParamSetSysST::kTapeGroup)
            ->click();
        break;
    }
    case IcStack: {
        auto* page = qobject_cast<FormParamSetSysIC*>(m_link.window->CurrentPageEntry().page);
        QVERIFY(page);
        page->CaptionButton((kTeachIcStack - FormParamSetSysIC::kFirstStack) % 6)->click();
        break;
    }
    }
    ModalDriver::CancelAll();
}

void TestUnansweredRestore::teachingStartsFromWhatTheControllerHolds_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QList<int>>("move");    // the motion block's X and Y; empty: none
    QTest::addColumn<QList<int>>("written"); // place, value, ... as the controller then holds them
    // The taught row's X and Y as its page shows them while the teaching
    // dialog is open; empty: not looked at.
    QTest::addColumn<QStringList>("shown");
    // The key's own questions and tips, each in order, when the controller
    // answers.
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("tips");
    const QList<int> none;
    // From the controller's places, never the copy's: the up camera
    // (300.00, 200.00) mm, head 1 (15.00, 2.00), the pin (3.00, 4.00), the
    // PCB origin (100.00, 50.00), stack n's pin place (40.00 + n/10,
    // 250.00) and stack 7's pick offset (1.10, 1.20); taught (0.50, -0.25).
    const QList<int> camera{kOriginDevAt, 30050, kOriginDevAt + 4, 19975};
    const int station = StationAt(kTeachStack);
    const QList<int> stationTaught{station, 4070 + kTaughtX, station + 4, 25000 + kTaughtY};
    const struct
    {
        const char* name;
        TeachKey key;
        QList<int> move;
        QList<int> written;
        QStringList shown;
        QStringList questions;
        QStringList tips;
    } keys[] = {
        {"坐标设置 上视摄像头坐标", CoordUpCamera, {30000, 20000}, camera, {}, {},
         {"上视摄像头打开 放置标定板  使得标定板中心和上视中心重合",
          "关闭上视灯 将下视摄像头移动至标定板上方  使得标定板中心和图像中心重合"}},
        {"坐标设置 贴头1坐标", CoordHead1, {30000, 20000},
         {kHead1At, 1500 - kTaughtX, kHead1At + 4, 200 - kTaughtY}, {}, {}, {"移动贴头1到校准位置"}},
        {"坐标设置 PCB原点坐标", CoordPcbOrigin, {10000, 5000},
         {kPcbOriginAt, 10000 + kTaughtX, kPcbOriginAt + 4, 5000 + kTaughtY}, {}, {}, {}},
        {"上视摄像头校正", WizardUpCamera, {30000, 20000}, camera, {}, {},
         {"将标定板放置在上视摄像头上，保证图像和板中心重合", "将下视摄像头移动到指定位置(上视摄像头位置)"}},
        // The pin goes to its place by the controller's own command.
        {"单料栈拉针校正", WizardOneStack, none, stationTaught, {}, {}, {}},
        // The question names the move taught from the controller's places.
        {"全部料栈拉针校正", WizardAllStacks, none,
         {StationAt(1), 4010 + kTaughtX, StationAt(29), 4290 + kTaughtX, StationAt(29) + 4, 25000 + kTaughtY}, {},
         {"料栈1-29的拉针位置都将移动 X 0.50 mm, Y -0.25 mm，确认则执行该操作"}, {}},
        // Taught from stack 7's pin place, its pick offset and the pin:
        // the pick offset written is the taught place less the other two.
        {"料栈原点设置 取料", StackPick, {4070 + 110 + 300, 25000 + 120 + 400},
         {InhaleAt(kTeachStack), 110 + kTaughtX, InhaleAt(kTeachStack) + 4, 120 + kTaughtY}, {}, {}, {}},
        {"料栈原点设置 拉带", StackTape, {4070, 25000}, stationTaught, {"40.70", "250.00"}, {}, {}},
        // Stack 67's place (300.00, 120.00); the page showed the copy's
        // (310.00, 130.00).
        {"IC栈原点设置 栈号", IcStack, {30000, 12000},
         {StationAt(kTeachIcStack), 30000 + kTaughtX, StationAt(kTeachIcStack) + 4, 12000 + kTaughtY},
         {"300.00", "120.00"}, {}, {}},
    };
    for (const auto& k : keys) {
        QTest::newRow(k.name) << int(k.key) << true << k.move << k.written << k.shown << k.questions << k.tips;
        // Nothing read: only the tip of the read, and nothing is asked,
        // moves or is written.
        QTest::newRow(qPrintable(QStringLiteral("%1, controller silent").arg(QString::fromUtf8(k.name))))
            << int(k.key) << false << none << none << QStringList() << QStringList()
            << QStringList{UnansweredTipText()};
    }
}

void TestUnansweredRestore::teachingStartsFromWhatTheControllerHolds()
{
    QFETCH(int, key);
    QFETCH(bool, answers);
    QFETCH(QList<int>, move);
    QFETCH(QList<int>, written);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, tips);
    QList<int> kinds;
    // The taught row's X and Y as its page shows them.
    const auto rowTexts = [this, key]() {
        auto* page = qobject_cast<ParamListPage*>(m_link.window->CurrentPageEntry().page);
        const int row = key == IcStack ? (kTeachIcStack - FormParamSetSysIC::kFirstStack) % 6 : kTeachStack % 6;
        const int column = key == StackTape ? 2 : 0;
        return QStringList{page->ValueButton(row, column)->text(), page->ValueButton(row, column + 1)->text()};
    };
    QStringList shownInDialog;
    OrientDialogRegistry::Register([&](QWidget*, const OrientRequest& r) {
        kinds << r.kind;
        if (!shown.isEmpty())
            shownInDialog = rowTexts();
        return OrientOutcome{1, kTaughtX / 100.0, kTaughtY / 100.0};
    });
    // The pages' own reads of whole blocks go unanswered: only a key's
    // reads can bring the controller's places into the copy.
    CtrlSim* sim = m_link.sim.get();
    sim->Responder().On(0x02, 1, [sim](const ReceivedFrame& f) {
        return f.data.size() >= 4 && (quint8(f.data[2]) | quint8(f.data[3]) << 8) > 16 ? QList<QByteArray>()
                                                                                      : sim->Tables().AnswerRead(f);
    });
    const int pageId = key <= CoordPcbOrigin    ? kPageSysCoord
                       : key <= WizardAllStacks ? kPageSysAdvance
                       : key == IcStack         ? kPageSysIC
                                                : kPageSysST;
    QVERIFY(m_link.window->OpenPage(pageId));
    if (pageId != kPageSysAdvance)
        qobject_cast<ParamListPage*>(m_link.window->CurrentPageEntry().page)->m_pBtnPageDown->click();
    PutTeachingPlaces();
    if (key == StackPick) {
        // Stack 7's row held, as the page's reads of its shown stacks
        // bring it: only the pin's place is left to read.
        QVERIFY(HoldSysValues(StationAt(kTeachStack), {4070, 25000}));
        QVERIFY(HoldSysValues(InhaleAt(kTeachStack), {110, 120}));
    }
    QVERIFY(sim->WaitForLineRead(5000 * TimeScale()));
    if (!shown.isEmpty()) {
        // Before the key the page shows the copy's values, not the
        // controller's.
        const int at = key == IcStack ? StationAt(kTeachIcStack) : StationAt(kTeachStack);
        qint32 copy[2];
        g_pMachine->Tables().ReadS32s(1, at, copy, 2);
        const QStringList copyTexts{QString::number(copy[0] / 100.0, 'f', 2), QString::number(copy[1] / 100.0, 'f', 2)};
        QVERIFY(copyTexts != shown);
        QTRY_COMPARE(rowTexts(), copyTexts);
    }
    const QByteArray before = sim->Tables().Table(1);
    sim->ClearReceived();
    ShortSendWaits shortWaits(!answers);
    sim->Faults().silent = !answers;
    OperatorWatch watch(true);
    PressTeachKey(TeachKey(key));
    sim->Faults().silent = false;

    QList<int> moved;
    for (const ReceivedFrame& f : Blocks()) {
        const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
        moved << FramePacker::GetS32(p) << FramePacker::GetS32(p + 4);
    }
    QCOMPARE(moved, move);
    QCOMPARE(watch.dialogs.questions, questions);
    QCOMPARE(watch.dialogs.tips, tips);
    if (answers) {
        QVERIFY(!kinds.isEmpty());
        QCOMPARE(shownInDialog, shown);
        for (int i = 0; i + 1 < written.size(); i += 2)
            QCOMPARE(ParamPageSupport::SimS32(*sim, written[i]), written[i + 1]);
        return;
    }
    QCOMPARE(kinds, QList<int>());
    // Only the key's reads went out: no lamp, no move, no write.
    for (const ReceivedFrame& f : sim->Received())
        QVERIFY2(f.type == 0x02, qPrintable(QString::number(f.type, 16)));
    QCOMPARE(sim->Tables().Table(1), before);
}

QTEST_MAIN(TestUnansweredRestore)
#include "tst_unansweredrestore.moc"
