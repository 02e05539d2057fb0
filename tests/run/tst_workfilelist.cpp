// The work-file list: which files are listed and how, nine a page, moving
// the selection across pages, the remembered file, New and Delete by the
// file's real name, and the Edit key waiting for the edit page. A picture
// of the page goes to <build>/screens/.

#include "tests/common/OperatorLook.h"
#include "app/PageRegistrations.h"
#include "core/Machine.h"
#include "program/ProgramFileEditMgr.h"
#include "run/FormWorkFile.h"
#include "run/WorkFilePageRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"
#include "shell/PageRegistry.h"
#include "tests/common/FolderRefusingChanges.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/common/SharedDialogsOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

namespace {

// Replaces the file's whole content. The one-byte default is what the size check on a.dpv expects.
// A failed open records a test failure but returns from this helper alone, so the calling code
// carries on.
void WriteFile(const QString& name, const QByteArray& bytes = QByteArray("x"))
{
    QFile f(QStringLiteral("Files/") + name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QTableWidget* Table(const FormWorkFile* page)
{
    return page->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// Reads the name column of the rows now in the table, so the result covers one page: nine names at
// most, whatever the file count is. Each row needs an item in column 1, as the pointer is used
// unchecked.
QStringList Shown(const FormWorkFile* page)
{
    QStringList names;
    const QTableWidget* t = Table(page);
    for (int r = 0; r < t->rowCount(); ++r)
        names << t->item(r, 1)->text();
    return names;
}

} // namespace

// Every test starts from a fresh Files folder, no workfile.ini and a new main window. The tests
// call the page's slots directly and read its fields, so a slot can run even while its button is
// disabled.
class TestWorkFileList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsDpvFilesInLowerCaseNineAPage();
    void movingAcrossPages();
    void chosenFileIsRememberedAndRestored();
    void deleteRemovesTheRealFile();
    void deleteMakesAReadOnlyFileOwnerWritable();
    void deletingTheOnlyFileOfTheLastPage();
    void newProposesTheNextNameAndKeepsAnExistingFile();
    void newKeepsATypedPathInsideFiles();
    void newInAReadOnlyDirectorySaysWhy();
    void editWaitsForTheEditPage();
    void newThenEditOpensTheEmptyProgram();
    void screenshot_data();
    void screenshot();

private:
    // Returns null when the current page is not the work-file page or does not get exposed, so
    // callers check the result before using it.
    FormWorkFile* Open();
    // Created in init() and deleted in cleanup(); g_pFormSmt points to the same object in between.
    FormSmt* m_window = nullptr;
};

void TestWorkFileList::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    EnsureImageResources();
    // Done once for the whole run: cleanup() leaves this registration in place, so each Open() can
    // rely on it.
    RegisterWorkFilePage();
}

void TestWorkFileList::init()
{
    // Paths are relative to the working directory. Files and the remembered name from the test
    // before would change both the counts and the first selection.
    QDir(QStringLiteral("Files")).removeRecursively();
    QFile::remove(QStringLiteral("workfile.ini"));
    // Makes Files and, inside it, a folder whose name ends like a program's. The list test expects
    // eleven entries without it, so a matching name does not make a folder a file.
    QVERIFY(QDir().mkpath(QStringLiteral("Files/dir.dpv")));
    // Eleven program files, mixed case, plus files that are no program.
    for (const char* n : {"B.dpv", "a.dpv", "Mixed.dpv", "e.dpv", "f.dpv", "g.dpv", "h.dpv", "i.dpv",
                          "j.dpv", "k.dpv", "l.dpv", "c.DPV", "d.csv", "m.dpv.bak"})
        WriteFile(QString::fromLatin1(n));
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    // No reset question when the home page is the real one (pictures).
    m_window->m_bResetRequest = false;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestWorkFileList::cleanup()
{
    // Handlers still waiting for a dialog are dropped before the window goes, so that none is left
    // to act in the next test.
    ModalDriver::CancelAll();
    // Some tests register an edit page. Left registered, it would enable Edit in
    // editWaitsForTheEditPage(), which first expects the key disabled.
    PageRegistry::Unregister(kPageFileEditView);
    delete m_window;
    m_window = nullptr;
    g_pFormSmt = nullptr;
}

FormWorkFile* TestWorkFileList::Open()
{
    // The page is taken from the window's current entry after opening; the cast gives null if
    // another page is there.
    m_window->OpenWorkFilePage();
    auto* page = qobject_cast<FormWorkFile*>(m_window->CurrentPageEntry().page);
    // A page that is never shown is no page the operator could use.
    if (page && !QTest::qWaitForWindowExposed(page))
        return nullptr;
    return page;
}

void TestWorkFileList::listsDpvFilesInLowerCaseNineAPage()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    QCOMPARE(m_window->CurrentPageEntry().pageId, 2);
    QCOMPARE(page->m_nFileCount, 11);
    QStringList all;
    for (const S_FileListItem& f : page->m_vecFiles)
        all << f.name;
    // The order follows the lower-case name: "B.dpv" stands between a and e, and "Mixed.dpv" comes
    // last. c.DPV is absent, so the suffix itself is matched with its case.
    QCOMPARE(all, QStringList({"a.dpv", "b.dpv", "e.dpv", "f.dpv", "g.dpv", "h.dpv", "i.dpv", "j.dpv", "k.dpv",
                               "l.dpv", "mixed.dpv"}));
    // The name on disk is kept beside the shown one.
    QCOMPARE(page->m_vecFiles[1].fileName, QStringLiteral("B.dpv"));
    QCOMPARE(page->m_vecFiles[10].fileName, QStringLiteral("Mixed.dpv"));
    QCOMPARE(page->m_vecFiles[0].size, 1);

    QCOMPARE(Shown(page).size(), 9);
    // The number column counts through the whole list, not the page: row 8 here shows 9, and row 1
    // of the second page shows 9 + 1 + 1 = 11.
    QCOMPARE(Table(page)->item(8, 0)->text(), QStringLiteral("9"));
    QVERIFY(!page->m_pBtnPageUp->isEnabled());
    QVERIFY(page->m_pBtnPageDown->isEnabled());

    // Row 5 does not exist on the second page, which has 11 - 9 = 2 rows, so paging down has to
    // pull the row back to 1.
    page->m_nPageRow = 5;
    page->btnPageDownClicked();
    QCOMPARE(Shown(page), QStringList({"l.dpv", "mixed.dpv"}));
    QCOMPARE(Table(page)->item(1, 0)->text(), QStringLiteral("11"));
    QCOMPARE(page->m_nPageTop, 9);
    QCOMPARE(page->m_nPageRow, 1); // kept within the last page
    QVERIFY(!page->m_pBtnPageDown->isEnabled());
    QVERIFY(!page->m_pBtnDown->isEnabled());
    // A further page down on the last page must change nothing; the slot is called directly, past
    // the disabled button.
    page->btnPageDownClicked();
    QCOMPARE(page->m_nPageTop, 9);
}

void TestWorkFileList::movingAcrossPages()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    // Eight steps from row 0 reach row 8, the last of the page. The ninth turns the page and
    // starts at row 0, which is list index 9.
    for (int i = 0; i < 8; ++i)
        page->btnDownClicked();
    QCOMPARE(page->m_nPageRow, 8);
    page->btnDownClicked();
    QCOMPARE(page->m_nPageTop, 9);
    QCOMPARE(page->m_nPageRow, 0);
    QCOMPARE(Table(page)->currentRow(), 0);
    // Going up from index 9 returns to index 8, so the first page must be filled again and its
    // last row selected.
    page->btnUpClicked();
    QCOMPARE(page->m_nPageTop, 0);
    QCOMPARE(page->m_nPageRow, 8);
    QCOMPARE(Shown(page).size(), 9);
}

