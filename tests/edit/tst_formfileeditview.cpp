// The program edit page: opening from the work-file page, the five tables
// page by page, New, Insert and Delete on each tab down to the file, the
// save refusals and failures with the work-file flag, the single-board
// copy, the system stack offsets, the round trip and the pictures of the
// tabs.

#include "app/PageRegistrations.h"
#include "core/PcbTransform.h"
#include "edit/EditPageRegistration.h"
#include "edit/FormFileEditView.h"
#include "run/FormWorkFile.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/PageEntry.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/edit/EditFixture.h"
#include "tests/common/TimeScale.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace EditFixture;

// Drives the program edit page through its real keys and compares the table on screen, the program
// held in memory and the file read back by a second ProgramFileEditMgr. Tests write a small
// program into Files, open the page on it, press keys and then look at the window's
// m_bWorkFileSaved, the flag shared by page and window. Where that flag is the result, it is first
// set to the opposite value or known to hold it, so a change proves something. Dialogs open inside
// the click that raises them, so each answer has to be armed before that click.
class TestFormFileEditView : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole process. The font, the style sheet and the page registrations stay
    // in force for all the tests after it, and OpenPage can only reach pages registered by then.
    void initTestCase();
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // every row starts with a newly opened bench and must write its own program file.
    void init();
    void cleanup();

    void workFileEditKeyOpensThePage();
    void pagingShowsNineRowsAPage_data();
    void pagingShowsNineRowsAPage();
    void arraySkipsBeyondTheEighthRowAreReachable();
    void cellsShowValuesAndRangeMarks();
    void recordOperationsReachTheFile_data();
    void recordOperationsReachTheFile();
    void deletingAnIcTrayStackTakesItsTrayAndComponents();
    void saveRefusesDuplicateStackIds_data();
    void saveRefusesDuplicateStackIds();
    void failedWriteLeavesTheProgramUnsaved();
    void unwritableSysParamsStillWritesTheProgram();
    void cutWriteKeepsTheOldFile();
    void changedSystemOffsetsAreWrittenFromAnyTab();
    void singleBoardCopyGuard_data();
    void singleBoardCopyGuard();
    void stackNumberEntry_data();
    void stackNumberEntry();
    void leavingUnsavedAsksAndSavesThisProgram();
    void leavingStaysWhenTheSaveDidNotHappen_data();
    void leavingStaysWhenTheSaveDidNotHappen();
    void headerSortsMarkTheProgramUnsaved();
    void pcbReferencePoints_data();
    void pcbReferencePoints();
    void saveBlinksWhileUnsaved();
    void roundTripKeepsTheFile();
    void pictures_data();
    void pictures();

private:
    // Makes the named program the edited one first and then opens the page on it. A null result
    // means that the window refused the page, so callers check it before use. Tests that must
    // change records before the page reads them call m_bench.Edit and OpenPage themselves.
    FormFileEditView* Open(const QString& name);
    // Null when the window currently shows another kind of page, because the cast checks the real
    // type. The pointer is valid only while that page stays open, so it is fetched again after
    // going back.
    FormFileEditView* Page() const
    {
        return qobject_cast<FormFileEditView*>(m_bench.window->CurrentPageEntry().page);
    }
    // The tab widget is found by its object name; renaming it in the form makes the lookup return
    // null and crashes here.
    static void SetTab(FormFileEditView* page, int tab)
    {
        page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
    }
    // Indexed by tab number. The program manager counts its tables by a different key, so calls to
    // it go through FormFileEditView::TabKind(tab) instead of the tab number.
    static QTableWidget* Table(FormFileEditView* page, int tab) { return page->m_pTables[tab]; }
    static void Click(AeroButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Takes the name without its extension, unlike WriteProgram and Open, which are given it with
    // .dpv.
    static QString FilePath(const QString& base) { return QStringLiteral("Files/%1.dpv").arg(base); }

    Bench m_bench;
};

void TestFormFileEditView::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    QFile qss(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    RegisterWorkFilePage();
    RegisterEditPages();
}

void TestFormFileEditView::init()
{
    // QVERIFY in init makes Qt Test skip the test body when the bench does not open, so no row
    // runs on a half-built window.
    QVERIFY(m_bench.Open());
}

void TestFormFileEditView::cleanup()
{
    m_bench.Close();
}

FormFileEditView* TestFormFileEditView::Open(const QString& name)
{
    m_bench.Edit(name);
    // The program was chosen in the line before. The page works on the bench's current program, so
    // this order decides which file it shows.
    if (!m_bench.window->OpenPage(kPageFileEditView))
        return nullptr;
    return Page();
}

void TestFormFileEditView::workFileEditKeyOpensThePage()
{
    WriteProgram(QStringLiteral("Board.dpv"), 3, 2, 0, 1, false);
    m_bench.window->OpenWorkFilePage();
    auto* files = qobject_cast<FormWorkFile*>(m_bench.window->CurrentPageEntry().page);
    QVERIFY(files);
    // Board.dpv is the one program written here, so row 0 is that file. Selecting it is what the
    // Edit key needs before it can be pressed, as the next check shows.
    files->findChild<QTableWidget*>()->selectRow(0);
    QVERIFY(files->m_pBtnEdit->isEnabled());
    Click(files->m_pBtnEdit);

    FormFileEditView* page = Page();
    QVERIFY(page);
    QCOMPARE(m_bench.window->CurrentPageEntry().pageId, int(kPageFileEditView));
    QVERIFY(m_bench.window->GetTitleText().endsWith(QStringLiteral("Board.dpv")));
    QCOMPARE(m_bench.Program()->GetEcCount(false), 3);
    QCOMPARE(Table(page, FormFileEditView::TAB_EC)->rowCount(), 3);
    // Merely opening a program must not count as a change; otherwise leaving the page at once
    // would already ask whether to save.
    QVERIFY(m_bench.window->m_bWorkFileSaved);
}

