// The file browser: every file of "Files" ten a page in lower case, the
// moves across pages, and delete, copy and rename on the file's own name
// (with the CSV list's delete, which removes a file the same way).

#include "FilesFixture.h"
#include "files/FormConvertFile.h"
#include "files/FormFileView.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "tests/common/FolderRefusingChanges.h"
#include "tests/common/OperatorWatch.h"

#include <QFileInfo>
#include <QTableWidget>

using namespace FilesFixture;

namespace {

// The tests work the page through its buttons and table rows, as an operator would, then compare
// three things: its cursor fields, the cells on show and the files on disk. Most write their files
// first and then call Open(), which reuses the test's window or makes one, and hands back the page
// once pending events are handled. A click that leads to a dialog returns only after that dialog
// closes, so whatever answers it has to be set up before the click. cleanup() closes the window
// after each test, so the next one starts with its own.
QTableWidget* Table(const FormFileView* page)
{
    return page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// A tap on a row, as the operator makes it.
void ClickRow(const FormFileView* page, int row)
{
    QTableWidget* t = Table(page);
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the table itself. The row counts from the top of the current page, and its cell in column 1
    // must exist.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 1)).center());
}

// Reads only the rows of the current page, top to bottom. Each cell must hold an item, since none
// is checked for null.
QStringList Column(const FormFileView* page, int column)
{
    QStringList texts;
    const QTableWidget* t = Table(page);
    for (int r = 0; r < t->rowCount(); ++r)
        texts << t->item(r, column)->text();
    return texts;
}

// Takes the name from the page's file list, not from the table: page start 10 and cursor 9 give
// entry 19. An index outside the list, as with no files, gives a null string. The name is the
// lower-case one on show, not the one on disk.
QString Selected(const FormFileView* page)
{
    const int k = page->m_nPageStart + page->m_nCursor;
    return k >= 0 && k < page->m_vecFiles.size() ? page->m_vecFiles[k].name : QString();
}

// Types `text` into the next keyboard and presses OK, or Cancel for a null
// text; `then` runs first, while the keyboard is still open (to watch for
// what follows it).
ModalDriver::Pending Keyboard(const QString& text, QString* initial = nullptr,
                              std::function<void()> then = nullptr)
{
    // This only registers the answer and returns; the lambda runs once a dialog is open. `initial`
    // is kept as a pointer, so the caller's string must still exist then.
    return ModalDriver::WhenModal([text, initial, then](QWidget* kb) {
        // Read before setText() below replaces the text the page proposed.
        if (initial)
            *initial = ModalDriver::Entry(kb)->text();
        if (then)
            then();
        // Null and empty differ here: QString() presses Cancel, while an empty string that is not
        // null is entered and confirmed with OK.
        if (text.isNull()) {
            ModalDriver::Press(kb, QString::fromUtf8("取消"));
            return;
        }
        ModalDriver::Entry(kb)->setText(text);
        ModalDriver::Press(kb, QString::fromUtf8("确定"));
    });
}

} // namespace

class TestFileView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void emptyFolder();
    void listsEveryFileInLowerCase();
    void pagingOverTwentyFiveFiles();
    void deleteTheOnlyFileOfTheLastPage();
    void deleteAsksAndRemovesTheFileOnDisk();
    void deleteMakesAReadOnlyFileOwnerWritable_data();
    void deleteMakesAReadOnlyFileOwnerWritable();
    void copyNamesAndSelectsTheCopy();
    void copyOverAnExistingCopyAsksForAName();
    void copyKeepsCaseAndOddNames();
    void rename_data();
    void rename();

private:
    FormFileView* Open();
    FormSmt* m_window = nullptr;
};

void TestFileView::initTestCase()
{
    SetUpOnce();
}

// Qt Test calls this after every test function and every data row, also when a failed check made
// the test return early.
void TestFileView::cleanup()
{
    CloseWindow(m_window);
}

// Returns null when the window does not open the page or the current page is of another class, so
// callers can check the result before using it.
FormFileView* TestFileView::Open()
{
    if (!m_window)
        m_window = OpenWindow();
    if (!m_window->OpenPage(kPageFileView))
        return nullptr;
    auto* page = qobject_cast<FormFileView*>(m_window->CurrentPageEntry().page);
    QCoreApplication::processEvents();
    return page;
}

void TestFileView::emptyFolder()
{
    m_window = OpenWindow();
    FormFileView* page = Open();
    QVERIFY(page);
    QCOMPARE(m_window->GetTitleText(), QString::fromUtf8("文件查看"));
    QCOMPARE(Table(page)->rowCount(), 0);
    for (AeroButton* b : {page->m_pBtnDel, page->m_pBtnCopy, page->m_pBtnRename, page->m_pBtnUp,
                          page->m_pBtnPageUp, page->m_pBtnPageDown, page->m_pBtnDown})
        QVERIFY(!b->isEnabled());
}

