// The production statistics page, the record of one run and the statistics
// filter over "smt.db": a finished run written by the statistics writer,
// shown in the table and in the record dialog with its per-stack counts;
// the look-up by bound values (a quote in the work file's name); the
// filter's spans as a table; pictures of the three screens.

#include "app/PageRegistrations.h"
#include "core/StatisticMgr.h"
#include "records/DlgStatisticFilter.h"
#include "records/DlgStatisticRecord.h"
#include "records/FormStatistic.h"
#include "records/RecordsPageRegistration.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/OperatorWatch.h"
#include "tests/core/RecordsTestSupport.h"
#include "tests/records/RecordsDb.h"
#include "tests/records/ScreenSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

namespace {

// Every expected time in the tests is counted from here. It is a plain local time, so the text the
// page shows can be compared directly: base + 5 h is "2026-03-10 13:00:00".
const QDateTime kBase(QDate(2026, 3, 10), QTime(8, 0, 0));

// A run loads the given number of hours after the base and ends exactly half an hour later, so 5
// gives 13:00 to 13:30. Two calls with the same file and hour agree in name and both times; the
// tests use that to make runs which differ only in their counts.
S_Statistic Run(const QString& file, int hoursAfterBase, int boards, int components)
{
    S_Statistic r;
    r.workFile = file;
    r.loadTime = kBase.addSecs(3600 * hoursAfterBase);
    r.endTime = r.loadTime.addSecs(1800);
    r.numPCB = quint32(boards);
    r.numEC = quint32(components);
    return r;
}

// All runs go in as one transaction, and Commit is reached only if every insert succeeded. They
// are inserted in list order, which matters when times are equal: the later one in the list then
// counts as the newer.
bool Store(const QList<S_Statistic>& runs)
{
    RecordsDatabase db;
    if (!db.Open() || !db.Begin())
        return false;
    for (const S_Statistic& r : runs) {
        if (!db.InsertStatistic(r))
            return false;
    }
    return db.Commit();
}

// The page and the record dialog both name their table "tableWidget", so one look-up serves both.
// It gives null for a widget without such a table, and the callers use the result unchecked.
QTableWidget* Table(QWidget* w)
{
    return w->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// Cells come from top to bottom, which on this page is oldest to newest, so last() is the newest
// run shown. An empty table gives an empty list; in a filled one each row must have an item in
// this column.
QStringList Column(QWidget* page, int column)
{
    QStringList cells;
    QTableWidget* t = Table(page);
    for (int r = 0; r < t->rowCount(); ++r)
        cells << t->item(r, column)->text();
    return cells;
}

QString Box(QWidget* dlg, const char* name)
{
    return dlg->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// The count shown for a stack, "" when the table has no cell for it.
QString StackCell(QWidget* dlg, int stack)
{
    QTableWidget* t = Table(dlg);
    // The row label is the stack rounded down to its ten and the column is the last digit plus
    // one, since column 0 holds the label. Stack 29 is row "20+", column 10; stack 100 asks for
    // "100+", finds no such row and gives "".
    const QString label = QStringLiteral("%1+").arg(stack / 10 * 10);
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->item(r, 0) && t->item(r, 0)->text() == label)
            return t->item(r, stack % 10 + 1)->text();
    }
    return QString();
}

} // namespace

// One main window serves the whole run, while init makes the database anew for each test and each
// data row. A test therefore stores its runs first and calls OpenPage afterwards, as the page is
// checked without any further reload.
class TestStatisticPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void finishedRunShownWithItsStackCounts();
    void recordLooksTheRunUpByBoundValues();
    void recordNeedsASelectedRow();
    void runsEndedInOneSecondPageOnceEach();
    void filterSpans_data();
    void filterSpans();
    void filterConditionsAreBound();
    void filterKeypadLimits();
    void screenshots_data();
    void screenshots();

private:
    FormStatistic* OpenPage();
    FormSmt* m_window = nullptr;
};