// Presses of the paging keys on one tab: the rows shown and the first id.
void TestFormFileEditView::pagingShowsNineRowsAPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstCell");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("downOn");
    QTest::addColumn<bool>("pageDownOn");

    // An empty key list checks the state right after the tab is shown: first page, first record
    // current.
    const QStringList none;
    const QStringList eightDowns = {"down", "down", "down", "down", "down", "down", "down", "down"};
    QTest::newRow("components first page") << 0 << none << 9 << "1" << 0 << true << true;
    // 20 components make pages of 9, 9 and 2. Two page downs give records 18 and 19, counted from
    // 0, so the first cell shows id 19. Down stays enabled because record 19 follows the current
    // 18, while Page Down has no further page.
    QTest::newRow("components page down twice") << 0 << QStringList{"pageDown", "pageDown"} << 2 << "19" << 18 << true
                                                << false;
    // Nine single steps lead from record 0 to record 9, the first one of the second page, so the
    // table has to turn the page by itself and start with id 10.
    QTest::newRow("components down off the page") << 0 << (eightDowns + QStringList{"down"}) << 9 << "10" << 9
                                                  << true << true;
    // Page Down puts the cursor on record 9, and Up from there goes to record 8. The page turns
    // back and the cursor lands on its last row, not on its first.
    QTest::newRow("components back up a page") << 0 << QStringList{"pageDown", "up"} << 9 << "1" << 8 << true
                                               << true;
    QTest::newRow("stacks second page") << 1 << QStringList{"pageDown"} << 3 << "10" << 9 << true << false;
    QTest::newRow("IC trays one page") << 2 << none << 2 << "60" << 0 << true << false;
    // Ten panels leave one on the second page. Record 9 is the last of all, so this is the row
    // where Down itself must be disabled as well.
    QTest::newRow("panels second page") << 3 << QStringList{"pageDown"} << 1 << "10" << 9 << false << false;
    // The two rows expected here depend on the global g_nCalibType, which pcbReferencePoints
    // changes and sets back.
    QTest::newRow("PCB points, no paging") << 4 << none << 2 << "1" << 0 << true << false;
}

void TestFormFileEditView::pagingShowsNineRowsAPage()
{
    QFETCH(int, tab);
    QFETCH(QStringList, keys);
    QFETCH(int, rows);
    QFETCH(QString, firstCell);
    QFETCH(int, current);
    QFETCH(bool, downOn);
    QFETCH(bool, pageDownOn);

    // The numbers are 20 components, 12 stacks, 2 IC trays and 10 panels; the row expectations in
    // the data function are worked out from them and must change with them.
    WriteProgram(QStringLiteral("Paged.dpv"), 20, 12, 2, 10, false);
    FormFileEditView* page = Open(QStringLiteral("Paged.dpv"));
    QVERIFY(page);
    SetTab(page, tab);
    for (const QString& k : keys) {
        AeroButton* b = k == "down" ? page->m_pBtnDown
                        : k == "up" ? page->m_pBtnUp
                        : page->m_pBtnPageDown;
        // A disabled button swallows the click, so without this check a key that is wrongly off
        // would only show up later as a wrong row count.
        QVERIFY2(b->isEnabled(), qPrintable(k));
        Click(b);
    }
    QTableWidget* table = Table(page, tab);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->item(0, 0)->text(), firstCell);
    QCOMPARE(m_bench.Program()->GetCurrentIndex(FormFileEditView::TabKind(tab)), current);
    // GetCurrentIndex counts through the whole table and GetCursor within the shown page. After
    // "pageDown", "pageDown" on the components the index is 18 while the cursor, and with it the
    // selected row, is 0.
    QCOMPARE(table->currentRow(), m_bench.Program()->GetCursor(FormFileEditView::TabKind(tab)));
    QCOMPARE(page->m_pBtnDown->isEnabled(), downOn);
    QCOMPARE(page->m_pBtnPageDown->isEnabled(), pageDownOn);
}

// An array panel with twelve skipped boards: each is shown and can be
// chosen and deleted, also on the second page.
void TestFormFileEditView::arraySkipsBeyondTheEighthRowAreReachable()
{
    WriteProgram(QStringLiteral("Array.dpv"), 2, 1, 0, 12, true);
    FormFileEditView* page = Open(QStringLiteral("Array.dpv"));
    QVERIFY(page);
    SetTab(page, FormFileEditView::TAB_PB);
    QTableWidget* table = Table(page, FormFileEditView::TAB_PB);
    // The array definition is record 0 and the twelve skipped boards follow it, 13 records in all:
    // 9 on this page and 4 on the next. Row 1 is therefore the first one marked Skip.
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Skip"));
    QVERIFY(page->m_pBtnPageDown->isEnabled());
    Click(page->m_pBtnPageDown);
    QCOMPARE(table->rowCount(), 4); // records 9..12: boards 9..12 skipped
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("13"));

    // The last skipped board is deleted and the file follows.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(3, 1)).center());
    QCOMPARE(m_bench.Program()->GetCurrentIndex(TABLE_PB), 12);
    QVERIFY(page->m_pBtnDelete->isEnabled());
    // The Chinese text is the OK key of the question that Delete raises. The answer is armed first
    // because the click does not return until the dialog is closed.
    ModalDriver::Answer({QStringLiteral("确定")});
    Click(page->m_pBtnDelete);
    QCOMPARE(m_bench.Program()->GetPanelCount(), 12);
    // A separate manager reads the file from disk, so the count shows what was really written and
    // not what the page's own program holds.
    ProgramFileEditMgr reread(QStringLiteral("Array.dpv"), false);
    QCOMPARE(reread.GetPanelCount(), 12);
    S_Panel last;
    reread.GetPanelRecord(last, 11);
    QCOMPARE(last.ID, 12);
    QVERIFY(m_bench.window->m_bWorkFileSaved);
}

