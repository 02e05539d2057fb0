// Backup and restore of the system parameters over the main window and the
// simulated controller: the round trip, restores refused for a missing,
// short or long file with the controller untouched, a backup that cannot
// be written, a backup without the controller's answers, a restore refused
// part way, a restore whose download chunk or closing save is never written
// or cannot be built, or whose save is left unanswered, a restore slower
// than the old fixed time-out, the factory restore online, unacknowledged,
// with its restore or reset not buildable and with its reset never
// written, the controller's table read again after a factory restore (the
// next load sends the restored stack positions), and the three keys
// refused offline and with the port refusing.

#include "../common/DictionaryWithout.h"
#include "../common/FileSizeLimit.h"
#include "../common/MainWindowOnLink.h"
#include "../common/PortRefusingFrom.h"
#include "app/PageRegistrations.h"
#include "ParamPageSupport.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "params/DlgProgressTip.h"
#include "params/FormParamSetSysBackupRestore.h"
#include "params/ParamBkRestoreThread.h"
#include "params/ParamPagesRegistration.h"
#include "run/FormWorkFile.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "tools/ctrlsim/SimStore.h"

#include <QProgressBar>
#include <QTableWidget>

#include <algorithm>
#include <memory>
#include <optional>

using namespace ParamPageSupport;

namespace {

enum { kSysSize = 3052, kFileSize = 3050, kHead = 32 };
enum RefusedKey { Backup, Restore, FactoryRestore };

QByteArray Pattern(int seed)
{
    QByteArray bytes(kSysSize, '\0');
    for (int i = 0; i < kSysSize; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

// The backup file holding the first 3050 bytes of `image`.
bool WriteBackup(const QByteArray& image)
{
    QFile out(ParamBkRestoreThread::BackupPath());
    return QDir().mkpath(QStringLiteral("SysParams")) && out.open(QIODevice::WriteOnly)
           && out.write(image.left(kFileSize)) == kFileSize;
}

// The machine built anew, as a restart does, on a dictionary that lacks
// the command `missing`.
bool RebuildWithout(const QString& missing)
{
    const QString path = QStringLiteral("without.db");
    return DictionaryWithout(missing, path) && RebuildMachineOn(path) && g_pMachine
           && g_pMachine->GetCmdNumber(missing, 50) == -1;
}

int Downloads(const CtrlSim& sim)
{
    int n = 0;
    for (const ReceivedFrame& f : sim.Received())
        n += f.type == 0x82 && f.id == 1;
    return n;
}

} // namespace

class TestBackupRestore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
    void restoreRefused_data();
    void restoreRefused();
    void backupThatCannotBeWritten_data();
    void backupThatCannotBeWritten();
    void backupWithoutTheController();
    void restoreRefusedAtAChunk_data();
    void restoreRefusedAtAChunk();
    void restoreLaterSteps_data();
    void restoreLaterSteps();
    void slowRestoreIsWaitedFor();
    void factoryRestore_data();
    void factoryRestore();
    void factoryRestoreReadsTheTableAgain_data();
    void factoryRestoreReadsTheTableAgain();
    void keysRefusedWithoutTheController_data();
    void keysRefusedWithoutTheController();
    void pictures_data();
    void pictures();

private:
    FormParamSetSysBackupRestore* OpenPage();
    // Sets both the controller's table and the machine's copy.
    void SetTables(const QByteArray& bytes);
    // Presses `key` on the page, its question answered as `watch` answers.
    // What the operator was shown meanwhile, kind by kind: the questions,
    // the progress dialogs, the tips (the shared refusals among them), each
    // kind in its order. Any other dialog is answered with 确定 and its text
    // kept among the progress dialogs.
    QStringList Run(OperatorWatch& watch, AeroButton* key);
    // 加载 of `name` on the work-file page, up to the run page.
    void Load(const QString& name);

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    std::unique_ptr<SimStore> m_store;
    std::function<void()> m_answer;
};

void TestBackupRestore::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterParamPages();
}

void TestBackupRestore::init()
{
    QDir(QStringLiteral("SysParams")).removeRecursively();
    QFile::remove(QStringLiteral("SysParams"));
    QFile::remove(SimStore::FactoryFile());
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    SimStoreCommands commands;
    commands.saveSys = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdSaveToSysFile"), 50));
    commands.restoreFactory = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdRestorFactoryFile"), 50));
    m_store = std::make_unique<SimStore>(*m_sim, commands);
}

void TestBackupRestore::cleanup()
{
    ModalDriver::CancelAll();
    // The store answers on the controller's thread: removed once that ended.
    m_link.Close([this]() { m_store.reset(); });
}

