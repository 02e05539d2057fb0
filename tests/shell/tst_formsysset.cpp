// The system settings page: clearing the records only records the clearing
// when the database really emptied the table (a database that refuses the
// delete keeps its rows and gets no record), the run speed records the
// value written to the controller, the value keys refuse offline, with
// the port refusing and when their write cannot be built (then asking for
// no save), and a switch whose command is never written shows the shared
// tip, changes nothing and asks for no save. A store after a key (a
// switch, a value) that the controller does not confirm says so. The
// serial shown is the dictionary's MachineSN, wherever it lies.
#include "core/EventLogInfo.h"
#include "core/OfflineRefusal.h"
#include "core/RecordsDatabase.h"
#include "core/StatisticRecord.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/FormSysSet.h"
#include "shell/OperatorDialogBoxes.h"
#include "tests/common/CommandFrames.h"
#include "tests/common/DictionaryMoved.h"
#include "tests/common/DictionaryWithout.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/OperatorWatch.h"
#include "tests/core/LinkFixture.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimSettings.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtEndian>
#include <QtTest>

#include <sqlite3.h>

namespace {

int Execute(const char* sql)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open("smt.db", &db) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(stmt);
            rows = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : rc == SQLITE_DONE ? 0 : -1;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Three old rows in each record table.
void FillRecords()
{
    RecordsDatabase db;
    QVERIFY(db.Open());
    for (int i = 0; i < 3; ++i) {
        S_EventLog log;
        log.time = QStringLiteral("20240305090702");
        log.type = EventKind::Run;
        log.content = 77;
        QVERIFY(db.InsertLog(log));
        S_Statistic st;
        st.workFile = QStringLiteral("old");
        QVERIFY(db.InsertStatistic(st));
    }
}

} // namespace

class TestFormSysSet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clearRecords_data();
    void clearRecords();
    void runSpeedRecordsTheValueWritten_data();
    void runSpeedRecordsTheValueWritten();
    void valueKeysRefusedWithoutTheController_data();
    void valueKeysRefusedWithoutTheController();
    void statusAndSwitches();
    void serialIsMachineSNWhereverItLies();
    void switchesOfTheSimulatedMachine();
    void switchesAndTheLink_data();
    void switchesAndTheLink();

private:
    // The fixture's machine built anew on a dictionary without the row
    // `name` of `table`; the fixture owns the new machine.
    bool RebuildWithout(const char* table, const QString& name);

    FormSmt* m_window = nullptr;
    FormSysSet* m_page = nullptr;
    QList<S_EventLog> m_logged;
    std::unique_ptr<LinkFixture> m_link;
};

void TestFormSysSet::init()
{
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    QFile::remove(QStringLiteral("smt.db"));
    g_pEventLogInfo = new EventLogInfo;
    m_logged.clear();
    connect(g_pEventLogInfo, &EventLogInfo::RecLogNew, this,
            [this](const S_EventLog& log) { m_logged << log; }, Qt::DirectConnection);
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    m_logged.clear(); // the start record
}

void TestFormSysSet::cleanup()
{
    ModalDriver::CancelAll();
    SetOperatorDialogs(nullptr);
    delete m_window;
    m_window = nullptr;
    m_page = nullptr;
    g_pFormSmt = nullptr;
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
}

bool TestFormSysSet::RebuildWithout(const char* table, const QString& name)
{
    const QString path = QStringLiteral("no_row.db");
    if (!DictionaryWithoutRows(table, {name}, path))
        return false;
    // The fixture's machine goes with the rebuild.
    m_link->machine.release();
    const bool rebuilt = RebuildMachineOn(path);
    m_link->machine.reset(g_pMachine);
    return rebuilt;
}

void TestFormSysSet::clearRecords_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("history cleared") << true << false << true;
    QTest::newRow("history refused") << true << true << true;
    QTest::newRow("history cancelled") << true << false << false;
    QTest::newRow("statistics cleared") << false << false << true;
    QTest::newRow("statistics refused") << false << true << true;
}

