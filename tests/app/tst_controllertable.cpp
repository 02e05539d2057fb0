// The controller's own parameters through the program's life, against a
// simulated controller started with a stored system table that holds
// tape-pull positions, pick offsets and pick positions for every stack:
// the first start, the reset, the load of a program and a whole run leave
// every value the program does not set as the controller held it, and a
// backup made right after a first start is the controller's table byte for
// byte.

#include "program/ProgramFileMgr.h"
#include "tests/app/ProgramStart.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/ParamDictionary.h"
#include "core/StatisticMgr.h"
#include "params/ParamBkRestoreThread.h"
#include "run/FormRun.h"
#include "run/FormWorkFile.h"
#include "shell/FormSmt.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"
#include "tools/ctrlsim/SimProduction.h"
#include "tools/ctrlsim/SimSettings.h"
#include "tools/ctrlsim/SimStore.h"
#include "tests/common/TimeScale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

const int kWait = 20000 * TimeScale();
const QString kProgram = QStringLiteral("demo.dpv");
const QList<int> kProgramStacks = {1, 2, 3};
enum { kSysSize = 3052, kFileSize = 3050, kPickAt = 104, kRecordAt = 1032, kRecordSize = 20 };

void PutS32(QByteArray& table, int at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        table[at + i] = char((quint32(value) >> (8 * i)) & 0xFF);
}

void CopyIn(const QString& from)
{
    const QString to = QFileInfo(from).fileName();
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}

} // namespace

class TestControllerTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstStartLoadAndRunKeepTheControllersValues();
    void backupAfterAFirstStartIsTheControllersTable();

private:
    // The stored table: a set-up machine's, with every stack's tape-pull
    // position and pick offset and pick position set, and the words of
    // the table no start-up block covers.
    QByteArray StoredTable() const;
    // The controller started from the stored table, then the program as
    // main starts it, with the reset confirmed and done.
    void StartProgram();
    int Command(const char* name) const { return m_dictionary.CmdNumber(QString::fromLatin1(name), 50); }

    ParamDictionary m_dictionary;
    std::unique_ptr<CtrlSim> m_sim;
    std::unique_ptr<SimMachine> m_controller;
    std::unique_ptr<SimManual> m_manual;
    std::unique_ptr<SimProduction> m_production;
    std::unique_ptr<SimStore> m_store;
    QTranslator m_translator;
};

void TestControllerTable::initTestCase()
{
    qputenv("SMT_SIM_CAMERA", "1");
    CopyIn(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"));
    CopyIn(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QFile::remove(QStringLiteral("smt.ini"));
    QVERIFY(m_dictionary.Load(QStringLiteral("smt_param.db")) == 0);
    QDir(QStringLiteral("Files")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    CopyIn(QStringLiteral(SMT_TEST_DATA "/programs/") + kProgram);
    QVERIFY(QFile::rename(kProgram, QStringLiteral("Files/") + kProgram));
    QFile::remove(QStringLiteral("workfile.ini"));
    QVERIFY(ProgramFileMgr::WriteMissingSysStackFiles());
}

void TestControllerTable::cleanup()
{
    ModalDriver::CancelAll();
    if (g_pFormSmt) {
        QPointer<FormSmt> window = g_pFormSmt;
        window->close();
        QTRY_VERIFY(window.isNull());
    }
    delete g_StatisticMgr;
    g_StatisticMgr = nullptr;
    QCoreApplication::removeTranslator(&m_translator);
    m_production.reset();
    m_manual.reset();
    m_store.reset();
    m_controller.reset();
    m_sim.reset();
}

QByteArray TestControllerTable::StoredTable() const
{
    SimTables tables;
    tables.SizeFrom(m_dictionary);
    SimSettings::FillSystemTable(tables, m_dictionary);
    QByteArray table = tables.Table(1);
    for (int n = 0; n < 100; ++n) {
        PutS32(table, kPickAt + 8 * n, 1000 + 37 * n);
        PutS32(table, kPickAt + 8 * n + 4, 2000 + 41 * n);
        const int record = kRecordAt + kRecordSize * n;
        PutS32(table, record + 4, 10000 + 101 * n);
        PutS32(table, record + 8, 20000 + 103 * n);
        PutS32(table, record + 12, 50 + n);
        PutS32(table, record + 16, -(60 + n));
    }
    PutS32(table, 96, 1234); // panel board offset
    PutS32(table, 100, 5678);
    for (int at = 3032; at < kSysSize; ++at)
        table[at] = char(at & 0xFF);
    return table;
}

void TestControllerTable::StartProgram()
{
    {
        QFile file(SimStore::SysFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(StoredTable()), qint64(kSysSize));
    }
    m_sim = std::make_unique<CtrlSim>();
    m_sim->Tables().SizeFrom(m_dictionary);
    QVERIFY(m_sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))));
    m_controller = std::make_unique<SimMachine>(*m_sim);
    SimManualCommands manual;
    manual.toOrigin = quint16(Command("CmdToOrigZeroV"));
    m_manual = std::make_unique<SimManual>(*m_sim, *m_controller, manual);
    SimRunCommands run;
    run.step = quint16(Command("CmdStep"));
    run.run = quint16(Command("CmdContinue"));
    run.pause = quint16(Command("CmdPause"));
    run.stop = quint16(Command("CmdStop"));
    m_production = std::make_unique<SimProduction>(*m_sim, *m_controller, run);
    m_production->SetVisionPerComponent(true, 3000);
    m_production->Start(20);
    SimStoreCommands store;
    store.saveSys = quint16(Command("CmdSaveToSysFile"));
    m_store = std::make_unique<SimStore>(*m_sim, store);
    QVERIFY(m_store->Load());
    QCOMPARE(m_sim->Tables().Table(1), StoredTable());
    g_StatisticMgr = new StatisticMgr;
    QVERIFY(CreateMainWindowConfirmingReset(StartProgramOnPort(m_sim->PortPath(), m_translator)));
    QVERIFY(g_bOnline);
    QTRY_VERIFY_WITH_TIMEOUT(!g_pFormSmt->m_bResetRequest, kWait);
    // The first blocks asked for once online have come in.
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->HoldsSysBytes(kRecordAt, 100 * kRecordSize), kWait);
}

