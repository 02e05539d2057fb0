// A production run from end to end, as the operator does it: the main
// window on the simulated controller with the synthetic camera, a program
// in "Files" chosen and loaded on the work-file page, the run page started,
// stopped part way and started again, every component measured and placed
// exactly once, and the run's statistics row written when the page is left.

#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/QueuedRecorder.h"
#include "tests/core/RecordsTestSupport.h"

#include "core/StatisticMgr.h"
#include "run/EmergencyStopRegistration.h"
#include "run/FormRun.h"
#include "run/FormWorkFile.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "run/RunPageRegistration.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/HomePageRegistration.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"

#include <QTableWidget>
#include <QtTest>

namespace {

const int kWait = 15000;
const QString kFile = QStringLiteral("demo.dpv");
const int kCount = 6; // components of the sample, all on one board

QList<int> Ids(const QList<SimComponentRecord>& placed)
{
    QList<int> ids;
    for (const SimComponentRecord& c : placed)
        ids << c.id;
    return ids;
}

} // namespace

class TestProductionRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadRunStopResumeAndRecord_data();
    void loadRunStopResumeAndRecord();
    void closingTheWindowOnTheRunPage_data();
    void closingTheWindowOnTheRunPage();
    void controllerLostMidRun();

private:
    void CloseAll();
    FormRun* LoadFromWorkFilePage();
    void Click(void (FormRun::*slot)());

    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimProduction> m_production;
    QPointer<FormRun> m_page;
    qint64 m_now = 0;
};

void TestProductionRun::initTestCase()
{
    RegisterHomePage();
    RegisterWorkFilePage();
    RegisterRunPage();
    RegisterEmergencyStopDialog();
}

void TestProductionRun::init()
{
    QFile::remove(QStringLiteral("smt.db"));
    QDir(QStringLiteral("Files")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/") + kFile, QStringLiteral("Files/") + kFile));
    g_StatisticMgr = new StatisticMgr;
    QVERIFY(m_link.Open());
    m_controller = std::make_unique<SimMachine>(*m_link.sim);
    m_production = std::make_unique<SimProduction>(*m_link.sim, *m_controller);
    m_production->SetVisionPerComponent(true, 3000);
    m_production->Start(20);
    QTRY_VERIFY(g_pMachine->IsStopped());
}

void TestProductionRun::cleanup()
{
    ModalDriver::CancelAll();
    if (g_pMachine && !g_pMachine->IsStopped()) {
        g_pMachine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true);
        QTRY_VERIFY(g_pMachine->IsStopped());
    }
    CloseAll();
}

void TestProductionRun::CloseAll()
{
    m_production.reset();
    m_controller.reset();
    m_link.Close();
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
}

FormRun* TestProductionRun::LoadFromWorkFilePage()
{
    FormSmt* window = m_link.window;
    window->OpenWorkFilePage();
    auto* files = qobject_cast<FormWorkFile*>(window->CurrentPageEntry().page);
    if (!files)
        return nullptr;
    int row = -1;
    for (int i = 0; i < files->m_vecFiles.size(); ++i)
        row = files->m_vecFiles[i].name == kFile ? i : row;
    if (row < 0)
        return nullptr;
    files->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(row, 0);
    files->btnLoadClicked(); // the waiting dialog closes once the run data is acknowledged
    m_page = qobject_cast<FormRun*>(window->CurrentPageEntry().page);
    if (m_page)
        m_page->m_tClick = RunClickGuard([this] { return m_now; });
    return m_page;
}

void TestProductionRun::Click(void (FormRun::*slot)())
{
    m_now += 1000; // well clear of the click guard
    (m_page->*slot)();
}

void TestProductionRun::loadRunStopResumeAndRecord_data()
{
    QTest::addColumn<bool>("visionAcknowledged");
    QTest::newRow("vision answers acknowledged") << true;
    QTest::newRow("vision answers not acknowledged") << false;
}