FormParamSetSysBackupRestore* TestBackupRestore::OpenPage()
{
    if (!m_link.window->OpenPage(kPageSysBackupRestore))
        return nullptr;
    return qobject_cast<FormParamSetSysBackupRestore*>(m_link.window->CurrentPageEntry().page);
}

void TestBackupRestore::SetTables(const QByteArray& bytes)
{
    QVERIFY(m_sim->Tables().Write(1, 0, bytes));
    memcpy(g_pMachine->Tables().SysTable(), bytes.constData(), kSysSize);
}

namespace {
// Notes each progress dialog as it is shown: one that ends at once (the
// link offline) may close before a watcher looks.
class ProgressShown : public QObject
{
public:
    explicit ProgressShown(QStringList* texts)
        : m_texts(texts)
    {
        qApp->installEventFilter(this);
    }
    ~ProgressShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<DlgProgressTip*>(watched))
            *m_texts << QStringLiteral("progress");
        return false;
    }

private:
    QStringList* m_texts;
};
} // namespace

QStringList TestBackupRestore::Run(OperatorWatch& watch, AeroButton* key)
{
    const int asked = watch.dialogs.questions.size();
    const int told = watch.dialogs.tips.size();
    QStringList texts;
    ProgressShown progress(&texts);
    m_answer = [this, &texts]() {
        ModalDriver::WhenModal([this, &texts](QWidget* w) {
            if (qobject_cast<DlgProgressTip*>(w)) {
                m_answer(); // noted when shown
                return;
            }
            texts << TipText(w);
            m_answer();
            ModalDriver::Press(w, QStringLiteral("确定"));
        }, 20000);
    };
    m_answer();
    key->click();
    ModalDriver::CancelAll();
    return watch.dialogs.questions.mid(asked) + texts + watch.dialogs.tips.mid(told);
}

void TestBackupRestore::roundTrip()
{
    const QByteArray backedUp = Pattern(1);
    SetTables(backedUp);
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("系统参数备份恢复"));
    QVERIFY(page->m_pBtnUSBBackupRestore->isEnabled());

    OperatorWatch watch(true);
    QCOMPARE(Run(watch, page->m_pBtnBackupSysSet),
             (QStringList{"机器系统参数备份，确认则执行操作", "progress", "系统设置备份已完成"}));
    QFile file(ParamBkRestoreThread::BackupPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), backedUp.left(kFileSize));
    file.close();

    // The controller and the copy change, then the backup comes back.
    const QByteArray changed = Pattern(2);
    SetTables(changed);
    m_sim->ClearReceived();
    QCOMPARE(Run(watch, page->m_pBtnRestoreSysSet),
             (QStringList{"恢复用户保存的系统参数设置，确认则执行操作", "progress", "系统设置恢复已完成"}));
    const QByteArray table = m_sim->Tables().Table(1);
    QCOMPARE(table.mid(kHead, kFileSize - kHead), backedUp.mid(kHead, kFileSize - kHead));
    // The head and the two bytes beyond the file stay as they were.
    QCOMPARE(table.left(kHead), changed.left(kHead));
    QCOMPARE(table.mid(kFileSize), changed.mid(kFileSize));
    // The copy holds the table the controller took, as its own: the reset
    // after the save changes nothing of it.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize), table);
    QVERIFY(g_pMachine->HoldsSysBytes(0, kSysSize));
    QCOMPARE(Downloads(*m_sim), 24);
    QCOMPARE(Commands(*m_sim), (QStringList{"CmdSaveToSysFile", "CmdMachineReset"}));
    QCOMPARE(m_store->SysStores(), 1);
    QTRY_COMPARE(m_link.window->CurrentPageId(), 1);
    QVERIFY(m_link.window->m_bResetRequest);
}

void TestBackupRestore::restoreRefused_data()
{
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<QString>("tip");
    QTest::newRow("missing") << -1 << "没有系统设置备份文件，系统设置未改变";
    QTest::newRow("short") << 100 << "系统设置备份文件大小不对，系统设置未改变";
    QTest::newRow("one byte long") << kFileSize + 1 << "系统设置备份文件大小不对，系统设置未改变";
    QTest::newRow("empty") << 0 << "系统设置备份文件大小不对，系统设置未改变";
}

