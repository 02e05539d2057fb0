// The alarm pages with the main window on the simulated controller: machine
// alarms raised and cleared through ctrlsim's commands appear on the
// current alarms page (opened by the Alarm key), are cleared one by one in
// the detail dialog and all at once, each clear logged; the alarm history
// lists them with their kind and time; the keys come back when new alarms
// arrive; pictures of the three screens.

#include "app/PageRegistrations.h"
#include "core/base/Tool.h"
#include "core/base/UserRights.h"
#include "records/DlgAlarmDetail.h"
#include "records/FormAlarm.h"
#include "records/FormAlarmHistory.h"
#include "records/RecordsPageRegistration.h"
#include "shell/AeroButton.h"
#include "tests/common/EventLogChecks.h"
#include "tests/common/QueuedRecorder.h"
#include "tests/common/MainWindowOnLink.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/OperatorWatch.h"
#include "tests/core/RecordsTestSupport.h"
#include "tests/records/RecordsDb.h"
#include "tests/records/ScreenSupport.h"
#include "tools/ctrlsim/SimCommands.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tests/common/ScreenTranslator.h"

#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

QList<int> ActiveCodes()
{
    QList<int> codes;
    for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms())
        codes << a.code;
    return codes;
}

QStringList ButtonTexts(const FormAlarm* page)
{
    QStringList texts;
    for (const AeroButton* b : page->m_pBtnAlarms)
        texts << b->text();
    return texts;
}

QStringList Titles(const QList<int>& codes)
{
    QStringList titles;
    for (int c : codes)
        titles << Tool::GetAlarmTitleText(c);
    while (titles.size() < FormAlarm::kAlarmButtons)
        titles << QString();
    return titles;
}

} // namespace

class TestAlarmPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void controllerAlarmsShownClearedAndRecorded();
    void keysFollowTheList();
    void clearAllNeedsTheRight();
    void detailOfAnAlarmAlreadyGone();
    void historyLineKeepsTitleApart_data();
    void historyLineKeepsTitleApart();
    void screenshots_data();
    void screenshots();

private:
    FormAlarm* OpenAlarmPage();
    bool Command(const QString& line);
    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_machine;
};

void TestAlarmPages::initTestCase()
{
    ScreenSupport::SetUp();
    RegisterRecordPages();
    QVERIFY(RecordsDb::Create());
    QVERIFY(m_link.Open());
    // The window's start record, then an empty log for the tests.
    QTRY_VERIFY(CountRows("log") >= 1);
    QTRY_VERIFY(RecordsDb::Exec(QStringLiteral("DELETE FROM log;")));
    m_machine = std::make_unique<SimMachine>(*m_link.sim);
}

void TestAlarmPages::cleanupTestCase()
{
    m_machine.reset();
    m_link.Close();
}

void TestAlarmPages::init()
{
    while (g_pEventLogInfo->TakeFirstAlarm()) {
    }
    m_machine->Alarms().Clear();
}

void TestAlarmPages::cleanup()
{
    ModalDriver::CancelAll();
    m_link.window->GoHome();
}

bool TestAlarmPages::Command(const QString& line)
{
    QString reply;
    return RunSimCommand(*m_machine, line, &reply);
}

FormAlarm* TestAlarmPages::OpenAlarmPage()
{
    QTest::mouseClick(m_link.window->m_pBtnAlarm, Qt::LeftButton);
    return qobject_cast<FormAlarm*>(m_link.window->CurrentPageEntry().page);
}