void TestProductionRun::loadRunStopResumeAndRecord()
{
    QFETCH(bool, visionAcknowledged);
    m_link.sim->Faults().unacknowledgedVisionAnswers = !visionAcknowledged;
    const auto sent = [this](const char* name) {
        const int number = g_pMachine->GetCmdNumber(QString::fromLatin1(name), 50);
        int count = 0;
        for (const ReceivedFrame& f : m_link.sim->Received())
            count += f.type == 0x11 && f.id == 50 && f.data.size() >= 2
                && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == number;
        return count;
    };
    QVERIFY(LoadFromWorkFilePage());
    QCOMPARE(m_page->m_nEcCount, kCount);
    QueuedCounter requests(g_pMachine, &Machine::VisualEcCalib); // emitted on the link thread

    // Paused once the second component's request is answered, then stopped:
    // a component measured but not placed is measured again after the stop.
    // The requests are counted here as queued calls, as the window answers
    // them, and the pause is clicked on the second. The calls wait
    // in the queue of `watch`, which ends with this function and takes the
    // ones still queued with it.
    int answered = 0;
    QObject watch;
    connect(g_pMachine, &Machine::VisualEcCalib, &watch, [&] {
        if (++answered == 2)
            Click(&FormRun::btnStopClicked); // pauses
    });
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsPaused(), kWait);
    Click(&FormRun::btnStopClicked); // stops
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    // Each went once, answered at once: the vision answers around them,
    // acknowledged or not, cost nothing.
    QCOMPARE(sent("CmdPause"), 1);
    QCOMPARE(sent("CmdStop"), 1);
    const int placed = m_production->Placed().size();
    QVERIFY2(placed >= 1 && placed < kCount, qPrintable(QString::number(placed)));
    QCOMPARE(int(g_pMachine->m_nResumeEc), placed);
    QCOMPARE(m_production->FinishedRuns(), 0);

    // Run again: on from the saved component to the end.
    Click(&FormRun::btnRunClicked);
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    QCOMPARE(Ids(m_production->Placed()), (QList<int>{0, 1, 2, 3, 4, 5}));

    // Every placed component was measured and answered with its correction
    // (the camera shows each stack's part at its size, turned by its known
    // angle); every request the window took got its answer frame.
    const QList<SimComponentVision> measured = m_production->Measured();
    QCOMPARE(measured.size(), kCount);
    for (int i = 0; i < kCount; ++i) {
        QCOMPARE(int(measured[i].id), i);
        QVERIFY(measured[i].answered);
        QVERIFY(!measured[i].answer.failed);
        QVERIFY2(measured[i].answer.angle != 0, qPrintable(QString::number(i)));
    }
    QCOMPARE(m_production->MissingVisionAnswers(), 0);
    QTRY_COMPARE(m_controller->VisionAnswers().size(), requests.Count());
    QVERIFY(requests.Count() >= kCount);

    // Leaving the page unloads the program and writes the run's record.
    m_link.window->GoBack();
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageWorkFile));
    QVERIFY(!g_pMachine->LoadMgr());
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);
    QCOMPARE(QueryRows("SELECT workFile, numPCB, numEC FROM statistic;").first(),
             (QStringList{kFile, "1", QString::number(kCount)}));
}

void TestProductionRun::closingTheWindowOnTheRunPage_data()
{
    QTest::addColumn<bool>("midRun");
    QTest::newRow("after the run") << false;
    QTest::newRow("while it places") << true;
}

void TestProductionRun::closingTheWindowOnTheRunPage()
{
    // The operator closes the window while the run page (and its camera
    // capture) is shown: the page goes before the machine, the camera and
    // the record writers, so the run's record and the end of the work file
    // are written, without a question in the way.
    QFETCH(bool, midRun);
    QVERIFY(LoadFromWorkFilePage());
    // While it places, the controller is still busy with the run when the
    // window closes.
    if (midRun)
        m_production->HoldAfter(2);
    Click(&FormRun::btnRunClicked);
    if (midRun) {
        QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 2, kWait);
        QTRY_VERIFY(g_pMachine->m_nRunEcDone >= 2); // the page has had the reports
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    }
    QVERIFY(m_link.window->close());
    QVERIFY(!m_page);
    QVERIFY(!g_pMachine);
    QVERIFY(!g_pEventLogInfo);
    delete g_StatisticMgr; // writes what is still queued
    g_StatisticMgr = nullptr;
    QCOMPARE(CountRows("statistic"), 1);
    const QStringList row = QueryRows("SELECT workFile, numEC FROM statistic;").first();
    QCOMPARE(row.first(), kFile);
    QVERIFY(midRun ? row.last().toInt() >= 2 : row.last().toInt() == kCount);
    // "停止导入工作文件": the work-file event with content 1.
    QCOMPARE(QueryRows("SELECT count(*) FROM log WHERE type = 5 AND content = 1;").first().first(),
             QStringLiteral("1"));
}

void TestProductionRun::controllerLostMidRun()
{
    // The controller goes away while the run places: the machine goes
    // offline with alarm 81, the run page shows the run stopped, the counts,
    // the resume point and the loaded program stay, and the run's record is
    // queued once, not again when the page is left.
    QVERIFY(LoadFromWorkFilePage());
    const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
    // The controller is still busy with the run when the line goes.
    m_production->HoldAfter(2);
    Click(&FormRun::btnRunClicked);
    QTRY_VERIFY_WITH_TIMEOUT(m_production->Placed().size() >= 2 && g_pMachine->IsRunContinue(), kWait);
    QTRY_VERIFY(g_pMachine->m_nRunEcDone >= 2); // the page has had the reports
    m_production.reset();
    m_controller.reset();
    m_link.sim->Stop();

    QTRY_VERIFY(!g_bOnline);
    QTRY_VERIFY(g_pEventLogInfo && [] {
        for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms())
            if (a.code == 81)
                return true;
        return false;
    }());
    QVERIFY(g_pMachine->IsStopped());
    QTRY_VERIFY(m_link.window->m_pBtnBefore->isEnabled()); // the page shows the run stopped
    const int done = g_pMachine->m_nRunEcDone;
    QVERIFY(done >= 2);
    QCOMPARE(g_pMachine->LoadMgr(), program);
    QTRY_COMPARE(int(g_pMachine->m_nResumeEc), int(g_pMachine->m_nNextEc));
    QVERIFY(g_pMachine->m_nResumeEc > 0);
    QTRY_COMPARE_WITH_TIMEOUT(CountRows("statistic"), 1, kWait);

    // Leaving the page does not write the record again.
    m_link.window->GoBack();
    QVERIFY(!g_pMachine->LoadMgr());
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    QCOMPARE(CountRows("statistic"), 1);
    QCOMPARE(QueryRows("SELECT numEC FROM statistic;").first().first().toInt(), done);
}

QTEST_MAIN(TestProductionRun)
#include "tst_productionrun.moc"
