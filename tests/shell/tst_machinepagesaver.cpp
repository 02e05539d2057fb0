// The saves offered on leaving a page, as the machine does them: the
// program is written whatever the link does, a failed write of the system
// stack offsets does not keep the program from being written and both are
// shown, and the controller's own save tells the operator when it fails: the
// shared tip for a save never written, its failure for one left unanswered.

#include "../common/CommandFrames.h"
#include "../common/DictionaryWithout.h"
#include "../common/MainWindowOnLink.h"
#include "../common/OperatorWatch.h"
#include "tests/common/StrayTipDialogs.h"
#include "core/OfflineRefusal.h"
#include "core/base/MessageSink.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/PageSaver.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QtTest>

namespace {

class RecordingSink : public MessageSink
{
public:
    void ShowConfirmation(const QString& text) override { texts << text; }
    void ShowConfirmationInfo(const QString& text) override { texts << text; }
    QStringList texts;
};

} // namespace

class TestMachinePageSaver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void programWrittenOfflineAndDespiteStackOffsets();
    void failedControllerSaveIsShown_data();
    void failedControllerSaveIsShown();

private:
    MainWindowOnLink m_link;
    RecordingSink m_sink;
};

void TestMachinePageSaver::init()
{
    QDir().mkpath(QStringLiteral("Files"));
    QFile::remove(QStringLiteral("Files/demo.dpv"));
    QFile::remove(QStringLiteral("Files/saved.dpv"));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/demo.dpv"), QStringLiteral("Files/demo.dpv")));
    QVERIFY(m_link.Open());
    m_sink.texts.clear();
    SetMessageSink(&m_sink);
}

void TestMachinePageSaver::cleanup()
{
    SetMessageSink(nullptr);
    delete g_pMachine->m_pEditMgr;
    g_pMachine->m_pEditMgr = nullptr;
    m_link.Close();
    QDir(QStringLiteral("SysParams")).removeRecursively();
}

void TestMachinePageSaver::programWrittenOfflineAndDespiteStackOffsets()
{
    // The offsets are in use, then the link goes.
    SimMachine ctrl(*m_link.sim);
    ctrl.SetBits(SimStatus::SysSTBias);
    QVERIFY(ctrl.SendStatus());
    QTRY_VERIFY(g_pMachine->IsSysSTBiasOpen());
    g_bOnline = false;

    g_pMachine->m_pEditMgr = new ProgramFileEditMgr(QStringLiteral("demo.dpv"), false);
    g_pMachine->m_pEditMgr->SetProgramFileName(QStringLiteral("saved.dpv"));
    m_sink.texts.clear();
    // The offsets file cannot be written: a directory stands in its place.
    QFile::remove(QStringLiteral("SysParams/sysSTInfo.dpv"));
    QVERIFY(QDir().mkpath(QStringLiteral("SysParams/sysSTInfo.dpv")));

    MachinePageSaver saver;
    QVERIFY(!saver.SaveWorkFile(true));
    QVERIFY(QFile::exists(QStringLiteral("Files/saved.dpv")));
    QCOMPARE(m_sink.texts, QStringList{QStringLiteral("WriteSysSTOffsetInfo Failure!")});

    // The program cannot be written either: both are shown.
    QVERIFY(QFile::remove(QStringLiteral("Files/saved.dpv")));
    QVERIFY(QDir().mkpath(QStringLiteral("Files/saved.dpv")));
    QVERIFY(!saver.SaveWorkFile(true));
    QCOMPARE(m_sink.texts.size(), 3);
    QCOMPARE(m_sink.texts.last(), QStringLiteral("WriteProgramFileInfo Failure!"));
    QVERIFY(QDir(QStringLiteral("Files/saved.dpv")).removeRecursively());
}

void TestMachinePageSaver::failedControllerSaveIsShown_data()
{
    QTest::addColumn<int>("link"); // LinkState
    QTest::addColumn<bool>("built"); // false: "CmdSaveToSysFile" missing from the dictionary
    // The one tip: the shared refusal for a save never written, the save's
    // own failure for one left unanswered.
    QTest::addColumn<QString>("tip");
    QTest::newRow("offline") << int(LinkOffline) << true << OfflineTipText();
    QTest::newRow("port refusing") << int(LinkPortRefuses) << true << OfflineTipText();
    QTest::newRow("not built") << int(LinkOnline) << false << NotBuiltTipText();
    QTest::newRow("unanswered") << int(LinkUnanswered) << true << QStringLiteral("系统文件保存失败");
}

void TestMachinePageSaver::failedControllerSaveIsShown()
{
    QFETCH(int, link);
    QFETCH(bool, built);
    QFETCH(QString, tip);
    if (!built) {
        const QString path = QStringLiteral("no_save.db");
        QVERIFY(DictionaryWithout(QStringLiteral("CmdSaveToSysFile"), path));
        QVERIFY(RebuildMachineOn(path));
    }
    MachinePageSaver saver;
    bool stored = true;
    StrayTipDialogs stray;
    OperatorWatch watch;
    watch.Press(*m_link.sim, link, [&] { stored = saver.SaveSysParams(); });
    QVERIFY(!stored);
    QCOMPARE(watch.dialogs.tips, QStringList{tip});
    QCOMPARE(stray.texts, QStringList());
    // A save never written reached nothing; one left unanswered went with
    // all its tries.
    if (link == LinkUnanswered)
        QCOMPARE(NamedCommandsReceived(m_link.sim->Received(), *g_pMachine, QStringLiteral("CmdSaveToSysFile")),
                 int(Machine::kSendTries));
    else
        QCOMPARE(watch.received, 0);
}

QTEST_MAIN(TestMachinePageSaver)
#include "tst_machinepagesaver.moc"