void TestFileView::listsEveryFileInLowerCase()
{
    m_window = OpenWindow();
    // Five bytes, to be found again as "5" in the size column.
    WriteFile(QStringLiteral("Files/Board.DPV"), QByteArray(5, 'x'));
    WriteFile(QStringLiteral("Files/a.csv"));
    WriteFile(QStringLiteral("Files/notes"));
    WriteFile(QStringLiteral("Files/.hidden"));
    // A folder with a program's suffix, which must stay out of the list just as the dot file does.
    QDir().mkpath(QStringLiteral("Files/dir.dpv"));
    FormFileView* page = Open();
    // The order ignores case: by character code "Board.DPV" would come before "a.csv".
    QCOMPARE(Column(page, 1), QStringList({"a.csv", "board.dpv", "notes"}));
    QCOMPARE(Column(page, 0), QStringList({"1", "2", "3"}));
    QCOMPARE(Column(page, 2)[1], QStringLiteral("5"));
    // Each entry holds both names: `name` in lower case for show, `fileName` as the disk has it.
    QCOMPARE(page->m_vecFiles[1].fileName, QStringLiteral("Board.DPV"));
    // Entry 0 is a.csv, and even that is not marked as CSV in this list.
    QVERIFY(!page->m_vecFiles[0].isCsv);
    const QDateTime time = QFileInfo(QStringLiteral("Files/notes")).lastModified();
    QCOMPARE(Column(page, 3)[2], time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void TestFileView::pagingOverTwentyFiveFiles()
{
    m_window = OpenWindow();
    for (int i = 0; i < 25; ++i)
        WriteFile(QStringLiteral("Files/f%1.dpv").arg(i, 2, 10, QLatin1Char('0')));
    FormFileView* page = Open();
    QCOMPARE(page->LastPageStart(), 20);
    QVERIFY(!page->m_pBtnUp->isEnabled());
    QVERIFY(!page->m_pBtnPageUp->isEnabled());

    // Down across the page edge, then page down from row 9 of the second
    // page to the last row of the last page.
    for (int i = 0; i < 10; ++i)
        page->m_pBtnDown->click();
    // Ten steps down from entry 0 reach entry 10, which is row 0 of the page starting at 10.
    QCOMPARE(page->m_nPageStart, 10);
    QCOMPARE(page->m_nCursor, 0);
    ClickRow(page, 9);
    QCOMPARE(page->m_nCursor, 9);
    page->m_pBtnPageDown->click();
    QCOMPARE(page->m_nPageStart, 20);
    // The last page holds entries 20 to 24, so row 9 does not exist there and the cursor stops at
    // row 4.
    QCOMPARE(page->m_nCursor, 4);
    QCOMPARE(Column(page, 0), QStringList({"21", "22", "23", "24", "25"}));
    QVERIFY(!page->m_pBtnPageDown->isEnabled());
    QVERIFY(!page->m_pBtnDown->isEnabled());

    // Up from row 0 goes to row 9 of the page before.
    ClickRow(page, 0);
    page->m_pBtnUp->click();
    QCOMPARE(page->m_nPageStart, 10);
    QCOMPARE(page->m_nCursor, 9);
    QCOMPARE(Selected(page), QStringLiteral("f19.dpv"));
    page->m_pBtnPageUp->click();
    QCOMPARE(page->m_nPageStart, 0);
    // Moving by a whole page keeps the row where the target page has it: entry 19 becomes entry 9.
    QCOMPARE(page->m_nCursor, 9);
}

void TestFileView::deleteTheOnlyFileOfTheLastPage()
{
    m_window = OpenWindow();
    for (int i = 0; i < 21; ++i)
        WriteFile(QStringLiteral("Files/f%1.dpv").arg(i, 2, 10, QLatin1Char('0')));
    FormFileView* page = Open();
    // Two pages down lead from 0 over 10 to 20, where f20.dpv stands alone.
    page->m_pBtnPageDown->click();
    page->m_pBtnPageDown->click();
    QCOMPARE(page->m_nPageStart, 20);
    QCOMPARE(page->m_nCursor, 0);
    // Answers the delete question with yes, so it must exist before the click.
    OperatorWatch confirmed(true);
    page->m_pBtnDel->click();
    QVERIFY(!QFile::exists(QStringLiteral("Files/f20.dpv")));
    QCOMPARE(page->m_nFileCount, 20);
    // With 20 files left, a page starting at 20 would be empty. The selection falls back to the
    // new last entry, 19, which is page start 10 plus row 9.
    QCOMPARE(page->m_nPageStart, 10);
    QCOMPARE(page->m_nCursor, 9);
    QCOMPARE(Selected(page), QStringLiteral("f19.dpv"));
}

void TestFileView::deleteAsksAndRemovesTheFileOnDisk()
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/Keep.dpv"));
    WriteFile(QStringLiteral("Files/Locked.DPV"));
    QFile::setPermissions(QStringLiteral("Files/Locked.DPV"), QFileDevice::ReadOwner);
    FormFileView* page = Open();
    ClickRow(page, 1);

    OperatorWatch watch;
    // A dialog of the page's own would be closed here and seen in `shown`.
    const ModalDriver::Pending stray = ModalDriver::WhenModal(ModalDriver::CloseDialog);
    page->m_pBtnDel->click();
    // Dropped before the second delete, so that it cannot act on a later dialog.
    ModalDriver::Cancel(stray);
    const QStringList asked{QString::fromUtf8("删除当前文件，确认则执行操作")};
    QCOMPARE(watch.dialogs.questions, asked);
    QCOMPARE(watch.shown.names, QStringList());
    QVERIFY(QFile::exists(QStringLiteral("Files/Locked.DPV")));

    // The first click was answered with no and left the file alone. The recorded questions add up,
    // so after the second click the same text is expected twice.
    watch.dialogs.SetAnswer(true);
    page->m_pBtnDel->click();
    QCOMPARE(watch.dialogs.questions, asked + asked);
    QCOMPARE(watch.dialogs.tips, QStringList());
    QCOMPARE(Entries(QStringLiteral("Files")), QStringList({"Keep.dpv"}));
    QCOMPARE(Column(page, 1), QStringList({"keep.dpv"}));
    QCOMPARE(page->m_nCursor, 0);
}

void TestFileView::deleteMakesAReadOnlyFileOwnerWritable_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("file");
    QTest::newRow("file browser") << int(kPageFileView) << "Locked.DPV";
    QTest::newRow("CSV list") << int(kPageConvertFile) << "Locked.csv";
}

