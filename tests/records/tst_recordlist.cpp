// The paging scheme of the record pages over a table of 200 rows (and a few
// smaller ones): which rows the window shows after a sequence of steps and
// page steps, where the next older fetch starts (dbEnd), which keys are
// left enabled, and what rows arriving while the page is shown do to both.

#include "records/RecordList.h"

#include <QPushButton>
#include <QStringList>
#include <QtTest>

namespace {

// A table of rows named by their position when the page was opened:
// "r0" the newest.
struct FakeTable
{
    QStringList rows; // newest first
    int fetches = 0;
    bool broken = false;

    explicit FakeTable(int count)
    {
        for (int i = 0; i < count; ++i)
            rows << QStringLiteral("r%1").arg(i);
    }
    int Fetch(int count, int offset, QVector<QString>* out)
    {
        ++fetches;
        if (broken)
            return -1;
        const QStringList slice = rows.mid(offset, count);
        for (const QString& r : slice)
            out->append(r);
        return slice.size();
    }
};

struct FakeView : RecordListView<QString>
{
    QStringList lines;
    int selected = -1;
    int SelectedLine() const override { return selected; }
    int LineCount() const override { return lines.size(); }
    void SelectLine(int line) override { selected = line < lines.size() ? line : -1; }
    void DrawLines(const QVector<const QString*>& rows) override
    {
        lines.clear();
        for (const QString* r : rows)
            lines << *r;
        selected = -1;
    }
};

struct Page
{
    explicit Page(int rows, int visible = 10, RecordListStyle style = RecordListStyle::History)
        : table(rows)
        , list(visible, style,
               [this](int count, int offset, QVector<QString>* out) {
                   return table.Fetch(count, offset, out);
               })
    {
        list.Attach(&view, RecordListKeys{&pageUp, &up, &down, &pageDown});
        list.Reload();
        view.SelectLine(0); // as the history page does after a reload
    }
    // u d: one step older / newer; U D: a page step.
    void Run(const QString& keys)
    {
        for (const QChar k : keys) {
            switch (k.toLatin1()) {
            case 'u': list.StepUp(); break;
            case 'd': list.StepDown(); break;
            case 'U': list.PageUp(); break;
            case 'D': list.PageDown(); break;
            default: QFAIL("unknown key");
            }
        }
    }
    QString Window() const
    {
        return view.lines.isEmpty() ? QString()
                                    : view.lines.first() + QLatin1String("..") + view.lines.last();
    }
    // No row is cached twice and the cached rows of the table are one run
    // of it, starting at NewestOffset (live rows the table does not hold
    // left aside).
    bool CacheIsContiguous() const
    {
        QStringList cached;
        for (const QString& r : list.records) {
            if (table.rows.contains(r))
                cached << r;
        }
        if (cached.isEmpty())
            return list.NewestOffset() == list.dbEnd;
        const int first = table.rows.indexOf(cached.first());
        for (int i = 0; i < cached.size(); ++i) {
            if (table.rows.value(first + i) != cached.at(i))
                return false;
        }
        return first == list.NewestOffset() && first + cached.size() == list.dbEnd;
    }

    FakeTable table;
    FakeView view;
    QPushButton pageUp, up, down, pageDown;
    RecordList<QString> list;
};

} // namespace

class TestRecordList : public QObject
{
    Q_OBJECT
private slots:
    void stepsOverTheTable_data();
    void stepsOverTheTable();
    void statisticsStyleEndRules();
    void liveRowsKeepTheNextFetchRight();
    void liveRowWhilePagedBackStartsAtTheHead();
    void liveRowsOutsideTheStatementNeverMoveTheEnd_data();
    void liveRowsOutsideTheStatementNeverMoveTheEnd();
    void unreadableDatabaseChangesNothing();
};