void TestFormFileEditView::cellsShowValuesAndRangeMarks()
{
    WriteProgram(QStringLiteral("Cells.dpv"), 3, 1, 0, 1, false);
    // The record is changed before the page is opened, so the table is filled from the new values
    // and needs no refresh.
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Cells.dpv"));
    S_EComponent c;
    p->GetEcRecord(c, 1);
    c.PHead = 3;
    c.X = -5;
    c.Angle = -18000;
    c.Height = 999;
    c.Skip = EC_SKIP | EC_USE_VISION;
    p->SetEcRecord(c, 1);
    QVERIFY(m_bench.window->OpenPage(kPageFileEditView));
    QTableWidget* table = Table(Page(), FormFileEditView::TAB_EC);
    const QColor badBack(255, 255, 0);
    QCOMPARE(table->item(1, 1)->background().color(), badBack);
    QCOMPARE(table->item(1, 1)->foreground().color(), QColor(255, 0, 0));
    // Lengths and angles are held in hundredths: -5 is shown as -0.05, and -18000 below as
    // -180.00.
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("-0.05"));
    QCOMPARE(table->item(1, 3)->background().color(), badBack);
    // -180.00 is still inside the range, so this cell keeps the grey of a skipped component. The X
    // cell in the same row is yellow, which shows that the range mark wins over the row's own
    // colour.
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("-180.00"));
    QCOMPARE(table->item(1, 5)->background().color(), QColor(202, 202, 202)); // skipped, in range
    QCOMPARE(table->item(1, 6)->text(), QStringLiteral("9.99"));
    QCOMPARE(table->item(0, 0)->background().color(), QColor(255, 210, 255)); // vision, no vacuum check
    QCOMPARE(table->item(0, 8)->text(), QStringLiteral("R1"));
}

// One operation on one tab: the records the manager and the re-read file
// hold afterwards, and the saved flag.
void TestFormFileEditView::recordOperationsReachTheFile_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("currentId");

    // Three components are written and the second is selected. New and Insert both end on id 4,
    // the first number not in use, so an inserted record does not take over the id of the selected
    // one.
    QTest::newRow("new component") << 0 << "new" << 4 << 4;
    QTest::newRow("insert component") << 0 << "insert" << 4 << 4;
    // Deleting the selected id 2 leaves ids 1 and 3, and the current record becomes id 1, the one
    // before the deleted record.
    QTest::newRow("delete component") << 0 << "delete" << 2 << 1;
    QTest::newRow("new stack") << 1 << "new" << 3 << 3;
    QTest::newRow("insert stack") << 1 << "insert" << 3 << 3;
    QTest::newRow("new panel") << 3 << "new" << 3 << 3;
    QTest::newRow("insert panel") << 3 << "insert" << 3 << 3;
    QTest::newRow("delete panel") << 3 << "delete" << 1 << 1;
}

void TestFormFileEditView::recordOperationsReachTheFile()
{
    QFETCH(int, tab);
    QFETCH(QString, op);
    QFETCH(int, count);
    QFETCH(int, currentId);

    WriteProgram(QStringLiteral("Ops.dpv"), 3, 2, 0, 2, false);
    FormFileEditView* page = Open(QStringLiteral("Ops.dpv"));
    QVERIFY(page);
    SetTab(page, tab);
    const int kind = FormFileEditView::TabKind(tab);
    QTableWidget* table = Table(page, tab);
    // Row 1 is neither the first nor the default record, so Insert and Delete have to honour the
    // selection.
    table->selectRow(1);
    // Cleared beforehand: the final check that it is set then proves that the operation saved the
    // program without the Save key.
    m_bench.window->m_bWorkFileSaved = false;
    if (op == "new") {
        QVERIFY(HoldSysValues(944, {0, 0})); // the PCB origin, as after a start
        Click(page->m_pBtnNew);
    } else if (op == "insert") {
        Click(page->m_pBtnInsert);
    } else {
        ModalDriver::Answer({QStringLiteral("确定")});
        Click(page->m_pBtnDelete);
    }

    // Read only after the click has returned, when the operation with its save and any dialog is
    // over.
    ProgramFileEditMgr reread(QStringLiteral("Ops.dpv"), false);
    const int current = m_bench.Program()->GetCurrentIndex(kind);
    int id = -1;
    if (kind == TABLE_EC) {
        QCOMPARE(m_bench.Program()->GetEcCount(false), count);
        QCOMPARE(reread.GetEcCount(false), count);
        S_EComponent c;
        m_bench.Program()->GetEcRecord(c, current);
        id = c.ID;
    } else if (kind == TABLE_ST) {
        QCOMPARE(m_bench.Program()->GetStackCount(), count);
        QCOMPARE(reread.GetStackCount(), count);
        S_Station s;
        m_bench.Program()->GetStackRecord(s, current);
        id = s.ID;
    } else {
        QCOMPARE(m_bench.Program()->GetPanelCount(), count);
        QCOMPARE(reread.GetPanelCount(), count);
        S_Panel b;
        m_bench.Program()->GetPanelRecord(b, current);
        id = b.ID;
    }
    QCOMPARE(id, currentId);
    QCOMPARE(table->currentRow(), m_bench.Program()->GetCursor(kind));
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    // Saving a program covers more than its own file: the system feed type file must have been
    // written along with it.
    QVERIFY(QFile::exists(QStringLiteral("SysParams/sysFeedTypeInfo.dpv")));
}

