// A shift at the machine, played through the main window of the whole
// program on the simulated controller with the synthetic camera, one step
// group after the other on one window and one controller: a CAD list
// converted into a program; one component and one stack edited and the
// stack's pick position taught through the teaching dialog; the program
// loaded, its board calibrated through the calibration dialog and run to
// the end with every component measured; an alarm raised by the controller
// and cleared; the run found on the statistics page and the events on the
// history page; the system parameters backed up and restored; the program
// exported to a stand-in disk. Each step checks what the controller
// received or what is on disk, not only what the screen shows.

#include "app/PageRegistrations.h"
#include "core/ControllerIds.h"
#include "calib/DlgOrient.h"
#include "calib/DlgPCBCalib.h"
#include "core/StatisticMgr.h"
#include "core/base/Tool.h"
#include "edit/FormFileEditEC.h"
#include "edit/FormFileEditST.h"
#include "edit/FormFileEditView.h"
#include "files/FormConvertFile.h"
#include "files/FormFileConvertView.h"
#include "files/FormFileLoadOut.h"
#include "files/FormFileMgr.h"
#include "params/FormParamSetSysBackupRestore.h"
#include "params/ParamBkRestoreThread.h"
#include "program/ProgramFileEditMgr.h"
#include "records/DlgAlarmDetail.h"
#include "records/FormAlarm.h"
#include "records/FormHistory.h"
#include "records/FormStatistic.h"
#include "run/FormRun.h"
#include "run/FormWorkFile.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgTip.h"
#include "shell/DlgWaiting.h"
#include "shell/DlgResetConfirm.h"
#include "shell/FormMain.h"
#include "shell/FormSysSet.h"
#include "shell/ImageResources.h"
#include "shell/OperatorDialogBoxes.h"
#include "tests/common/MainWindowOnLink.h"
#include "tests/common/ModalDriver.h"
#include "tests/core/RecordsTestSupport.h"
#include "tools/ctrlsim/SimCommands.h"
#include "tools/ctrlsim/SimFrames.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"
#include "tools/ctrlsim/SimStore.h"
#include "tests/common/TimeScale.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QtEndian>
#include <QtTest>

namespace {

const int kWait = 30000 * TimeScale();
const QString kOk = QStringLiteral("确定");
const QString kDisk = QStringLiteral("disk");
const QString kProgram = QStringLiteral("board.dpv");

// Eight rows of two kinds, the last two on the bottom side.
QByteArray CadList()
{
    QByteArray csv("\"Designator\",\"Footprint\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\",\"Pad Y\","
                   "\"Layer\",\"Rotation\",\"Comment\"\n");
    for (int i = 0; i < 8; ++i)
        csv += QStringLiteral("\"C%1\",\"0805\",\"%2mm\",\"%3mm\",\"0\",\"0\",\"0\",\"0\",\"%4\",\"%5\",\"%6\"\n")
                   .arg(i + 1)
                   .arg(12.5 + 4 * i)
                   .arg(8 + i)
                   .arg(i < 6 ? "T" : "B")
                   .arg(i % 2 ? 90 : 0)
                   .arg(i % 2 ? "100nF" : "10uF")
                   .toUtf8();
    return csv;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Click(QAbstractButton* key)
{
    QVERIFY(key);
    QVERIFY2(key->isEnabled(), qPrintable(key->text()));
    QTest::mouseClick(key, Qt::LeftButton);
}

// Touches the row of a file list whose name (the second column) is `text`.
bool TouchRow(QTableWidget* table, const QString& text)
{
    if (!table)
        return false;
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem* item = table->item(r, 1);
        if (item && item->text().trimmed() == text) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
            return table->currentRow() == r;
        }
    }
    return false;
}

// The last motion block the controller received.
bool LastMove(CtrlSim& sim, qint32* x, qint32* y)
{
    const QList<ReceivedFrame> frames = sim.Received();
    for (int i = frames.size() - 1; i >= 0; --i) {
        const ReceivedFrame& f = frames[i];
        if (f.type == 0x80 && f.id == 7 && f.data.size() >= 8) {
            const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
            *x = qFromLittleEndian<qint32>(p);
            *y = qFromLittleEndian<qint32>(p + 4);
            return true;
        }
    }
    return false;
}