void TestFormSysSet::clearRecords()
{
    QFETCH(bool, history);
    QFETCH(bool, refused);
    QFETCH(bool, confirmed);
    FillRecords();
    const char* table = history ? "log" : "statistic";
    if (refused) {
        const QByteArray trigger = QByteArray("CREATE TRIGGER keep BEFORE DELETE ON ") + table
                                   + " BEGIN SELECT RAISE(ABORT, 'rows are kept'); END;";
        QCOMPARE(Execute(trigger.constData()), 0);
    }
    int cleared = 0;
    connect(m_window, &FormSmt::AllRecordCli, this, [&cleared] { ++cleared; });
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));

    QString question;
    QString failure;
    ModalDriver::WhenModal([&](QWidget* w) {
        question = w->findChild<QLabel*>(QStringLiteral("label_context"))->text();
        if (refused && confirmed) {
            // The refused delete is shown once the question has closed.
            ModalDriver::WhenModal([&failure](QWidget* tip) {
                failure = tip->findChild<QLabel*>(QStringLiteral("label_context"))->text();
                ModalDriver::Press(tip, QStringLiteral("确定"));
            });
        }
        ModalDriver::Press(w, confirmed ? QStringLiteral("确定") : QStringLiteral("取消"));
    });
    if (history)
        m_page->btnClearHistoryClicked();
    else
        m_page->btnClearStatisticClicked();

    QCOMPARE(question, history ? QStringLiteral("删除所有历史记录，确认则执行该操作，取消则退出")
                               : QStringLiteral("清除所有统计记录，确认则执行该操作，取消则退出"));
    const bool done = confirmed && !refused;
    const QByteArray count = QByteArray("SELECT count(*) FROM ") + table
                             + (history ? " WHERE content = 77;" : ";");
    QCOMPARE(Execute(count.constData()), done ? 0 : 3);
    QCOMPARE(cleared, done && history ? 1 : 0);
    QCOMPARE(failure, refused && confirmed ? QStringLiteral("记录清除失败") : QString());
    if (!done) {
        QVERIFY(m_logged.isEmpty());
        return;
    }
    QCOMPARE(m_logged.size(), 1);
    QCOMPARE(m_logged[0].type, 4);
    QCOMPARE(m_logged[0].content, history ? 6 : 5);
    QCOMPARE(m_logged[0].val, S_EventLog::kNoValue);
}

void TestFormSysSet::runSpeedRecordsTheValueWritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("written"); // -1: refused
    QTest::newRow("whole") << "80" << 80;
    QTest::newRow("decimal dropped") << "80.4" << 80;
    QTest::newRow("half dropped, never rounded up") << "80.5" << 80;
    QTest::newRow("nearly 81 is still 80") << "80.99" << 80;
    QTest::newRow("lowest") << "1" << 1;
    QTest::newRow("above range") << "101" << -1;
}