void TestRecordList::stepsOverTheTable_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("window");   // top line .. bottom line
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("dbEnd");
    QTest::addColumn<bool>("upEnabled");

    // The page opens on the newest ten; Up from the top line moves the
    // window one row older.
    QTest::newRow("opened") << 200 << "" << "r9..r0" << 0 << 60 << true;
    QTest::newRow("one up") << 200 << "u" << "r10..r1" << 0 << 60 << true;
    QTest::newRow("page up") << 200 << "U" << "r19..r10" << 0 << 60 << true;
    // The window reaches the oldest cached row, then the next step fetches
    // 30 older rows and moves on by exactly one row.
    QTest::newRow("cache edge") << 200 << "UUUUU" << "r59..r50" << 0 << 60 << true;
    QTest::newRow("older fetch") << 200 << "UUUUUu" << "r60..r51" << 0 << 90 << true;
    QTest::newRow("page across the fetch") << 200 << "UUUUUU" << "r69..r60" << 0 << 90 << true;
    // Back down: the selection first, then the window; at the newest
    // cached row the 30 rows before the cache come back in front.
    QTest::newRow("page down") << 200 << "UUUUUUD" << "r68..r59" << 9 << 90 << true;
    QTest::newRow("down to the cache head") << 200 << "UUUUUuDDD" << "r39..r30" << 9 << 90 << true;
    QTest::newRow("newer fetch") << 200 << "UUUUUuDDDd" << "r39..r30" << 9 << 60 << true;
    QTest::newRow("page over the newer fetch") << 200 << "UUUUUuDDDD" << "r30..r21" << 9 << 60 << true;
    QTest::newRow("back at the newest") << 200 << "UUUUUuDDDDDDD" << "r9..r0" << 9 << 60 << true;
    // Every row up to the oldest, then no further: Up and PageUp disabled.
    QTest::newRow("oldest") << 200 << "UUUUUUUUUUUUUUUUUUUUUU" << "r199..r190" << 0 << 200 << false;
    QTest::newRow("oldest and back")
        << 200 << "UUUUUUUUUUUUUUUUUUUUUUDDDDDDDDDDDDDDDDDDDDDD" << "r9..r0" << 9 << 60 << true;
    // Small tables.
    QTest::newRow("five rows") << 5 << "" << "r4..r0" << 0 << 5 << true;
    QTest::newRow("five rows, up") << 5 << "u" << "r4..r0" << 0 << 5 << false;
    QTest::newRow("five rows, down") << 5 << "dd" << "r4..r0" << 2 << 5 << true;
    QTest::newRow("sixty rows, past the oldest") << 60 << "UUUUUu" << "r59..r50" << 0 << 60 << false;
    QTest::newRow("empty") << 0 << "udUD" << "" << -1 << 0 << true;
}

void TestRecordList::stepsOverTheTable()
{
    QFETCH(int, rows);
    QFETCH(QString, keys);
    Page page(rows);
    page.Run(keys);
    QTEST(page.Window(), "window");
    QTEST(page.view.selected, "selected");
    QTEST(page.list.dbEnd, "dbEnd");
    QTEST(page.up.isEnabled(), "upEnabled");
    QVERIFY(page.list.records.size() <= RecordList<QString>::kCapacity);
    QVERIFY(page.CacheIsContiguous());
    QVERIFY(page.list.firstIndex >= 0);
    QVERIFY(page.list.firstIndex <= qMax(0, page.list.records.size() - page.list.Visible()));
}

void TestRecordList::statisticsStyleEndRules()
{
    // 61 runs, nine lines: the one run past the cache comes in and the
    // newest cached run goes; the next Up finds none and disables Up.
    Page page(61, 9, RecordListStyle::Statistics);
    page.Run(QStringLiteral("UUUUUuuuuuu"));
    QCOMPARE(page.Window(), QStringLiteral("r59..r51"));
    page.Run(QStringLiteral("u"));
    QCOMPARE(page.Window(), QStringLiteral("r60..r52"));
    QCOMPARE(page.list.records.size(), 60);
    QCOMPARE(page.list.dbEnd, 61);
    page.Run(QStringLiteral("u"));
    QVERIFY(!page.up.isEnabled());
    QVERIFY(!page.pageUp.isEnabled());

    // An empty table: Down does nothing but disable PageUp.
    Page empty(0, 9, RecordListStyle::Statistics);
    empty.view.selected = 0;
    QVERIFY(!empty.list.StepDown());
    QVERIFY(!empty.pageUp.isEnabled());
    // Runs that finished since the page was opened come in with Up.
    empty.table = FakeTable(3);
    QVERIFY(empty.list.StepUp());
    QCOMPARE(empty.Window(), QStringLiteral("r2..r0"));
}

void TestRecordList::liveRowsKeepTheNextFetchRight()
{
    // A full cache at the head: the live row pushes the oldest cached row
    // out, and the next older fetch starts exactly behind the cache.
    Page page(200);
    page.table.rows.prepend(QStringLiteral("live")); // the writer stores it
    page.list.AddLive(QStringLiteral("live"), true, 10);
    QCOMPARE(page.list.records.size(), 60);
    QCOMPARE(page.list.dbEnd, 60);
    QCOMPARE(page.view.lines.last(), QStringLiteral("live"));
    QVERIFY(page.CacheIsContiguous());
    page.view.SelectLine(0);
    page.Run(QStringLiteral("UUUUUu"));
    QCOMPARE(page.Window(), QStringLiteral("r59..r50"));
    QVERIFY(page.CacheIsContiguous());

    // A small cache grows; a row outside the statement is shown but not
    // counted.
    Page few(3);
    few.table.rows.prepend(QStringLiteral("live"));
    few.list.AddLive(QStringLiteral("live"), true, 10);
    QCOMPARE(few.list.records.size(), 4);
    QCOMPARE(few.list.dbEnd, 4);
    few.list.AddLive(QStringLiteral("filtered out"), false, 10);
    QCOMPARE(few.list.records.size(), 5);
    QCOMPARE(few.list.dbEnd, 4);
    QCOMPARE(few.Window(), QStringLiteral("r2..filtered out"));

    // The alarm history never drops: with 60 cached it holds 61.
    Page alarms(100, 14);
    alarms.list.AddLive(QStringLiteral("live"), true, 0);
    QCOMPARE(alarms.list.records.size(), 61);
    QCOMPARE(alarms.list.dbEnd, 61);
}