void TestStatisticPages::initTestCase()
{
    qputenv("SMT_SIM_CAMERA", "1");
    ScreenSupport::SetUp();
    RegisterRecordPages();
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    // Qt applies a change of modality only when a window is next shown, so this has to come before
    // show().
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestStatisticPages::cleanupTestCase()
{
    // The global is cleared after the delete: it still points at the window while the destructor
    // runs, and at nothing once the window is gone.
    delete m_window;
    g_pFormSmt = nullptr;
}

void TestStatisticPages::init()
{
    // Tests count on starting without runs: one expects exactly two rows after storing two,
    // another an empty page. If the database cannot be made, Qt Test skips the test function.
    QVERIFY(RecordsDb::Create());
}

void TestStatisticPages::cleanup()
{
    // A failed check leaves its test at once and may leave a dialog handler waiting. Dropped here,
    // it cannot answer a dialog of the next test.
    ModalDriver::CancelAll();
    m_window->GoHome();
}

// Null means either that the window refused the page or that the current page is of another type,
// so callers check the result before use.
FormStatistic* TestStatisticPages::OpenPage()
{
    if (!m_window->OpenPage(kPageStatistic))
        return nullptr;
    QCoreApplication::processEvents();
    return qobject_cast<FormStatistic*>(m_window->CurrentPageEntry().page);
}

void TestStatisticPages::finishedRunShownWithItsStackCounts()
{
    // The run as the machine finishes it, through the statistics writer.
    S_Statistic run = Run(QStringLiteral("board.dpv"), 5, 3, 57);
    // These counts add up to 61, not to the 57 components given to Run, so the 57 expected in the
    // table and the dialog must come from numEC and not from a sum over the stacks.
    run.ST[1] = 21;
    run.ST[2] = 18;
    run.ST[29] = 9;
    run.ST[45] = 4;   // a stack number no machine fits
    run.ST[65] = 6;   // IC stack
    run.ST[99] = 3;
    {
        StatisticMgr writer;
        writer.AddRecord(Run(QStringLiteral("older.dpv"), 1, 1, 10));
        writer.AddRecord(run);
    } // the writer stores what is queued before it ends
    QCOMPARE(CountRows("statistic"), 2);

    FormStatistic* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(Column(page, 2), QStringList({"older.dpv", "board.dpv"}));
    QCOMPARE(Column(page, 0).last(), QStringLiteral("2026-03-10 13:00:00"));
    QCOMPARE(Column(page, 1).last(), QStringLiteral("2026-03-10 13:30:00"));
    QCOMPARE(Column(page, 3).last(), QStringLiteral("57"));
    QCOMPARE(Column(page, 4).last(), QStringLiteral("3"));
    QCOMPARE(Table(page)->item(1, 3)->foreground().color(), QColor(Qt::blue));

    // The record of the run that ended last (the bottom row).
    QTest::mouseClick(Table(page)->viewport(), Qt::LeftButton, {},
                      Table(page)->visualItemRect(Table(page)->item(1, 0)).center());
    // The click has to reach selRow, because btnRecordClicked opens the record of that row. Row 1
    // is board.dpv, the later of the two runs.
    QCOMPARE(page->selRow, 1);
    QStringList boxes;
    QMap<int, QString> counts;
    int countRows = 0;
    // The handler is set before the button is used, since the modal dialog holds up the test until
    // its OK is pressed. Values are copied out and compared afterwards: a failing check in here
    // would leave only the lambda, with the dialog still open.
    ModalDriver::WhenModal([&](QWidget* dlg) {
        countRows = Table(dlg)->rowCount();
        // The names are out of sequence on purpose of the comparison below: lineEdit_5 holds the
        // components (57) and lineEdit_4 the boards (3).
        boxes = QStringList{Box(dlg, "lineEdit"), Box(dlg, "lineEdit_2"), Box(dlg, "lineEdit_3"),
                            Box(dlg, "lineEdit_5"), Box(dlg, "lineEdit_4")};
        for (int stack : {0, 1, 2, 29, 45, 65, 99, 100})
            counts[stack] = StackCell(dlg, stack);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    page->btnRecordClicked();
    QCOMPARE(boxes, QStringList({"2026-03-10 13:00:00", "2026-03-10 13:30:00", "board.dpv", "57", "3"}));
    QCOMPARE(counts[0], QStringLiteral("0"));
    QCOMPARE(counts[1], QStringLiteral("21"));
    QCOMPARE(counts[2], QStringLiteral("18"));
    QCOMPARE(counts[29], QStringLiteral("9"));
    QCOMPARE(counts[45], QString());          // stacks 30 to 59 have no row
    QCOMPARE(counts[65], QStringLiteral("6"));
    QCOMPARE(counts[99], QStringLiteral("3"));
    QCOMPARE(counts[100], QString());         // stack 100 has no count
    QCOMPARE(countRows, 7);                   // 0+ to 20+, 60+ to 90+
}

void TestStatisticPages::runsEndedInOneSecondPageOnceEach()
{
    // 100 runs with the same times, told apart by their component count:
    // the last stored is the newest.
    QList<S_Statistic> runs;
    for (int i = 0; i < 100; ++i)
        runs << Run(QStringLiteral("same.dpv"), 0, 1, i);
    QVERIFY(Store(runs));
    FormStatistic* page = OpenPage();
    QVERIFY(page);

    // From the newest window up to the oldest run, one run at a time and
    // across every fetch: each run once, newest first.
    QStringList seen = Column(page, 3);
    // The window reads oldest to newest, so it is turned round to begin at run 99. Each step then
    // adds the one older run that appears on the top line.
    std::reverse(seen.begin(), seen.end());
    // With the selection on the top line every step up moves the window. From a lower line the
    // selection would move first, and the same top run would be noted again.
    page->selRow = 0;
    while (page->StepUp())
        seen << Column(page, 3).first();
    QStringList expected;
    for (int i = 99; i >= 0; --i)
        expected << QString::number(i);
    QCOMPARE(seen, expected);
}

void TestStatisticPages::recordLooksTheRunUpByBoundValues()
{
    // Both runs share the file name and the times, so the look-up finds two rows. The third has a
    // name that would match every row if it were pasted into the statement as text, making three.
    S_Statistic quoted = Run(QStringLiteral("o'neil's board.dpv"), 2, 4, 40);
    quoted.ST[7] = 40;
    S_Statistic twin = Run(QStringLiteral("o'neil's board.dpv"), 2, 5, 41);
    twin.ST[7] = 41;
    QVERIFY(Store({quoted, twin, Run(QStringLiteral("x' or '1'='1"), 2, 9, 9)}));
    // A NULL board count in the table keeps the page's value.
    QVERIFY(RecordsDb::Exec(QStringLiteral("UPDATE statistic SET numPCB = NULL WHERE numEC = 40;")));

    DlgStatisticRecord dlg;
    dlg.record = quoted;
    // 77 is neither of the stored board counts 4 and 5, so finding it afterwards shows that the
    // NULL column left the passed value alone, while numEC and ST[7] were read from the row.
    dlg.record.numPCB = 77;
    ModalDriver::Answer({QStringLiteral("确定")});
    dlg.exec();
    QCOMPARE(dlg.matches.size(), 2); // the quote matched literally, nothing else
    QCOMPARE(dlg.record.numEC, 40u); // the first row returned
    QCOMPARE(dlg.record.numPCB, 77u);
    QCOMPARE(dlg.record.ST[7], 40u);

    // A run deleted since: the values passed in, every count 0.
    QVERIFY(RecordsDb::Exec(QStringLiteral("DELETE FROM statistic;")));
    DlgStatisticRecord gone;
    gone.record = Run(QStringLiteral("gone.dpv"), 1, 2, 3);
    // With no row found the dialog keeps the record it was given, its stack counts included: the 5
    // set here is what stack 7 shows.
    gone.record.ST[7] = 5;
    ModalDriver::Answer({QStringLiteral("确定")});
    gone.exec();
    QVERIFY(gone.matches.isEmpty());
    QCOMPARE(gone.record.numEC, 3u);
    QCOMPARE(Box(&gone, "lineEdit_3"), QStringLiteral("gone.dpv"));
    QCOMPARE(StackCell(&gone, 7), QStringLiteral("5"));
}

void TestStatisticPages::recordNeedsASelectedRow()
{
    FormStatistic* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(Table(page)->rowCount(), 0);
    OperatorWatch watch;
    // A dialog of the page's own would be closed here and seen in `shown`.
    const ModalDriver::Pending stray = ModalDriver::WhenModal(ModalDriver::CloseDialog);
    page->btnRecordClicked();
    // The page is expected to give only a tip, so this handler should not have fired. Left
    // waiting, it would close the next modal dialog.
    ModalDriver::Cancel(stray);
    QCOMPARE(watch.dialogs.tips, QStringList({QStringLiteral("请选择一条有效记录")}));
    QCOMPARE(watch.shown.names, QStringList());
    QVERIFY(!page->StepDown());
}

void TestStatisticPages::filterSpans_data()
{
    // Runs a, b, c, d load at base + 1 h, 2 h, 3 h, 4 h and end half an
    // hour later.
    QTest::addColumn<bool>("onEndTime");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QStringList>("shown"); // oldest first
    const auto at = [](int minutes) { return kBase.addSecs(60 * minutes); };
    QTest::newRow("everything") << true << at(0) << at(600) << QStringList{"a", "b", "c", "d"};
    // In minutes after the base the runs load at 60, 120, 180 and 240 and end at 90, 150, 210 and
    // 270. This span touches the ends of b and c exactly; one second less on either side, as in
    // the next row, loses both.
    QTest::newRow("end times, both edges included") << true << at(150) << at(210) << QStringList{"b", "c"};
    QTest::newRow("end times, a second past each edge") << true << at(150).addSecs(1) << at(210).addSecs(-1)
                                                        << QStringList{};
    // Between 150 and 210 only c loads, at 180, so the same span gives a different answer by load
    // time.
    QTest::newRow("load times, same span") << false << at(150) << at(210) << QStringList{"c"};
    QTest::newRow("load times, edges") << false << at(120) << at(180) << QStringList{"b", "c"};
    QTest::newRow("begin after end") << true << at(600) << at(0) << QStringList{};
    // An invalid begin time must shut nothing out: a ends at 90 and is within 100, b ends at 150
    // and is not.
    QTest::newRow("no begin bound") << true << QDateTime() << at(100) << QStringList{"a"};
}

void TestStatisticPages::filterSpans()
{
    QFETCH(bool, onEndTime);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QVERIFY(Store({Run("a", 1, 1, 1), Run("b", 2, 1, 1), Run("c", 3, 1, 1), Run("d", 4, 1, 1)}));
    FormStatistic* page = OpenPage();
    QVERIFY(page);
    // The dialog is never shown here. BuildQuery works from the member fields alone, so setting
    // them stands in for the operator's input.
    DlgStatisticFilter filter(page);
    filter.m_bEndTime = onEndTime;
    filter.m_dtBegin = begin;
    filter.m_dtEnd = end;
    page->ApplyQuery(filter.BuildQuery());
    QTEST(Column(page, 2), "shown");
}

void TestStatisticPages::filterConditionsAreBound()
{
    DlgStatisticFilter filter;
    // OK at once: only the end-time span, from 1 January 2014.
    ModalDriver::Answer({QStringLiteral("确定")});
    QCOMPARE(filter.exec(), 1);
    QCOMPARE(filter.m_query.sql, QStringLiteral("select * from statistic where endTime>=? AND endTime<=?"));
    QVERIFY(filter.m_query.binds.at(0).toString().startsWith(QStringLiteral("20140101")));

    // Every condition on, in their order; each value bound.
    filter.m_bPcbNum = filter.m_bEcNum = filter.m_bStCnt = filter.m_bWorkFile = true;
    // A placeholder can stand for a value but not for a column name, so the stack number becomes
    // part of the text as ST5 and only its two limits are bound.
    filter.m_nStNo = 5;
    filter.m_strWorkFile = QStringLiteral("it's.dpv");
    filter.m_bEndTime = false;
    const RecordQuery q = filter.BuildQuery();
    QCOMPARE(q.sql, QStringLiteral("select * from statistic where numPCB>=? AND numPCB<=? AND numEC>=? "
                                   "AND numEC<=? AND ST5>=? AND ST5<=? AND workFile==? "
                                   "AND loadTime>=? AND loadTime<=?"));
    // Binds follow the placeholders one for one: three pairs of limits at their defaults 0 and
    // 100, then the file name. The remaining two of the nine are the times.
    QCOMPARE(q.binds.mid(0, 7), QVariantList({0, 100, 0, 100, 0, 100, QStringLiteral("it's.dpv")}));

    // Switching the time choice: the two boxes act as a pair.
    DlgStatisticFilter boxes;
    ModalDriver::WhenModal([](QWidget* w) {
        auto* load = w->findChild<QAbstractButton*>(QStringLiteral("cBx_loadTime"));
        QTest::mouseClick(load, Qt::LeftButton);
        // The second click is the real check: the box already chosen must stay on, where an
        // independent check box would be cleared.
        QTest::mouseClick(load, Qt::LeftButton);
        QVERIFY(load->isChecked());
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    QCOMPARE(boxes.exec(), 1);
    QVERIFY(boxes.m_query.sql.contains(QStringLiteral("loadTime>=?")));
}

void TestStatisticPages::filterKeypadLimits()
{
    DlgStatisticFilter filter;
    OperatorWatch watch;
    // One keypad entry. The pad opens on top of the filter dialog, which is modal itself, so its
    // handler is set before the click that opens it.
    const auto key = [](AeroButton* button, const QString& digits) {
        ModalDriver::WhenModal([=](QWidget* pad) {
            ModalDriver::Press(pad, QStringLiteral("退格"));
            ModalDriver::Type(pad, digits);
            ModalDriver::Press(pad, QStringLiteral("确定"));
        });
        QTest::mouseClick(button, Qt::LeftButton);
    };
    ModalDriver::WhenModal([&](QWidget* w) {
        QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cBx_MSTCnt")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cBx_PCBNum")), Qt::LeftButton);
        // 100 is refused with a tip and the number stays open for a new entry, so the 5 that
        // follows is taken.
        key(filter.btnSTCnt, QStringLiteral("100"));
        key(filter.btnSTCnt, QStringLiteral("5"));
        // The order of entries matters. A minimum of 150 is refused while the maximum is still
        // 100, then the maximum itself may go to 150. Likewise 41 is refused as minimum once the
        // maximum is 40.
        key(filter.btnPCBNumMin, QStringLiteral("150"));
        key(filter.btnPCBNumMax, QStringLiteral("150"));
        key(filter.btnSTNumMax, QStringLiteral("40"));
        key(filter.btnSTNumMin, QStringLiteral("41"));
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    QCOMPARE(filter.exec(), 1);
    QCOMPARE(watch.dialogs.tips, QStringList({"参数设置不在范围内(100)", "参数设置不在范围内(150)",
                                              "参数设置不在范围内((41)"}));
    QCOMPARE(filter.m_nStNo, 5);
    QCOMPARE(filter.m_nPcbMin, 0);
    QCOMPARE(filter.m_nPcbMax, 150);
    QCOMPARE(filter.m_nStMax, 40);
    QVERIFY(filter.m_query.sql.contains(QStringLiteral("ST5>=?")));
}

void TestStatisticPages::screenshots_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestStatisticPages::screenshots()
{
    QFETCH(QString, language);
    // The translator must live to the end of the test, as the page and both dialogs are built and
    // pictured while it is in place.
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    QList<S_Statistic> runs;
    for (int i = 0; i < 12; ++i) {
        S_Statistic r = Run(QStringLiteral("board_%1.dpv").arg(i % 3 + 1), 3 * i, 5 + i, 120 + 17 * i);
        // Counts run from 0 to 8, so the pictures show zero cells as well; stacks 1 to 12 fill
        // parts of two rows, and stack 61 adds a value in "60+".
        for (int s = 1; s <= 12; ++s)
            r.ST[s] = quint32((i + s) % 9);
        r.ST[61] = 4;
        runs << r;
    }
    QVERIFY(Store(runs));
    FormStatistic* page = OpenPage();
    QVERIFY(page);
    QVERIFY(ScreenSupport::Save(m_window, QStringLiteral("FormStatistic_%1").arg(language)));
    bool pictured = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        pictured = ScreenSupport::Save(dlg, QStringLiteral("DlgStatisticRecord_%1").arg(language));
        // The button is found by its text, which changes with the language, so the label is
        // translated in the dialog's own context.
        ModalDriver::Press(dlg, QCoreApplication::translate("DlgStatisticRecord", "确定"));
    });
    page->selRow = 8;
    page->OpenRecord();
    QVERIFY(pictured);
    // Reset before the second dialog; otherwise the flag left by the first picture would hide a
    // filter dialog that never opened.
    pictured = false;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        pictured = ScreenSupport::Save(dlg, QStringLiteral("DlgStatisticFilter_%1").arg(language));
        ModalDriver::Press(dlg, QCoreApplication::translate("DlgStatisticFilter", "取消"));
    });
    page->btnFilterClicked();
    QVERIFY(pictured);
}

QTEST_MAIN(TestStatisticPages)
#include "tst_statisticpages.moc"
