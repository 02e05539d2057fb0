// The PCB calibration over the main window and the simulated controller,
// whose down camera shows a mark where each reference component really
// lies on the board (a known shift from its programmed place): the
// operator centres each mark with one automatic centring and accepts. The
// calibration in force, the flag and the program's ".dpv" (read back) hold
// the programmed and the measured points; a point's move from the PCB
// origin the controller holds; the corner picking and the array shift of
// the reference points.

#include "../common/LinkState.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "../common/RecordedDialogs.h"
#include "calib/DlgOrient.h"
#include "calib/CalibRegistration.h"
#include "calib/DlgPCBCalib.h"
#include "core/FramePacker.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "shell/DialogRegistry.h"
#include "core/PcbTransform.h"
#include "program/ProgramFileEditMgr.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tests/common/TimeScale.h"
#include "tests/common/HeldSysCopy.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

#include <QMutexLocker>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// The board lies this far (0.01 mm) from where the program puts it.
constexpr qint32 kShiftX = 60;
constexpr qint32 kShiftY = -40;
constexpr qint32 kOriginX = 5000;
constexpr qint32 kOriginY = 6000;

struct Component
{
    qint32 x, y;
    const char* designator;
};

// Reads the calibration in force the way the component thread does (under
// its lock) for as long as it lives, and keeps every state it saw.
class CalibrationReader
{
public:
    struct Seen
    {
        S_CalibFactor factor;
        bool calibrated = false;
        bool operator==(const Seen& o) const
        {
            return std::memcmp(&factor, &o.factor, sizeof factor) == 0 && calibrated == o.calibrated;
        }
    };

    CalibrationReader()
        : m_thread([this] {
            // Once more after Stop(), so the last state is always seen.
            for (bool last = false; !last;) {
                last = m_stop;
                Seen now;
                {
                    QMutexLocker lock(&PcbCalibLock());
                    now.factor = g_CalibFactor;
                    now.calibrated = g_bPcbCalibrated;
                }
                if (m_seen.isEmpty() || !(m_seen.last() == now))
                    m_seen << now;
            }
        })
    {
    }
    // The states seen, in order; call once.
    QList<Seen> Stop()
    {
        m_stop = true;
        m_thread.join();
        return m_seen;
    }

private:
    std::atomic<bool> m_stop{false};
    QList<Seen> m_seen;
    std::thread m_thread;
};

} // namespace

class TestDlgPcbCalib : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void calibrationFromTheCamera_data();
    void calibrationFromTheCamera();
    void pointMoveNeverWrittenOpensNoTeaching_data();
    void pointMoveNeverWrittenOpensNoTeaching();
    void pointMovesFromTheControllersOrigin_data();
    void pointMovesFromTheControllersOrigin();
    void referencePointsOfAnArray();
    void programWithoutComponentsCloses();
    void runStartsOnlyOnceCalibrated();

private:
    void AddComponents(const QList<Component>& components);
    // Answers the teaching dialogs: one automatic centring, then 设置.
    void TeachWithCentring(int* taught);

    MainWindowOnLink m_link;
    std::unique_ptr<SimMotion> m_motion;
    std::unique_ptr<ProgramFileEditMgr> m_program;
    SimCamera* m_camera = nullptr;
    int m_savedCalibType = 2;
};

void TestDlgPcbCalib::init()
{
    QVERIFY(m_link.Open());
    const Machine* machine = g_pMachine;
    m_motion = std::make_unique<SimMotion>(*m_link.sim, [machine](const char* name) {
        return machine->GetCmdNumber(QString::fromLatin1(name), 50);
    });
    VisionProcessor& vision = m_link.window->m_vision;
    m_camera = vision.m_pCamera->Sim();
    m_camera->SetFrameInterval(0);
    vision.m_pCamera->SetSwitchDelay(0);
    vision.m_dFactorDown = 0.05;
    vision.m_nThresholdDown = 128;
    m_camera->SetFactorDown(0.05);
    SimCamera* camera = m_camera;
    m_motion->SetHeadObserver([camera](qint32 x, qint32 y) { camera->SetHeadPosition(x, y); });
    m_motion->PlaceHead(0, 0);
    QVERIFY(HoldSysValues(944, {kOriginX, kOriginY})); // the PCB origin
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QFile::remove(QStringLiteral("Files/calib.dpv"));
    m_program = std::make_unique<ProgramFileEditMgr>();
    m_program->SetProgramFileName(QStringLiteral("calib.dpv"));
    m_savedCalibType = g_nCalibType;
    g_CalibFactor = S_CalibFactor();
    g_bPcbCalibrated = false;
}