void TestAlarmPages::controllerAlarmsShownClearedAndRecorded()
{
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    QVERIFY(Command(QStringLiteral("alarm 5 7 9")));
    QTRY_COMPARE(ActiveCodes(), QList<int>({5, 7, 9}));
    // Still standing in the controller: raising 7 again reports nothing.
    QVERIFY(Command(QStringLiteral("alarm 7")));

    FormAlarm* page = OpenAlarmPage();
    QVERIFY(page);
    QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageAlarm));
    QCOMPARE(ButtonTexts(page), Titles({5, 7, 9}));
    QVERIFY(page->m_pBtnClearAll->isEnabled());

    // The detail of the second alarm clears exactly that one.
    QString detail;
    ModalDriver::WhenModal([&detail](QWidget* dlg) {
        detail = dlg->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
        ModalDriver::Press(dlg, QStringLiteral("确认"));
    });
    QTest::mouseClick(page->m_pBtnAlarms[1], Qt::LeftButton);
    QCOMPARE(detail, Tool::GetAlarmDetailText(7));
    QCOMPARE(ActiveCodes(), QList<int>({5, 9}));
    QCOMPARE(EventLogChecks::Values(logged.Values(), 4, 4), QList<double>({7}));

    // Clear all, confirmed: one record per alarm, in list order.
    {
        OperatorWatch confirmed(true);
        QTest::mouseClick(page->m_pBtnClearAll, Qt::LeftButton);
        QCOMPARE(confirmed.dialogs.questions, QStringList({QStringLiteral("清除所有报警,请确认.")}));
        QCOMPARE(confirmed.dialogs.tips, QStringList());
    }
    QVERIFY(ActiveCodes().isEmpty());
    QCOMPARE(EventLogChecks::Values(logged.Values(), 4, 4), QList<double>({7, 5, 9}));
    QCOMPARE(ButtonTexts(page), Titles({}));
    QVERIFY(!page->m_pBtnClearAll->isEnabled());

    // The alarm history: the three alarms, newest at the bottom, with
    // today's time; the clears are not alarms.
    QTRY_COMPARE(RecordsDb::Count("SELECT count(*) FROM log WHERE type = 0 OR (type = 4 AND content = 4)"), 6);
    QTest::mouseClick(page->m_pBtnAlarmHistory, Qt::LeftButton);
    auto* history = qobject_cast<FormAlarmHistory*>(m_link.window->CurrentPageEntry().page);
    QVERIFY(history);
    auto* list = history->findChild<QListWidget*>(QStringLiteral("list_alarm"));
    QCOMPARE(list->count(), 3);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QList<int> oldestFirst{5, 7, 9};
    for (int i = 0; i < 3; ++i) {
        const QString line = list->item(i)->text();
        QVERIFY2(line.trimmed().startsWith(today), qPrintable(line));
        QVERIFY2(line.endsWith(Tool::GetAlarmTitleText(oldestFirst[i])), qPrintable(line));
    }
    QCOMPARE(list->currentRow(), 2);
    const QList<QStringList> stored =
        QueryRows("SELECT type, content, length(time) FROM log WHERE type = 0 ORDER BY rowid");
    QCOMPARE(stored, QList<QStringList>({{"0", "5", "14"}, {"0", "7", "14"}, {"0", "9", "14"}}));

    // Cleared in the controller, raised again: a new alarm, at the bottom
    // of the history at once, and on the alarm page with its keys back.
    QVERIFY(Command(QStringLiteral("clear 7")));
    QVERIFY(Command(QStringLiteral("alarm 7")));
    QTRY_COMPARE(ActiveCodes(), QList<int>({7}));
    QTRY_COMPARE(list->count(), 4);
    QVERIFY(list->item(3)->text().endsWith(Tool::GetAlarmTitleText(7)));
    m_link.window->GoBack();
    QCOMPARE(m_link.window->CurrentPageEntry().page, page);
    QTRY_COMPARE(ButtonTexts(page), Titles({7}));
    QVERIFY(page->m_pBtnClearAll->isEnabled());
    QVERIFY(page->m_pBtnAlarms[0]->isEnabled());
}