// What one answer of the teaching dialog saw.
struct Teaching
{
    bool moved = false;  // a motion block went out before the dialog
    qint32 targetX = 0;  // its target
    qint32 targetY = 0;
    bool shown = false;  // the dialog showed the reported offset
};

// Answers the next teaching dialog (after any waiting dialog): the
// controller reports the head moved by (dx, dy) hundredths of a millimetre
// from the target of the last move, and 设置 takes that offset.
void AnswerTeaching(CtrlSim& sim, qint32 dx, qint32 dy, Teaching* seen)
{
    ModalDriver::WhenModal([&sim, dx, dy, seen](QWidget* w) {
        auto* dlg = qobject_cast<DlgOrient*>(w);
        if (!dlg) {
            AnswerTeaching(sim, dx, dy, seen);
            return;
        }
        seen->moved = LastMove(sim, &seen->targetX, &seen->targetY);
        QByteArray block;
        for (qint32 v : {seen->targetX, seen->targetY, dx, dy}) {
            char word[4];
            qToLittleEndian<qint32>(v, word);
            block.append(word, 4);
        }
        block.append(char(3)).append(char(1)).append(2, '\0');
        sim.SendFrame(SimFrames::Build(0x00, 7, block));
        seen->shown = QTest::qWaitFor(
            [dlg, dx, dy] {
                return qAbs(dlg->m_dCurX - dx / 100.0) < 1e-9 && qAbs(dlg->m_dCurY - dy / 100.0) < 1e-9;
            },
            5000 * TimeScale());
        QTest::mouseClick(dlg->m_pBtnSet, Qt::LeftButton);
    });
}

// A 16-bit value of the controller's system table, by parameter name.
int ControllerSys16(CtrlSim& sim, const QString& name)
{
    const int at = g_pMachine->Dictionary().Addr(name, 1);
    const QByteArray bytes = at < 0 ? QByteArray() : sim.Tables().Bytes(1, at, 2);
    return bytes.size() == 2 ? qFromLittleEndian<quint16>(bytes.constData()) : -1;
}

// The names of the commands of table 50 the controller received.
QStringList CommandNames(CtrlSim& sim)
{
    QStringList names;
    for (const ReceivedFrame& f : sim.Received()) {
        if (f.type != 0x11 || f.id != 50 || f.data.size() < 2)
            continue;
        const int number = quint8(f.data[0]) | quint8(f.data[1]) << 8;
        for (const QString& name : {QStringLiteral("CmdSaveToSysFile"), QStringLiteral("CmdMachineReset"),
                                    QStringLiteral("CmdToOrigZeroV")})
            if (g_pMachine->GetCmdNumber(name, 50) == number)
                names << name;
    }
    return names;
}

// Answers a chain of dialogs: the question with OK, progress left to end
// by itself, the closing tip with 确定, the home page's reset question with
// 确认 ("reset" kept) and the wait for the origin with the controller's
// arrival; the texts of the questions and tips are kept in order.
void AnswerChain(QStringList* texts, SimMachine* controller)
{
    ModalDriver::WhenModal(
        [texts, controller](QWidget* w) {
            AnswerChain(texts, controller);
            if (auto* tip = qobject_cast<DlgTip*>(w)) {
                *texts << tip->m_strText;
                ModalDriver::Press(w, QStringLiteral("确定"));
            } else if (auto* confirm = qobject_cast<DlgConfirm*>(w)) {
                *texts << confirm->m_strText;
                ModalDriver::Press(w, QStringLiteral("确定"));
            } else if (qobject_cast<DlgResetConfirm*>(w)) {
                *texts << QStringLiteral("reset");
                ModalDriver::Press(w, QStringLiteral("确认"));
            } else if (qobject_cast<DlgWaiting*>(w)) {
                QString reply;
                RunSimCommand(*controller, QStringLiteral("arrive"), &reply);
            }
        },
        20000);
}

