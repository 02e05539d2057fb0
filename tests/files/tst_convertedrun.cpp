// A converted CAD list is a program like any other: converted and saved on
// the conversion page, loaded on the work-file page and run to the end on
// the simulated controller with the synthetic camera, every component
// placed once, in order, where the conversion put it.

#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "FilesFixture.h"

#include "core/StatisticMgr.h"
#include "files/FormFileConvertView.h"
#include "program/ProgramFileEditMgr.h"
#include "run/EmergencyStopRegistration.h"
#include "run/FormRun.h"
#include "run/FormWorkFile.h"
#include "run/RunPageRegistration.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/AeroButton.h"
#include "shell/HomePageRegistration.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"
#include "tests/common/TimeScale.h"

#include <QTableWidget>
#include <QtTest>

namespace {

const int kWait = 20000 * TimeScale();
const QString kOk = QString::fromUtf8("确定");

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

} // namespace

class TestConvertedRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void convertedProgramRunsToTheEnd();

private:
    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimProduction> m_production;
    qint64 m_now = 0;
};

void TestConvertedRun::initTestCase()
{
    RegisterHomePage();
    RegisterWorkFilePage();
    RegisterRunPage();
    RegisterEmergencyStopDialog();
    FilesFixture::SetUpOnce();
}

void TestConvertedRun::cleanup()
{
    ModalDriver::CancelAll();
    if (g_pMachine && !g_pMachine->IsStopped()) {
        g_pMachine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true);
        QTRY_VERIFY(g_pMachine->IsStopped());
    }
    m_production.reset();
    m_controller.reset();
    m_link.Close();
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
}

void TestConvertedRun::convertedProgramRunsToTheEnd()
{
    QFile::remove(QStringLiteral("smt.db"));
    QDir(QStringLiteral("Files")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    FilesFixture::WriteFile(QStringLiteral("Files/board.csv"), CadList());
    g_StatisticMgr = new StatisticMgr;
    QVERIFY(m_link.Open());
    m_controller = std::make_unique<SimMachine>(*m_link.sim);
    m_production = std::make_unique<SimProduction>(*m_link.sim, *m_controller);
    m_production->SetVisionPerComponent(true, 3000);
    m_production->Start(20);
    QTRY_VERIFY(g_pMachine->IsStopped());
    FormSmt* window = m_link.window;

    // Converted and saved under the list's name, then left.
    g_pMachine->m_pConvertMgr = new ProgramFileEditMgr(QStringLiteral("board.csv"), true);
    window->m_nConvertState = 0;
    QVERIFY(window->OpenPage(kPageFileConvertView));
    auto* convert = qobject_cast<FormFileConvertView*>(window->CurrentPageEntry().page);
    QVERIFY(convert);
    convert->m_pBtnFun4->click();
    // The board's two reference points, as the operator teaches them on the
    // machine before a new program's first run (not the conversion's task):
    // the board lies at the machine's origin, unturned.
    S_PcbCalib calib;
    g_pMachine->m_pConvertMgr->GetPcbCalib(calib);
    calib.nFinished = 1;
    calib.Factor.PCBX2 = 10000;
    calib.Factor.SMTX2 = 10000;
    g_pMachine->m_pConvertMgr->SetPcbCalib(calib);
    ModalDriver::Answer({kOk});
    convert->m_pBtnSave->click();
    QVERIFY(window->m_bConvertFileSaved);
    QVERIFY(QFile::exists(QStringLiteral("Files/board.dpv")));
    window->GoBack();
    const ProgramFileEditMgr saved(QStringLiteral("board.dpv"), false);
    const int count = saved.GetTableCount(TABLE_EC);
    QCOMPARE(count, 6);

    // Loaded on the work-file page like any program.
    window->OpenWorkFilePage();
    auto* files = qobject_cast<FormWorkFile*>(window->CurrentPageEntry().page);
    QVERIFY(files);
    int row = -1;
    for (int i = 0; i < files->m_vecFiles.size(); ++i)
        row = files->m_vecFiles[i].name == QLatin1String("board.dpv") ? i : row;
    QVERIFY(row >= 0);
    files->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(row, 0);
    files->btnLoadClicked();
    auto* run = qobject_cast<FormRun*>(window->CurrentPageEntry().page);
    QVERIFY(run);
    run->m_tClick = ClickGuard([this] { return m_now; });
    QCOMPARE(run->m_nEcCount, count);

    m_now += 1000;
    run->btnRunClicked();
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    const QList<SimComponentRecord> placed = m_production->Placed();
    QCOMPARE(placed.size(), count);
    for (int i = 0; i < count; ++i) {
        S_EComponent c;
        saved.GetEcRecord(c, i);
        QCOMPARE(int(placed[i].id), i);
        QCOMPARE(placed[i].x, c.X);
        QCOMPARE(placed[i].y, c.Y);
    }
    QCOMPARE(m_production->MissingVisionAnswers(), 0);
}

QTEST_MAIN(TestConvertedRun)
#include "tst_convertedrun.moc"
