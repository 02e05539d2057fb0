// The import and export pages against a folder standing for the removable
// disk: what they list, when their keys work, the copies with their
// overwrite questions, and a disk that is absent or pulled.

#include "FilesFixture.h"
#include "files/FormFileLoadIn.h"
#include "files/FormFileLoadOut.h"
#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/FileCopy.h"
#include "shell/PageEntry.h"
#include "tests/common/TimeScale.h"

#include <QFileInfo>
#include <QListWidget>

using namespace FilesFixture;

namespace {

// Reads the rows as displayed, in their order, and not the page's own m_fileNames, so a list
// widget that lags behind the names is noticed.
QStringList Listed(const FileTransferPage* page)
{
    QStringList names;
    for (int i = 0; i < page->m_pList->count(); ++i)
        names << page->m_pList->item(i)->text();
    return names;
}

// Answers every overwrite question with the next of `answers` (true: OK)
// and then closes the final tip, whose text goes to `tip`.
void Answer(QStringList* questions, QList<bool> answers, QString* tip)
{
    // The handler copies the pointers, not what they point to, so the caller's variables must live
    // until the last dialog is closed.
    ModalDriver::WhenModal([=](QWidget* w) {
        if (auto* confirm = qobject_cast<DlgConfirm*>(w)) {
            questions->append(confirm->m_strText);
            QList<bool> rest = answers;
            // With no answers left a question gets OK. For {false} the first question is declined
            // and a second one would be accepted.
            const bool ok = rest.isEmpty() || rest.takeFirst();
            // Armed again before the press, because closing this dialog lets the copy go on and
            // the next dialog may open before Press returns.
            Answer(questions, rest, tip);
            ModalDriver::Press(w, ok ? QString::fromUtf8("确定") : QString::fromUtf8("取消"));
            return;
        }
        *tip = qobject_cast<DlgTip*>(w)->m_strText;
        // Nothing is armed after the tip, so the chain ends here.
        ModalDriver::Press(w, QString::fromUtf8("确定"));
    });
}

} // namespace

// Runs the real import and export pages inside a main window, with Files as the program folder and
// kDisk as the removable disk. Copies are started by clicking keys, which blocks until their
// dialogs are closed, so each test arms its dialog answers before the click. The page sees the
// disk come and go through a timer, so tests either poll for the change or deliberately act before
// the page has noticed it.
class TestFileTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void importFollowsTheDisk();
    void exportListsFilesWithoutADisk();
    void typeKeyAndListingRules();
    void arrowKeys();
    void copyOne_data();
    void copyOne();
    void copyAll_data();
    void copyAll();
    void diskPulledBeforeThePress();
    void diskPulledMidCopyKeepsTheOldFile();
    void diskPulledWhileAskingToOverwriteAll();

private:
    template <typename Page>
    Page* Open(int pageId);
    FormSmt* m_window = nullptr;
};

void TestFileTransfer::initTestCase()
{
    SetUpOnce();
}

void TestFileTransfer::cleanup()
{
    // Cleared before the window closes, since one test's hook uses m_window.
    FileCopyTest::SetBlockHook(nullptr);
    CloseWindow(m_window);
}

// Returns null when the page does not open or the current page is of another type. The pending
// events are handled first so that the page is settled when the test looks at it.
template <typename Page>
Page* TestFileTransfer::Open(int pageId)
{
    if (!m_window->OpenPage(pageId))
        return nullptr;
    QCoreApplication::processEvents();
    return qobject_cast<Page*>(m_window->CurrentPageEntry().page);
}

void TestFileTransfer::importFollowsTheDisk()
{
    m_window = OpenWindow();
    auto* page = Open<FormFileLoadIn>(kPageFileLoadIn);
    QVERIFY(page);
    QCOMPARE(m_window->GetTitleText(), QString::fromUtf8("文件导入页"));
    QVERIFY(Listed(page).isEmpty());
    for (AeroButton* b : {page->m_pBtnUp, page->m_pBtnDown, page->m_pBtnCopyOne, page->m_pBtnCopyAll})
        QVERIFY(!b->isEnabled());
    // The type key names the type a press would switch to, not the one listed: it reads csv while
    // dpv files are shown.
    QCOMPARE(page->m_pBtnType->text(), QString::fromUtf8("csv文件"));
    QVERIFY(!page->m_pBtnRefresh->isVisible());

    SetDisk(m_window, true);
    // Created in reverse order, so the expected a, b shows that the list is sorted.
    WriteFile(kDisk + QStringLiteral("/b.dpv"));
    WriteFile(kDisk + QStringLiteral("/a.dpv"));
    // The page learns of the disk by itself a little later, hence the polling and not a direct
    // comparison.
    QTRY_COMPARE_WITH_TIMEOUT(Listed(page), QStringList({"a.dpv", "b.dpv"}), 1000 * TimeScale());
    QCOMPARE(page->m_pList->currentRow(), 0);
    QVERIFY(page->m_pBtnCopyOne->isEnabled());
    QVERIFY(page->m_pBtnCopyAll->isEnabled());

    SetDisk(m_window, false);
    QTRY_VERIFY_WITH_TIMEOUT(Listed(page).isEmpty(), 1000 * TimeScale());
    QVERIFY(!page->m_pBtnCopyOne->isEnabled());
}