// A 32-bit value of the controller's system table, by parameter name.
qint32 ControllerSys(CtrlSim& sim, const QString& name)
{
    const int at = g_pMachine->Dictionary().Addr(name, 1);
    if (at < 0)
        return INT_MIN;
    const QByteArray bytes = sim.Tables().Bytes(1, at, 4);
    return bytes.size() == 4 ? qFromLittleEndian<qint32>(bytes.constData()) : INT_MIN;
}

// Types `entry` on the next keypad and confirms it; a question or tip that
// follows is answered with 确定 and its text kept in `follow`.
void Enter(AeroButton* key, const QString& entry, QString* follow = nullptr)
{
    auto pending = std::make_shared<ModalDriver::Pending>();
    ModalDriver::WhenModal([entry, follow, pending](QWidget* pad) {
        if (QLineEdit* line = ModalDriver::Entry(pad))
            line->clear();
        ModalDriver::Type(pad, entry);
        *pending = ModalDriver::WhenModal(
            [follow](QWidget* w) {
                if (follow) {
                    if (auto* tip = qobject_cast<DlgTip*>(w))
                        *follow = tip->m_strText;
                    else if (auto* c = qobject_cast<DlgConfirm*>(w))
                        *follow = c->m_strText;
                }
                ModalDriver::Press(w, QStringLiteral("确定"));
            },
            2000);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    Click(key);
    ModalDriver::Cancel(*pending);
}

} // namespace

class TestShift : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void convertCadListIntoProgram();
    void editComponentAndStackAndTeachThePick();
    void loadAndCalibrateThePcb();
    void runToTheEnd();
    void raiseAndClearAnAlarm();
    void runAndEventsInTheRecords();
    void backUpAndRestoreTheSystemParameters();
    void exportProgramToDisk();

private:
    FormSmt* Window() const { return m_link.window; }
    QWidget* Page() const { return m_link.window->CurrentPageEntry().page; }
    int PageId() const { return m_link.window->CurrentPageEntry().pageId; }
    // Home, then the home page's key `key` of `FormMain`.
    void FromHome(AeroButton* FormMain::*key);
    // The work-file page with the program's row touched.
    FormWorkFile* WorkFileWithProgram();

    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimStore> m_store;
    std::unique_ptr<SimProduction> m_production;
    qint64 m_now = 0;

    // What the steps hand on.
    int m_componentCount = 0;
    int m_editedComponent = 0;  // row of the edited component
    qint32 m_editedX = 0;       // its new X, hundredths of a millimetre
    int m_editedStack = 0;      // stack id edited and taught
    qint32 m_taughtX = 0;       // its pick offset after teaching
    qint32 m_taughtY = 0;
    qint32 m_shiftX = 0;        // where the calibration finds the board
    qint32 m_shiftY = 0;
};

