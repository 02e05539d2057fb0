// The event history page over "smt.db": its lines and colours, rows the
// writers would never store, records arriving while it is shown, the
// filter narrowing by kind and period with its values bound, the query
// date-time picker, and pictures of the page and both dialogs.

#include "app/PageRegistrations.h"
#include "core/EventLogInfo.h"
#include "core/base/Tool.h"
#include "records/DlgDBQueryDateTimeSet.h"
#include "records/DlgHistoryFilter.h"
#include "records/FormHistory.h"
#include "records/RecordsPageRegistration.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/HomePageRegistration.h"
#include "shell/PageEntry.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/OperatorWatch.h"
#include "tests/core/RecordsTestSupport.h"
#include "tests/records/RecordsDb.h"
#include "tests/records/ScreenSupport.h"

#include <QLabel>
#include <QMutex>
#include <QScopeGuard>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

namespace {

QListWidget* List(FormHistory* page)
{
    return page->findChild<QListWidget*>(QStringLiteral("list_record"));
}

QStringList Lines(FormHistory* page)
{
    QStringList lines;
    for (int i = 0; i < List(page)->count(); ++i)
        lines << List(page)->item(i)->text();
    return lines;
}

// The number at the end of each line ("... 运行速度 12" gives 12).
QList<int> Numbers(FormHistory* page)
{
    QList<int> numbers;
    for (const QString& line : Lines(page))
        numbers << line.section(QLatin1Char(' '), -1).toInt();
    return numbers;
}

QList<int> Range(int top, int bottom)
{
    QList<int> r;
    for (int i = top; i >= bottom; --i)
        r << i;
    return r;
}

// Types `digits` into the keypad that the field key opens. A refusal is
// the operator's tip (ShowOperatorTip); a dialog that opens after the
// keypad all the same is closed and its text kept in *after.
void EnterField(AeroButton* key, const QString& digits, QString* after = nullptr)
{
    auto refusal = std::make_shared<ModalDriver::Pending>();
    ModalDriver::WhenModal([=](QWidget* pad) {
        *refusal = ModalDriver::WhenModal([=](QWidget* box) {
            if (after)
                *after = box->findChild<QLabel*>(QStringLiteral("label_context"))->text();
            ModalDriver::Press(box, QStringLiteral("确定"));
        });
        ModalDriver::Press(pad, QStringLiteral("退格"));
        ModalDriver::Type(pad, digits);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    QTest::mouseClick(key, Qt::LeftButton);
    ModalDriver::Cancel(*refusal);
}

} // namespace

class TestFormHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void linesShowEachKind_data();
    void linesShowEachKind();
    void oddRowsAreShown();
    void unreadableDatabaseLeavesThePageEmpty();
    void liveRecordsArriveAtTheBottom();
    void allRecordsDeletedEmptiesTheList();
    void fetchCutShortIsRefused();
    void filteredPageReachesItsOldestRowPastLiveRecords();
    void filterNarrowsByKindAndPeriod();
    void filterDialogBuildsBoundStatement();
    void pickerGivesTheKeyedMoment();
    void pickerRefusesImpossibleDates();
    void pickerTakesAnEmptyEntryAsZero_data();
    void pickerTakesAnEmptyEntryAsZero();
    void homePageEntriesOpenTheRecordPages();
    void screenshots_data();
    void screenshots();

private:
    FormHistory* OpenPage();
    FormSmt* m_window = nullptr;
};

void TestFormHistory::initTestCase()
{
    qRegisterMetaType<S_EventLog>();
    ScreenSupport::SetUp();
    RegisterHomePage();
    RegisterRecordPages();
    qputenv("SMT_SIM_CAMERA", "1"); // the window opens a camera
    QVERIFY(RecordsDb::Create());
    g_pEventLogInfo = new EventLogInfo;
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->m_bResetRequest = false; // no machine to send home
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    // The window logs its start; each test begins from an empty log.
    QTRY_COMPARE(CountRows("log"), 1);
}

void TestFormHistory::cleanupTestCase()
{
    delete m_window;
    g_pFormSmt = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
}

void TestFormHistory::init()
{
    QVERIFY(RecordsDb::Exec(QStringLiteral("DELETE FROM log;")));
}

void TestFormHistory::cleanup()
{
    ModalDriver::CancelAll();
    m_window->GoHome();
}

FormHistory* TestFormHistory::OpenPage()
{
    if (!m_window->OpenPage(kPageHistory))
        return nullptr;
    QCoreApplication::processEvents();
    return qobject_cast<FormHistory*>(m_window->CurrentPageEntry().page);
}

void TestFormHistory::linesShowEachKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("content");
    QTest::addColumn<double>("val");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("alarm") << int(EventKind::Alarm) << 81 << -9999.0 << "报警" << Tool::GetAlarmTitleText(81) << QColor(255, 0, 0);
    QTest::newRow("command") << int(EventKind::Run) << 1 << -9999.0 << "指令" << "启动机器" << QColor(100, 200, 100);
    QTest::newRow("status") << int(EventKind::RunState) << 0 << 1.0 << "状态" << "运行状态: 正在运行" << QColor(0, 0, 255);
    QTest::newRow("speed") << int(EventKind::RunSpeed) << 0 << 50.0 << "参数" << "运行速度 50" << QColor(100, 255, 240);
    QTest::newRow("speed fraction") << int(EventKind::RunSpeed) << 0 << 12.5 << "参数" << "运行速度 12.5" << QColor(100, 255, 240);
    QTest::newRow("undefined parameter") << int(EventKind::RunSpeed) << 1 << 7.0 << "参数" << "未定义 7" << QColor(100, 255, 240);
    QTest::newRow("system") << int(EventKind::System) << 3 << 5.0 << "系统" << "签收报警--" + Tool::GetAlarmTitleText(5)
                            << QColor(0, 0, 0);
    QTest::newRow("other") << int(EventKind::File) << 0 << -9999.0 << "其他" << "导入工作文件" << QColor(0, 0, 0);
    QTest::newRow("debug") << int(EventKind::Comm) << 3 << -9999.0 << "调试" << "无串口" << QColor(200, 200, 200);
    QTest::newRow("stored type out of range") << 9 << 81 << -9999.0 << "报警"
                                              << Tool::GetAlarmTitleText(81) << QColor(255, 0, 0);
}