void TestDlgPcbCalib::cleanup()
{
    ModalDriver::CancelAll();
    g_nCalibType = m_savedCalibType;
    g_bPcbCalibrated = false;
    m_program.reset();
    // The motion's thread moves the window's camera: it ends before the
    // window goes.
    m_motion.reset();
    m_link.Close();
}

void TestDlgPcbCalib::AddComponents(const QList<Component>& components)
{
    QVector<SimMark> marks;
    for (const Component& c : components) {
        m_program->AddEcAtPosition(QPoint(c.x, c.y));
        for (int n = 0; n < m_program->GetTableCount(0); ++n) {
            S_EComponent rec;
            if (m_program->GetEcRecord(rec, n) < 0 || rec.X != c.x || rec.Y != c.y)
                continue;
            std::memset(rec.Explain, 0, sizeof rec.Explain);
            std::strncpy(rec.Explain, c.designator, sizeof rec.Explain - 1);
            m_program->SetEcRecord(rec, n);
        }
        // Where the camera really finds it: a 3 mm mark.
        marks << SimMark{kOriginX + c.x + kShiftX, kOriginY + c.y + kShiftY, 300};
    }
    m_camera->SetMarks(marks);
}

void TestDlgPcbCalib::TeachWithCentring(int* taught)
{
    SimMotion* motion = m_motion.get();
    ModalDriver::WhenModal([this, motion, taught](QWidget* w) {
        auto* dlg = qobject_cast<DlgOrient*>(w);
        if (!dlg) { // still waiting for the machine's arrival
            TeachWithCentring(taught);
            return;
        }
        // At once, as an operator may: the read-out is that of the arrival.
        dlg->m_pBtnTarget->click();
        bool ok = QTest::qWaitFor([dlg] { return dlg->m_bTargetFound; }, 5000 * TimeScale());
        dlg->m_pBtnAuto->click();
        ok = QTest::qWaitFor([motion] { return !motion->IsMoving(); }, 5000 * TimeScale()) && ok;
        // The read-out catches up with the controller's report.
        ok = QTest::qWaitFor([dlg] { return dlg->m_dCurX == 0.0 && dlg->m_dCurY == 0.0; }, 3000 * TimeScale()) && ok;
        if (ok) // a point counts as taught only when every step came
            ++*taught;
        dlg->m_pBtnSet->click();
    });
}

void TestDlgPcbCalib::calibrationFromTheCamera_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("two points") << 2;
    QTest::newRow("three points") << 3;
}