void TestFormSysSet::runSpeedRecordsTheValueWritten()
{
    QFETCH(QString, typed);
    QFETCH(int, written);
    m_link.reset(new LinkFixture);
    LinkFixture& link = *m_link;
    QVERIFY(link.Open());
    QVERIFY(link.sim->Tables().Write(1, 94, QByteArray::fromHex("3200"))); // 50
    QVERIFY(g_pMachine->SendRMachineParam(1, QStringLiteral("SpeedSet"), 2, true) >= 0);
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));
    QTRY_COMPARE(m_page->m_pBtnRunSpeed->text(), QStringLiteral("运行速度:  50%"));

    QString prompt, tip;
    ModalDriver::WhenModal([&](QWidget* pad) {
        prompt = pad->findChild<QLabel*>(QStringLiteral("label_text"))->text().remove("\r\n");
        QCOMPARE(ModalDriver::Entry(pad)->text(), QStringLiteral("50"));
        ModalDriver::Entry(pad)->setText(typed);
        ModalDriver::WhenModal([&](QWidget* w) {
            tip = w->findChild<QLabel*>(QStringLiteral("label_context"))->text();
            ModalDriver::Press(w, QStringLiteral("确定"));
        });
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    m_page->btnRunSpeedClicked();
    ModalDriver::CancelAll();

    QCOMPARE(prompt, QStringLiteral("运行速度(1-100)%"));
    const int held = qFromLittleEndian<quint16>(
        reinterpret_cast<const uchar*>(link.sim->Tables().Table(1).constData()) + 94);
    if (written < 0) {
        QCOMPARE(tip, QStringLiteral("参数设置不在范围内"));
        QCOMPARE(held, 50);
        QVERIFY(m_logged.isEmpty());
    } else {
        QVERIFY(tip.isEmpty());
        QCOMPARE(held, written);
        QCOMPARE(m_logged.size(), 1);
        QCOMPARE(m_logged[0].type, 3);
        QCOMPARE(m_logged[0].content, 0);
        QCOMPARE(m_logged[0].val, double(written));
    }
}

void TestFormSysSet::valueKeysRefusedWithoutTheController_data()
{
    QTest::addColumn<bool>("runSpeed"); // or the EC up-limit
    QTest::addColumn<int>("link");      // LinkState
    QTest::addColumn<bool>("built");    // false: the value's parameter missing from the dictionary
    for (const bool runSpeed : {true, false}) {
        const char* key = runSpeed ? "run speed" : "EC up-limit";
        QTest::newRow(qPrintable(QStringLiteral("%1, offline").arg(key))) << runSpeed << int(LinkOffline) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, port refusing").arg(key)))
            << runSpeed << int(LinkPortRefuses) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, not built").arg(key))) << runSpeed << int(LinkOnline) << false;
    }
    QTest::newRow("run speed, unanswered") << true << int(LinkUnanswered) << true;
}

// Offline the key shows the tip and no keypad; a value the port never took
// shows it after the keypad, and the key shows, records and saves nothing.
// A value whose write cannot be built (online, the parameter missing from
// the dictionary, whose range then reads 0-0) shows the not-built tip and
// asks for no save either: the not-built rows are the ones that see the
// save, since the port refusing it would take none. A write left
// unanswered goes on as before: the save follows, the record does not.
void TestFormSysSet::valueKeysRefusedWithoutTheController()
{
    QFETCH(bool, runSpeed);
    QFETCH(int, link);
    QFETCH(bool, built);
    m_link.reset(new LinkFixture);
    LinkFixture& fixture = *m_link;
    QVERIFY(fixture.Open());
    const QString key = runSpeed ? QStringLiteral("SpeedSet") : QStringLiteral("ReturnOriEcNum");
    const int at = g_pMachine->GetParamAddr(key, 1);
    QVERIFY(fixture.sim->Tables().Write(1, at, QByteArray::fromHex("3200"))); // 50
    QVERIFY(g_pMachine->SendRMachineParam(1, key, 2, true) >= 0);
    if (!built)
        QVERIFY(RebuildWithout("paraminfonumeric", key));
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));
    AeroButton* button = runSpeed ? m_page->m_pBtnRunSpeed : m_page->m_pBtnEcUpLimit;
    // A machine built anew holds no value yet.
    const QString caption = runSpeed ? QStringLiteral("运行速度:  %1%") : QStringLiteral("回原点贴片器件上限:  %1");
    const QString shown = caption.arg(built ? 50 : 0);
    QTRY_COMPARE(button->text(), shown);

    OperatorWatch watch;
    ModalDriver::WhenModal([built](QWidget* pad) {
        ModalDriver::Entry(pad)->setText(built ? QStringLiteral("80") : QStringLiteral("0"));
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    watch.Press(*fixture.sim, link, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    ModalDriver::CancelAll();

    const int held = qFromLittleEndian<quint16>(
        reinterpret_cast<const uchar*>(fixture.sim->Tables().Table(1).constData()) + at);
    // No parameter record (an unanswered write logs its alarm).
    for (const S_EventLog& logged : m_logged)
        QVERIFY(logged.type != 3);
    const int saves = NamedCommandsReceived(fixture.sim->Received(), *g_pMachine, QStringLiteral("CmdSaveToSysFile"));
    if (link == LinkUnanswered) {
        // The store follows; the controller never confirmed it.
        QCOMPARE(watch.shown.names, QStringList{"DlgParamNumSet"});
        QCOMPARE(watch.dialogs.tips, QStringList{QStringLiteral("系统文件保存失败")});
        QCOMPARE(held, 80);
        QCOMPARE(saves, int(Machine::kSendTries));
        return;
    }
    QCOMPARE(watch.shown.names, link == LinkOffline ? QStringList() : QStringList{"DlgParamNumSet"});
    QCOMPARE(watch.dialogs.tips, QStringList{built ? OfflineTipText() : NotBuiltTipText()});
    QCOMPARE(fixture.Received(0x81, 1).size(), 0);
    QCOMPARE(saves, 0);
    QCOMPARE(held, 50);
    QCOMPARE(button->text(), shown);
}

void TestFormSysSet::statusAndSwitches()
{
    m_link.reset(new LinkFixture);
    LinkFixture& link = *m_link;
    QVERIFY(link.Open());
    // Vacuum check on (status bit 4), the others off; a serial with a zero
    // byte and a sign among its last 8 characters.
    QVERIFY(link.sim->Tables().Write(2, 0, QByteArray::fromHex("10000000")));
    QVERIFY(link.sim->Tables().Write(1, g_pMachine->GetParamAddr(QStringLiteral("MachineSN"), 1),
                                     QByteArray("ABCD12 x\0Z-q", 12)));
    QVERIFY(g_pMachine->SendRMachineParam(2, QStringLiteral("CurStatus"), 4, true) >= 0);
    QVERIFY(g_pMachine->SendRMachineParam(1, QStringLiteral("VER"), 24, true) >= 0);
    QTRY_VERIFY(g_pMachine->IsVacuumCheckOpen());
    FormSysSet::s_bVacuumCheckShown = false;
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));

    const auto image = [](const QIcon& icon) { return icon.pixmap(32).toImage(); };
    const QImage yes = image(QIcon(QStringLiteral("://image/yes.png")));
    const QImage no = image(QIcon(QStringLiteral("://image/no.png")));
    QCOMPARE(image(m_page->m_pBtnVacuumCheck->icon()), yes);
    QCOMPARE(image(m_page->m_pBtnVisualAssist->icon()), no);
    QVERIFY(FormSysSet::s_bVacuumCheckShown);
    QTRY_COMPARE(m_page->findChild<QLabel*>(QStringLiteral("label_version"))->text(), QStringLiteral("OLVY 2.0 SN:12 x*Z*q"));

    // A switch sends the command opposite to the reported state, then the save.
    link.sim->ClearReceived();
    QTest::mouseClick(m_page->m_pBtnVacuumCheck, Qt::LeftButton);
    const QList<ReceivedFrame> sent = link.Received(0x11, 50);
    QCOMPARE(sent.size(), 2);
    quint8 frame[32];
    const int n = g_pMachine->BuildNamedCmdFrame(50, QStringLiteral("CmdVacuumClose"), frame, sizeof frame);
    QCOMPARE(sent[0].bytes, QByteArray(reinterpret_cast<const char*>(frame), n));
    const int m = g_pMachine->BuildNamedCmdFrame(50, QStringLiteral("CmdSaveToSysFile"), frame, sizeof frame);
    QCOMPARE(sent[1].bytes, QByteArray(reinterpret_cast<const char*>(frame), m));
}