void TestFileView::deleteMakesAReadOnlyFileOwnerWritable()
{
    // Where the read-only mark stops a removal (Windows), the delete takes
    // it off first; seen here where the folder refuses the removal: the
    // file stays, listed again, writable by its owner and as readable as it
    // was. The CSV list deletes the same way.
    QFETCH(int, pageId);
    QFETCH(QString, file);
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/") + file);
    QVERIFY(m_window->OpenPage(pageId));
    QCoreApplication::processEvents();
    // The file count and list are reached through the base class common to both pages; the delete
    // button is a member of each page class, hence the casts by page id below.
    auto* page = qobject_cast<FileTablePage*>(m_window->CurrentPageEntry().page);
    QVERIFY(page);
    AeroButton* del = pageId == kPageFileView ? static_cast<FormFileView*>(page)->m_pBtnDel
                                              : static_cast<FormConvertFile*>(page)->m_pBtnDel;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
    const auto mode = ModeAfterRefusedRemoval(QStringLiteral("Files/") + file, readOnly, [del] {
        // Lives inside the lambda, so the question is confirmed exactly while the removal is being
        // refused.
        OperatorWatch confirmed(true);
        del->click();
    });
    if (!mode)
        QSKIP("no way to make a folder refuse a removal here");
    QCOMPARE(page->m_nFileCount, 1);
    QCOMPARE(page->m_vecFiles[0].name, file.toLower());
    // Only the owner's write bit is added: the group's read bit survives, and nobody else gains
    // write access.
    QCOMPARE(*mode, readOnly | QFile::WriteOwner);
}

void TestFileView::copyNamesAndSelectsTheCopy()
{
    m_window = OpenWindow();
    // Each file contains its own name, so the content of a copy tells which file it came from.
    for (const char* n : {"a.dpv", "b.dpv", "c.dpv"})
        WriteFile(QStringLiteral("Files/") + QLatin1String(n), n);
    FormFileView* page = Open();
    // No row is clicked first: a freshly opened page has its first file selected.
    page->m_pBtnCopy->click(); // a.dpv
    QCOMPARE(ReadFile(QStringLiteral("Files/aCopy.dpv")), QByteArray("a.dpv"));
    QCOMPARE(Selected(page), QStringLiteral("acopy.dpv"));
    QCOMPARE(Column(page, 1), QStringList({"a.dpv", "acopy.dpv", "b.dpv", "c.dpv"}));
}