void TestDlgPcbCalib::calibrationFromTheCamera()
{
    QFETCH(int, points);
    g_nCalibType = points;
    AddComponents({{1000, 5000, "R1"}, {9000, 1000, "C2"}, {1000, 1000, "U3"}, {5000, 3000, "R4"}});
    S_PcbCalib before;
    m_program->GetPcbCalib(before);
    before.Factor.PCBX3 = 777;
    before.Factor.SMTY3 = 888;
    before.Factor.DeltaAngle = 0.5;
    m_program->SetPcbCalib(before);
    g_CalibFactor.DeltaAngle = 1.25;
    CalibrationReader::Seen initial;
    initial.factor = g_CalibFactor;
    CalibrationReader reader;

    DlgPCBCalib dlg(m_link.window);
    dlg.SetProgramFileEditMgr(m_program.get());
    int taught = 0;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* calib = qobject_cast<DlgPCBCalib*>(w);
        QVERIFY(calib);
        QCOMPARE(calib->m_pBtn3->isVisible(), points == 3);
        // The notes of the corner components, in corner order.
        QCOMPARE(calib->findChild<QLabel*>(QStringLiteral("label_1"))->text(), QStringLiteral("R1"));
        QCOMPARE(calib->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("C2"));
        QCOMPARE(calib->findChild<QLabel*>(QStringLiteral("label_3"))->text(), QStringLiteral("U3"));
        QList<AeroButton*> keys{calib->m_pBtn1, calib->m_pBtn2, calib->m_pBtn3};
        for (int k = 0; k < points; ++k) {
            TeachWithCentring(&taught);
            keys[k]->click();
        }
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(taught, points);
    // The component thread saw the calibration before and after, never a
    // part of the new one.
    const QList<CalibrationReader::Seen> seen = reader.Stop();
    CalibrationReader::Seen after;
    after.factor = g_CalibFactor;
    after.calibrated = true;
    QVERIFY(!seen.isEmpty());
    QVERIFY(seen.first() == initial);
    QVERIFY(seen.last() == after);
    QVERIFY2(seen.size() <= 2, qPrintable(QString::number(seen.size())));

    // Programmed points; measured points where the marks are, each centring
    // counted once.
    const qint32 pcb[3][2] = {{1000, 5000}, {9000, 1000}, {1000, 1000}};
    const qint32* smt[3][2] = {{&g_CalibFactor.SMTX1, &g_CalibFactor.SMTY1},
                               {&g_CalibFactor.SMTX2, &g_CalibFactor.SMTY2},
                               {&g_CalibFactor.SMTX3, &g_CalibFactor.SMTY3}};
    QVERIFY(g_bPcbCalibrated);
    QCOMPARE(g_CalibFactor.PCBX1, 1000);
    QCOMPARE(g_CalibFactor.PCBY2, 1000);
    for (int k = 0; k < points; ++k) {
        QVERIFY2(qAbs(*smt[k][0] - (kOriginX + pcb[k][0] + kShiftX)) <= 3, qPrintable(QString::number(*smt[k][0])));
        QVERIFY2(qAbs(*smt[k][1] - (kOriginY + pcb[k][1] + kShiftY)) <= 3, qPrintable(QString::number(*smt[k][1])));
    }

    // The program's file, read back.
    ProgramFileLoadMgr reread;
    reread.ReadProgramFileInfo(QStringLiteral("calib"));
    S_PcbCalib stored;
    reread.GetPcbCalib(stored);
    QCOMPARE(int(stored.nFinished), 1);
    QCOMPARE(int(stored.nAlg), points == 3 ? 1 : 0);
    QCOMPARE(int(stored.nType), 0);
    QCOMPARE(stored.Factor.PCBX1, g_CalibFactor.PCBX1);
    QCOMPARE(stored.Factor.SMTX1, g_CalibFactor.SMTX1);
    QCOMPARE(stored.Factor.SMTY2, g_CalibFactor.SMTY2);
    QCOMPARE(stored.Factor.DeltaAngle, 1.25);
    if (points == 2) {
        QCOMPARE(stored.Factor.PCBX3, 777);
        QCOMPARE(stored.Factor.SMTY3, 888);
    } else {
        QCOMPARE(stored.Factor.PCBX3, 1000);
        QCOMPARE(stored.Factor.SMTY3, g_CalibFactor.SMTY3);
    }
    QCOMPARE(stored.Points[1].Note, QStringLiteral("C2"));
}

namespace {

// Clicks a point's key; the teaching dialog, when one opens, is left with
// 返回.
void ClickLeavingTeaching(QAbstractButton* key)
{
    std::function<void(QWidget*)> leave = [&leave](QWidget* over) {
        if (auto* orient = qobject_cast<DlgOrient*>(over))
            orient->m_pBtnBack->click();
        else
            ModalDriver::WhenModal(leave);
    };
    const ModalDriver::Pending orient = ModalDriver::WhenModal(leave);
    key->click();
    ModalDriver::Cancel(orient);
}

} // namespace

void TestDlgPcbCalib::pointMoveNeverWrittenOpensNoTeaching_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("online") << int(LinkOnline);
    QTest::newRow("offline") << int(LinkOffline);
    QTest::newRow("port refuses the move while online") << int(LinkPortRefuses);
}