void TestFormSysSet::serialIsMachineSNWhereverItLies()
{
    m_link.reset(new LinkFixture);
    QVERIFY(m_link->Open());
    // MachineSN and VER trade places: the serial is the last 8 characters
    // of MachineSN at its new place.
    const QString path = QStringLiteral("moved_sn.db");
    QVERIFY(DictionaryWithPlacesSwapped(1, QStringLiteral("MachineSN"), QStringLiteral("VER"), path));
    m_link->machine.release();
    QVERIFY(RebuildMachineOn(path));
    m_link->machine.reset(g_pMachine);
    const int at = g_pMachine->GetParamAddr(QStringLiteral("MachineSN"), 1);
    QVERIFY(at != 12);
    const QByteArray version("V12345678901", 12);
    const QByteArray serial("ABCDSN000042", 12);
    QVERIFY(m_link->sim->Tables().Write(1, g_pMachine->GetParamAddr(QStringLiteral("VER"), 1), version));
    QVERIFY(m_link->sim->Tables().Write(1, at, serial));
    QVERIFY(g_pMachine->SendRMachineParam(1, QStringLiteral("MachineSN"), 12, true) >= 0);
    QVERIFY(g_pMachine->SendRMachineParam(1, QStringLiteral("VER"), 12, true) >= 0);
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));
    QTRY_COMPARE(m_page->findChild<QLabel*>(QStringLiteral("label_version"))->text(),
                 QStringLiteral("OLVY 2.0 SN:SN000042"));
}