void TestAlarmPages::keysFollowTheList()
{
    for (int code : {1, 2, 3, 4, 5, 6, 7})
        g_pEventLogInfo->RaiseAlarm(code);
    FormAlarm* page = OpenAlarmPage();
    QVERIFY(page);
    QVERIFY(!page->m_pBtnUp->isEnabled());
    QVERIFY(page->m_pBtnDown->isEnabled());
    QTest::mouseClick(page->m_pBtnDown, Qt::LeftButton);
    QCOMPARE(page->m_nScrollIndex, 1);
    QVERIFY(!page->m_pBtnDown->isEnabled());
    QVERIFY(page->m_pBtnUp->isEnabled());
    QCOMPARE(ButtonTexts(page), Titles({2, 3, 4, 5, 6, 7}));

    // A sixth button opens its own alarm.
    QString detail;
    ModalDriver::WhenModal([&detail](QWidget* dlg) {
        detail = dlg->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
        ModalDriver::Press(dlg, QStringLiteral("确认"));
    });
    QTest::mouseClick(page->m_pBtnAlarms[5], Qt::LeftButton);
    QCOMPARE(detail, Tool::GetAlarmDetailText(7));
    QCOMPARE(ActiveCodes(), QList<int>({1, 2, 3, 4, 5, 6}));
    // The list fits again: the window slides back, the last button is empty
    // and cannot be pressed.
    QCOMPARE(page->m_nScrollIndex, 0);
    QVERIFY(!page->m_pBtnDown->isEnabled());

    // New alarms arriving below the window: Down and the buttons come back.
    g_pEventLogInfo->RaiseAlarm(8);
    g_pEventLogInfo->RaiseAlarm(9);
    QTRY_VERIFY(page->m_pBtnDown->isEnabled());
    QTest::mouseClick(page->m_pBtnDown, Qt::LeftButton);
    QTest::mouseClick(page->m_pBtnDown, Qt::LeftButton);
    QCOMPARE(ButtonTexts(page), Titles({3, 4, 5, 6, 8, 9}));
    for (AeroButton* b : page->m_pBtnAlarms)
        QVERIFY(b->isEnabled());

    // A blank button does nothing.
    while (g_pEventLogInfo->TakeFirstAlarm()) {
    }
    page->RefreshAlarmButtons();
    QVERIFY(!page->m_pBtnAlarms[0]->isEnabled());
    page->OpenAlarmDetail(0);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAlarmPages::clearAllNeedsTheRight()
{
    g_pEventLogInfo->RaiseAlarm(12);
    FormAlarm* page = OpenAlarmPage();
    QVERIFY(page);
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    const S_RightsItem before = g_UserRights.m_RightsItems[UserRights::AlarmDelItem];
    const int level = g_UserRights.GetLevel();
    g_UserRights.m_RightsItems[UserRights::AlarmDelItem].level = 2;
    g_UserRights.SetLevel(1);
    // Not allowed: the tip and no question. Were the question asked, the
    // watch's OK would clear the alarm.
    OperatorWatch watch(true);
    QTest::mouseClick(page->m_pBtnClearAll, Qt::LeftButton);
    g_UserRights.m_RightsItems[UserRights::AlarmDelItem] = before;
    g_UserRights.SetLevel(level);
    QCOMPARE(watch.dialogs.tips, QStringList({QStringLiteral("没有权限")}));
    QCOMPARE(watch.dialogs.questions, QStringList());
    QCOMPARE(ActiveCodes(), QList<int>({12}));
    QCOMPARE(logged.Values().size(), 0);

    // Allowed but cancelled: nothing either.
    watch.dialogs.SetAnswer(false);
    QTest::mouseClick(page->m_pBtnClearAll, Qt::LeftButton);
    QCOMPARE(watch.dialogs.tips, QStringList({QStringLiteral("没有权限")}));
    QCOMPARE(watch.dialogs.questions, QStringList({QStringLiteral("清除所有报警,请确认.")}));
    QCOMPARE(ActiveCodes(), QList<int>({12}));
    QCOMPARE(logged.Values().size(), 0);
}

void TestAlarmPages::detailOfAnAlarmAlreadyGone()
{
    g_pEventLogInfo->RaiseAlarm(3);
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    DlgAlarmDetail dlg(m_link.window);
    dlg.SetAlarmIndex(1); // the number of alarms
    QString detail = QStringLiteral("unset");
    ModalDriver::WhenModal([&detail](QWidget* w) {
        detail = w->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
        ModalDriver::Press(w, QStringLiteral("确认"));
    });
    QCOMPARE(dlg.exec(), 1);
    QVERIFY(detail.isEmpty());
    QCOMPARE(ActiveCodes(), QList<int>({3}));
    QCOMPARE(logged.Values().size(), 0);
}

void TestAlarmPages::historyLineKeepsTitleApart_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::newRow("short title") << "English" << 81;
    QTest::newRow("title of 35") << "English" << 205;
    QTest::newRow("Chinese title") << "Chinese" << 205;
}

// The time fills 20 places; the title follows right-aligned in 30, and a
// title of 30 or more still has one blank before it.
void TestAlarmPages::historyLineKeepsTitleApart()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    const QString title = Tool::GetAlarmTitleText(code);
    const QString line = FormAlarmHistory::LineText({QStringLiteral("20261214180007"), code});
    const QString time = QStringLiteral(" 2026-12-14 18:00:07");
    QCOMPARE(line.left(20), time);
    QCOMPARE(line.mid(20), QString(qMax(1, 30 - title.size()), QLatin1Char(' ')) + title);
}

void TestAlarmPages::screenshots_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestAlarmPages::screenshots()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    const int before = RecordsDb::Count("SELECT count(*) FROM log WHERE type = 0");
    QVERIFY(Command(QStringLiteral("alarm 1 5 13")));
    for (int code : {81, 85, 205, 310})
        g_pEventLogInfo->RaiseAlarm(code);
    QTRY_COMPARE(ActiveCodes().size(), 7);
    FormAlarm* page = OpenAlarmPage();
    QVERIFY(page);
    QVERIFY(ScreenSupport::Save(m_link.window, QStringLiteral("FormAlarm_%1").arg(language)));
    bool pictured = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        pictured = ScreenSupport::Save(dlg, QStringLiteral("DlgAlarmDetail_%1").arg(language));
        ModalDriver::Press(dlg, QCoreApplication::translate("DlgAlarmDetail", "确认"));
    });
    QTest::mouseClick(page->m_pBtnAlarms[3], Qt::LeftButton);
    QVERIFY(pictured);
    QTRY_COMPARE(RecordsDb::Count("SELECT count(*) FROM log WHERE type = 0"), before + 7);
    QTest::mouseClick(page->m_pBtnAlarmHistory, Qt::LeftButton);
    QVERIFY(ScreenSupport::Save(m_link.window, QStringLiteral("FormAlarmHistory_%1").arg(language)));
}

QTEST_MAIN(TestAlarmPages)
#include "tst_alarmpages.moc"