void TestBackupRestore::restoreRefused()
{
    QFETCH(int, size);
    QFETCH(QString, tip);
    const QByteArray before = Pattern(3);
    SetTables(before);
    if (size >= 0) {
        QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
        QFile file(ParamBkRestoreThread::BackupPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Pattern(4).left(qMin(size, int(kSysSize))) + QByteArray(qMax(0, size - int(kSysSize)), 'x'));
    }
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    m_sim->ClearReceived();
    OperatorWatch watch(true);
    QCOMPARE(Run(watch, page->m_pBtnRestoreSysSet),
             (QStringList{"恢复用户保存的系统参数设置，确认则执行操作", "progress", tip}));
    QCOMPARE(m_sim->Tables().Table(1), before);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize), before);
    QCOMPARE(Downloads(*m_sim), 0);
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(m_link.window->CurrentPageId(), int(kPageSysBackupRestore));
}

void TestBackupRestore::backupThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("a directory at its place") << false;
    // The new backup cut short by the disk: the old one stays whole.
    QTest::newRow("the disk full") << true;
}

void TestBackupRestore::backupThatCannotBeWritten()
{
    QFETCH(bool, diskFull);
    const QByteArray old = Pattern(12);
    if (diskFull)
        QVERIFY(WriteBackup(old));
    else
        QVERIFY(QDir().mkpath(ParamBkRestoreThread::BackupPath()));
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    OperatorWatch watch(true);
    QStringList texts;
    {
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            QVERIFY(limit.emplace(kFileSize / 2).IsSet());
        texts = Run(watch, page->m_pBtnBackupSysSet);
    }
    QCOMPARE(texts, (QStringList{"机器系统参数备份，确认则执行操作", "progress", "系统设置备份失败"}));
    if (!diskFull) {
        QVERIFY(QFileInfo(ParamBkRestoreThread::BackupPath()).isDir());
        return;
    }
    QFile file(ParamBkRestoreThread::BackupPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old.left(kFileSize));
}

void TestBackupRestore::backupWithoutTheController()
{
    // The copy holds bytes the controller never gave: none may reach a
    // file. (Offline, and with the port refusing, the backup is refused:
    // keysRefusedWithoutTheController.)
    SetTables(Pattern(9));
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    m_sim->Faults().silent = true;
    OperatorWatch watch(true);
    const QStringList texts = Run(watch, page->m_pBtnBackupSysSet);
    m_sim->Faults().silent = false;
    QCOMPARE(texts, (QStringList{"机器系统参数备份，确认则执行操作", "progress", "系统设置备份失败"}));
    QVERIFY(!QFile::exists(ParamBkRestoreThread::BackupPath()));
}

void TestBackupRestore::restoreRefusedAtAChunk_data()
{
    QTest::addColumn<int>("refused");
    QTest::newRow("first chunk") << 0;
    QTest::newRow("fourth chunk") << 3;
}

void TestBackupRestore::restoreRefusedAtAChunk()
{
    QFETCH(int, refused);
    const QByteArray file = Pattern(10);
    const QByteArray before = Pattern(11);
    QVERIFY(WriteBackup(file));
    SetTables(before);
    // The controller does not take chunk `refused`.
    CtrlSim* sim = m_sim;
    sim->Responder().On(0x82, 1, [sim, refused](const ReceivedFrame& f) {
        return f.wordA == refused ? QList<QByteArray>() : sim->Tables().AnswerPatch(f);
    });
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    m_sim->ClearReceived();
    OperatorWatch watch(true);
    QCOMPARE(Run(watch, page->m_pBtnRestoreSysSet),
             (QStringList{"恢复用户保存的系统参数设置，确认则执行操作", "progress", "系统设置恢复失败"}));

    // The chunks taken are restored on both sides; the others are as they
    // were, and the copy no longer counts them as the controller's. The
    // copy keeps the chunk left unanswered as sent.
    const int taken = 128 * refused;
    QByteArray expected = before;
    if (taken > kHead)
        expected.replace(kHead, taken - kHead, file.mid(kHead, taken - kHead));
    QCOMPARE(m_sim->Tables().Table(1), expected);
    const int sentFrom = qMax(taken, int(kHead));
    expected.replace(sentFrom, taken + 128 - sentFrom, file.mid(sentFrom, taken + 128 - sentFrom));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize), expected);
    if (taken > 0)
        QVERIFY(g_pMachine->HoldsSysBytes(0, taken));
    QVERIFY(!g_pMachine->HoldsSysBytes(taken, 1));
    QVERIFY(!g_pMachine->HoldsSysBytes(kSysSize - 1, 1));
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(m_store->SysStores(), 0);
}