void TestFormSysSet::switchesOfTheSimulatedMachine()
{
    // The simulated machine of make run: a serial number, full run speed,
    // and switches that change what its status reports.
    m_link.reset(new LinkFixture);
    LinkFixture& link = *m_link;
    QVERIFY(link.Open());
    SimMachine machine(*link.sim);
    SimSettings::FillSystemTable(link.sim->Tables(), g_pMachine->Dictionary());
    SimSettings settings(*link.sim, machine, SimSettings::Switches(g_pMachine->Dictionary()));
    QVERIFY(g_pMachine->SendRMachineParam(1, QStringLiteral("VER"), 24, true) >= 0);
    QVERIFY(g_pMachine->SendRMachineParam(1, QStringLiteral("SpeedSet"), 2, true) >= 0);
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));
    QTRY_COMPARE(m_page->findChild<QLabel*>(QStringLiteral("label_version"))->text(),
                 QStringLiteral("OLVY 2.0 SN:00000001"));
    QTRY_COMPARE(m_page->m_pBtnRunSpeed->text(), QStringLiteral("运行速度:  100%"));

    const struct {
        AeroButton* key;
        bool (Machine::*on)() const;
    } switches[] = {
        {m_page->m_pBtnVisualAssist, &Machine::IsVisuCalibOpen},
        {m_page->m_pBtnOriginVC, &Machine::IsVisualDetectOpen},
        {m_page->m_pBtnVacuumCheck, &Machine::IsVacuumCheckOpen},
        {m_page->m_pBtnZAxisOriginCheck, &Machine::IsZAxisDetectOpen},
        {m_page->m_pBtnUseSysSTOffs, &Machine::IsSysSTBiasOpen},
    };
    for (const auto& s : switches) {
        QVERIFY(!(g_pMachine->*s.on)());
        QTest::mouseClick(s.key, Qt::LeftButton);
        QTRY_VERIFY((g_pMachine->*s.on)());
        QTest::mouseClick(s.key, Qt::LeftButton);
        QTRY_VERIFY(!(g_pMachine->*s.on)());
    }
}