void TestShift::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    EnsureImageResources();
    RegisterPages();
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    QFile::remove(QStringLiteral("smt.db"));
    QFile::remove(QStringLiteral("access.ini"));
    for (const QString& dir : {QStringLiteral("Files"), QStringLiteral("SysParams"), kDisk})
        QDir(dir).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
    QFile csv(QStringLiteral("Files/board.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(CadList());
    csv.close();
    // The disk the operator plugs in at the end of the shift.
    qputenv("SMT_USB_DIR", QFile::encodeName(QDir::current().absoluteFilePath(kDisk)));

    g_StatisticMgr = new StatisticMgr;
    QVERIFY(m_link.Open());
    m_controller = std::make_unique<SimMachine>(*m_link.sim);
    m_controller->FollowMoves(quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdToSetPos"), 50)));
    SimStoreCommands store;
    store.saveSys = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdSaveToSysFile"), 50));
    m_store = std::make_unique<SimStore>(*m_link.sim, store);
    m_production = std::make_unique<SimProduction>(*m_link.sim, *m_controller);
    m_production->SetVisionPerComponent(true, 3000);
    m_production->Start(20);
    QTRY_VERIFY(g_pMachine->IsStopped());
}

void TestShift::cleanupTestCase()
{
    ModalDriver::CancelAll();
    if (g_pMachine && !g_pMachine->IsStopped())
        g_pMachine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true);
    m_production.reset();
    m_store.reset();
    m_controller.reset();
    m_link.Close();
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
}

void TestShift::cleanup()
{
    ModalDriver::CancelAll();
}

void TestShift::FromHome(AeroButton* FormMain::*key)
{
    Window()->GoHome();
    auto* home = qobject_cast<FormMain*>(Page());
    QVERIFY(home);
    Click(home->*key);
}

FormWorkFile* TestShift::WorkFileWithProgram()
{
    FromHome(&FormMain::m_pBtnRun);
    auto* files = qobject_cast<FormWorkFile*>(Page());
    if (!files)
        return nullptr;
    return TouchRow(files->findChild<QTableWidget*>(QStringLiteral("tableWidget")), kProgram) ? files : nullptr;
}

// Files, CSV list, the list converted and saved under the list's name.
void TestShift::convertCadListIntoProgram()
{
    FromHome(&FormMain::m_pBtnFile);
    auto* manager = qobject_cast<FormFileMgr*>(Page());
    QVERIFY(manager);
    Click(manager->m_pBtnConvert);
    auto* lists = qobject_cast<FormConvertFile*>(Page());
    QVERIFY(lists);
    QVERIFY(TouchRow(lists->findChild<QTableWidget*>(), QStringLiteral("board.csv")));
    Click(lists->m_pBtnConvert);
    auto* convert = qobject_cast<FormFileConvertView*>(Page());
    QVERIFY(convert);
    QCOMPARE(PageId(), int(kPageFileConvertView));
    Click(convert->m_pBtnFun4);

    ModalDriver::Answer({kOk}); // the name keyboard, the list's name kept
    Click(convert->m_pBtnSave);
    QVERIFY(Window()->m_bConvertFileSaved);
    Window()->GoHome();

    QVERIFY(QFile::exists(QStringLiteral("Files/") + kProgram));
    const ProgramFileEditMgr saved(kProgram, false);
    m_componentCount = saved.GetTableCount(TABLE_EC);
    QCOMPARE(m_componentCount, 6); // the top side
    QCOMPARE(saved.GetTableCount(TABLE_ST), 2);
    S_EComponent first;
    saved.GetEcRecord(first, 0);
    QCOMPARE(first.X, 1250);
    QCOMPARE(first.Y, 800);
}

// Run, the program's Edit key; the second component's X typed anew; the
// first stack's feed changed and its pick position taught through the
// teaching dialog with the offset the controller reports; saved.
void TestShift::editComponentAndStackAndTeachThePick()
{
    FormWorkFile* files = WorkFileWithProgram();
    QVERIFY(files);
    Click(files->m_pBtnEdit);
    auto* view = qobject_cast<FormFileEditView*>(Page());
    QVERIFY(view);
    auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("tabWidget"));

    // One component.
    m_editedComponent = 1;
    m_editedX = 3050;
    tabs->setCurrentIndex(0);
    view->m_pTables[0]->selectRow(m_editedComponent);
    Click(view->m_pBtnEdit);
    auto* ec = qobject_cast<FormFileEditEC*>(Page());
    QVERIFY(ec);
    Enter(ec->m_pBtnCoordX, QStringLiteral("30.5"));
    Click(Window()->m_pBtnBefore);
    QCOMPARE(Page(), static_cast<QWidget*>(view));

    // One stack: its feed, then its pick position taught.
    tabs->setCurrentIndex(1);
    view->m_pTables[1]->selectRow(0);
    Click(view->m_pBtnEdit);
    auto* st = qobject_cast<FormFileEditST*>(Page());
    QVERIFY(st);
    S_Station before;
    g_pMachine->m_pEditMgr->GetStackRecord(before, 0);
    m_editedStack = before.ID;
    Enter(st->m_pBtnFeed, QStringLiteral("12"));

    Teaching teaching;
    m_link.sim->ClearReceived();
    AnswerTeaching(*m_link.sim, 25, -50, &teaching);
    Click(st->m_pBtnCoordOrient);
    QVERIFY(teaching.moved);
    QVERIFY(teaching.shown);
    m_taughtX = before.DeltX + 25;
    m_taughtY = before.DeltY - 50;
    S_Station after;
    g_pMachine->m_pEditMgr->GetStackRecord(after, 0);
    QCOMPARE(after.DeltX, m_taughtX);
    QCOMPARE(after.DeltY, m_taughtY);

    Click(Window()->m_pBtnBefore);
    QCOMPARE(Page(), static_cast<QWidget*>(view));
    Click(view->m_pBtnSave);
    QVERIFY(Window()->m_bWorkFileSaved);
    Window()->GoHome();

    // On disk.
    const ProgramFileEditMgr saved(kProgram, false);
    S_EComponent c;
    saved.GetEcRecord(c, m_editedComponent);
    QCOMPARE(c.X, m_editedX);
    S_Station s;
    saved.GetStackRecord(s, 0);
    QCOMPARE(s.ID, m_editedStack);
    QCOMPARE(int(s.FeedRates), 12);
    QCOMPARE(s.DeltX, m_taughtX);
    QCOMPARE(s.DeltY, m_taughtY);
}