void TestFormHistory::linesShowEachKind()
{
    QFETCH(int, type);
    QFETCH(int, content);
    QFETCH(double, val);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QVERIFY(RecordsDb::Exec(QStringLiteral("INSERT INTO log VALUES ('20150303090500',%1,%2,%3);")
                                .arg(type).arg(content).arg(val)));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(List(page)->count(), 1);
    const QListWidgetItem* item = List(page)->item(0);
    const QString expected = QStringLiteral("%1 %2    %3")
                                 .arg(QStringLiteral("2015-03-03 09:05:00"), 20)
                                 .arg(name, 8)
                                 .arg(text, 16);
    QCOMPARE(item->text(), expected);
    QCOMPARE(item->foreground().color(), color);
}

void TestFormHistory::oddRowsAreShown()
{
    QVERIFY(RecordsDb::Exec(QStringLiteral(
        "INSERT INTO log VALUES (NULL,1,1,NULL);"
        "INSERT INTO log VALUES ('',NULL,NULL,NULL);"
        "INSERT INTO log VALUES ('二〇一五年',4,'abc','x');"
        "INSERT INTO log VALUES ('2015',3,0,'12.5kg');"
        "INSERT INTO log VALUES ('20150303090500',-3,99999999999,1e308);")));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    const QStringList lines = Lines(page);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("运行速度 12.5")));
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("二〇一五")));
    QVERIFY(page->m_list.records.size() == 5);
    // A NULL type keeps the default kind "other"; a NULL value its default.
    bool sawDefault = false;
    for (const S_EventLog& log : page->m_list.records)
        sawDefault = sawDefault || (log.time.isEmpty() && log.type == 5 && log.val == -9999.0);
    QVERIFY(sawDefault);
    // Stepping over them: nothing older than the five (Up asks the
    // database, finds none and is disabled), and Down moves the selection.
    QCOMPARE(List(page)->currentRow(), 0);
    QVERIFY(!page->StepUp());
    QVERIFY(!page->m_keys.up->isEnabled());
    QCOMPARE(List(page)->currentRow(), 0);
    QVERIFY(page->StepDown());
    QCOMPARE(List(page)->currentRow(), 1);
    QCOMPARE(Lines(page), lines);
}