void TestWorkFileList::chosenFileIsRememberedAndRestored()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    page->btnPageDownClicked();
    // Row 1 of the second page is list index 9 + 1 = 10. What is remembered is the shown
    // lower-case name, not "Mixed.dpv" as on disk.
    page->cellClicked(1, 1);
    QCOMPARE(m_window->m_strLastWorkFile, QStringLiteral("mixed.dpv"));
    QCOMPARE(QSettings(QStringLiteral("workfile.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("SysSet/LastWorkfile")).toString(),
             QStringLiteral("mixed.dpv"));
    QCOMPARE(FormWorkFile::StoredWorkFile(), QStringLiteral("mixed.dpv")); // what start-up reads

    m_window->GoHome();
    page = Open();
    QVERIFY(page);
    // Page top and row are worked out again from the remembered name: index 10 gives top 9 and row
    // 1.
    QCOMPARE(page->m_nPageTop, 9);
    QCOMPARE(page->m_nPageRow, 1);
    QCOMPARE(Table(page)->currentRow(), 1);

    // A remembered file that is gone selects the first one.
    m_window->m_strLastWorkFile = QStringLiteral("gone.dpv");
    m_window->GoHome();
    page = Open();
    QVERIFY(page);
    QCOMPARE(page->m_nPageTop + page->m_nPageRow, 0);
}

void TestWorkFileList::deleteRemovesTheRealFile()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    Table(page)->setCurrentCell(1, 0); // "b.dpv", on disk "B.dpv"
    // The file is made read-only first, so the delete has to succeed on a file without write
    // permission.
    QFile::setPermissions(QStringLiteral("Files/B.dpv"), QFileDevice::ReadOwner);
    const QStringList asked{QStringLiteral("删除当前工作文件，确认则执行操作")};
    {
        // The argument is the answer to the question: true confirms, false cancels. Each click has
        // its own block, so the recorded questions start empty and must match exactly one.
        SharedDialogsOnly ok(true);
        page->btnDelClicked();
        QCOMPARE(ok.dialogs.questions, asked);
        QCOMPARE(ok.dialogs.tips, QStringList());
        QCOMPARE(ok.stray.texts, QStringList());
    }
    // The list shows "b.dpv", so a delete by the shown name would miss this file where the file
    // system tells upper from lower case.
    QVERIFY(!QFile::exists(QStringLiteral("Files/B.dpv")));
    QCOMPARE(page->m_nFileCount, 10);
    QCOMPARE(Shown(page).at(1), QStringLiteral("e.dpv"));

    // Cancel keeps the file.
    Table(page)->setCurrentCell(0, 0);
    {
        SharedDialogsOnly cancel(false);
        page->btnDelClicked();
        QCOMPARE(cancel.dialogs.questions, asked);
        QCOMPARE(cancel.stray.texts, QStringList());
    }
    QVERIFY(QFile::exists(QStringLiteral("Files/a.dpv")));
    QCOMPARE(page->m_nFileCount, 10);
}