void TestBackupRestore::restoreLaterSteps_data()
{
    QTest::addColumn<int>("refused");          // the first chunk the port refuses; 24: the save after them
    QTest::addColumn<QString>("missing");      // a command the dictionary lacks
    QTest::addColumn<bool>("unanswered");      // the controller leaves the save unanswered
    QTest::addColumn<QStringList>("tips");     // the key's own, after the progress
    QTest::addColumn<QStringList>("refusals"); // the shared tips, in place of the key's own
    QTest::addColumn<QStringList>("commands"); // as the controller received them
    const QString save = QStringLiteral("CmdSaveToSysFile");
    QTest::newRow("fourth chunk not written")
        << 3 << QString() << false << QStringList() << QStringList{OfflineTipText()} << QStringList();
    QTest::newRow("save not written")
        << 24 << QString() << false << QStringList() << QStringList{OfflineTipText()} << QStringList();
    QTest::newRow("save not built")
        << -1 << save << false << QStringList() << QStringList{NotBuiltTipText()} << QStringList();
    // Written three times and never answered: the key's own words.
    QTest::newRow("save not acknowledged")
        << -1 << QString() << true << QStringList{QStringLiteral("系统设置恢复失败")} << QStringList()
        << QStringList{save, save, save};
}

void TestBackupRestore::restoreLaterSteps()
{
    QFETCH(int, refused);
    QFETCH(QString, missing);
    QFETCH(bool, unanswered);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, refusals);
    QFETCH(QStringList, commands);
    const QByteArray file = Pattern(14);
    const QByteArray before = Pattern(15);
    QVERIFY(WriteBackup(file));
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    if (!missing.isEmpty())
        QVERIFY(RebuildWithout(missing));
    SetTables(before);
    m_link.window->m_bResetRequest = false;
    quint8* position = g_pMachine->Tables().CurPos();
    memset(position, 0x5A, ParamTables::kCurPosSize);
    m_store->refuse = unanswered;
    m_sim->ClearReceived();
    // Chunk n is the download frame with word A n; the save follows chunk 23.
    const auto chunk = [](int n) {
        return [n](const QByteArray& frame) {
            return PortRefusingFrom::Type(frame) == 0x82 && PortRefusingFrom::Id(frame) == 1
                && PortRefusingFrom::WordA(frame) == n;
        };
    };
    const QByteArray saveFrame = PortRefusingFrom::CommandFrame(QStringLiteral("CmdSaveToSysFile"));
    if (refused == 24)
        QVERIFY(!saveFrame.isEmpty());
    PortRefusingFrom::Picks first = [](const QByteArray&) { return false; };
    if (refused == 24)
        first = PortRefusingFrom::Frame(saveFrame);
    else if (refused >= 0)
        first = chunk(refused);
    // Nothing answers once the frame before the first refused one, or the
    // last chunk before a save left unanswered, is written.
    const PortRefusingFrom port(chunk(refused >= 0 ? refused - 1 : unanswered ? 23 : -1), first);
    OperatorWatch watch(true);
    QCOMPARE(Run(watch, page->m_pBtnRestoreSysSet),
             QStringList({QStringLiteral("恢复用户保存的系统参数设置，确认则执行操作"), QStringLiteral("progress")})
                 + tips + refusals);

    // Nothing after the step: the port refused the step's own tries and no
    // other write (a later chunk, the save, the reset would be refused as
    // well); none of them reached the controller.
    QCOMPARE(port.OthersRefused(), QStringList());
    QCOMPARE(port.PickedRefused(), refused >= 0 ? int(Machine::kSendTries) : 0);
    const int chunks = refused >= 0 && refused < 24 ? refused : 24;
    const int taken = qMin(128 * chunks, int(kSysSize));
    QCOMPARE(Downloads(*m_sim), chunks);
    QCOMPARE(Commands(*m_sim), commands);
    QCOMPARE(m_store->SysStores(), 0);
    // The chunks taken are restored on both sides, the others as they were
    // and no longer counted as the controller's; the page stays.
    QByteArray expected = before;
    const int restored = qMin(taken, int(kFileSize));
    expected.replace(kHead, restored - kHead, file.mid(kHead, restored - kHead));
    QCOMPARE(m_sim->Tables().Table(1), expected);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize), expected);
    QVERIFY(g_pMachine->HoldsSysBytes(0, taken));
    if (taken < kSysSize) {
        QVERIFY(!g_pMachine->HoldsSysBytes(taken, 1));
        QVERIFY(!g_pMachine->HoldsSysBytes(kSysSize - 1, 1));
    }
    QCOMPARE(std::count(position, position + ParamTables::kCurPosSize, quint8(0x5A)), ParamTables::kCurPosSize);
    QVERIFY(!m_link.window->m_bResetRequest);
    QCOMPARE(m_link.window->CurrentPageId(), int(kPageSysBackupRestore));
}