// The export list comes from the program folder, so it fills without a disk; only the copy keys
// have to wait for one.
void TestFileTransfer::exportListsFilesWithoutADisk()
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/p.dpv"));
    auto* page = Open<FormFileLoadOut>(kPageFileLoadOut);
    QCOMPARE(m_window->GetTitleText(), QString::fromUtf8("文件导出页"));
    QCOMPARE(Listed(page), QStringList({"p.dpv"}));
    QVERIFY(!page->m_pBtnCopyOne->isEnabled());
    QVERIFY(!page->m_pBtnCopyAll->isEnabled());
    SetDisk(m_window, true);
    QTRY_VERIFY_WITH_TIMEOUT(page->m_pBtnCopyOne->isEnabled(), 1000 * TimeScale());

    // No program folder: an empty list and no message.
    QDir(QStringLiteral("Files")).removeRecursively();
    // The first press switches to csv and the second back to dpv, which makes the page read the
    // folder again.
    page->m_pBtnType->click();
    page->m_pBtnType->click();
    QVERIFY(Listed(page).isEmpty());
}

void TestFileTransfer::typeKeyAndListingRules()
{
    m_window = OpenWindow();
    // Only the last suffix counts and only in lower case: "a.b.dpv" is listed, while "c.DPV",
    // "A.CSV" and "d.csv.bak" are not. Hidden files stay out as well.
    for (const char* n : {"a.dpv", "A.CSV", "b.csv", "c.DPV", "a.b.dpv", ".hidden.dpv", "d.csv.bak"})
        WriteFile(QStringLiteral("Files/") + QLatin1String(n));
    // A folder whose name ends like a program must not be listed.
    QDir().mkpath(QStringLiteral("Files/x.dpv"));
    auto* page = Open<FormFileLoadOut>(kPageFileLoadOut);
    QCOMPARE(Listed(page), QStringList({"a.b.dpv", "a.dpv"}));
    page->m_pBtnType->click();
    QCOMPARE(page->m_pBtnType->text(), QString::fromUtf8("dpv文件"));
    QCOMPARE(Listed(page), QStringList({"b.csv"}));
    page->m_pBtnType->click();
    QCOMPARE(page->m_pBtnType->text(), QString::fromUtf8("csv文件"));
    QCOMPARE(Listed(page).size(), 2);
}

void TestFileTransfer::arrowKeys()
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/only.dpv"));
    auto* page = Open<FormFileLoadOut>(kPageFileLoadOut);
    // With a single row there is nowhere to move, so both arrow keys are off.
    QVERIFY(!page->m_pBtnUp->isEnabled());
    QVERIFY(!page->m_pBtnDown->isEnabled());
    WriteFile(QStringLiteral("Files/p.dpv"));
    WriteFile(QStringLiteral("Files/q.dpv"));
    // Two presses return to the same type with a fresh listing, now of three files, and the
    // selection starts at row 0.
    page->m_pBtnType->click();
    page->m_pBtnType->click();
    QCOMPARE(page->m_pList->currentRow(), 0);
    QVERIFY(!page->m_pBtnUp->isEnabled());
    QVERIFY(page->m_pBtnDown->isEnabled());
    // From row 0 two presses reach row 2, the last one, where the down key goes off.
    page->m_pBtnDown->click();
    page->m_pBtnDown->click();
    QCOMPARE(page->m_pList->currentRow(), 2);
    QVERIFY(page->m_pBtnUp->isEnabled());
    QVERIFY(!page->m_pBtnDown->isEnabled());
    page->m_pBtnUp->click();
    QCOMPARE(page->m_pList->currentRow(), 1);
}

// The overwrite answer matters only where the target exists; in the "new" rows no question is
// asked. A declined overwrite of the single file ends with the failure tip.
void TestFileTransfer::copyOne_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("copied");
    QTest::newRow("import new") << true << false << false << true;
    QTest::newRow("import overwrite") << true << true << true << true;
    QTest::newRow("import declined") << true << true << false << false;
    QTest::newRow("export new") << false << false << false << true;
    QTest::newRow("export declined") << false << true << false << false;
}

