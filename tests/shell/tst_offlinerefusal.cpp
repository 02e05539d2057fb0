// The shared refusal of the keys that need the controller: which send
// results refuse, and which tip each gets in the screen's language. A
// command the dictionary cannot build is no matter of the link, so its tip
// does not tell the operator to check the link and restart, nor does a read
// the controller took and left unanswered while the link is up. The offline
// tip asks for the restart alarm 81's detail asks for.

#include "tests/common/RecordedDialogs.h"
#include "tests/common/ScreenTranslator.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/base/Tool.h"

#include <QtTest>

#include <memory>

// The tables write "not refused" as an empty tip, and the tests derive from it both the return
// value and the list of tips they expect. The tips are compared word for word, so a change of
// wording or translation in the program has to be made here too.
class TestOfflineRefusal : public QObject
{
    Q_OBJECT

private slots:
    void notWrittenRefusesWithTheTipThatHelps_data();
    void notWrittenRefusesWithTheTipThatHelps();
    void unreadRefusesWithTheTipThatHelps_data();
    void unreadRefusesWithTheTipThatHelps();
    void offlineTipAsksWhatAlarm81Asks_data();
    void offlineTipAsksWhatAlarm81Asks();
};

void TestOfflineRefusal::notWrittenRefusesWithTheTipThatHelps_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("language"); // empty: the texts as built
    QTest::addColumn<QString>("tip");      // empty: not refused

    const QString offline = QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    const QString notBuilt = QStringLiteral("命令无法生成，未发送给控制器。请检查参数字典 smt_param.db。");
    QTest::newRow("acknowledged") << 1 << QString() << QString();
    // A command that was written passes this check even without an answer. RefusedUnread, tested
    // further down, refuses the same result.
    QTest::newRow("written, unanswered") << int(Machine::SendNoAnswer) << QString() << QString();
    // Three results share the offline tip: the link known to be down, a port that took nothing,
    // and no link object to send through.
    QTest::newRow("offline") << int(Machine::SendOffline) << QString() << offline;
    QTest::newRow("the port refused it") << int(Machine::SendNotWritten) << QString() << offline;
    QTest::newRow("no link") << int(Machine::SendNoLink) << QString() << offline;
    // The one refusal here that points at the dictionary file instead of the link.
    QTest::newRow("not built") << int(Machine::SendNotBuilt) << QString() << notBuilt;
    QTest::newRow("not built, English")
        << int(Machine::SendNotBuilt) << QStringLiteral("English")
        << QStringLiteral("The command could not be built and was not sent to the controller. "
                          "Check the parameter dictionary smt_param.db.");
    QTest::newRow("not built, Taiwan") << int(Machine::SendNotBuilt) << QStringLiteral("Taiwan")
                                       << QStringLiteral("命令無法產生，未傳送給控制器。請檢查參數字典 smt_param.db。");
    QTest::newRow("offline, English")
        << int(Machine::SendOffline) << QStringLiteral("English")
        << QStringLiteral("The link to the controller is lost and the machine is offline. Check the link, "
                          "then restart the system.");
}