void TestBackupRestore::slowRestoreIsWaitedFor()
{
    SetTables(Pattern(7));
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    OperatorWatch watch(true);
    QCOMPARE(Run(watch, page->m_pBtnBackupSysSet),
             (QStringList{"机器系统参数备份，确认则执行操作", "progress", "系统设置备份已完成"}));
    SetTables(Pattern(8));
    // Each acknowledgement 350 ms late: the download takes longer than
    // the 7.55 s the dialog used to wait.
    m_sim->Faults().ackDelayMs = 350;
    QElapsedTimer clock;
    clock.start();
    const QStringList texts = Run(watch, page->m_pBtnRestoreSysSet);
    QVERIFY2(clock.elapsed() > 7600, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(texts, (QStringList{"恢复用户保存的系统参数设置，确认则执行操作", "progress", "系统设置恢复已完成"}));
    const QByteArray table = m_sim->Tables().Table(1);
    QCOMPARE(table.mid(kHead, kFileSize - kHead), Pattern(7).mid(kHead, kFileSize - kHead));
}

void TestBackupRestore::factoryRestore_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("unanswered"); // a command the controller does not acknowledge
    QTest::addColumn<QString>("missing");    // a command the dictionary lacks
    QTest::addColumn<QString>("language");   // empty: the texts as built
    QTest::addColumn<QStringList>("tips");       // after the question: the progress, the key's own tip
    QTest::addColumn<QStringList>("refusals");   // the shared tips, in place of the key's own
    QTest::addColumn<QStringList>("commands");   // as the controller received them
    QTest::addColumn<bool>("reset");             // the position copy zeroed, the reset requested
    QTest::addColumn<QString>("refusedFrom");    // after the restore, the port refuses writes from it on
                                                 // ("read": the first read of the table)

    const QString restore = QStringLiteral("CmdRestorFactoryFile");
    const QString reset = QStringLiteral("CmdMachineReset");
    // Once the reset went out, the table is read again under the progress
    // dialog before the closing tip.
    const QString progress = QStringLiteral("progress");
    QTest::newRow("confirmed") << true << QString() << QString() << QString()
                               << QStringList{progress, QStringLiteral("恢复出厂设置已完成")} << QStringList()
                               << QStringList{restore, reset} << true << QString();
    QTest::newRow("cancelled") << false << QString() << QString() << QString() << QStringList() << QStringList()
                               << QStringList() << false << QString();
    // Offline, and with the port refusing: keysRefusedWithoutTheController.
    // Sent three times unanswered: the controller may have restored all
    // the same, so the reset follows, but nothing says it is done.
    QTest::newRow("restore not acknowledged")
        << true << restore << QString() << QString()
        << QStringList{progress, QStringLiteral("控制器未确认恢复出厂设置，请检查机器")} << QStringList()
        << QStringList{restore, restore, restore, reset} << true << QString();
    // The restore answered, its reset sent three times unanswered: the
    // machine may not have reset, so the restore is not said to be done.
    QTest::newRow("reset not acknowledged")
        << true << reset << QString() << QString()
        << QStringList{progress, QStringLiteral("控制器未确认机器复位，请检查机器")} << QStringList()
        << QStringList{restore, reset, reset, reset} << true << QString();
    QTest::newRow("reset not acknowledged, English")
        << true << reset << QString() << QStringLiteral("English")
        << QStringList{progress,
                       QStringLiteral("The controller did not confirm the machine reset. Check the machine.")}
        << QStringList() << QStringList{restore, reset, reset, reset} << true << QString();
    // No frame could be built: nothing went out and nothing changes; the
    // dictionary's tip, as for every command it cannot build.
    const QString notBuilt = QStringLiteral("命令无法生成，未发送给控制器。请检查参数字典 smt_param.db。");
    QTest::newRow("restore not built") << true << QString() << restore << QString() << QStringList()
                                       << QStringList{notBuilt} << QStringList() << false << QString();
    QTest::newRow("restore not built, English")
        << true << QString() << restore << QStringLiteral("English") << QStringList()
        << QStringList{QStringLiteral("The command could not be built and was not sent to the controller. "
                                      "Check the parameter dictionary smt_param.db.")}
        << QStringList() << false << QString();
    // The restore taken, its reset never built: the machine is left as
    // after a reset left unanswered, with the dictionary's tip.
    QTest::newRow("reset not built") << true << QString() << reset << QString() << QStringList()
                                     << QStringList{notBuilt} << QStringList{restore} << true << QString();
    // The restore taken, its reset never written: as above, with the tip of
    // every command never written in place of the page's own words.
    QTest::newRow("reset not written") << true << QString() << QString() << QString() << QStringList()
                                       << QStringList{OfflineTipText()} << QStringList{restore} << true << reset;
    // Restored and reset, the read of the table never written: the tip in
    // place of the page's own words, and nothing read after it.
    QTest::newRow("read again not written") << true << QString() << QString() << QString()
                                            << QStringList{progress} << QStringList{OfflineTipText()}
                                            << QStringList{restore, reset} << true << QStringLiteral("read");
}

