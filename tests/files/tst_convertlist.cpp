// The CSV list: which files it lists and how, paging over eleven lists,
// delete, and Open making a new conversion of the chosen list.

#include "FilesFixture.h"
#include "core/Machine.h"
#include "files/FormConvertFile.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "tests/common/OperatorWatch.h"

#include <QTableWidget>

using namespace FilesFixture;

namespace {

// Looks the table up by its object name on every call, so no pointer outlives a page that has been
// left; the result is null if the page has no such child.
QTableWidget* Table(const FormConvertFile* page)
{
    return page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// Reads column 1 of the rows now in the table, so the result is one page of the list and not the
// whole list.
QStringList Names(const FormConvertFile* page)
{
    QStringList texts;
    for (int r = 0; r < Table(page)->rowCount(); ++r)
        texts << Table(page)->item(r, 1)->text();
    return texts;
}

// Sends a real click to the viewport, because visualItemRect() gives viewport coordinates; the
// selection then changes the way it does for an operator. The row counts within the shown page and
// must exist there.
void ClickRow(const FormConvertFile* page, int row)
{
    QTableWidget* t = Table(page);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(row, 1)).center());
}

} // namespace

class TestConvertList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void listsCsvFilesOnly();
    void pagingAndDelete();
    void openMakesANewConversion();

private:
    FormConvertFile* Open();
    FormSmt* m_window = nullptr;
};

void TestConvertList::initTestCase()
{
    SetUpOnce();
}

// Runs after each test, also after a failed one. The conversion page registered by
// openMakesANewConversion() has to go, or later tests would find its key enabled.
void TestConvertList::cleanup()
{
    PageRegistry::Unregister(kPageFileConvertView);
    delete g_pMachine;
    g_pMachine = nullptr;
    CloseWindow(m_window);
}

// Needs m_window from OpenWindow(). Returns null when the page does not open or the current page
// is of another class, so callers check the result before they use it.
FormConvertFile* TestConvertList::Open()
{
    if (!m_window->OpenPage(kPageConvertFile))
        return nullptr;
    QCoreApplication::processEvents();
    return qobject_cast<FormConvertFile*>(m_window->CurrentPageEntry().page);
}

void TestConvertList::listsCsvFilesOnly()
{
    m_window = OpenWindow();
    // Two endings that differ in case belong in the list; a further suffix after .csv and another
    // ending do not. The folder b.csv below has a fitting name but is no file, so it must be left
    // out too.
    for (const char* n : {"DATA.CSV", "Beta.csv", "alpha2.csv", "a.csv.bak", "p.dpv"})
        WriteFile(QStringLiteral("Files/") + QLatin1String(n), "Designator,Footprint\n");
    QDir().mkpath(QStringLiteral("Files/b.csv"));
    FormConvertFile* page = Open();
    QVERIFY(page);
    QCOMPARE(m_window->GetTitleText(), QString::fromUtf8("CSV 文件"));
    // The table shows the names in lower case and sorted, while m_vecFiles keeps the spelling on
    // disk: row 2 reads data.csv and its entry DATA.CSV.
    QCOMPARE(Names(page), QStringList({"alpha2.csv", "beta.csv", "data.csv"}));
    QCOMPARE(page->m_vecFiles[2].fileName, QStringLiteral("DATA.CSV"));
    QVERIFY(page->m_vecFiles[2].isCsv);
}

void TestConvertList::pagingAndDelete()
{
    m_window = OpenWindow();
    // Files l00.csv to l10.csv: ten fill the first page, and the eleventh stands alone on a page
    // that starts at 10.
    for (int i = 0; i < 11; ++i)
        WriteFile(QStringLiteral("Files/l%1.csv").arg(i, 2, 10, QLatin1Char('0')));
    FormConvertFile* page = Open();
    QCOMPARE(page->LastPageStart(), 10);
    // Moves the cursor off 0 first, so that the 0 checked after paging shows a reset.
    ClickRow(page, 5);
    page->m_pBtnPageDown->click();
    QCOMPARE(Names(page), QStringList({"l10.csv"}));
    // Numbers run on across pages: start 10 plus row 0 is shown as 11.
    QCOMPARE(Table(page)->item(0, 0)->text(), QStringLiteral("11"));
    QCOMPARE(page->m_nCursor, 0);
    QVERIFY(!page->m_pBtnPageDown->isEnabled());

    // The only entry of the last page: the selection goes to row 9 before.
    OperatorWatch confirmed(true);
    page->m_pBtnDel->click();
    QCOMPARE(confirmed.dialogs.questions, QStringList({QString::fromUtf8("删除当前工作文件，确认则执行操作")}));
    QVERIFY(!QFile::exists(QStringLiteral("Files/l10.csv")));
    // With ten files left a page starting at 10 would be empty, so the list falls back to start 0
    // with the cursor on l09.csv.
    QCOMPARE(page->m_nPageStart, 0);
    QCOMPARE(page->m_nCursor, 9);
    QCOMPARE(Names(page).size(), 10);
}

void TestConvertList::openMakesANewConversion()
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/Board.CSV"),
              "Designator,Footprint,Mid X,Mid Y,Ref X,Ref Y,Pad X,Pad Y,Layer,Rotation,Comment\n"
              "R1,R0603,10.00mm,20.00mm,0,0,0,0,T,90,10K\n");
    FormConvertFile* page = Open();
    // Without the conversion page the key says why it does nothing.
    QVERIFY(!page->m_pBtnConvert->isEnabled());
    QVERIFY(!page->m_pBtnConvert->toolTip().isEmpty());

    int opened = 0;
    // A plain widget takes the place of the conversion page; the counter tells how often the
    // window really built it.
    PageRegistry::Register(kPageFileConvertView, [&opened] {
        ++opened;
        return new QWidget;
    });
    // The list page is left and opened again, since the key is checked on a page opened after the
    // registration.
    m_window->GoBack();
    page = Open();
    QVERIFY(page->m_pBtnConvert->isEnabled());
    page->m_pBtnConvert->click();
    QCOMPARE(opened, 0); // no machine: nothing happens

    g_pMachine = new Machine;
    // Starts from 2, so that the 0 checked in the first round must come from the click.
    m_window->m_nConvertState = 2;
    for (int round = 1; round <= 2; ++round) {
        page->m_pBtnConvert->click();
        QCOMPARE(opened, round);
        // Each Open reads the list anew into a conversion of its own.
        QVERIFY(g_pMachine->m_pConvertMgr);
        // The first round finds R1 alone and gives 1. C1 is appended after this check, so the
        // second round gives 2 only if the file is read again.
        QCOMPARE(g_pMachine->m_pConvertMgr->GetTableCount(5), round);
        QFile csv(QStringLiteral("Files/Board.CSV"));
        QVERIFY(csv.open(QIODevice::Append));
        csv.write("C1,C0603,5.00mm,6.00mm,0,0,0,0,T,0,1uF\n");
        csv.close();
        QCOMPARE(m_window->m_nConvertState, 0);
        QCOMPARE(m_window->CurrentPageEntry().pageId, int(kPageFileConvertView));
        // Back to the list page, whose key the next round clicks again.
        m_window->GoBack();
    }
}

QTEST_MAIN(TestConvertList)
#include "tst_convertlist.moc"