void TestDlgPcbCalib::pointMoveNeverWrittenOpensNoTeaching()
{
    QFETCH(int, link);
    g_nCalibType = 2;
    AddComponents({{1000, 5000, "R1"}, {9000, 1000, "C2"}, {1000, 1000, "U3"}});
    g_CalibFactor.SMTX1 = 4321;
    const QByteArray calibBefore(reinterpret_cast<const char*>(&g_CalibFactor), sizeof g_CalibFactor);
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    DlgPCBCalib dlg(m_link.window);
    dlg.SetProgramFileEditMgr(m_program.get());
    QStringList shown;
    int received = -1;
    bool stillToTeach = false;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* calib = qobject_cast<DlgPCBCalib*>(w);
        QVERIFY(calib);
        const LinkStateScope linkState(*m_link.sim, link);
        DialogsShown dialogs;
        ClickLeavingTeaching(calib->m_pBtn1);
        shown = dialogs.names;
        received = m_link.sim->ReceivedCount();
        stillToTeach = calib->m_pBtn1->isEnabled();
        calib->m_pBtnClose->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(stillToTeach);
    QVERIFY(!g_bPcbCalibrated);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&g_CalibFactor), sizeof g_CalibFactor), calibBefore);
    if (LinkStateScope::Reaches(link)) {
        QVERIFY2(shown.contains(QStringLiteral("DlgOrient")), qPrintable(shown.join(',')));
        QCOMPARE(tips.tips, QStringList());
        QVERIFY(received > 0);
        return;
    }
    QCOMPARE(shown, QStringList());
    QCOMPARE(tips.tips, QStringList{OfflineTipText()});
    QCOMPARE(received, 0);
}

void TestDlgPcbCalib::pointMovesFromTheControllersOrigin_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("answered") << int(LinkOnline);
    QTest::newRow("controller silent") << int(LinkSilent);
}

// The copy holds a PCB origin the controller no longer holds, not as held
// (as after a restore left unanswered). Answered, the head goes to the
// point from the controller's origin; with the controller silent the key
// refuses with the tip and sends no move.
void TestDlgPcbCalib::pointMovesFromTheControllersOrigin()
{
    QFETCH(int, link);
    g_nCalibType = 2;
    AddComponents({{1000, 5000, "R1"}, {9000, 1000, "C2"}, {1000, 1000, "U3"}});
    QVERIFY(m_link.sim->Tables().Write(1, 944, SysValueBytes({kOriginX, kOriginY}, 4)));
    QVERIFY(PutSysValuesNotHeld(944, {kOriginX - 2000, kOriginY + 3000}));
    const QString unread = UnansweredTipText();
    RecordedDialogs tips;
    SetOperatorDialogs(&tips);
    const auto noTips = qScopeGuard([] { SetOperatorDialogs(nullptr); });
    DlgPCBCalib dlg(m_link.window);
    dlg.SetProgramFileEditMgr(m_program.get());
    QList<ReceivedFrame> moves; // the motion blocks the key sent
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* calib = qobject_cast<DlgPCBCalib*>(w);
        QVERIFY(calib);
        {
            const LinkStateScope linkState(*m_link.sim, link);
            ClickLeavingTeaching(calib->m_pBtn1);
            for (const ReceivedFrame& f : m_link.sim->Received())
                if (f.type == 0x80 && f.id == 7 && f.data.size() >= 8)
                    moves << f;
        }
        calib->m_pBtnClose->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    if (link == LinkOnline) {
        QCOMPARE(tips.tips, QStringList());
        QCOMPARE(moves.size(), 1);
        const auto* p = reinterpret_cast<const quint8*>(moves[0].data.constData());
        QCOMPARE(FramePacker::GetS32(p), kOriginX + 1000);
        QCOMPARE(FramePacker::GetS32(p + 4), kOriginY + 5000);
        return;
    }
    QCOMPARE(tips.tips, QStringList{unread});
    QCOMPARE(moves.size(), 0);
}