void TestBackupRestore::factoryRestore()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, unanswered);
    QFETCH(QString, missing);
    QFETCH(QString, language);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, refusals);
    QFETCH(QStringList, commands);
    QFETCH(bool, reset);
    QFETCH(QString, refusedFrom);
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    if (!missing.isEmpty())
        QVERIFY(RebuildWithout(missing));
    std::unique_ptr<ScreenTranslator> translator;
    if (!language.isEmpty()) {
        translator = std::make_unique<ScreenTranslator>(language);
        QVERIFY(translator->Loaded());
    }
    m_link.window->m_bResetRequest = false;
    quint8* position = g_pMachine->Tables().CurPos();
    memset(position, 0x5A, ParamTables::kCurPosSize);
    m_sim->ClearReceived();
    if (!unanswered.isEmpty()) {
        const int number = g_pMachine->GetCmdNumber(unanswered, 50);
        const FrameResponder::Answer answer = m_sim->Responder().Get(kTypeCommand, 50);
        m_sim->Responder().On(kTypeCommand, 50, [answer, number](const ReceivedFrame& f) {
            const bool dropped = f.data.size() >= 2 && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == number;
            return dropped ? QList<QByteArray>() : answer(f);
        });
    }
    // Nothing answers once the restore is written.
    std::optional<PortRefusingFrom> port;
    if (refusedFrom == QStringLiteral("read")) {
        // From the first read of the system table after the reset.
        port.emplace(PortRefusingFrom::Frame(PortRefusingFrom::CommandFrame(QStringLiteral("CmdMachineReset"))),
                     [](const QByteArray& frame) {
                         return PortRefusingFrom::Type(frame) == 0x02 && PortRefusingFrom::Id(frame) == 1;
                     });
    } else if (!refusedFrom.isEmpty()) {
        const QByteArray refusedFrame = PortRefusingFrom::CommandFrame(refusedFrom);
        QVERIFY(!refusedFrame.isEmpty());
        port.emplace(PortRefusingFrom::Frame(PortRefusingFrom::CommandFrame(QStringLiteral("CmdRestorFactoryFile"))),
                     PortRefusingFrom::Frame(refusedFrame));
    }
    OperatorWatch watch(confirmed);
    const QStringList texts = Run(watch, page->m_pBtnRestoreFactorySet);
    const QString question =
        QCoreApplication::translate("FormParamSetSysBackupRestore", "系统参数恢复出厂设置，确认则执行操作");
    QCOMPARE(texts, QStringList{question} + tips + refusals);
    QCOMPARE(Commands(*m_sim), commands);
    if (port) {
        // The refused command's own tries, and nothing after it.
        QCOMPARE(port->OthersRefused(), QStringList());
        QCOMPARE(port->PickedRefused(), int(Machine::kSendTries));
    }
    QCOMPARE(m_link.window->m_bResetRequest, reset);
    QCOMPARE(std::count(position, position + ParamTables::kCurPosSize, quint8(0)),
             reset ? ParamTables::kCurPosSize : 0);
    // The operator lands on the home page, unless nothing could be sent:
    // then the page stays for another try.
    QTRY_COMPARE(m_link.window->CurrentPageId(), reset || !confirmed ? 1 : int(kPageSysBackupRestore));
}

void TestBackupRestore::Load(const QString& name)
{
    m_link.window->GoHome();
    m_link.window->OpenWorkFilePage();
    auto* page = qobject_cast<FormWorkFile*>(m_link.window->CurrentPageEntry().page);
    QVERIFY(page);
    int index = -1;
    for (int i = 0; i < page->m_vecFiles.size(); ++i)
        index = page->m_vecFiles[i].name == name ? i : index;
    QVERIFY(index >= 0);
    page->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(index, 0);
    page->btnLoadClicked();
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageRun));
}