void TestFormHistory::unreadableDatabaseLeavesThePageEmpty()
{
    QVERIFY(QFile::rename(QStringLiteral("smt.db"), QStringLiteral("smt.db.away")));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(List(page)->count(), 0);
    QVERIFY(!page->StepUp());
    const bool created = QFile::exists(QStringLiteral("smt.db")); // the page never creates it
    QFile::remove(QStringLiteral("smt.db"));
    QVERIFY(QFile::rename(QStringLiteral("smt.db.away"), QStringLiteral("smt.db")));
    QVERIFY(!created);
}

void TestFormHistory::liveRecordsArriveAtTheBottom()
{
    const QDateTime newest = QDateTime::currentDateTime().addDays(-1);
    QVERIFY(RecordsDb::FillNumberedLog(100, newest));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(Numbers(page), Range(9, 0));

    // Logged while the page is shown: the bottom line at once, the cache
    // keeps its 60 rows.
    S_EventLog log;
    log.type = EventKind::RunSpeed;
    log.content = 0;
    log.val = 1000;
    g_pEventLogInfo->AddLog(log);
    QCOMPARE(Numbers(page).last(), 1000);
    QCOMPARE(page->m_list.records.size(), 60);
    QTRY_COMPARE(CountRows("log"), 101);

    // Paging back past the cache reads on exactly behind it: row 59 (the
    // one the new record pushed out) comes next, none is skipped.
    List(page)->setCurrentRow(0);
    for (int i = 0; i < 5; ++i)
        page->btnPageUpClicked();
    QCOMPARE(Numbers(page), Range(58, 49));
    page->btnUpClicked();
    QCOMPARE(Numbers(page), Range(59, 50));

    // And back to the newest: every row once, the live one at the bottom.
    for (int i = 0; i < 10; ++i)
        page->btnPageDownClicked();
    QCOMPARE(Numbers(page), QList<int>({8, 7, 6, 5, 4, 3, 2, 1, 0, 1000}));
}

void TestFormHistory::allRecordsDeletedEmptiesTheList()
{
    QVERIFY(RecordsDb::FillNumberedLog(15, QDateTime::currentDateTime().addDays(-1)));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(List(page)->count(), 10);
    emit m_window->AllRecordCli();
    QCOMPARE(List(page)->count(), 0);
    QCOMPARE(page->m_list.dbEnd, 0);
    S_EventLog log;
    log.type = EventKind::Run;
    log.content = 2;
    g_pEventLogInfo->AddLog(log);
    QCOMPARE(List(page)->count(), 1);
    QVERIFY(List(page)->item(0)->text().endsWith(QStringLiteral("停止机器")));
    // Stored before the next test empties the log.
    QTRY_COMPARE(CountRows("log"), 16);
}

