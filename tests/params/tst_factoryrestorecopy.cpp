// 恢复出厂设置 and the machine's copy of the system table: once the
// controller took the restore, no byte of the copy read before it counts as
// the controller's any more, also when nothing after the restore reached the
// controller (its reset never written, so the table is not read again).

#include "../common/MainWindowOnLink.h"
#include "../common/PortRefusingFrom.h"
#include "ParamPageSupport.h"
#include "core/OfflineRefusal.h"
#include "params/FormParamSetSysBackupRestore.h"
#include "params/ParamPagesRegistration.h"
#include "shell/PageEntry.h"
#include "tools/ctrlsim/SimStore.h"

#include <memory>

using namespace ParamPageSupport;

class TestFactoryRestoreCopy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resetNeverWrittenLeavesNothingHeld();

private:
    MainWindowOnLink m_link;
    std::unique_ptr<SimStore> m_store;
};

void TestFactoryRestoreCopy::initTestCase()
{
    RegisterParamPages();
}

void TestFactoryRestoreCopy::init()
{
    QFile::remove(SimStore::FactoryFile());
    QVERIFY(m_link.Open());
    SimStoreCommands commands;
    commands.restoreFactory = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdRestorFactoryFile"), 50));
    // No factory table stored: the restore brings back the table as it is now.
    m_store = std::make_unique<SimStore>(*m_link.sim, commands);
}

void TestFactoryRestoreCopy::cleanup()
{
    ModalDriver::CancelAll();
    // The store answers on the controller's thread: removed once that ended.
    m_link.Close([this]() { m_store.reset(); });
}

void TestFactoryRestoreCopy::resetNeverWrittenLeavesNothingHeld()
{
    const int size = ParamTables::kSysTableSize;
    const QByteArray factory = m_link.sim->Tables().Table(1);
    // The controller's table differs from its factory table in every byte,
    // and the copy holds it, read in this session.
    QByteArray old = factory;
    for (char& byte : old)
        byte = char(~byte);
    QVERIFY(m_link.sim->Tables().Write(1, 0, old));
    QByteArray read(size, '\0');
    QCOMPARE(g_pMachine->ReadSysBytes(0, size, reinterpret_cast<quint8*>(read.data())), 0);
    QCOMPARE(read, old);
    QVERIFY(g_pMachine->HoldsSysBytes(0, size));

    QVERIFY(m_link.window->OpenPage(kPageSysBackupRestore));
    auto* page = qobject_cast<FormParamSetSysBackupRestore*>(m_link.window->CurrentPageEntry().page);
    QVERIFY(page);
    // The restore goes out and is taken; its reset never leaves the port.
    PortRefusingFrom port(PortRefusingFrom::Frame(PortRefusingFrom::CommandFrame(QStringLiteral("CmdRestorFactoryFile"))),
                          PortRefusingFrom::Frame(PortRefusingFrom::CommandFrame(QStringLiteral("CmdMachineReset"))));
    OperatorWatch watch(true);
    m_link.sim->ClearReceived();
    page->m_pBtnRestoreFactorySet->click();
    QCOMPARE(watch.dialogs.questions, QStringList{"系统参数恢复出厂设置，确认则执行操作"});
    QCOMPARE(Commands(*m_link.sim), QStringList{"CmdRestorFactoryFile"});
    QCOMPARE(port.PickedRefused(), int(Machine::kSendTries));
    QCOMPARE(port.OthersRefused(), QStringList());
    QCOMPARE(watch.dialogs.tips, QStringList{OfflineTipText()});
    QCOMPARE(m_link.sim->Tables().Table(1), factory);

    // Not one byte of the old table counts as the controller's.
    for (int at = 0; at < size; ++at)
        QVERIFY2(!g_pMachine->HoldsSysBytes(at, 1), qPrintable(QStringLiteral("byte %1 held").arg(at)));
}

QTEST_MAIN(TestFactoryRestoreCopy)
#include "tst_factoryrestorecopy.moc"