void TestFileView::copyOverAnExistingCopyAsksForAName()
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/a.dpv"), "program a");
    WriteFile(QStringLiteral("Files/aCopy.dpv"), "older copy");
    WriteFile(QStringLiteral("Files/b.dpv"), "program b");
    FormFileView* page = Open();

    QString initial;
    OperatorWatch watch;
    Keyboard(QStringLiteral("b"), &initial);
    page->m_pBtnCopy->click();
    QCOMPARE(watch.dialogs.tips, QStringList({QString::fromUtf8("该文件已存在，请重新命名！")}));
    // The keyboard proposes the original's base name, "a", not the "aCopy" that was taken.
    QCOMPARE(initial, QStringLiteral("a"));
    // b.dpv is replaced without a question; the older copy stays.
    QCOMPARE(ReadFile(QStringLiteral("Files/b.dpv")), QByteArray("program a"));
    QCOMPARE(ReadFile(QStringLiteral("Files/aCopy.dpv")), QByteArray("older copy"));
    QCOMPARE(Selected(page), QStringLiteral("b.dpv"));

    // Cancel and an empty name copy nothing.
    for (const QString& answer : {QString(), QStringLiteral("")}) {
        // The copy before selected b.dpv. Row 0 is a.dpv, whose copy name is still taken, so a
        // name is asked for again.
        ClickRow(page, 0);
        ModalDriver::WhenModal([answer](QWidget* w) {
            // Registered before the press below, so the answer is already waiting when the next
            // dialog opens.
            Keyboard(answer);
            ModalDriver::Press(w, QString::fromUtf8("确定"));
        });
        page->m_pBtnCopy->click();
        QCOMPARE(Entries(QStringLiteral("Files")), QStringList({"a.dpv", "aCopy.dpv", "b.dpv"}));
    }
}

void TestFileView::copyKeepsCaseAndOddNames()
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/Board.v2.DPV"), "board");
    // A name holding %1 would come out changed if it were ever used as the pattern of
    // QString::arg().
    WriteFile(QStringLiteral("Files/p%1.dpv"), "percent");
    WriteFile(QStringLiteral("Files/x.tar.gz"), "archive");
    FormFileView* page = Open();
    QCOMPARE(Column(page, 1), QStringList({"board.v2.dpv", "p%1.dpv", "x.tar.gz"}));
    // After the first copy the list is board.v2.dpv, boardcopy.dpv, p%1.dpv, so the second
    // original has moved from row 1 to row 2, and likewise the third from row 2 to row 4.
    for (int row : {0, 2, 4}) { // each copy adds a row below its original
        ClickRow(page, row);
        page->m_pBtnCopy->click();
    }
    // The base ends at the first dot, the suffix starts at the last; the
    // file keeps the case it has on disk.
    QCOMPARE(Entries(QStringLiteral("Files")),
             QStringList({"Board.v2.DPV", "BoardCopy.DPV", "p%1.dpv", "p%1Copy.dpv", "x.tar.gz", "xCopy.gz"}));
}

void TestFileView::rename_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed"); // the file on disk afterwards; empty: refused
    QTest::addColumn<QString>("selected");
    QTest::newRow("program") << "prog.dpv" << "new" << "new.dpv" << "new.dpv";
    QTest::newRow("last suffix") << "x.tar.gz" << "y" << "y.gz" << "y.gz";
    // The typed name takes the suffix in its case on disk, giving Low.DPV, while the list shows
    // low.dpv.
    QTest::newRow("real case") << "Mixed.DPV" << "Low" << "Low.DPV" << "low.dpv";
    QTest::newRow("existing name") << "prog.dpv" << "other" << "" << "";
    QTest::newRow("empty name") << "prog.dpv" << "" << "" << "";
}

void TestFileView::rename()
{
    QFETCH(QString, file);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    QFETCH(QString, selected);
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/") + file, "the program");
    WriteFile(QStringLiteral("Files/other.dpv"), "other");
    FormFileView* page = Open();
    // other.dpv is the second file in the folder. "mixed.dpv" sorts before it and is row 0;
    // "prog.dpv" and "x.tar.gz" sort after it and are row 1.
    ClickRow(page, file.toLower() < QStringLiteral("other.dpv") ? 0 : 1);

    OperatorWatch watch;
    Keyboard(typed);
    page->m_pBtnRename->click();
    // Checked for every row: no rename, refused or not, may touch the other file.
    QCOMPARE(ReadFile(QStringLiteral("Files/other.dpv")), QByteArray("other"));
    if (renamed.isEmpty()) {
        QCOMPARE(watch.dialogs.tips, QStringList({QString::fromUtf8("文件重命名失败,是否有同名文件.")}));
        QCOMPARE(ReadFile(QStringLiteral("Files/") + file), QByteArray("the program"));
    } else {
        QCOMPARE(watch.dialogs.tips, QStringList());
        // Still two files, so the old name is gone and the file was not merely copied.
        QCOMPARE(Entries(QStringLiteral("Files")).size(), 2);
        QCOMPARE(ReadFile(QStringLiteral("Files/") + renamed), QByteArray("the program"));
        QCOMPARE(Selected(page), selected);
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFileView)
#include "tst_fileview.moc"