void TestBackupRestore::factoryRestoreReadsTheTableAgain_data()
{
    QTest::addColumn<bool>("acknowledged");  // the controller acknowledges the restore it carries out
    QTest::addColumn<bool>("readsAnswered"); // it answers the reads of table 1 after it
    QTest::addColumn<QString>("tip");
    const QString unconfirmed = QStringLiteral("控制器未确认恢复出厂设置，请检查机器");
    QTest::newRow("acknowledged") << true << true << QStringLiteral("恢复出厂设置已完成");
    QTest::newRow("carried out, unacknowledged") << false << true << unconfirmed;
    QTest::newRow("unacknowledged, read-back unanswered") << false << false << unconfirmed;
}

void TestBackupRestore::factoryRestoreReadsTheTableAgain()
{
    QFETCH(bool, acknowledged);
    QFETCH(bool, readsAnswered);
    QFETCH(QString, tip);
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QFile::remove(QStringLiteral("Files/Trays.dpv"));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/trays.dpv"), QStringLiteral("Files/Trays.dpv")));
    RegisterWorkFilePage();
    PageRegistry::Register(kPageRun, [] { return new QWidget; }); // an empty run page
    // The controller's table, read into the copy in this session; its
    // factory table differs in every place.
    const QByteArray old = Pattern(21);
    const QByteArray factory = Pattern(22);
    QVERIFY(m_sim->Tables().Write(1, 0, old));
    QFile factoryFile(SimStore::FactoryFile());
    QVERIFY(factoryFile.open(QIODevice::WriteOnly));
    QCOMPARE(factoryFile.write(factory), qint64(kSysSize));
    factoryFile.close();
    QByteArray read(kSysSize, '\0');
    QCOMPARE(g_pMachine->ReadSysBytes(0, kSysSize, reinterpret_cast<quint8*>(read.data())), 0);
    QCOMPARE(read, old);

    const int restoreNumber = g_pMachine->GetCmdNumber(QStringLiteral("CmdRestorFactoryFile"), 50);
    const FrameResponder::Answer commands = m_sim->Responder().Get(kTypeCommand, 50);
    m_sim->Responder().On(kTypeCommand, 50, [commands, restoreNumber, acknowledged](const ReceivedFrame& f) {
        const QList<QByteArray> answers = commands(f);
        const bool restore = f.data.size() >= 2 && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == restoreNumber;
        return restore && !acknowledged ? QList<QByteArray>() : answers;
    });
    const FrameResponder::Answer reads = m_sim->Responder().Get(0x02, 1);
    if (!readsAnswered)
        m_sim->Responder().On(0x02, 1, [](const ReceivedFrame&) { return QList<QByteArray>(); });
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    OperatorWatch watch(true);
    const QStringList texts = Run(watch, page->m_pBtnRestoreFactorySet);
    QCOMPARE(m_sim->Tables().Table(1), factory);
    const QByteArray copy(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize);
    if (readsAnswered) {
        // The copy holds the controller's restored table as its own.
        QCOMPARE(copy, factory);
        QVERIFY(g_pMachine->HoldsSysBytes(0, kSysSize));
    } else {
        // Not one byte of the old table counts as the controller's.
        for (int at = 0; at < kSysSize; ++at)
            QVERIFY2(!g_pMachine->HoldsSysBytes(at, 1), qPrintable(QString::number(at)));
        m_sim->Responder().On(0x02, 1, reads);
    }
    QCOMPARE(texts,
             (QStringList{QStringLiteral("系统参数恢复出厂设置，确认则执行操作"), QStringLiteral("progress"), tip}));

    // The next 加载: the places of the stack records it does not set (the
    // feeders' tape-pull positions, the trays' pull speeds) go out as the
    // controller holds them after the restore.
    Load(QStringLiteral("trays.dpv")); // "Trays.dpv" on disk
    const auto addr = [](const char* name) { return g_pMachine->GetParamAddr(QString::fromLatin1(name), 1); };
    for (const char* name : {"StationX_1", "StationY_1", "StationX_5", "StationY_5"})
        QCOMPARE(m_sim->Tables().Bytes(1, addr(name), 4), factory.mid(addr(name), 4));
    for (const char* name : {"StationType_65", "StationType_66"})
        QCOMPARE(m_sim->Tables().Bytes(1, addr(name), 2), factory.mid(addr(name), 2));
}