void TestWorkFileList::deleteMakesAReadOnlyFileOwnerWritable()
{
    // As the file browser's row (tests/files): what the delete did to the
    // file before a folder refused its removal.
    FormWorkFile* page = Open();
    QVERIFY(page);
    Table(page)->setCurrentCell(1, 0); // b.dpv
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    SharedDialogsOnly ok(true);
    // The helper runs the click while the folder refuses the removal and hands back the file's
    // mode. An empty result means no such folder could be made, and the test is skipped.
    const auto mode = ModeAfterRefusedRemoval(QStringLiteral("Files/B.dpv"), readOnly, [page] { page->btnDelClicked(); });
    if (!mode)
        QSKIP("no way to make a folder refuse a removal here");
    QCOMPARE(Shown(page).at(1), QStringLiteral("b.dpv"));
    // Exactly the owner's write bit is added: 0444 becomes 0644, with group and others unchanged.
    QCOMPARE(*mode, readOnly | QFile::WriteOwner);
}

void TestWorkFileList::deletingTheOnlyFileOfTheLastPage()
{
    QFile::remove(QStringLiteral("Files/l.dpv")); // ten files: the tenth alone on page 2
    FormWorkFile* page = Open();
    QVERIFY(page);
    page->btnPageDownClicked();
    QCOMPARE(Shown(page), QStringList({"mixed.dpv"}));
    Table(page)->setCurrentCell(0, 0);
    {
        SharedDialogsOnly ok(true);
        page->btnDelClicked();
    }
    QVERIFY(!QFile::exists(QStringLiteral("Files/Mixed.dpv")));
    // Nine files are left, indexes 0 to 8, so the second page is gone. The selection falls back
    // from index 9 to 8, k.dpv, and the remembered name follows it.
    QCOMPARE(page->m_nPageTop, 0);
    QCOMPARE(page->m_nPageRow, 8);
    QCOMPARE(m_window->m_strLastWorkFile, QStringLiteral("k.dpv"));
}

