// The simulated controller's factory restore: without a stored factory
// table the system table goes back to the one it started with; a factory
// table of the wrong size restores nothing and is not acknowledged.

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimStore.h"

#include <QFile>
#include <QtTest>

#include <climits>

namespace {
enum : quint16 { kRestoreNumber = 77 };
} // namespace

class TestSimStore : public QObject
{
    Q_OBJECT
private slots:
    void factoryRestore_data();
    void factoryRestore();
};

void TestSimStore::factoryRestore_data()
{
    QTest::addColumn<int>("stored");    // bytes of the factory table file beyond the table's (none: no file)
    QTest::addColumn<bool>("restored"); // and acknowledged; else the table stays, unanswered
    QTest::newRow("no factory table stored") << INT_MIN << true;
    QTest::newRow("factory table one byte short") << -1 << false;
    QTest::newRow("factory table one byte long") << 1 << false;
}

void TestSimStore::factoryRestore()
{
    QFETCH(int, stored);
    QFETCH(bool, restored);
    CtrlSim sim;
    const int size = sim.Tables().Size(SimFrames::kSysTable);
    const QByteArray started(size, '\x11');
    QVERIFY(sim.Tables().Write(SimFrames::kSysTable, 0, started));
    SimStoreCommands commands;
    commands.restoreFactory = kRestoreNumber;
    SimStore store(sim, commands);
    const QByteArray changed(size, '\x22');
    QVERIFY(sim.Tables().Write(SimFrames::kSysTable, 0, changed));
    QFile::remove(SimStore::FactoryFile());
    if (stored != INT_MIN) {
        QFile file(SimStore::FactoryFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(size + stored, '\x33')), qint64(size + stored));
    }

    ReceivedFrame restore;
    restore.type = FrameResponder::kTypeSingleCommand;
    restore.id = FrameResponder::kCommandTable;
    SimFrames::Put16(restore.data, kRestoreNumber);
    restore.data.append('\0');
    const QList<QByteArray> answers =
        sim.Responder().Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable)(restore);
    QFile::remove(SimStore::FactoryFile());

    QCOMPARE(answers, restored ? FrameResponder::AnswerSingleCommand(restore) : QList<QByteArray>());
    QVERIFY(sim.Tables().Table(SimFrames::kSysTable) == (restored ? started : changed));
}

QTEST_GUILESS_MAIN(TestSimStore)
#include "tst_simstore.moc"