void TestFormHistory::fetchCutShortIsRefused()
{
    // Rows 15 and 75 of the log stop a statement that computes abs() of
    // their code with an error; the rows before them have come already.
    QVERIFY(RecordsDb::FillNumberedLog(100, QDateTime::currentDateTime().addDays(-1)));
    QVERIFY(RecordsDb::Exec(
        QStringLiteral("UPDATE log SET content=-9223372036854775807-1 WHERE val IN (15,75);")));
    const RecordQuery plain = AllEventsQuery();
    const RecordQuery failing{QStringLiteral("select time, type, abs(content), val from log "), {}};

    QMutex lock;
    QVector<DbRow> rows(1); // a row the caller had
    QCOMPARE(RecordsReader::Read(lock, {QStringLiteral("select val, abs(content) from log order by rowid"), {}},
                                 &rows),
             -1);
    QCOMPARE(rows.size(), 1);

    FormHistory* page = OpenPage();
    QVERIFY(page);
    List(page)->setCurrentRow(0);
    for (int i = 0; i < 5; ++i)
        page->btnPageUpClicked();
    QCOMPARE(Numbers(page), Range(59, 50));

    // Older rows 60 to 89, cut at 75: the step does not move, and Up is
    // not taken for the end of the records.
    page->baseQuery = failing;
    page->btnUpClicked();
    QCOMPARE(Numbers(page), Range(59, 50));
    QCOMPARE(page->m_list.dbEnd, 60);
    QVERIFY(page->m_keys.up->isEnabled());
    page->baseQuery = plain;
    page->btnUpClicked();
    QCOMPARE(Numbers(page), Range(60, 51));
    QCOMPARE(page->m_list.dbEnd, 90);

    // Down to the newest cached row, then the newer rows 0 to 29, cut at
    // 15: nothing comes in front of the cache, so no row is missing in
    // it, and the next fetch brings all thirty.
    for (int i = 0; i < 3; ++i)
        page->btnPageDownClicked();
    QCOMPARE(Numbers(page), Range(39, 30));
    QCOMPARE(page->m_list.firstIndex, 0);
    page->baseQuery = failing;
    page->btnDownClicked();
    QCOMPARE(Numbers(page), Range(39, 30));
    QCOMPARE(page->m_list.dbEnd, 90);
    QCOMPARE(page->m_list.records.first().val, 30.0);
    page->baseQuery = plain;
    page->btnDownClicked();
    QCOMPARE(page->m_list.dbEnd, 60);
    for (int i = 0; i < page->m_list.records.size(); ++i)
        QCOMPARE(page->m_list.records.at(i).val, double(i));
    for (int i = 0; i < 5; ++i)
        page->btnPageDownClicked();
    QCOMPARE(Numbers(page), Range(9, 0));
}

void TestFormHistory::filteredPageReachesItsOldestRowPastLiveRecords()
{
    // Fifteen rows in a past period; records logged now lie outside it.
    const QDateTime newest = QDateTime::currentDateTime().addDays(-1);
    QVERIFY(RecordsDb::FillNumberedLog(15, newest));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    S_HistoryFilter filter;
    filter.periodStart = newest.addDays(-1);
    filter.periodEnd = newest;
    page->ApplyFilter(filter);
    QCOMPARE(Numbers(page), Range(9, 0));

    S_EventLog log;
    log.type = EventKind::Run;
    log.content = 2;
    for (int i = 0; i < 20; ++i)
        g_pEventLogInfo->AddLog(log);
    QCOMPARE(List(page)->count(), 10);
    QCOMPARE(page->m_list.dbEnd, 0); // no row of the filter is cached
    QTRY_COMPARE(CountRows("log"), 35);

    // Up to the oldest row of the period, then no further.
    List(page)->setCurrentRow(0);
    for (int i = 0; i < 5; ++i)
        page->btnPageUpClicked();
    QCOMPARE(Numbers(page), Range(14, 5));
    QCOMPARE(page->m_list.dbEnd, 15);
    QVERIFY(!page->m_keys.up->isEnabled());
    // Back down: the live records still at the head.
    for (int i = 0; i < 5; ++i)
        page->btnPageDownClicked();
    QVERIFY(List(page)->item(9)->text().endsWith(QStringLiteral("停止机器")));
}

