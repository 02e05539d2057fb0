// The shared refusal of the keys that need the controller: which send
// results refuse, and which tip each gets in the screen's language. A
// command the dictionary cannot build is no matter of the link, so its tip
// does not tell the operator to check the link and restart. The offline tip
// asks for the restart alarm 81's detail asks for.

#include "tests/common/RecordedDialogs.h"
#include "tests/common/ScreenTranslator.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/base/Tool.h"

#include <QtTest>

#include <memory>

class TestOfflineRefusal : public QObject
{
    Q_OBJECT

private slots:
    void notWrittenRefusesWithTheTipThatHelps_data();
    void notWrittenRefusesWithTheTipThatHelps();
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
    QTest::newRow("written, unanswered") << int(Machine::SendNoAnswer) << QString() << QString();
    QTest::newRow("offline") << int(Machine::SendOffline) << QString() << offline;
    QTest::newRow("the port refused it") << int(Machine::SendNotWritten) << QString() << offline;
    QTest::newRow("no link") << int(Machine::SendNoLink) << QString() << offline;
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
    std::unique_ptr<ScreenTranslator> translator;
    if (!language.isEmpty()) {
        translator = std::make_unique<ScreenTranslator>(language);
        QVERIFY(translator->Loaded());
    }
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    const bool refused = RefusedNotWritten(result);
    SetOperatorDialogs(nullptr);
    QCOMPARE(refused, !tip.isEmpty());
    QCOMPARE(dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
}

void TestOfflineRefusal::offlineTipAsksWhatAlarm81Asks_data()
{
    QTest::addColumn<QString>("language");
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
    QVERIFY2(Tool::GetAlarmDetailText(81).endsWith(restart), qPrintable(Tool::GetAlarmDetailText(81)));
    QVERIFY2(OfflineTipText().endsWith(restart), qPrintable(OfflineTipText()));
}

QTEST_MAIN(TestOfflineRefusal)
#include "tst_offlinerefusal.moc"