void TestFormFileEditView::deletingAnIcTrayStackTakesItsTrayAndComponents()
{
    WriteProgram(QStringLiteral("Trays.dpv"), 1, 3, 1, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Trays.dpv"));
    // Adds a second component and puts it on the first IC tray's stack id, so the stack to be
    // deleted has a component that depends on it. The first component sits elsewhere and must
    // survive.
    p->AddRecord(TABLE_EC, -1);
    S_EComponent c;
    p->GetEcRecord(c, 1);
    c.STNo = StackIds::kFirstIcTray;
    c.SetExplain(QStringLiteral("U1"));
    c.SetNote(QStringLiteral("QFP"));
    p->SetEcRecord(c, 1);
    QVERIFY(m_bench.window->OpenPage(kPageFileEditView));
    FormFileEditView* page = Page();
    SetTab(page, FormFileEditView::TAB_ST);
    // The tray's stack is the last of the three, so row 2 is the one whose deletion has to reach
    // into the tray and component tables.
    Table(page, FormFileEditView::TAB_ST)->selectRow(2);

    QString question;
    AnswerKeeping(&question);
    Click(page->m_pBtnDelete);
    // The question says that the stack goes together with its component and tray records; all
    // three tables are counted below to match: 3 stacks to 2, 1 tray to 0, 2 components to 1.
    QCOMPARE(question, QStringLiteral("删除该料栈及其对应的器件/托盘记录"));
    ProgramFileEditMgr reread(QStringLiteral("Trays.dpv"), false);
    QCOMPARE(reread.GetStackCount(), 2);
    QCOMPARE(reread.GetIcTrayCount(), 0);
    QCOMPARE(m_bench.Program()->GetEcCount(false), 1);
    QCOMPARE(reread.GetEcCount(false), 1);
}

void TestFormFileEditView::saveRefusesDuplicateStackIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("message");
    QTest::newRow("id 7") << 7 << "存在相同的料栈ID-7,请修改后再保存";
    // Zero and negative ids are compared like any others, so no value escapes the check as "not
    // set". The id is put after a dash in the message, hence the two dashes for -3.
    QTest::newRow("id 0") << 0 << "存在相同的料栈ID-0,请修改后再保存";
    QTest::newRow("id -3") << -3 << "存在相同的料栈ID--3,请修改后再保存";
}

void TestFormFileEditView::saveRefusesDuplicateStackIds()
{
    QFETCH(int, id);
    QFETCH(QString, message);
    WriteProgram(QStringLiteral("Dup.dpv"), 1, 2, 0, 1, false);
    const QByteArray before = ReadAll(FilePath(QStringLiteral("Dup")));
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Dup.dpv"));
    // Both stacks are given the same id through the manager, which accepts it. Duplicates are
    // caught at saving, not when a record is set.
    for (int i = 0; i < 2; ++i) {
        S_Station s;
        p->GetStackRecord(s, i);
        s.ID = id;
        p->SetStackRecord(s, i);
    }
    QVERIFY(m_bench.window->OpenPage(kPageFileEditView));
    m_bench.window->m_bWorkFileSaved = false;

    QString tip;
    AnswerKeeping(&tip);
    Click(Page()->m_pBtnSave);
    QCOMPARE(tip, message);
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    // The refusal has to come before the file is touched, so the bytes are compared with those
    // read at the start.
    QCOMPARE(ReadAll(FilePath(QStringLiteral("Dup"))), before);

    // Adding a record saves too: refused, the program stays marked unsaved.
    m_bench.window->m_bWorkFileSaved = true;
    // New on the panels tab changes nothing about the stacks, yet its save checks the whole
    // program and meets the same duplicate.
    SetTab(Page(), FormFileEditView::TAB_PB);
    AnswerKeeping(&tip);
    Click(Page()->m_pBtnNew);
    QCOMPARE(tip, message);
    // The flag was set to true just before, so it must be actively cleared: memory now holds a
    // panel that the file does not.
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    QCOMPARE(ReadAll(FilePath(QStringLiteral("Dup"))), before);
}