void TestFormHistory::filterNarrowsByKindAndPeriod()
{
    // One row of each kind 0 to 6 at each of four moments: just before the
    // period, its start, its end, just after it.
    const QDateTime start(QDate(2015, 3, 3), QTime(9, 5, 0));
    const QDateTime end(QDate(2015, 3, 5), QTime(18, 0, 0));
    const QList<QDateTime> moments{start.addSecs(-1), start, end, end.addSecs(1)};
    QString sql = QStringLiteral("BEGIN;");
    for (const QDateTime& m : moments)
        for (int type = 0; type <= 6; ++type)
            sql += QStringLiteral("INSERT INTO log VALUES ('%1',%2,0,0);").arg(RecordsDb::Stamp(m)).arg(type);
    QVERIFY(RecordsDb::Exec(sql + QStringLiteral("COMMIT;")));

    FormHistory* page = OpenPage();
    QVERIFY(page);
    S_HistoryFilter filter;
    filter.show[0] = false; // alarms
    filter.show[2] = false; // status
    filter.periodStart = start;
    filter.periodEnd = end;
    page->ApplyFilter(filter);

    // Both edges are inside; kinds 1, 3, 4, 5 and debug remain.
    QCOMPARE(page->m_list.records.size(), 10);
    for (const S_EventLog& log : page->m_list.records) {
        QVERIFY(log.time == RecordsDb::Stamp(start) || log.time == RecordsDb::Stamp(end));
        QVERIFY(log.type != 0 && log.type != 2);
    }
    // The statement carries marks only; the values are bound.
    const RecordQuery q = filter.Query();
    QCOMPARE(q.sql, QStringLiteral("select * from log where type!=? and type!=? and time>=? and time<=?"));
    QCOMPARE(q.binds, QVariantList({0, 2, QStringLiteral("20150303090500"), QStringLiteral("20150305180000")}));

    // A record logged now is outside the period: shown at the head, pushing
    // the oldest cached row out, and the next older fetch still starts
    // right behind the cache.
    S_EventLog log;
    log.type = EventKind::Run;
    g_pEventLogInfo->AddLog(log);
    QCOMPARE(page->m_list.records.size(), 10);
    QCOMPARE(page->m_list.dbEnd, 9);
    QTRY_COMPARE(CountRows("log"), 29);
}

void TestFormHistory::filterDialogBuildsBoundStatement()
{
    FormHistory* page = OpenPage();
    QVERIFY(page);
    DlgHistoryFilter dlg(page);
    // The defaults: every kind, from 1 January 2010 to the moment it opened.
    QCOMPARE(dlg.query.sql, QStringLiteral("select * from log where time>=? and time<=?"));
    QVERIFY(dlg.query.binds.at(0).toString().startsWith(QStringLiteral("20100101")));

    ModalDriver::WhenModal([](QWidget* w) {
        // Alarm and status off; other twice: back on.
        ModalDriver::Press(w, {QStringLiteral("报警"), QStringLiteral("状态"), QStringLiteral("其他"),
                               QStringLiteral("其他"), QStringLiteral("确定")});
    });
    QCOMPARE(dlg.exec(), 1);
    QCOMPARE(dlg.query.sql,
             QStringLiteral("select * from log where type!=? and type!=? and time>=? and time<=?"));
    QCOMPARE(dlg.query.binds.mid(0, 2), QVariantList({0, 2}));
    QVERIFY(dlg.m_filter.show[5]);

    // Cancel after changes leaves the page's statement alone.
    const QString before = page->baseQuery.sql;
    ModalDriver::WhenModal([](QWidget* w) {
        ModalDriver::Press(w, {QStringLiteral("指令"), QStringLiteral("取消")});
    });
    page->btnFilterClicked();
    QCOMPARE(page->baseQuery.sql, before);
}

void TestFormHistory::pickerGivesTheKeyedMoment()
{
    DlgHistoryFilter filter;
    QString label;
    ModalDriver::WhenModal([&label](QWidget* f) {
        ModalDriver::WhenModal([](QWidget* w) {
            auto* picker = qobject_cast<DlgDBQueryDateTimeSet*>(w);
            EnterField(picker->m_pBtnYear, QStringLiteral("2015"));
            EnterField(picker->m_pBtnMonth, QStringLiteral("3"));
            EnterField(picker->m_pBtnDay, QStringLiteral("3"));
            EnterField(picker->m_pBtnHour, QStringLiteral("9"));
            EnterField(picker->m_pBtnMinute, QStringLiteral("5"));
            EnterField(picker->m_pBtnSecond, QStringLiteral("0"));
            QCOMPARE(picker->m_pBtnMinute->text(), QStringLiteral("5"));
            ModalDriver::Press(w, QStringLiteral("确定"));
        });
        ModalDriver::Press(f, QStringLiteral("起始"));
        label = f->findChild<QLabel*>(QStringLiteral("label_StartTime"))->text();
        ModalDriver::Press(f, QStringLiteral("确定"));
    });
    QCOMPARE(filter.exec(), 1);
    QCOMPARE(label, QStringLiteral("2015-03-03 09:05:00"));
    QCOMPARE(filter.query.binds.at(0).toString(), QStringLiteral("20150303090500"));
}