void TestBackupRestore::keysRefusedWithoutTheController_data()
{
    QTest::addColumn<int>("key");          // RefusedKey
    QTest::addColumn<bool>("online");      // else offline; online the port refuses every write
    QTest::addColumn<QStringList>("shown"); // before the tip: the question, the progress dialog
    const QString backupQuestion = QStringLiteral("机器系统参数备份，确认则执行操作");
    const QString restoreQuestion = QStringLiteral("恢复用户保存的系统参数设置，确认则执行操作");
    const QString factoryQuestion = QStringLiteral("系统参数恢复出厂设置，确认则执行操作");
    const QString progress = QStringLiteral("progress");
    // Offline: the tip before the question, and nothing opens.
    QTest::newRow("backup, offline") << int(Backup) << false << QStringList();
    QTest::newRow("restore, offline") << int(Restore) << false << QStringList();
    QTest::newRow("factory restore, offline") << int(FactoryRestore) << false << QStringList();
    // The port refusing: the question, and the progress dialog whose
    // worker makes the first read, come before anything is sent; the tip
    // follows the first send never written, in place of the key's own
    // failure, and nothing more is sent.
    QTest::newRow("backup, port refusing") << int(Backup) << true << QStringList{backupQuestion, progress};
    QTest::newRow("restore, port refusing") << int(Restore) << true << QStringList{restoreQuestion, progress};
    QTest::newRow("factory restore, port refusing") << int(FactoryRestore) << true << QStringList{factoryQuestion};
}

void TestBackupRestore::keysRefusedWithoutTheController()
{
    QFETCH(int, key);
    QFETCH(bool, online);
    QFETCH(QStringList, shown);
    // A backup on disk, so a restore would get as far as the controller,
    // and a backup would replace it.
    const QByteArray backup = Pattern(13).left(kFileSize);
    QVERIFY(WriteBackup(backup));
    const QByteArray tables = Pattern(12);
    SetTables(tables);
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    m_link.window->m_bResetRequest = false;
    quint8* position = g_pMachine->Tables().CurPos();
    memset(position, 0x5A, ParamTables::kCurPosSize);
    AeroButton* const keys[] = {page->m_pBtnBackupSysSet, page->m_pBtnRestoreSysSet, page->m_pBtnRestoreFactorySet};

    RefusingLink refusing(*m_sim, online, !online);
    QVERIFY(refusing.PortAsAsked());
    refusing.dialogs.SetAnswer(true);
    QCOMPARE(Run(refusing, keys[key]), shown + QStringList{OfflineTipText()});
    QCOMPARE(m_sim->ReceivedCount(), 0);
    // Nothing changed: the backup, both tables, the position copy, the
    // reset request, the page.
    QFile file(ParamBkRestoreThread::BackupPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), backup);
    QCOMPARE(m_sim->Tables().Table(1), tables);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kSysSize), tables);
    QCOMPARE(std::count(position, position + ParamTables::kCurPosSize, quint8(0x5A)), ParamTables::kCurPosSize);
    QVERIFY(!m_link.window->m_bResetRequest);
    QCOMPARE(m_link.window->CurrentPageId(), int(kPageSysBackupRestore));
}

void TestBackupRestore::pictures_data()
{
    PictureLanguages();
}

void TestBackupRestore::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    FormParamSetSysBackupRestore* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysBackupRestore"), language), QStringList());

    // A backup as the operator runs it: its question answered with OK, the
    // progress pictured as it opens, the closing tip.
    OperatorWatch watch(true);
    QStringList chinese{QStringLiteral("no progress dialog")};
    QStringList shown;
    m_answer = [&]() {
        ModalDriver::WhenModal([&](QWidget* w) {
            m_answer();
            if (auto* progress = qobject_cast<DlgProgressTip*>(w)) {
                shown << progress->findChild<QLabel*>(QStringLiteral("label"))->text();
                chinese = Picture(progress, QStringLiteral("DlgProgressTip"), language);
                return;
            }
            shown << TipText(w);
            qobject_cast<QDialog*>(w)->accept();
        }, 10000);
    };
    m_answer();
    page->m_pBtnBackupSysSet->click();
    ModalDriver::CancelAll();
    const auto text = [](const char* source) {
        return QCoreApplication::translate("FormParamSetSysBackupRestore", source);
    };
    QCOMPARE(watch.dialogs.questions + shown + watch.dialogs.tips,
             (QStringList{text("机器系统参数备份，确认则执行操作"), text("正在备份系统设置，请稍候……"),
                          text("系统设置备份已完成")}));
    QCOMPARE(chinese, QStringList());
}

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