// Run, Load: the edited stack's data in the controller's table. The run
// key refuses an uncalibrated board; the calibration key's dialog teaches
// the two reference points, each found 1.00 mm right and 0.50 mm up of
// where the program puts it, and writes the calibration into the program.
void TestShift::loadAndCalibrateThePcb()
{
    FormWorkFile* files = WorkFileWithProgram();
    QVERIFY(files);
    Click(files->m_pBtnLoad);
    auto* run = qobject_cast<FormRun*>(Page());
    QVERIFY(run);
    QCOMPARE(run->m_nEcCount, m_componentCount);
    run->m_tClick = ClickGuard([this] { return m_now; });

    // The stack as the load gave it to the controller.
    int step[2] = {0, 0};
    Tool::GetFeedStep(m_editedStack, step);
    QCOMPARE(ControllerSys(*m_link.sim, QStringLiteral("StationDevX_%1").arg(m_editedStack)),
             m_taughtX + step[0]);
    QCOMPARE(ControllerSys(*m_link.sim, QStringLiteral("StationDevY_%1").arg(m_editedStack)),
             m_taughtY + step[1]);

    // Not calibrated yet: nothing starts.
    QString refusal;
    const auto tipWatch = ModalDriver::WhenModal(
        [&refusal](QWidget* w) {
            if (auto* tip = qobject_cast<DlgTip*>(w))
                refusal = tip->m_strText;
            ModalDriver::Press(w, QStringLiteral("确定"));
        },
        3000);
    m_now += 1000;
    Click(run->m_pBtnRun);
    QTRY_COMPARE(refusal, QStringLiteral("PCB Not Calibrated!"));
    ModalDriver::Cancel(tipWatch);
    QVERIFY(g_pMachine->IsStopped());
    QVERIFY(m_production->Placed().isEmpty());
    QTRY_VERIFY(g_pEventLogInfo->ActiveAlarms().size() == 1);
    QCOMPARE(g_pEventLogInfo->ActiveAlarms().first().code, int(ControllerIds::kAlarmNotCalibrated));

    const qint32 originX = g_pMachine->GetPcbOriginPtr()[0];
    const qint32 originY = g_pMachine->GetPcbOriginPtr()[1];
    Teaching first;
    Teaching second;
    bool dialogShown = false;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* calib = qobject_cast<DlgPCBCalib*>(w);
        dialogShown = calib != nullptr;
        if (!calib)
            return;
        AnswerTeaching(*m_link.sim, 100, 50, &first);
        QTest::mouseClick(calib->m_pBtn1, Qt::LeftButton);
        AnswerTeaching(*m_link.sim, 100, 50, &second);
        QTest::mouseClick(calib->m_pBtn2, Qt::LeftButton);
    });
    m_now += 1000;
    Click(run->m_pBtnCalib);
    QVERIFY(dialogShown);
    QVERIFY(first.moved && first.shown);
    QVERIFY(second.moved && second.shown);
    QVERIFY(g_bPcbCalibrated);

    // On disk: the machine went to each reference point of the board and
    // found it where the calibration says.
    const ProgramFileEditMgr saved(kProgram, false);
    S_PcbCalib calib;
    saved.GetPcbCalib(calib);
    QCOMPARE(int(calib.nFinished), 1);
    const S_CalibFactor& f = calib.Factor;
    QCOMPARE(first.targetX, f.PCBX1 + originX);
    QCOMPARE(first.targetY, f.PCBY1 + originY);
    QCOMPARE(second.targetX, f.PCBX2 + originX);
    QCOMPARE(second.targetY, f.PCBY2 + originY);
    QCOMPARE(f.SMTX1 - f.PCBX1, originX + 100);
    QCOMPARE(f.SMTY1 - f.PCBY1, originY + 50);
    QCOMPARE(f.SMTX2 - f.PCBX2, originX + 100);
    QCOMPARE(f.SMTY2 - f.PCBY2, originY + 50);
    m_shiftX = originX + 100;
    m_shiftY = originY + 50;
}