void TestFormHistory::pickerRefusesImpossibleDates()
{
    DlgDBQueryDateTimeSet picker;
    picker.m_strTitle = QStringLiteral("查询起始时间");
    QString yearAfter, dayAfter;
    QStringList entered; // the tips of the entries
    OperatorWatch watch;
    ModalDriver::WhenModal([&](QWidget* w) {
        EnterField(picker.m_pBtnYear, QStringLiteral("2009"), &yearAfter);
        EnterField(picker.m_pBtnYear, QStringLiteral("2024"));
        EnterField(picker.m_pBtnMonth, QStringLiteral("1"));
        EnterField(picker.m_pBtnDay, QStringLiteral("31"));
        EnterField(picker.m_pBtnMonth, QStringLiteral("2"));
        // The day range follows the month at the day key's press.
        EnterField(picker.m_pBtnDay, QStringLiteral("30"), &dayAfter);
        entered = watch.dialogs.tips;
        // 31 February stands from before: OK refuses it and stays open.
        ModalDriver::Press(w, QStringLiteral("确定"));
        QVERIFY(w->isVisible());
        EnterField(picker.m_pBtnDay, QStringLiteral("29"));
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    QCOMPARE(picker.exec(), 1);
    QCOMPARE(entered, (QStringList{QStringLiteral("参数设置不在范围内(年(2010-2099))"),
                                   QStringLiteral("参数设置不在范围内(日(1-29))")}));
    // No dialog of the keypad's own after a refused entry.
    QCOMPARE(yearAfter, QString());
    QCOMPARE(dayAfter, QString());
    QCOMPARE(watch.dialogs.tips, (QStringList{QStringLiteral("参数设置不在范围内(年(2010-2099))"),
                                              QStringLiteral("参数设置不在范围内(日(1-29))"),
                                              QStringLiteral("参数设置不在范围内(日(1-29))")}));
    QCOMPARE(picker.m_dtResult.date(), QDate(2024, 2, 29));
    QVERIFY(picker.m_strResult.startsWith(QStringLiteral("2024-02-29 ")));

    DlgDBQueryDateTimeSet cancelled;
    ModalDriver::Answer({QStringLiteral("取消")});
    QCOMPARE(cancelled.exec(), 0);
    QVERIFY(cancelled.m_strResult.isEmpty());
    QVERIFY(cancelled.m_dtResult.isNull());
}

void TestFormHistory::pickerTakesAnEmptyEntryAsZero_data()
{
    QTest::addColumn<int>("field"); // year, month, day, hour, minute, second
    QTest::addColumn<QString>("tip"); // empty: taken as 0
    const QString refused = QStringLiteral("参数设置不在范围内(%1)");
    QTest::newRow("year") << 0 << refused.arg(QStringLiteral("年(2010-2099)"));
    QTest::newRow("month") << 1 << refused.arg(QStringLiteral("月(1-12)"));
    QTest::newRow("day") << 2 << QString(); // its range is the month's: checked below
    QTest::newRow("hour") << 3 << QString();
    QTest::newRow("minute") << 4 << QString();
    QTest::newRow("second") << 5 << QString();
}

void TestFormHistory::pickerTakesAnEmptyEntryAsZero()
{
    QFETCH(int, field);
    QFETCH(QString, tip);
    DlgDBQueryDateTimeSet picker;
    AeroButton* const keys[] = {picker.m_pBtnYear, picker.m_pBtnMonth, picker.m_pBtnDay,
                                picker.m_pBtnHour, picker.m_pBtnMinute, picker.m_pBtnSecond};
    qint32* const values[] = {&picker.m_nYear, &picker.m_nMonth, &picker.m_nDay,
                              &picker.m_nHour, &picker.m_nMinute, &picker.m_nSecond};
    OperatorWatch watch;
    qint32 before = -1;
    QString captionBefore, after;
    ModalDriver::WhenModal([&](QWidget* w) {
        before = *values[field];
        captionBefore = keys[field]->text();
        EnterField(keys[field], QString(), &after);
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    QCOMPARE(picker.exec(), 1);
    const bool refused = field <= 2;
    if (field == 2) // day
        tip = QStringLiteral("参数设置不在范围内(日(1-%1))")
                  .arg(QDate(picker.m_nYear, picker.m_nMonth, 1).daysInMonth());
    QCOMPARE(watch.dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
    QCOMPARE(after, QString());
    QCOMPARE(*values[field], refused ? before : 0);
    QCOMPARE(keys[field]->text(), refused ? captionBefore : QStringLiteral("0"));
    const QTime time = picker.m_dtResult.time();
    const int resultTime[] = {time.hour(), time.minute(), time.second()};
    if (!refused)
        QCOMPARE(resultTime[field - 3], 0);
}

void TestFormHistory::homePageEntriesOpenTheRecordPages()
{
    const struct {
        const char* caption;
        int pageId;
    } entries[] = {{"历史", kPageHistory}, {"统计", kPageStatistic}};
    for (const auto& e : entries) {
        m_window->GoHome();
        QWidget* home = m_window->CurrentPageEntry().page;
        QVERIFY(home);
        QAbstractButton* key = ModalDriver::FindButton(home, QString::fromUtf8(e.caption));
        QVERIFY(key);
        QVERIFY(key->isEnabled());
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(m_window->CurrentPageEntry().pageId, e.pageId);
        QCOMPARE(m_window->GetTitleText(), FormSmt::PageTitle(e.pageId));
    }
}

void TestFormHistory::screenshots_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestFormHistory::screenshots()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    QString sql = QStringLiteral("BEGIN;");
    const QDateTime t(QDate(2026, 12, 14), QTime(8, 30, 0));
    const int kinds[][3] = {{4, 1, -9999}, {1, 1, -9999}, {2, 0, 1}, {3, 0, 80}, {0, 81, -9999},
                            {5, 0, -9999}, {6, 3, -9999}, {4, 4, 81}, {1, 2, -9999}, {2, 0, 0},
                            {4, 7, -9999}};
    int i = 0;
    for (const auto& k : kinds)
        sql += QStringLiteral("INSERT INTO log VALUES ('%1',%2,%3,%4);")
                   .arg(RecordsDb::Stamp(t.addSecs(97 * i++))).arg(k[0]).arg(k[1]).arg(k[2]);
    QVERIFY(RecordsDb::Exec(sql + QStringLiteral("COMMIT;")));
    FormHistory* page = OpenPage();
    QVERIFY(page);
    QVERIFY(ScreenSupport::Save(m_window, QStringLiteral("FormHistory_%1").arg(language)));

    bool pictured = false;
    ModalDriver::WhenModal([&](QWidget* f) {
        ScreenSupport::Save(f, QStringLiteral("DlgHistoryFilter_%1").arg(language));
        ModalDriver::WhenModal([&](QWidget* p) {
            pictured = ScreenSupport::Save(p, QStringLiteral("DlgDBQueryDateTimeSet_%1").arg(language));
            ModalDriver::Press(p, QCoreApplication::translate("DlgDBQueryDateTimeSet", "取消"));
        });
        ModalDriver::Press(f, QCoreApplication::translate("DlgHistoryFilter", "起始"));
        ModalDriver::Press(f, QCoreApplication::translate("DlgHistoryFilter", "取消"));
    });
    page->btnFilterClicked();
    QVERIFY(pictured);
}

QTEST_MAIN(TestFormHistory)
#include "tst_formhistory.moc"