void TestDlgPcbCalib::referencePointsOfAnArray()
{
    AddComponents({{1000, 5000, "R1"}, {9000, 1000, "C2"}, {1000, 1000, "U3"}});
    m_program->SetPanelType(1);
    S_Panel array;
    array.ID = 1;
    array.X = 5000;
    array.Y = 4000;
    array.NumX = 3;
    array.NumY = 2;
    m_program->SetPanelRecord(array, 0);
    S_PcbCalib calib;
    m_program->GetPcbCalib(calib);
    calib.Points[2].X = 4242;
    calib.Points[2].Y = 2424;
    m_program->SetPcbCalib(calib);
    DlgPCBCalib dlg(m_link.window);
    dlg.SetProgramFileEditMgr(m_program.get());
    dlg.PickReferenceComponents();
    m_program->GetPcbCalib(calib);
    QCOMPARE(calib.Points[0].X, 1000);
    QCOMPARE(calib.Points[0].Y, 5000 + 4000);
    QCOMPARE(calib.Points[1].X, 9000 + 2 * 5000);
    QCOMPARE(calib.Points[1].Y, 1000);
    QCOMPARE(calib.Points[2].X, 4242);
    QCOMPARE(calib.Points[2].Y, 2424);
    // Components far out at the corners of the coordinate range are found
    // without the distance wrapping.
    m_program->SetPanelType(0);
    AddComponents({{99999, 0, "FAR"}});
    DlgPCBCalib far(m_link.window);
    far.SetProgramFileEditMgr(m_program.get());
    S_EComponent ec;
    QCOMPARE(far.FindNearestComponent(2, &ec), 3);
    QCOMPARE(QString::fromLatin1(ec.Explain), QStringLiteral("FAR"));
}

void TestDlgPcbCalib::programWithoutComponentsCloses()
{
    DlgPCBCalib dlg(m_link.window);
    dlg.SetProgramFileEditMgr(m_program.get());
    OperatorWatch watch;
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(watch.dialogs.tips, QStringList({QStringLiteral("No Ec to calibrate.")}));
    QVERIFY(!g_bPcbCalibrated);
}

void TestDlgPcbCalib::runStartsOnlyOnceCalibrated()
{
    // The run page's way: the program loaded for the run, its calibration
    // option opening the dialog by its id.
    AddComponents({{1000, 5000, "R1"}, {9000, 1000, "C2"}, {1000, 1000, "U3"}});
    m_program->AddRecord(2, 0); // one board
    QVERIFY(m_program->WriteProgramFileInfo(QStringLiteral("calib")));
    auto* loaded = new ProgramFileLoadMgr;
    loaded->SetProgramFileName(QStringLiteral("calib.dpv"));
    loaded->ReadProgramFileInfo(QStringLiteral("calib"));
    QCOMPARE(loaded->GetTableCount(0), 3);
    g_pMachine->InstallWorkFile(loaded);
    g_bPcbCalibrated = false;
    g_nCalibType = 2;
    RecordedDialogs dialogs(true);
    SetOperatorDialogs(&dialogs);
    const int cont = g_pMachine->GetCmdNumber(QStringLiteral("CmdContinue"), 50);
    const auto continues = [this, cont] {
        int n = 0;
        for (const ReceivedFrame& f : m_link.sim->Received())
            if (f.type == 0x11 && f.id == 50 && f.data.size() >= 2
                && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == cont)
                ++n;
        return n;
    };

    g_pMachine->StartRun(1);
    QCOMPARE(dialogs.tips, QStringList{"PCB Not Calibrated!"});
    QCOMPARE(continues(), 0);

    RegisterCalibDialogs();
    QVERIFY(DialogRegistry::Has(kDialogPcbCalib));
    int taught = 0;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* calib = qobject_cast<DlgPCBCalib*>(w);
        QVERIFY(calib);
        TeachWithCentring(&taught);
        calib->m_pBtn1->click();
        TeachWithCentring(&taught);
        calib->m_pBtn2->click();
    });
    QCOMPARE(DialogRegistry::Run(kDialogPcbCalib, m_link.window), int(QDialog::Accepted));
    QVERIFY(g_bPcbCalibrated);
    S_PcbCalib calib;
    g_pMachine->LoadMgr()->GetPcbCalib(calib);
    QCOMPARE(int(calib.nFinished), 1);

    dialogs.tips.clear();
    g_pMachine->StartRun(1);
    QVERIFY2(!dialogs.tips.contains(QStringLiteral("PCB Not Calibrated!")), qPrintable(dialogs.tips.join(',')));
    QTRY_COMPARE(continues(), 1);
    SetOperatorDialogs(nullptr);
    DialogRegistry::Register(kDialogPcbCalib, nullptr);
}

QTEST_MAIN(TestDlgPcbCalib)
#include "tst_dlgpcbcalib.moc"