void TestRecordList::liveRowWhilePagedBackStartsAtTheHead()
{
    Page page(200);
    page.Run(QStringLiteral("UUUUUUUUUU")); // the cache no longer holds r0
    QVERIFY(page.list.NewestOffset() > 0);
    page.table.rows.prepend(QStringLiteral("live"));
    page.list.AddLive(QStringLiteral("live"), true, 10);
    QCOMPARE(page.Window(), QStringLiteral("live..live"));
    QVERIFY(page.CacheIsContiguous());
    // Up brings the rows behind it, none twice, none skipped.
    page.view.SelectLine(0);
    page.Run(QStringLiteral("u"));
    QCOMPARE(page.Window(), QStringLiteral("r8..live"));
    QVERIFY(page.CacheIsContiguous());
}

void TestRecordList::liveRowsOutsideTheStatementNeverMoveTheEnd_data()
{
    QTest::addColumn<int>("rows");       // rows of the statement
    QTest::addColumn<QString>("before"); // keys pressed before the live rows
    QTest::addColumn<QString>("live");   // o: outside the statement, i: in it
    QTest::addColumn<QString>("oldest"); // window when paged to the oldest row
    QTest::addColumn<QString>("newest"); // bottom line when paged back down

    // Live rows outside the statement stay at the head until an older
    // fetch pushes them out of the cache; then the head is the newest row
    // of the statement.
    const QString twenty(20, QLatin1Char('o'));
    QTest::newRow("15 rows, 20 outside") << 15 << "" << twenty << "r14..r5" << "o19";
    QTest::newRow("5 rows, 20 outside") << 5 << "" << twenty << "r4..o14" << "o19";
    QTest::newRow("200 rows, 20 outside") << 200 << "" << twenty << "r199..r190" << "r0";
    QTest::newRow("200 rows paged back, 20 outside")
        << 200 << "UUUUUUUUUU" << twenty << "r199..r190" << "r0";
    QTest::newRow("15 rows, mixed") << 15 << "" << "oioooiooooiooooooooi" << "r14..r5" << "i3";
    QTest::newRow("empty, 20 outside") << 0 << "" << twenty << "o10..o19" << "o19";
}

void TestRecordList::liveRowsOutsideTheStatementNeverMoveTheEnd()
{
    QFETCH(int, rows);
    QFETCH(QString, before);
    QFETCH(QString, live);
    QFETCH(QString, oldest);
    QFETCH(QString, newest);
    Page page(rows);
    page.Run(before);
    int outside = 0;
    int in = 0;
    for (const QChar k : live) {
        if (k == QLatin1Char('i')) {
            const QString row = QStringLiteral("i%1").arg(in++);
            page.table.rows.prepend(row); // the writer stores it
            page.list.AddLive(row, true, 10);
        } else {
            page.list.AddLive(QStringLiteral("o%1").arg(outside++), false, 10);
        }
        QVERIFY(page.list.dbEnd >= 0);
        QVERIFY(page.CacheIsContiguous());
    }
    // Up to the oldest row: every row of the statement comes, none twice.
    page.view.SelectLine(0);
    for (int i = 0; i < 30; ++i) {
        page.Run(QStringLiteral("U"));
        QVERIFY(page.CacheIsContiguous());
    }
    QCOMPARE(page.Window(), oldest);
    QVERIFY(!page.up.isEnabled());
    QCOMPARE(page.list.dbEnd, page.table.rows.size());
    // And back down to the newest live row.
    for (int i = 0; i < 30; ++i) {
        page.Run(QStringLiteral("D"));
        QVERIFY(page.CacheIsContiguous());
    }
    QCOMPARE(page.view.lines.last(), newest);
}

void TestRecordList::unreadableDatabaseChangesNothing()
{
    Page page(200);
    page.Run(QStringLiteral("UUUUU"));
    page.table.broken = true;
    QVERIFY(!page.list.StepUp());
    QCOMPARE(page.Window(), QStringLiteral("r59..r50"));
    QCOMPARE(page.list.dbEnd, 60);
    QVERIFY(page.up.isEnabled()); // not taken for the end of the records
}

QTEST_MAIN(TestRecordList)
#include "tst_recordlist.moc"