void TestWorkFileList::newProposesTheNextNameAndKeepsAnExistingFile()
{
    // The proposed number is the file count plus one. With this file there are 12, so the proposal
    // is new13 and meets a name already taken.
    WriteFile(QStringLiteral("new13.dpv"), "keep");
    FormWorkFile* page = Open();
    QVERIFY(page);
    QCOMPARE(page->m_nFileCount, 12);

    // new13.dpv exists: the question, the tip, then the keyboard with
    // "new13"; a typed name is created empty and the old file keeps its
    // content.
    const QStringList asked{QStringLiteral("新建工作文件，确认则执行操作")};
    {
        SharedDialogsOnly ok(true);
        // Set up before the click, because the keyboard opens during it. The checks inside prove
        // that the question and the tip came before the keyboard. The handler refers to `ok`,
        // which must outlive it.
        ModalDriver::WhenModal([&ok, asked](QWidget* keyboard) {
            QCOMPARE(ok.dialogs.questions, asked);
            QCOMPARE(ok.dialogs.tips, QStringList{QStringLiteral("该文件已存在，请重新命名！")});
            QCOMPARE(ModalDriver::Entry(keyboard)->text(), QStringLiteral("new13"));
            // Typed without a suffix; the page adds ".dpv" itself.
            ModalDriver::Entry(keyboard)->setText(QStringLiteral("new139"));
            ModalDriver::Press(keyboard, QStringLiteral("确定"));
        });
        page->btnNewClicked();
        QCOMPARE(ok.dialogs.questions, asked);
        QCOMPARE(ok.dialogs.tips, QStringList{QStringLiteral("该文件已存在，请重新命名！")});
        QCOMPARE(ok.stray.texts, QStringList());
    }
    // Polled, so the file may also appear after the click has returned.
    QTRY_VERIFY(QFile::exists(QStringLiteral("Files/new139.dpv")));
    QCOMPARE(QFileInfo(QStringLiteral("Files/new139.dpv")).size(), 0);
    QFile kept(QStringLiteral("Files/new13.dpv"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep"));
    // The new file becomes the selected one, wherever its name sorts in.
    QCOMPARE(page->m_vecFiles[page->m_nPageTop + page->m_nPageRow].name, QStringLiteral("new139.dpv"));

    // Fourteen files now: the proposal new14.dpv is free and is created,
    // with no tip; unless the operator cancels the question.
    {
        SharedDialogsOnly cancel(false);
        page->btnNewClicked();
        QCOMPARE(cancel.dialogs.questions, asked);
        QCOMPARE(cancel.stray.texts, QStringList());
    }
    QVERIFY(!QFile::exists(QStringLiteral("Files/new14.dpv")));
    {
        SharedDialogsOnly ok(true);
        page->btnNewClicked();
        QCOMPARE(ok.dialogs.questions, asked);
        QCOMPARE(ok.dialogs.tips, QStringList());
        QCOMPARE(ok.stray.texts, QStringList());
    }
    QVERIFY(QFile::exists(QStringLiteral("Files/new14.dpv")));
    QCOMPARE(m_window->m_strLastWorkFile, QStringLiteral("new14.dpv"));
}

void TestWorkFileList::newKeepsATypedPathInsideFiles()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    // Written after the page counted its files, so the count stays 11 and the proposal is
    // new12.dpv. Finding it on disk is what brings up the keyboard for the typed path.
    WriteFile(QStringLiteral("new%1.dpv").arg(page->m_nFileCount + 1), "keep");
    SharedDialogsOnly ok(true);
    ModalDriver::WhenModal([](QWidget* keyboard) {
        ModalDriver::Entry(keyboard)->setText(QStringLiteral("../escaped"));
        ModalDriver::Press(keyboard, QStringLiteral("确定"));
    });
    page->btnNewClicked();
    QCOMPARE(ok.stray.texts, QStringList());
    QTRY_VERIFY(QFile::exists(QStringLiteral("Files/escaped.dpv")));
    // This is where "../escaped" would lead from Files: the working directory. The folder part of
    // the typed name is dropped and the rest is kept.
    QVERIFY(!QFile::exists(QStringLiteral("escaped.dpv")));
}

void TestWorkFileList::newInAReadOnlyDirectorySaysWhy()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    const QString name = QStringLiteral("new%1.dpv").arg(page->m_nFileCount + 1);
    // Read-only for every user; root needs the file system's own flag.
    const QFile::Permissions before = QFile::permissions(QStringLiteral("Files"));
    // Mode 0500: the folder can still be listed and entered, but no entry can be created in it.
    QVERIFY(QFile::setPermissions(QStringLiteral("Files"), QFile::ReadOwner | QFile::ExeOwner));
    const bool root = geteuid() == 0;
    const bool immutable = root && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), QStringLiteral("Files")}) == 0;
    // The immutable flag goes first, since a mode change is refused while it is set. Without this
    // step, init() could not empty the folder for the next test.
    auto restore = [&] {
        if (immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), QStringLiteral("Files")});
        QFile::setPermissions(QStringLiteral("Files"), before);
    };
    if (root && !immutable) {
        restore();
        QSKIP("no way to make a directory read-only for root here");
    }

    SharedDialogsOnly ok(true);
    page->btnNewClicked();
    // Undone before the checks, because a failing one returns from the test at once and would
    // leave the folder locked.
    restore();
    QCOMPARE(ok.dialogs.questions, QStringList{QStringLiteral("新建工作文件，确认则执行操作")});
    QCOMPARE(ok.dialogs.tips.size(), 1);
    const QString told = ok.dialogs.tips.first();
    QVERIFY2(told.startsWith(QStringLiteral("新建文件%1失败：").arg(name)) && told.size() > name.size() + 6,
             qPrintable(told));
    QCOMPARE(ok.stray.texts, QStringList());
    QVERIFY(!QFile::exists(QStringLiteral("Files/") + name));
}