void TestFormFileEditView::failedWriteLeavesTheProgramUnsaved()
{
    WriteProgram(QStringLiteral("Lost.dpv"), 2, 1, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Lost.dpv"));
    QVERIFY(page);
    // The folder cannot take the file: a plain file stands where it was.
    QVERIFY(QDir(QStringLiteral("Files")).removeRecursively());
    // With a plain file named Files, no path below it can be created. This fails for every user,
    // while taking away write permission would not stop root.
    QFile blocker(QStringLiteral("Files"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_bench.window->m_bWorkFileSaved = false;

    Click(page->m_pBtnSave);
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    QVERIFY(!m_bench.sink.messages.isEmpty());

    // Saved once the folder is back.
    QVERIFY(QFile::remove(QStringLiteral("Files")));
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    // The folder is empty now, so this save has only the program in memory to write from. The
    // failed attempt must not have damaged or dropped it.
    Click(page->m_pBtnSave);
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    QVERIFY(QFile::exists(FilePath(QStringLiteral("Lost"))));
}

// The system stack files cannot be written: the program is written all
// the same, and stays unsaved until every file is.
void TestFormFileEditView::unwritableSysParamsStillWritesTheProgram()
{
    WriteProgram(QStringLiteral("Heads.dpv"), 2, 1, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Heads.dpv"));
    QVERIFY(page);
    ModalDriver::Answer({QStringLiteral("确定")});
    Click(page->m_pBtnCalib); // dual heads: the second component takes head 2
    // The dual-head key only changes memory. The program is therefore unsaved here, and head 2 can
    // reach the file only by the Save below.
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    QVERIFY(QDir(QStringLiteral("SysParams")).removeRecursively());
    QFile blocker(QStringLiteral("SysParams"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Click(page->m_pBtnSave);
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    QVERIFY(!m_bench.sink.messages.isEmpty());
    // The program file must already carry the new head although the flag still says unsaved, so
    // the flag stands for the program and the system files together.
    ProgramFileEditMgr reread(QStringLiteral("Heads.dpv"), false);
    S_EComponent c;
    reread.GetEcRecord(c, 1);
    QCOMPARE(int(c.PHead), 2);

    QVERIFY(QFile::remove(QStringLiteral("SysParams")));
    QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
    Click(page->m_pBtnSave);
    QVERIFY(m_bench.window->m_bWorkFileSaved);
}

// A save cut short (here by a file size limit, as by a full disk) leaves
// the file on disk as it was and the program marked unsaved.
void TestFormFileEditView::cutWriteKeepsTheOldFile()
{
    // 200 components make the program file much larger than the system stack files. That gap is
    // what lets one size limit stop the first and let the others pass.
    WriteProgram(QStringLiteral("Cut.dpv"), 200, 1, 0, 1, false);
    const QByteArray before = ReadAll(FilePath(QStringLiteral("Cut")));
    FormFileEditView* page = Open(QStringLiteral("Cut.dpv"));
    QVERIFY(page);
    m_bench.window->m_bWorkFileSaved = false;
    {
        rlimit old;
        getrlimit(RLIMIT_FSIZE, &old);
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error instead, as it would on a full disk.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // Only the soft limit is lowered; the hard one stays, so the process may raise it again
        // afterwards. A file of 20000 bytes, for example, would be stopped at 15000.
        limit.rlim_cur = rlim_t(before.size() * 3 / 4); // the stack files fit
        setrlimit(RLIMIT_FSIZE, &limit);
        Click(page->m_pBtnSave);
        // The limit holds for every file the process writes, so it is lifted straight after the
        // click. No check may stand between setting and lifting it: a failing QVERIFY returns at
        // once and would leave it in force.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    // The old bytes can only survive if the save does not cut the existing file before the new
    // contents are complete.
    QCOMPARE(ReadAll(FilePath(QStringLiteral("Cut"))), before);
    QVERIFY(m_bench.sink.messages.contains(QStringLiteral("WriteProgramFileInfo Failure!")));
}

void TestFormFileEditView::changedSystemOffsetsAreWrittenFromAnyTab()
{
    WriteProgram(QStringLiteral("Sys.dpv"), 1, 2, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Sys.dpv"));
    QVERIFY(page);
    // A plain save first, to show that the system offset file is written on a change and not with
    // every save.
    Click(page->m_pBtnSave);
    QVERIFY(!QFile::exists(QStringLiteral("SysParams/sysSTInfo.dpv"))); // nothing changed

    S_Station s;
    m_bench.Program()->GetStackRecord(s, 1);
    s.DeltX = 123;
    s.DeltY = -45;
    m_bench.Program()->SetSysStackOffset(s, 1);
    // The offsets belong to the stacks, but the save is made from the components tab, so the page
    // may not tie their writing to the tab on view.
    SetTab(page, FormFileEditView::TAB_EC);
    Click(page->m_pBtnSave);
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    ProgramFileEditMgr reread(QStringLiteral("Sys.dpv"), false);
    S_StOffset off;
    // Offsets are looked up by stack id less one, not by the row in the stack table: stack 2 uses
    // entry 1. A renumbered or sorted stack would otherwise get another one's offset.
    reread.GetSysStackOffset(off, s.ID - 1);
    QCOMPARE(off.DetaX, 123);
    QCOMPARE(off.DetaY, -45);
    // Writing must also clear the change mark, or each later save would write the offsets again.
    QVERIFY(!m_bench.Program()->SysStackOffsetsChanged());
}

void TestFormFileEditView::singleBoardCopyGuard_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("confirmKey");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("written");

    // An empty entry leaves the offered name as it is, and "<clear>" empties the box and types
    // nothing. The confirm key is what is pressed when the target exists: the fourth row cancels,
    // the fifth confirms.
    QTest::newRow("offered name") << QString() << QString() << QString() << QString() << true;
    QTest::newRow("empty name") << "<clear>" << QString() << QString() << "文件名不能为空" << false;
    QTest::newRow("own program") << "ARR" << QString() << QString() << "不能覆盖正在编辑的工作文件" << false;
    QTest::newRow("existing, kept") << "OTHER" << "OTHER" << "取消" << QString() << false;
    QTest::newRow("existing, replaced") << "OTHER" << "OTHER" << "确定" << QString() << true;
}

void TestFormFileEditView::singleBoardCopyGuard()
{
    QFETCH(QString, entry);
    QFETCH(QString, existing);
    QFETCH(QString, confirmKey);
    QFETCH(QString, tip);
    QFETCH(bool, written);

    WriteProgram(QStringLiteral("ARR.dpv"), 2, 1, 0, 0, true);
    const QByteArray own = ReadAll(FilePath(QStringLiteral("ARR")));
    // The existing target is a byte copy of the array program. Replacing it with a single board
    // changes the contents, so a comparison of bytes is enough to tell kept from replaced.
    if (!existing.isEmpty())
        QVERIFY(QFile::copy(FilePath(QStringLiteral("ARR")), FilePath(existing)));
    FormFileEditView* page = Open(QStringLiteral("ARR.dpv"));
    QVERIFY(page);
    SetTab(page, FormFileEditView::TAB_PB);
    // One button, m_pBtnCalib, has a different job on each tab: dual heads for components, the
    // stack number for stacks, and here, for an array, making the single board.
    QCOMPARE(page->m_pBtnCalib->text(), QStringLiteral("生成单板"));
    const QString target = entry.isEmpty() || entry == "<clear>" ? QStringLiteral("ARR_single") : entry;
    // Read before the click but after the copy above, so it holds the target's state just before
    // the operation, whether or not the file exists.
    const QByteArray before = ReadAll(FilePath(target));

    QString shownTip;
    QString offered;
    ModalDriver::WhenModal([&](QWidget* dlg) {
        offered = ModalDriver::Entry(dlg)->text();
        // Runs while the name dialog is open. The offered name is read first, since clearing the
        // box would lose it.
        if (!entry.isEmpty()) {
            ModalDriver::Entry(dlg)->clear();
            if (entry != "<clear>")
                ModalDriver::Type(dlg, entry);
        }
        // OK in the name dialog may raise a second dialog before Press returns, so its answer is
        // armed first. No row has both a tip and a confirm key, so at most one is armed.
        if (!tip.isEmpty())
            AnswerKeeping(&shownTip);
        if (!confirmKey.isEmpty())
            AnswerKeeping(&shownTip, confirmKey);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    m_bench.window->m_bWorkFileSaved = false;
    Click(page->m_pBtnCalib);

    QCOMPARE(offered, QStringLiteral("ARR_single"));
    if (!tip.isEmpty())
        QCOMPARE(shownTip, tip);
    QCOMPARE(ReadAll(FilePath(QStringLiteral("ARR"))), own);
    QCOMPARE(ReadAll(FilePath(target)) != before, written);
    if (written) {
        ProgramFileEditMgr copy(target, false);
        QCOMPARE(copy.GetPanelType(), int(PANEL_COORD));
        // The copy lists every board's components by coordinates instead of a repeat: 2 components
        // on 16 boards give 32 records.
        QCOMPARE(copy.GetEcCount(false), 2 * 16);
    }
    QVERIFY(!m_bench.window->m_bWorkFileSaved); // the program itself is not saved
}

void TestFormFileEditView::stackNumberEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("newId");
    // 45 lies between 29 and 60, which are both accepted, so the valid numbers have a gap and a
    // check of lowest and highest alone would not do. A newId of -1 marks a refused entry.
    QTest::newRow("45 refused") << "45" << -1;
    QTest::newRow("0 refused") << "0" << -1;
    QTest::newRow("60 accepted") << "60" << 60;
    QTest::newRow("29 accepted") << "29" << 29;
}

void TestFormFileEditView::stackNumberEntry()
{
    QFETCH(QString, entry);
    QFETCH(int, newId);
    WriteProgram(QStringLiteral("Ren.dpv"), 2, 2, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Ren.dpv"));
    QVERIFY(page);
    SetTab(page, FormFileEditView::TAB_ST);
    Table(page, FormFileEditView::TAB_ST)->selectRow(0);
    m_bench.window->m_bWorkFileSaved = true;

    QString tip;
    // The second argument asks for the refusal's text and is passed only when a refusal is
    // expected; an accepted number raises no second dialog.
    TypeAndConfirm(entry, newId < 0 ? &tip : nullptr);
    Click(page->m_pBtnCalib);
    // Checked ahead of the split, so the flag is expected to drop for refused entries as well,
    // although the stack then keeps its id 1.
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    S_Station s0, s1;
    m_bench.Program()->GetStackRecord(s0, 0);
    m_bench.Program()->GetStackRecord(s1, 1);
    if (newId < 0) {
        QCOMPARE(tip, QStringLiteral("参数设置不在范围内"));
        QCOMPARE(s0.ID, 1);
        return;
    }
    // Sorted by id: stack 2 first, then the renumbered one; its components follow it.
    QCOMPARE(s0.ID, 2);
    QCOMPARE(s1.ID, newId);
    S_EComponent c;
    m_bench.Program()->GetEcRecord(c, 0);
    // Component 0 was on stack 1. Its stack number has to change with the stack, or it would point
    // to a stack that no longer exists.
    QCOMPARE(int(c.STNo), newId);
    QCOMPARE(Table(page, FormFileEditView::TAB_ST)->item(1, 0)->text(), QString::number(newId));
}

void TestFormFileEditView::leavingUnsavedAsksAndSavesThisProgram()
{
    WriteProgram(QStringLiteral("Leave.dpv"), 2, 1, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Leave.dpv"));
    QVERIFY(page);
    // Dual heads change the program without saving.
    ModalDriver::Answer({QStringLiteral("确定")});
    Click(page->m_pBtnCalib);
    QVERIFY(!m_bench.window->m_bWorkFileSaved);

    QString question;
    AnswerKeeping(&question);
    m_bench.window->GoBack();
    QCOMPARE(question, QStringLiteral("工作文件未保存,是否保存？"));
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    // The flag alone would not tell which program was saved, so the file is read back and must
    // hold the head set by the dual-head key.
    ProgramFileEditMgr reread(QStringLiteral("Leave.dpv"), false);
    S_EComponent c;
    reread.GetEcRecord(c, 1);
    QCOMPARE(int(c.PHead), 2);
}

void TestFormFileEditView::leavingStaysWhenTheSaveDidNotHappen_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused by the checks") << true;
    QTest::newRow("the write fails") << false;
}

// Back, OK, and the save is refused or fails: the page stays with the
// program as edited and unsaved, and the next Back asks again; Cancel then
// leaves without writing.
void TestFormFileEditView::leavingStaysWhenTheSaveDidNotHappen()
{
    QFETCH(bool, refused);
    WriteProgram(QStringLiteral("Keep.dpv"), 2, 2, 0, 1, false);
    const QByteArray before = ReadAll(FilePath(QStringLiteral("Keep")));
    // A guarded pointer, because the page is destroyed by the second Back and the test then waits
    // for it to become null.
    QPointer<FormFileEditView> page = Open(QStringLiteral("Keep.dpv"));
    QVERIFY(page);
    ModalDriver::Answer({QStringLiteral("确定")});
    Click(page->m_pBtnCalib); // dual heads: the second component takes head 2
    QString folder = QStringLiteral("Files");
    if (refused) {
        S_Station s;
        m_bench.Program()->GetStackRecord(s, 1);
        // Gives the second stack the id of the first, so the save checks refuse the program and no
        // write is tried.
        s.ID = 1;
        m_bench.Program()->SetStackRecord(s, 1);
    } else {
        // The folder is moved aside, not deleted, so that the old file can still be compared while
        // a plain file blocks its usual place.
        folder = QStringLiteral("Files.away");
        QVERIFY(QDir().rename(QStringLiteral("Files"), folder));
        QFile blocker(QStringLiteral("Files"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Cleared so that a message found after Back comes from this failed save and not from the
    // preparation.
    m_bench.sink.messages.clear();

    QString question;
    QString tip;
    // With a refusal, a second dialog follows the question. Its answer is armed inside the
    // handler, before OK is pressed, because it opens while the first press is still running.
    ModalDriver::WhenModal([&](QWidget* dlg) {
        question = DialogText(dlg);
        if (refused)
            AnswerKeeping(&tip);
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    m_bench.window->GoBack();
    QCOMPARE(question, QStringLiteral("工作文件未保存,是否保存？"));
    if (refused)
        QCOMPARE(tip, QStringLiteral("保存失败，(存在相同的料栈或标识，注释有空值)"));
    else
        QVERIFY(!m_bench.sink.messages.isEmpty());
    // The same page object must still be current. A new page of the same kind would pass the id
    // check below but not this one.
    QCOMPARE(m_bench.window->CurrentPageEntry().page, page.data());
    QCOMPARE(m_bench.window->CurrentPageId(), int(kPageFileEditView));
    QVERIFY(page->isVisible());
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    S_EComponent c;
    m_bench.Program()->GetEcRecord(c, 1);
    QCOMPARE(int(c.PHead), 2);
    QCOMPARE(ReadAll(folder + QStringLiteral("/Keep.dpv")), before);

    question.clear();
    // This is the Cancel key: it leaves the page and gives up the changes, so the file must still
    // equal the first reading.
    AnswerKeeping(&question, QStringLiteral("取消"));
    m_bench.window->GoBack();
    QCOMPARE(question, QStringLiteral("工作文件未保存,是否保存？"));
    QCOMPARE(m_bench.window->CurrentPageId(), int(kPageHome));
    // The page goes away only after control returns to the event loop, so this waits instead of
    // checking at once.
    QTRY_VERIFY(page.isNull());
    QCOMPARE(ReadAll(folder + QStringLiteral("/Keep.dpv")), before);
    if (!refused) {
        // The blocking file is removed first, as the rename fails while something of that name
        // exists.
        QVERIFY(QFile::remove(QStringLiteral("Files")));
        QVERIFY(QDir().rename(folder, QStringLiteral("Files")));
    }
}

void TestFormFileEditView::headerSortsMarkTheProgramUnsaved()
{
    WriteProgram(QStringLiteral("Sort.dpv"), 3, 1, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Sort.dpv"));
    QVERIFY(page);
    QTableWidget* table = Table(page, FormFileEditView::TAB_EC);
    QHeaderView* header = table->horizontalHeader();
    // The direction is static, shared by all pages and kept from one test to the next, so it is
    // set here to make the first click sort upwards.
    FormFileEditView::s_bEcSortAscending = true;

    emit header->sectionClicked(5); // angle: not a sort key
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    // The rows are already in the order 1, 2, 3, yet the program counts as changed. The signal is
    // emitted directly, which needs no mouse position on the header.
    emit header->sectionClicked(0);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1"));
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    emit header->sectionClicked(0);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("3"));
    S_EComponent c;
    // The sort moves the records of the program itself, not just the rows on view, which is why it
    // has to be saved.
    m_bench.Program()->GetEcRecord(c, 0);
    QCOMPARE(int(c.ID), 3);
}

// Component reference points on an array of 3 x 2 boards, pitch (80, 50)
// mm: point 1 nearest (smallest X, largest Y) moved to the last row of
// boards, point 2 nearest (largest X, smallest Y) moved to the last column,
// point 3 nearest (smallest X, smallest Y); then the mark points. A shift
// beyond 32 bits is computed in 64 and ends at the field's limit.
void TestFormFileEditView::pcbReferencePoints_data()
{
    QTest::addColumn<int>("pitchX");
    QTest::addColumn<int>("pitchY");
    QTest::addColumn<int>("numX");
    QTest::addColumn<int>("numY");
    QTest::addColumn<int>("point1Y");
    QTest::addColumn<int>("point2X");
    // The step is the pitch times the boards less one: 4000 + 5000 * 1 = 9000 for point 1 and 5000
    // + 8000 * 2 = 21000 for point 2.
    QTest::newRow("3 x 2 boards") << 8000 << 5000 << 3 << 2 << 4000 + 5000 << 5000 + 16000;
    // Point 1 comes to 4000 + 20000000 * 199 = 3980004000, above INT32_MAX, and point 2 to 5000 -
    // 20000000 * 299 = -5979995000, below INT32_MIN. One overflows upwards and the other
    // downwards, so both limits are tested.
    QTest::newRow("far pitches") << -20000000 << 20000000 << 300 << 200 << int(INT32_MAX) << int(INT32_MIN);
}

void TestFormFileEditView::pcbReferencePoints()
{
    QFETCH(int, pitchX);
    QFETCH(int, pitchY);
    QFETCH(int, numX);
    QFETCH(int, numY);
    WriteProgram(QStringLiteral("Ref.dpv"), 4, 1, 0, 0, true);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Ref.dpv"));
    // In order these are R1 to R4. The corners are made from the extremes 900, 5000 and 900, 4000:
    // R3 and R2 lie exactly on theirs, R1 is nearest to (900, 900), and R4 in the middle must
    // never be chosen.
    const QPoint at[] = {{1000, 1000}, {5000, 900}, {900, 4000}, {3000, 3000}};
    for (int i = 0; i < 4; ++i) {
        S_EComponent c;
        p->GetEcRecord(c, i);
        c.X = at[i].x();
        c.Y = at[i].y();
        p->SetEcRecord(c, i);
    }
    S_Panel def;
    p->GetPanelRecord(def, 0);
    def.X = pitchX;
    def.Y = pitchY;
    def.NumX = numX;
    def.NumY = numY;
    p->SetPanelRecord(def, 0);
    QVERIFY(m_bench.window->OpenPage(kPageFileEditView));
    FormFileEditView* page = Page();
    SetTab(page, FormFileEditView::TAB_PCB);
    // The global is changed while the tab is already on view, so the page leaves the tab and
    // enters it again to work out the points for three instead of two.
    g_nCalibType = 3;
    SetTab(page, FormFileEditView::TAB_EC);
    SetTab(page, FormFileEditView::TAB_PCB);

    S_PcbCalib calib;
    p->GetPcbCalib(calib);
    QCOMPARE(int(calib.nType), 0);
    QCOMPARE(calib.Points[0].X, 900);
    QTEST(int(calib.Points[0].Y), "point1Y");
    QCOMPARE(calib.Points[0].Note, QStringLiteral("R3"));
    QTEST(int(calib.Points[1].X), "point2X");
    QCOMPARE(calib.Points[1].Y, 900);
    QCOMPARE(calib.Points[2].X, 1000);
    QCOMPARE(calib.Points[2].Note, QStringLiteral("R1"));
    QCOMPARE(Table(page, FormFileEditView::TAB_PCB)->rowCount(), 3);
    QVERIFY(!page->m_pBtnEdit->isEnabled());
    // Points derived from components are a result of the program and not an edit, so showing the
    // tab leaves the flag alone. Changing the type below is an edit and clears it.
    QVERIFY(m_bench.window->m_bWorkFileSaved);

    // Switches from components to mark points. The button then names the way back, to using
    // components, and the points can be edited since they are no longer derived.
    Click(page->m_pBtnType);
    p->GetPcbCalib(calib);
    QCOMPARE(int(calib.nType), 1);
    QCOMPARE(calib.Points[2].Note, QStringLiteral("Mark3"));
    QCOMPARE(page->m_pBtnType->text(), QStringLiteral("使用器件"));
    QVERIFY(page->m_pBtnEdit->isEnabled());
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    // Put back because the global outlives this row, and the tab shows as many points as it says.
    g_nCalibType = 2;
}

void TestFormFileEditView::saveBlinksWhileUnsaved()
{
    WriteProgram(QStringLiteral("Blink.dpv"), 1, 1, 0, 1, false);
    FormFileEditView* page = Open(QStringLiteral("Blink.dpv"));
    QVERIFY(page);
    const QColor grey(175, 175, 175), yellow(255, 255, 0);
    m_bench.window->m_bWorkFileSaved = false;
    // Yellow first, then grey: seeing both in turn proves a blink and not just a change of colour.
    // The time limits grow with TimeScale for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(page->m_pBtnSave->m_colorFill, yellow, 3000 * TimeScale());
    QTRY_COMPARE_WITH_TIMEOUT(page->m_pBtnSave->m_colorFill, grey, 3000 * TimeScale());
    Click(page->m_pBtnSave);
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    // Grey is also one of the two blink colours, so a look right after the save would prove
    // little; the wait gives a blink that is still running time to show.
    QTest::qWait(1100);
    QCOMPARE(page->m_pBtnSave->m_colorFill, grey);
}

// Open, change, change back, save: the file is the same outside its date
// and time lines; saved again after a reopen it stays the same.
void TestFormFileEditView::roundTripKeepsTheFile()
{
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/trays.dpv"), QStringLiteral("Files/trays.dpv")));
    const QByteArray original = ReadAll(QStringLiteral("Files/trays.dpv"));
    FormFileEditView* page = Open(QStringLiteral("trays.dpv"));
    QVERIFY(page);
    SetTab(page, FormFileEditView::TAB_ST);
    // New adds a fifth stack and makes it the current one, so the Delete below removes just that
    // stack. Both save, and the file must be back at its four stacks without traces.
    Click(page->m_pBtnNew);
    QCOMPARE(m_bench.Program()->GetStackCount(), 5);
    ModalDriver::Answer({QStringLiteral("确定")});
    Click(page->m_pBtnDelete);
    QCOMPARE(m_bench.Program()->GetStackCount(), 4);
    const QByteArray saved = ReadAll(QStringLiteral("Files/trays.dpv"));
    QCOMPARE(WithoutStamp(saved), WithoutStamp(original));

    // No answer is armed for Back: both operations have saved, so no question comes. The page is
    // then opened anew, as the old pointer is no longer valid.
    m_bench.window->GoBack();
    page = Open(QStringLiteral("trays.dpv"));
    Click(page->m_pBtnSave);
    QCOMPARE(WithoutStamp(ReadAll(QStringLiteral("Files/trays.dpv"))), WithoutStamp(original));
}

void TestFormFileEditView::pictures_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestFormFileEditView::pictures()
{
    QFETCH(QString, language);
    // Stands before the page is built and lives until the end of the row, so the language holds
    // through all the pictures.
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
    // Registers all pages of the program here, in the last test, so the tests before it run with
    // the work-file and edit pages registered by initTestCase.
    RegisterPages();
    WriteProgram(QStringLiteral("Picture.dpv"), 12, 5, 2, 3, false);
    FormFileEditView* page = Open(QStringLiteral("Picture.dpv"));
    QVERIFY(page);
    // Indexed by tab number, so the names must keep the order of the tabs and there must be one
    // for each up to TAB_COUNT.
    const char* names[] = {"components", "stacks", "ictrays", "panels", "pcb"};
    for (int tab = 0; tab < FormFileEditView::TAB_COUNT; ++tab) {
        SetTab(page, tab);
        // Lets the layout and paint events caused by the tab change run before the window is
        // grabbed.
        QCoreApplication::processEvents();
        // The calibration dialog is registered: its key works on every tab.
        QVERIFY2(page->m_pBtnCalib->isEnabled(), names[tab]);
        const QString file = QStringLiteral(SMT_BINARY_DIR "/screens/FormFileEditView_%1_%2.png").arg(names[tab], language);
        QVERIFY(m_bench.window->grab().toImage().save(file));
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it for the test to link.
QTEST_MAIN(TestFormFileEditView)
#include "tst_formfileeditview.moc"