void TestFileTransfer::copyOne()
{
    QFETCH(bool, import);
    QFETCH(bool, targetExists);
    QFETCH(bool, overwrite);
    QFETCH(bool, copied);
    m_window = OpenWindow();
    SetDisk(m_window, true);
    const QString from = import ? kDisk : QStringLiteral("Files");
    const QString to = import ? QStringLiteral("Files") : kDisk;
    // The name holds a "%1" on purpose. It must come through the copy and the question text
    // unchanged, not be taken for a place marker of QString::arg.
    WriteFile(from + QStringLiteral("/p%1.dpv"), "new");
    if (targetExists)
        WriteFile(to + QStringLiteral("/p%1.dpv"), "old");
    // The cast gives both branches of the conditional one common type.
    FileTransferPage* page = import ? static_cast<FileTransferPage*>(Open<FormFileLoadIn>(kPageFileLoadIn))
                                    : Open<FormFileLoadOut>(kPageFileLoadOut);
    QStringList questions;
    QString tip;
    // Must come before the click, which does not return until the dialogs have been answered.
    Answer(&questions, {overwrite}, &tip);
    page->m_pBtnCopyOne->click();
    const QString verb = QString::fromUtf8(import ? "导入" : "导出");
    QCOMPARE(tip, verb + QString::fromUtf8(copied ? "完成" : "失败"));
    // In the declined rows the target still holds "old", so a copy made in spite of the answer
    // would show.
    QCOMPARE(ReadFile(to + QStringLiteral("/p%1.dpv")), QByteArray(copied ? "new" : "old"));
    QCOMPARE(questions, targetExists ? QStringList({QString::fromUtf8("文件已存在,是否覆盖原文件？(p%1.dpv)")})
                                     : QStringList());
}

void TestFileTransfer::copyAll_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("failSecond");
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QString>("tip");
    // Declining one file skips just that file: a and c are copied and the run still counts as
    // complete.
    QTest::newRow("second declined") << QList<bool>{false} << false << QStringList({"a.dpv", "c.dpv"})
                                     << QString::fromUtf8("导入完成");
    // A failed copy, unlike a declined one, ends the run: c is never copied although nothing
    // stands in its way.
    QTest::newRow("second fails") << QList<bool>{true} << true << QStringList({"a.dpv"})
                                  << QString::fromUtf8("导入失败");
}

void TestFileTransfer::copyAll()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, failSecond);
    QFETCH(QStringList, copied);
    QFETCH(QString, tip);
    m_window = OpenWindow();
    SetDisk(m_window, true);
    for (const char* n : {"a.dpv", "b.dpv", "c.dpv"})
        WriteFile(kDisk + QStringLiteral("/") + QLatin1String(n), "new");
    // Only b exists already, so the run asks exactly one question.
    WriteFile(QStringLiteral("Files/b.dpv"), "old");
    if (failSecond) // the second copy finds its target folder unwritable
        FileCopyTest::SetBlockHook([](qint64) { return !QFile::exists(QStringLiteral("Files/a.dpv")); });
    auto* page = Open<FormFileLoadIn>(kPageFileLoadIn);
    QStringList questions;
    QString shown;
    Answer(&questions, answers, &shown);
    page->m_pBtnCopyAll->click();
    QCOMPARE(shown, tip);
    QCOMPARE(questions.size(), 1);
    // Holds for both rows: b is either declined or fails part way, and keeps its old contents each
    // time.
    QCOMPARE(ReadFile(QStringLiteral("Files/b.dpv")), QByteArray("old"));
    for (const QString& n : {QStringLiteral("a.dpv"), QStringLiteral("c.dpv")})
        QCOMPARE(QFile::exists(QStringLiteral("Files/") + n), copied.contains(n));

    // Every overwrite declined: nothing copied is a failure.
    FileCopyTest::SetBlockHook(nullptr);
    // Now all three targets exist, so each file brings its own question. With the hook gone, the
    // failure can come only from the answers.
    for (const char* n : {"a.dpv", "b.dpv", "c.dpv"})
        WriteFile(QStringLiteral("Files/") + QLatin1String(n), "old");
    questions.clear();
    Answer(&questions, {false, false, false}, &shown);
    page->m_pBtnCopyAll->click();
    QCOMPARE(shown, QString::fromUtf8("导入失败"));
    QCOMPARE(questions.size(), 3);
}