void TestOfflineRefusal::notWrittenRefusesWithTheTipThatHelps()
{
    QFETCH(int, result);
    QFETCH(QString, language);
    QFETCH(QString, tip);
    // Stays empty for rows without a language, which then see the source texts. It is declared out
    // here so that a loaded translation is still held when the tip is built.
    std::unique_ptr<ScreenTranslator> translator;
    if (!language.isEmpty()) {
        translator = std::make_unique<ScreenTranslator>(language);
        QVERIFY(translator->Loaded());
    }
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const bool refused = RefusedNotWritten(result);
    // Taken out before the checks: a failed QCOMPARE returns at once and would leave the hook
    // pointing at the local recorder.
    SetOperatorDialogs(nullptr);
    // For "not built" the tip is filled, so refused must be true and exactly that one tip shown;
    // for "acknowledged" it is empty, so refused must be false and no tip shown.
    QCOMPARE(refused, !tip.isEmpty());
    QCOMPARE(dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
}

void TestOfflineRefusal::unreadRefusesWithTheTipThatHelps_data()
{
    QTest::addColumn<int>("result");   // of the read
    QTest::addColumn<bool>("online");  // the link up when the key hears of it
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tip");  // empty: not refused

    struct Language
    {
        const char* name;
        const char* unanswered;
        const char* offline;
    };
    // Unlike the table above, Chinese is named here as a language of its own, so its texts are
    // checked with a translator loaded as well.
    const Language languages[] = {
        {"Chinese", "控制器没有应答读取请求。请再按一次该键；如果仍然失败，请检查控制器。",
         "与控制器的连接已断开，机器离线。请检查连接后重新启动系统。"},
        {"English", "The controller did not answer the read. Press the key again; if it keeps failing, check the "
                    "controller.",
         "The link to the controller is lost and the machine is offline. Check the link, then restart the system."},
        {"Taiwan", "控制器沒有回應讀取要求。請再按一次該鍵；如果仍然失敗，請檢查控制器。",
         "與控制器的連線已斷開，機器離線。請檢查連線後重新啟動系統。"},
    };
    // Three rows for each of three languages make nine; with the four single rows after the loop
    // the test runs 13 times.
    for (const Language& l : languages) {
        const QString name = QString::fromLatin1(l.name);
        const QString unanswered = QString::fromUtf8(l.unanswered);
        const QString offline = QString::fromUtf8(l.offline);
        QTest::addRow("unanswered, link up, %s", l.name) << int(Machine::SendNoAnswer) << true << name << unanswered;
        // This row and the next differ just in the online flag and expect the same tip: for a read
        // that was never written the flag makes no difference.
        QTest::addRow("never written, the line gone, %s", l.name)
            << int(Machine::SendNotWritten) << false << name << offline;
        QTest::addRow("never written, the port refused it, %s", l.name)
            << int(Machine::SendNotWritten) << true << name << offline;
    }
    // A read that succeeded gives 0, where an acknowledged command in the first table gives 1.
    QTest::newRow("read") << 0 << true << QStringLiteral("Chinese") << QString();
    // The same result as in the "link up" rows, but with the flag down. Pressing the key again
    // would not help now, so the offline tip replaces the one that suggests it.
    QTest::newRow("unanswered, the link lost meanwhile")
        << int(Machine::SendNoAnswer) << false << QStringLiteral("Chinese")
        << QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    QTest::newRow("offline") << int(Machine::SendOffline) << false << QStringLiteral("Chinese")
                             << QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    // A read that could not be built gets the dictionary tip even though the link is up.
    QTest::newRow("range outside the table") << int(Machine::SendNotBuilt) << true << QStringLiteral("Chinese")
                                             << QStringLiteral("命令无法生成，未发送给控制器。请检查参数字典 smt_param.db。");
}

void TestOfflineRefusal::unreadRefusesWithTheTipThatHelps()
{
    QFETCH(int, result);
    QFETCH(bool, online);
    QFETCH(QString, language);
    QFETCH(QString, tip);
    ScreenTranslator translator(language);
    // A translation that fails to load stops the test here, rather than showing up below as a
    // wrong tip.
    QVERIFY(translator.Loaded());
    // The flag is a global that outlives the row, so it is kept and put back before the checks,
    // which may return early.
    const bool wasOnline = g_bOnline;
    g_bOnline = online;
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const bool refused = RefusedUnread(result);
    SetOperatorDialogs(nullptr);
    g_bOnline = wasOnline;
    QCOMPARE(refused, !tip.isEmpty());
    QCOMPARE(dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
}

void TestOfflineRefusal::offlineTipAsksWhatAlarm81Asks_data()
{
    QTest::addColumn<QString>("language");
    // The two texts differ in their earlier words, so just the closing request is compared. The
    // English offline tip, for instance, reads "Check the link, then restart the system." and
    // matches from "then" on.
    QTest::addColumn<QString>("restart"); // how both texts end
    QTest::newRow("Chinese") << QStringLiteral("Chinese") << QStringLiteral("重新启动系统。");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("then restart the system.");
    QTest::newRow("Taiwan") << QStringLiteral("Taiwan") << QStringLiteral("重新啟動系統。");
}

void TestOfflineRefusal::offlineTipAsksWhatAlarm81Asks()
{
    QFETCH(QString, language);
    QFETCH(QString, restart);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    // QVERIFY2 prints the whole text on failure, which a bare endsWith() would not show.
    QVERIFY2(Tool::GetAlarmDetailText(81).endsWith(restart), qPrintable(Tool::GetAlarmDetailText(81)));
    QVERIFY2(OfflineTipText().endsWith(restart), qPrintable(OfflineTipText()));
}

QTEST_MAIN(TestOfflineRefusal)
#include "tst_offlinerefusal.moc"