void TestControllerTable::firstStartLoadAndRunKeepTheControllersValues()
{
    StartProgram();
    if (QTest::currentTestFailed())
        return;
    const QByteArray stored = StoredTable();
    QCOMPARE(m_sim->Tables().Table(1), stored);

    // The load on the work-file page, then the whole program run.
    g_pFormSmt->OpenWorkFilePage();
    auto* files = qobject_cast<FormWorkFile*>(g_pFormSmt->CurrentPageEntry().page);
    QVERIFY(files);
    int row = -1;
    for (int i = 0; i < files->m_vecFiles.size(); ++i)
        row = files->m_vecFiles[i].name == kProgram ? i : row;
    QVERIFY(row >= 0);
    files->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(row, 0);
    files->btnLoadClicked();
    auto* run = qobject_cast<FormRun*>(g_pFormSmt->CurrentPageEntry().page);
    QVERIFY(run);
    qint64 now = 0;
    run->m_tClick = ClickGuard([&now] { return now; });
    now += 1000;
    run->btnRunClicked();
    QTRY_COMPARE_WITH_TIMEOUT(m_production->FinishedRuns(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(g_pMachine->IsStopped(), kWait);
    QCOMPARE(m_production->Placed().size(), 6);

    // The program set its stacks' speed, step and pick offsets; every other
    // byte of the table is the controller's own, the tape-pull positions
    // of its stacks included.
    QByteArray expected = stored;
    const QByteArray table = m_sim->Tables().Table(1);
    for (int n : kProgramStacks) {
        const int record = kRecordAt + kRecordSize * n;
        expected.replace(record, 4, table.mid(record, 4));
        expected.replace(record + 12, 8, table.mid(record + 12, 8));
        QCOMPARE(table.mid(record + 4, 8), stored.mid(record + 4, 8));
    }
    QCOMPARE(table, expected);
}

void TestControllerTable::backupAfterAFirstStartIsTheControllersTable()
{
    StartProgram();
    if (QTest::currentTestFailed())
        return;
    QDir(QStringLiteral("SysParams")).removeRecursively();
    ParamBkRestoreThread worker;
    worker.SetMode(1);
    QSignalSpy progress(&worker, &ParamBkRestoreThread::RefreshProgress);
    worker.start();
    QVERIFY(worker.wait(kWait));
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.last().at(1).toInt(), int(ParamBkRestoreThread::Done));
    QFile file(ParamBkRestoreThread::BackupPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), StoredTable().left(kFileSize));
}

QTEST_MAIN(TestControllerTable)
#include "tst_controllertable.moc"