// Run: every component placed once, in order, where the program puts it
// on the calibrated board, each measured first.
void TestShift::runToTheEnd()
{
    auto* run = qobject_cast<FormRun*>(Page());
    QVERIFY(run);
    m_now += 1000;
    Click(run->m_pBtnRun);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);

    const ProgramFileEditMgr program(kProgram, false);
    const QList<SimComponentRecord> placed = m_production->Placed();
    QCOMPARE(placed.size(), m_componentCount);
    for (int i = 0; i < m_componentCount; ++i) {
        S_EComponent c;
        program.GetEcRecord(c, i);
        QCOMPARE(int(placed[i].id), i);
        QCOMPARE(placed[i].x, c.X + m_shiftX);
        QCOMPARE(placed[i].y, c.Y + m_shiftY);
    }
    QCOMPARE(placed[m_editedComponent].x, m_editedX + m_shiftX);
    const QList<SimComponentVision> measured = m_production->Measured();
    QCOMPARE(measured.size(), m_componentCount);
    for (const SimComponentVision& m : measured)
        QVERIFY(m.answered);
    QCOMPARE(m_production->MissingVisionAnswers(), 0);

    // Leaving the run page unloads the program and ends the run's record.
    Window()->GoHome();
    QCOMPARE(PageId(), int(kPageHome));
}

QList<int> ActiveAlarmCodes()
{
    QList<int> codes;
    for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms())
        codes << a.code;
    return codes;
}