void TestFileTransfer::diskPulledBeforeThePress()
{
    // The page has not seen the removal yet (its keys still work): the
    // press uses the disk as it is now and touches no other folder.
    m_window = OpenWindow();
    SetDisk(m_window, true);
    WriteFile(QStringLiteral("Files/unique-export-name.dpv"));
    auto* page = Open<FormFileLoadOut>(kPageFileLoadOut);
    // No events are handled between this and the click, so the page's timer gets no chance to
    // switch the keys off.
    SetDisk(m_window, false);
    QVERIFY(page->m_pBtnCopyOne->isEnabled());
    QStringList questions;
    QString tip;
    // No answers are given because no question is expected, only the tip.
    Answer(&questions, {}, &tip);
    page->m_pBtnCopyOne->click();
    QCOMPARE(tip, QString::fromUtf8("导出失败"));
    // An empty disk path joined with "/" and the name would point at the root folder, so the file
    // must not turn up there.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/unique-export-name.dpv")));
    // The copy must not bring the disk's folder back by creating it.
    QVERIFY(!QFileInfo::exists(kDisk));
}

void TestFileTransfer::diskPulledMidCopyKeepsTheOldFile()
{
    m_window = OpenWindow();
    SetDisk(m_window, true);
    // Large enough to need more than one block, so the copy can be broken off after it has begun.
    WriteFile(kDisk + QStringLiteral("/big.dpv"), QByteArray(512 * 1024, 'n'));
    WriteFile(QStringLiteral("Files/big.dpv"), "the program of yesterday");
    auto* page = Open<FormFileLoadIn>(kPageFileLoadIn);
    // The disk goes while the second block is read.
    FileCopyTest::SetBlockHook([this](qint64 copied) {
        // Lets the first block through. The next call removes the disk and stops the copy.
        if (copied == 0)
            return true;
        SetDisk(m_window, false);
        return false;
    });
    QStringList questions;
    QString tip;
    Answer(&questions, {true}, &tip);
    page->m_pBtnCopyOne->click();
    QCOMPARE(tip, QString::fromUtf8("导入失败"));
    QCOMPARE(ReadFile(QStringLiteral("Files/big.dpv")), QByteArray("the program of yesterday"));
    // Nothing else may remain in the folder, such as a partly written copy under another name.
    QCOMPARE(Entries(QStringLiteral("Files")), QStringList({"big.dpv"}));
    // The page's own check runs only after the copy has returned, so the list empties with a
    // delay.
    QTRY_VERIFY_WITH_TIMEOUT(Listed(page).isEmpty(), 1000 * TimeScale());
}

void TestFileTransfer::diskPulledWhileAskingToOverwriteAll()
{
    // The page's timer empties its list while the first overwrite question
    // of "copy all" is open; the overwrite is declined, so the run goes on
    // with the names it started with, finds the disk gone and ends with the
    // failure tip, copying nothing.
    m_window = OpenWindow();
    SetDisk(m_window, true);
    for (const char* n : {"a.dpv", "b.dpv", "c.dpv"})
        WriteFile(kDisk + QStringLiteral("/") + QLatin1String(n), "new");
    // Only a has an old file. The run would ask nothing for b and c, so one question is expected
    // in all.
    WriteFile(QStringLiteral("Files/a.dpv"), "old");
    auto* page = Open<FormFileLoadIn>(kPageFileLoadIn);
    QCOMPARE(Listed(page).size(), 3);
    QStringList questions;
    QString tip;
    bool emptied = false;
    // Answer is not enough here, as the disk has to go while the question is still open. Capturing
    // by reference works because the click below returns only after the dialogs are closed.
    ModalDriver::WhenModal([&](QWidget* w) {
        questions << qobject_cast<DlgConfirm*>(w)->m_strText;
        SetDisk(m_window, false);
        // Waiting this way keeps events running, so the page's timer can fire behind the open
        // question. Both the stored names and the shown rows must be gone.
        emptied = QTest::qWaitFor([&] { return page->m_fileNames.isEmpty() && Listed(page).isEmpty(); }, 2000 * TimeScale());
        // Set up before the press, since the failure tip can open as soon as the question closes.
        TakeTip(&tip);
        ModalDriver::Press(w, QString::fromUtf8("取消"));
    });
    page->m_pBtnCopyAll->click();
    // Makes sure the list really was emptied during the run; without that the remaining checks
    // would not cover this case.
    QVERIFY(emptied);
    QCOMPARE(questions, QStringList({QString::fromUtf8("文件已存在,是否覆盖原文件？(a.dpv)")}));
    QCOMPARE(tip, QString::fromUtf8("导入失败"));
    QCOMPARE(ReadFile(QStringLiteral("Files/a.dpv")), QByteArray("old"));
    QCOMPARE(Entries(QStringLiteral("Files")), QStringList({"a.dpv"}));
}

QTEST_MAIN(TestFileTransfer)
#include "tst_filetransfer.moc"