void TestWorkFileList::editWaitsForTheEditPage()
{
    FormWorkFile* page = Open();
    QVERIFY(page);
    // With no edit page registered Edit is off, while Load and Delete do not depend on it.
    QVERIFY(!page->m_pBtnEdit->isEnabled());
    QVERIFY(page->m_pBtnLoad->isEnabled());
    QVERIFY(page->m_pBtnDel->isEnabled());

    PageRegistry::Register(kPageFileEditView, [] { return new QWidget; });
    // The page is left and opened again after the registration, and the new page is the one
    // checked.
    m_window->GoHome();
    page = Open();
    QVERIFY(page->m_pBtnEdit->isEnabled());
}

void TestWorkFileList::newThenEditOpensTheEmptyProgram()
{
    Machine machine;
    g_pMachine = &machine;
    // Declared after `machine`, so it is destroyed first, also when a failed check ends the test
    // early. The window thus leaves the edit page while the machine still exists.
    struct Leave
    {
        FormSmt* window;
        ~Leave()
        {
            window->GoHome(); // the stand-in edit page goes before the machine
            g_pMachine = nullptr;
        }
    } leave{m_window};
    PageRegistry::Register(kPageFileEditView, [] { return new QWidget; });
    FormWorkFile* page = Open();
    QVERIFY(page);
    {
        SharedDialogsOnly ok(true);
        page->btnNewClicked();
    }
    const QString created = m_window->m_strLastWorkFile;
    QCOMPARE(QFileInfo(QStringLiteral("Files/") + created).size(), 0);

    // The empty file opens as a new program: no failure box, one default
    // component, stack and panel record.
    QString box;
    // Watches for a box during the click: it notes the box's class name for the failure message
    // and closes it, so that the test does not hang.
    const ModalDriver::Pending failure = ModalDriver::WhenModal([&box](QWidget* w) {
        box = w->metaObject()->className();
        w->close();
    }, 500);
    page->btnEditClicked();
    // Gives a late box time to show before the watch is cancelled.
    QTest::qWait(100);
    ModalDriver::Cancel(failure);
    QVERIFY2(box.isEmpty(), qPrintable(box));
    QCOMPARE(m_window->CurrentPageEntry().pageId, int(kPageFileEditView));
    QVERIFY(machine.m_pEditMgr);
    QCOMPARE(machine.m_pEditMgr->GetEcCount(false), 1);
    QCOMPARE(machine.m_pEditMgr->GetStackCount(), 1);
    QCOMPARE(machine.m_pEditMgr->GetPanelCount(), 1);
}

void TestWorkFileList::screenshot_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestWorkFileList::screenshot()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    // Registers the edit page among others, before the page opens; the check that Edit is enabled
    // depends on it.
    RegisterPages();
    FormWorkFile* page = Open();
    QVERIFY(page);
    Table(page)->setCurrentCell(2, 0);
    page->cellClicked(2, 1);
    QVERIFY(page->m_pBtnEdit->isEnabled());
    const QString dir = QStringLiteral(SMT_BINARY_DIR "/screens");
    QVERIFY(QDir().mkpath(dir));
    // The language is part of the name, so one row's picture does not overwrite another's.
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/FormWorkFile_%1.png").arg(language)));
}

QTEST_MAIN(TestWorkFileList)
#include "tst_workfilelist.moc"