// The controller raises alarm 5, next to the refused start's alarm; the
// operator opens the alarm page from the top row, clears 5 in its detail
// and the rest with Clear all; the controller's condition ends.
void TestShift::raiseAndClearAnAlarm()
{
    QCOMPARE(ActiveAlarmCodes(), QList<int>({int(ControllerIds::kAlarmNotCalibrated)}));
    QString reply;
    QVERIFY(RunSimCommand(*m_controller, QStringLiteral("alarm 5"), &reply));
    QTRY_COMPARE(ActiveAlarmCodes(), QList<int>({int(ControllerIds::kAlarmNotCalibrated), 5}));

    Window()->GoHome();
    // The alarm key comes back with the window's first tick after the run.
    QTRY_VERIFY(Window()->m_pBtnAlarm->isEnabled());
    Click(Window()->m_pBtnAlarm);
    auto* alarms = qobject_cast<FormAlarm*>(Page());
    QVERIFY(alarms);
    QCOMPARE(alarms->m_pBtnAlarms[1]->text(), Tool::GetAlarmTitleText(5));
    bool detailShown = false;
    ModalDriver::WhenModal([&detailShown](QWidget* dlg) {
        detailShown = qobject_cast<DlgAlarmDetail*>(dlg) != nullptr;
        ModalDriver::Press(dlg, QStringLiteral("确认"));
    });
    Click(alarms->m_pBtnAlarms[1]);
    QVERIFY(detailShown);
    QCOMPARE(ActiveAlarmCodes(), QList<int>({int(ControllerIds::kAlarmNotCalibrated)}));
    ModalDriver::Answer({kOk});
    Click(alarms->m_pBtnClearAll);
    QVERIFY(ActiveAlarmCodes().isEmpty());
    QVERIFY(RunSimCommand(*m_controller, QStringLiteral("clear 5"), &reply));
    QVERIFY(m_controller->Alarms().Standing().isEmpty());
    Window()->GoHome();

    // On disk: each alarm and its clearing, once each.
    QTRY_COMPARE(QueryRows("SELECT CAST(val AS INTEGER) FROM log WHERE type = 4 AND content = 4 ORDER BY rowid"),
                 QList<QStringList>({{"5"}, {"87"}}));
    QCOMPARE(QueryRows("SELECT content FROM log WHERE type = 0 ORDER BY rowid"),
             QList<QStringList>({{"87"}, {"5"}}));
}

// Statistics: the run of the program with its components; history: the
// alarm and its clearing.
void TestShift::runAndEventsInTheRecords()
{
    QTRY_COMPARE(QueryRows("SELECT workFile, numEC FROM statistic"),
                 QList<QStringList>({{kProgram, QString::number(m_componentCount)}}));

    FromHome(&FormMain::m_pBtnStatistic);
    auto* statistic = qobject_cast<FormStatistic*>(Page());
    QVERIFY(statistic);
    auto* table = statistic->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QVERIFY(table);
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 2) && table->item(r, 2)->text() == kProgram)
            row = r;
    QVERIFY(row >= 0);
    QCOMPARE(table->item(row, 3)->text(), QString::number(m_componentCount));

    FromHome(&FormMain::m_pBtnHistory);
    auto* history = qobject_cast<FormHistory*>(Page());
    QVERIFY(history);
    auto* list = history->findChild<QListWidget*>(QStringLiteral("list_record"));
    QVERIFY(list);
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    const QString raised = FormHistory::EventText(0, 5, 0).trimmed();
    const QString cleared = FormHistory::EventText(4, 4, 5).trimmed();
    QVERIFY(cleared.contains(raised));
    int raisedAt = -1;
    int clearedAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.endsWith(cleared))
            clearedAt = i;
        else if (line.endsWith(raised) && line.contains(FormHistory::TypeName(0)))
            raisedAt = i;
    }
    QVERIFY2(raisedAt >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(clearedAt > raisedAt, qPrintable(lines.join(QLatin1Char('\n'))));
    Window()->GoHome();
}