void TestFormSysSet::switchesAndTheLink_data()
{
    // Every switch is off, so each key sends its open command, then the
    // store.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("missing");   // a command the dictionary lacks
    QTest::addColumn<QStringList>("sent");  // the commands the controller received, in order
    QTest::addColumn<QStringList>("tips");
    const struct {
        const char* key;
        const char* command;
    } switches[] = {{"真空检测", "CmdVacuumOpen"},
                    {"视觉辅助", "CmdVisuCalibOpen"},
                    {"视觉缺料检测", "CmdVisualDetectOpen"},
                    {"Z轴原点检测", "CmdZAxisDetectOpen"},
                    {"使用系统料栈偏移", "CmdSysSTBiasOpen"}};
    const QString save = QStringLiteral("CmdSaveToSysFile");
    const QStringList none;
    const QStringList offline{OfflineTipText()};
    for (const auto& s : switches) {
        const QString key = QString::fromUtf8(s.key);
        const QString command = QString::fromLatin1(s.command);
        QTest::newRow(qPrintable(key + ", online")) << key << int(LinkOnline) << QString() << QStringList{command, save}
                                                    << none;
        // Refused: the one tip, no command and no store, the switch as it was.
        QTest::newRow(qPrintable(key + ", offline")) << key << int(LinkOffline) << QString() << none << offline;
        QTest::newRow(qPrintable(key + ", port refusing")) << key << int(LinkPortRefuses) << QString() << none
                                                           << offline;
        QTest::newRow(qPrintable(key + ", not built")) << key << int(LinkOnline) << command << none
                                                       << QStringList{NotBuiltTipText()};
        // The command written: the store follows, and one the controller
        // never confirmed says so.
        QStringList tries;
        for (int n = 0; n < int(Machine::kSendTries); ++n)
            tries << command;
        QStringList saveTries;
        for (int n = 0; n < int(Machine::kSendTries); ++n)
            saveTries << save;
        QTest::newRow(qPrintable(key + ", unanswered")) << key << int(LinkUnanswered) << QString()
                                                        << (tries + saveTries)
                                                        << QStringList{QStringLiteral("系统文件保存失败")};
        QTest::newRow(qPrintable(key + ", store not built")) << key << int(LinkOnline) << save
                                                             << QStringList{command}
                                                             << QStringList{NotBuiltTipText()};
    }
}

void TestFormSysSet::switchesAndTheLink()
{
    QFETCH(QString, key);
    QFETCH(int, link);
    QFETCH(QString, missing);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, tips);
    m_link.reset(new LinkFixture);
    QVERIFY(m_link->Open());
    if (!missing.isEmpty())
        QVERIFY(RebuildWithout("paraminfocmd", missing));
    m_page = new FormSysSet;
    m_window->ShowPage(MakePageEntry(m_page, 23));
    const QMap<QString, AeroButton*> keys{{"真空检测", m_page->m_pBtnVacuumCheck},
                                          {"视觉辅助", m_page->m_pBtnVisualAssist},
                                          {"视觉缺料检测", m_page->m_pBtnOriginVC},
                                          {"Z轴原点检测", m_page->m_pBtnZAxisOriginCheck},
                                          {"使用系统料栈偏移", m_page->m_pBtnUseSysSTOffs}};
    AeroButton* button = keys.value(key);
    QVERIFY(button);
    const qint64 icon = button->icon().cacheKey();
    const quint32 status = g_pMachine->StatusWord();

    OperatorWatch watch;
    watch.Press(*m_link->sim, link, [button] { button->click(); });

    QList<QByteArray> commands;
    for (const ReceivedFrame& f : m_link->Received(0x11, 50))
        commands << f.bytes;
    const auto frame = [](const QString& name) {
        quint8 bytes[32];
        const int n = g_pMachine->BuildNamedCmdFrame(50, name, bytes, sizeof bytes);
        return QByteArray(reinterpret_cast<const char*>(bytes), n);
    };
    QList<QByteArray> expected;
    for (const QString& name : sent)
        expected << frame(name);
    QCOMPARE(watch.dialogs.tips, tips);
    QCOMPARE(commands, expected);
    if (sent.isEmpty()) {
        QCOMPARE(g_pMachine->StatusWord(), status);
        QCOMPARE(button->icon().cacheKey(), icon);
    }
}

QTEST_MAIN(TestFormSysSet)
#include "tst_formsysset.moc"