// Settings, the advanced code, Backup/restore: the controller's system
// parameters backed up to the file; the run speed changed on the settings
// page; the backup restored: the controller holds the backed-up speed
// again, stores it and is reset, and the home page asks to send the
// machine to its origin.
void TestShift::backUpAndRestoreTheSystemParameters()
{
    const auto openBackupPage = [this]() -> FormParamSetSysBackupRestore* {
        FromHome(&FormMain::m_pBtnSet);
        auto* settings = qobject_cast<FormSysSet*>(Page());
        if (!settings)
            return nullptr;
        ModalDriver::WhenModal([](QWidget* pad) {
            ModalDriver::Type(pad, QStringLiteral("580317"));
            ModalDriver::Press(pad, QStringLiteral("确定"));
        });
        QTest::mouseClick(settings->m_pBtnSysAdvanceSet, Qt::LeftButton);
        if (PageId() != kPageSysAdvance)
            return nullptr;
        for (AeroButton* key : Page()->findChildren<AeroButton*>())
            if (key->text() == QStringLiteral("备份/恢复"))
                QTest::mouseClick(key, Qt::LeftButton);
        return qobject_cast<FormParamSetSysBackupRestore*>(Page());
    };

    FormParamSetSysBackupRestore* page = openBackupPage();
    QVERIFY(page);
    const QByteArray backedUp = m_link.sim->Tables().Table(1);
    const int speed = ControllerSys16(*m_link.sim, QStringLiteral("SpeedSet"));
    QStringList texts;
    AnswerChain(&texts, m_controller.get());
    Click(page->m_pBtnBackupSysSet);
    ModalDriver::CancelAll();
    QCOMPARE(texts, QStringList({QStringLiteral("机器系统参数备份，确认则执行操作"), QStringLiteral("系统设置备份已完成")}));
    const QByteArray file = ReadAll(ParamBkRestoreThread::BackupPath());
    QVERIFY(!file.isEmpty());
    QCOMPARE(file, backedUp.left(file.size()));

    // The run speed changed in the controller.
    FromHome(&FormMain::m_pBtnSet);
    auto* settings = qobject_cast<FormSysSet*>(Page());
    QVERIFY(settings);
    const QString typed = speed == 37 ? QStringLiteral("38") : QStringLiteral("37");
    Enter(settings->m_pBtnRunSpeed, typed);
    const int changed = ControllerSys16(*m_link.sim, QStringLiteral("SpeedSet"));
    QVERIFY(changed != speed);

    page = openBackupPage();
    QVERIFY(page);
    m_link.sim->ClearReceived();
    texts.clear();
    AnswerChain(&texts, m_controller.get());
    Click(page->m_pBtnRestoreSysSet);
    // The restore ends on the home page, whose reset question sends the
    // machine to its origin.
    QTRY_VERIFY(CommandNames(*m_link.sim).contains(QStringLiteral("CmdToOrigZeroV")));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    ModalDriver::CancelAll();
    QCOMPARE(texts, QStringList({QStringLiteral("恢复用户保存的系统参数设置，确认则执行操作"),
                                 QStringLiteral("系统设置恢复已完成"), QStringLiteral("reset")}));
    QCOMPARE(PageId(), int(kPageHome));
    QCOMPARE(ControllerSys16(*m_link.sim, QStringLiteral("SpeedSet")), speed);
    QCOMPARE(CommandNames(*m_link.sim),
             QStringList({QStringLiteral("CmdSaveToSysFile"), QStringLiteral("CmdMachineReset"),
                          QStringLiteral("CmdToOrigZeroV")}));
    QVERIFY(m_store->SysStores() >= 1);
}

// The disk plugged in; Files, Export, the program copied to it.
void TestShift::exportProgramToDisk()
{
    QVERIFY(QDir().mkpath(kDisk));
    QTRY_VERIFY(Window()->m_bUsbDisk);
    FromHome(&FormMain::m_pBtnFile);
    auto* manager = qobject_cast<FormFileMgr*>(Page());
    QVERIFY(manager);
    Click(manager->m_pBtnLoadOut);
    auto* out = qobject_cast<FormFileLoadOut*>(Page());
    QVERIFY(out);
    const QList<QListWidgetItem*> items = out->m_pList->findItems(kProgram, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    out->m_pList->setCurrentItem(items.first());
    QString tip;
    ModalDriver::WhenModal([&tip](QWidget* w) {
        if (auto* t = qobject_cast<DlgTip*>(w))
            tip = t->m_strText;
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    Click(out->m_pBtnCopyOne);
    QCOMPARE(tip, QStringLiteral("导出完成"));
    const QByteArray program = ReadAll(QStringLiteral("Files/") + kProgram);
    QVERIFY(!program.isEmpty());
    QCOMPARE(ReadAll(kDisk + QLatin1Char('/') + kProgram), program);
    Window()->GoHome();
}

QTEST_MAIN(TestShift)
#include "tst_shift.moc"
