// The conversion page over a conversion of a small CAD list: the tab rule,
// paging, the run with its options, the operations of the keys, and Save
// with its guards, read back from the written program.

#include "FilesFixture.h"
#include "app/PageRegistrations.h"
#include "core/Machine.h"
#include "files/DlgConvertSet.h"
#include "files/FormFileConvertView.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgParamNumSet.h"
#include "shell/PageEntry.h"
#include "tests/common/OperatorWatch.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/common/TimeScale.h"

#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>

using namespace FilesFixture;

namespace {

const char kHeader[] =
    "\"Designator\",\"Footprint\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\",\"Pad Y\","
    "\"Layer\",\"Rotation\",\"Comment\"\n";

// n rows: components of three kinds, layers T except every fourth, B.
QByteArray CadList(int n)
{
    // Row i lies at X = 10 + i mm, and i % 4 == 3 puts R4, R8 and R12 on the bottom. Six rows thus
    // hold five top components, eight rows six. The tests' expected counts rest on this pattern.
    QByteArray csv(kHeader);
    const char* kinds[] = {"10K", "1uF", "LED"};
    for (int i = 0; i < n; ++i)
        csv += QStringLiteral("\"R%1\",\"0603\",\"%2mm\",\"%3mm\",\"0\",\"0\",\"0\",\"0\",\"%4\",\"0\",\"%5\"\n")
                   .arg(i + 1)
                   .arg(10 + i)
                   .arg(5)
                   .arg(i % 4 == 3 ? "B" : "T")
                   .arg(QLatin1String(kinds[i % 3]))
                   .toUtf8();
    return csv;
}

// A cell without an item gives an empty string, so the list has one entry per row and its indexes
// match the table's rows.
QStringList Column(QTableWidget* t, int column)
{
    QStringList texts;
    for (int r = 0; r < t->rowCount(); ++r)
        texts << (t->item(r, column) ? t->item(r, column)->text() : QString());
    return texts;
}

// Answers the next dialog: a keyboard gets `text` (null: Cancel), anything
// else the key `key`; `text` is read back from a tip or confirmation.
ModalDriver::Pending Reply(const QString& key, QString* shown = nullptr, const QString& typed = QString())
{
    // The lambda runs later, when the dialog is up, so it copies its arguments; the string behind
    // `shown` must still exist by then. A null `typed` leaves the entry field alone, whereas an
    // empty but non-null one clears it.
    return ModalDriver::WhenModal([=](QWidget* w) {
        if (auto* tip = qobject_cast<DlgTip*>(w); tip && shown)
            *shown = tip->m_strText;
        if (auto* confirm = qobject_cast<DlgConfirm*>(w); confirm && shown)
            *shown = confirm->m_strText;
        if (!typed.isNull())
            ModalDriver::Entry(w)->setText(typed);
        // Pressed last, because the key may close the dialog whose text is read above.
        ModalDriver::Press(w, key);
    });
}

const QString kOk = QString::fromUtf8("确定");
const QString kCancel = QString::fromUtf8("取消");

} // namespace

// Each test builds its own window, machine and conversion through Open(), and cleanup() takes them
// down, so no conversion state passes from one test to the next.
class TestConvertView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void otherTabsWaitForTheRun();
    void pagingOverTenRows();
    void runWithTheOptions();
    void saveNamesThenRewrites();
    void saveGuards();
    void editsAfterASaveAreAskedAbout();
    void leavingStaysWhenTheSaveDidNotHappen_data();
    void leavingStaysWhenTheSaveDidNotHappen();
    void stackNumber();
    void screens_data();
    void screens();

private:
    FormFileConvertView* Open(const QByteArray& csv, const QString& name = QStringLiteral("board.csv"));
    FormFileConvertView* Converted(int rows);
    // The index is that of the tab: 0 is the CSV list and 1 the stacks.
    QTableWidget* Table(int tab) { return m_page->m_pTables[tab]; }
    QTabWidget* Tabs() { return m_page->findChild<QTabWidget*>(QStringLiteral("tabWidget")); }
    FormSmt* m_window = nullptr;
    // Not owned: the page can be gone before the window is, after which this pointer must not be
    // used.
    FormFileConvertView* m_page = nullptr;
};

void TestConvertView::initTestCase()
{
    SetUpOnce();
}

// The window closes while the machine with the conversion on its page still exists; the machine is
// deleted afterwards. Both globals and members end as null for the next test.
void TestConvertView::cleanup()
{
    CloseWindow(m_window);
    delete g_pMachine;
    g_pMachine = nullptr;
    m_page = nullptr;
}

// The order matters: the list must be on disk before the manager is made from it, and the manager
// and the state 0, not yet converted, must be in place before the page opens. Returns null if the
// page does not open.
FormFileConvertView* TestConvertView::Open(const QByteArray& csv, const QString& name)
{
    m_window = OpenWindow();
    WriteFile(QStringLiteral("Files/") + name, csv);
    g_pMachine = new Machine;
    g_pMachine->m_pConvertMgr = new ProgramFileEditMgr(name, true);
    m_window->m_nConvertState = 0;
    if (!m_window->OpenPage(kPageFileConvertView))
        return nullptr;
    QCoreApplication::processEvents();
    m_page = qobject_cast<FormFileConvertView*>(m_window->CurrentPageEntry().page);
    return m_page;
}

// Runs the conversion with the default options, which take the top layer: Converted(6) yields five
// components, as R4 is on the bottom. On null m_page is not usable, so callers verify the result
// first.
FormFileConvertView* TestConvertView::Converted(int rows)
{
    if (!Open(CadList(rows)))
        return nullptr;
    m_page->m_pBtnFun4->click();
    return m_page;
}

void TestConvertView::otherTabsWaitForTheRun()
{
    QVERIFY(Open(CadList(3)));
    QCOMPARE(m_window->GetTitleText(), QString::fromUtf8("文件转换页board.csv"));
    QVERIFY(m_page->m_pBtnSave->isHidden());
    OperatorWatch watch;
    // The switch is refused with a tip and the page falls back to the CSV tab; the state must stay
    // 0, as nothing was converted.
    Tabs()->setCurrentIndex(FormFileConvertView::kTabStacks);
    QCOMPARE(watch.dialogs.tips, QStringList({QString::fromUtf8("文件未转换，请先转换CSV文件")}));
    QCOMPARE(m_page->CurrentTab(), int(FormFileConvertView::kTabCsv));
    QCOMPARE(m_window->m_nConvertState, 0);
}

void TestConvertView::pagingOverTenRows()
{
    QVERIFY(Open(CadList(10)));
    // Nine rows fit on a page, so ten rows leave index 9 alone on the second one.
    QCOMPARE(Column(Table(0), 0), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // Row 2 lies at 10 + 2 = 12 mm and is shown with two decimals.
    QCOMPARE(Column(Table(0), 3)[2], QStringLiteral("12.00"));
    QVERIFY(m_page->m_pBtnPageDown->isEnabled());
    m_page->m_pBtnPageDown->click();
    QCOMPARE(Column(Table(0), 0), QStringList({"9"}));
    QVERIFY(!m_page->m_pBtnPageDown->isEnabled());
    QVERIFY(m_page->m_pBtnPageUp->isEnabled());
}

void TestConvertView::runWithTheOptions()
{
    QVERIFY(Open(CadList(8)));
    // Defaults: the top layer (six of eight rows).
    m_page->m_pBtnFun4->click();
    // The run itself moves the page on to the stacks tab, with no click on it.
    QCOMPARE(m_page->CurrentTab(), int(FormFileConvertView::kTabStacks));
    QCOMPARE(m_window->m_nConvertState, 1);
    QVERIFY(!m_window->m_bConvertFileSaved);
    QCOMPARE(g_pMachine->m_pConvertMgr->GetTableCount(TABLE_EC), 6);
    // One stack for each kind: the six top rows still contain 10K, 1uF and LED.
    QCOMPARE(Table(1)->rowCount(), 3);
    // The fill of the Save key changes by itself while the conversion is unsaved. Waiting for
    // yellow and then for grey shows that it goes back again and does not just change once.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->m_pBtnSave->m_colorFill, QColor(255, 255, 0), 1500 * TimeScale());
    QTRY_COMPARE_WITH_TIMEOUT(m_page->m_pBtnSave->m_colorFill, QColor(175, 175, 175), 1500 * TimeScale());

    // Bottom layer mirrored: the two B rows, X negated.
    Tabs()->setCurrentIndex(FormFileConvertView::kTabCsv);
    // The answer is set up before the click, because click() does not return until the modal
    // dialog has been closed.
    ModalDriver::WhenModal([](QWidget* w) {
        auto* dlg = qobject_cast<DlgConvertSet*>(w);
        dlg->m_pBtnBottom->click();
        dlg->m_pBtnBottomMirror->click();
        dlg->m_pBtnOk->click();
    });
    // What the function keys do depends on the tab: here Fun3 opens the options and Fun4 runs the
    // conversion, while on the stacks tab Fun3 sets a stack number and on the components tab Fun4
    // deals out heads.
    m_page->m_pBtnFun3->click();
    // Choosing the bottom layer has switched the top one off, so the next run takes R4 and R8 and
    // nothing else.
    QCOMPARE(m_page->m_convertSet.top, quint8(0));
    QCOMPARE(m_page->m_convertSet.bottomMirror, quint8(1));
    m_page->m_pBtnFun4->click();
    ProgramFileEditMgr* conv = g_pMachine->m_pConvertMgr;
    // Two and not eight: a new run replaces the components of the run before.
    QCOMPARE(conv->GetTableCount(TABLE_EC), 2);
    S_EComponent ec;
    conv->GetEcRecord(ec, 0);
    // Coordinates are held in hundredths of a millimetre, so 13.00 mm becomes 1300, and the
    // mirroring negates it.
    QCOMPARE(ec.X, -1300); // R4 at 13 mm
}

void TestConvertView::saveNamesThenRewrites()
{
    QVERIFY(Converted(6));
    QString initial;
    // Notes what the keyboard offers before accepting it: the list's name without its ending. The
    // save adds .dpv.
    ModalDriver::WhenModal([&initial](QWidget* kb) {
        initial = ModalDriver::Entry(kb)->text();
        ModalDriver::Press(kb, kOk);
    });
    m_page->m_pBtnSave->click();
    QCOMPARE(initial, QStringLiteral("board"));
    QVERIFY(m_window->m_bConvertFileSaved);
    // Read back from disk by a second manager, so the counts show what was written and not what is
    // in memory.
    ProgramFileEditMgr first(QStringLiteral("board.dpv"), false);
    QCOMPARE(first.GetTableCount(TABLE_EC), 5);
    QCOMPARE(first.GetTableCount(TABLE_ST), 3);

    // A second save after a delete writes the same file without a question.
    Reply(kOk);
    m_page->m_pBtnDel->click(); // the first stack and its components
    QVERIFY(m_window->m_bConvertFileChanged);
    m_page->m_pBtnSave->click();
    QVERIFY(!m_window->m_bConvertFileChanged);
    ProgramFileEditMgr second(QStringLiteral("board.dpv"), false);
    QCOMPARE(second.GetTableCount(TABLE_ST), 2);
    // Compared with the conversion in memory, because the number of components left depends on
    // which stack was deleted.
    QCOMPARE(second.GetTableCount(TABLE_EC), g_pMachine->m_pConvertMgr->GetTableCount(TABLE_EC));
}

void TestConvertView::saveGuards()
{
    QVERIFY(Converted(6));
    ProgramFileEditMgr* conv = g_pMachine->m_pConvertMgr;
    // Two stacks under one id, 0 included, are refused.
    for (S32 id : {7, 0}) {
        // The records are copies: a changed number reaches the conversion only through
        // SetStackRecord().
        S_Station a, b;
        conv->GetStackRecord(a, 0);
        conv->GetStackRecord(b, 1);
        a.ID = id;
        b.ID = id;
        conv->SetStackRecord(a, 0);
        conv->SetStackRecord(b, 1);
        QString tip;
        Reply(kOk, &tip);
        m_page->m_pBtnSave->click();
        QCOMPARE(tip, QString::fromUtf8("存在相同的料栈ID-%1,请修改后再保存").arg(id));
        QVERIFY(!QFile::exists(QStringLiteral("Files/board.dpv")));
        // Distinct numbers again, so that the saves further down get past the duplicate check and
        // reach the keyboard.
        b.ID = 2;
        conv->SetStackRecord(b, 1);
        a.ID = 1;
        conv->SetStackRecord(a, 0);
    }

    // An empty name, another program's file declined, and a write that
    // fails all leave the conversion unsaved.
    WriteFile(QStringLiteral("Files/other.dpv"), "another program");
    QString shown;
    // Two dialogs follow each other here. The reply to the second is set up inside the handler of
    // the first, before Press(), since pressing OK is what brings up the second.
    ModalDriver::WhenModal([&](QWidget* kb) {
        Reply(kOk, &shown);
        ModalDriver::Entry(kb)->setText(QString());
        ModalDriver::Press(kb, kOk);
    });
    m_page->m_pBtnSave->click();
    QVERIFY(shown.contains(QString::fromUtf8("文件名不能为空")));
    QVERIFY(!m_window->m_bConvertFileSaved);

    ModalDriver::WhenModal([&](QWidget* kb) {
        Reply(kCancel, &shown);
        ModalDriver::Entry(kb)->setText(QStringLiteral("other"));
        ModalDriver::Press(kb, kOk);
    });
    m_page->m_pBtnSave->click();
    QCOMPARE(shown, QString::fromUtf8("文件已存在,是否覆盖原文件？(other.dpv)"));
    // The old content must still be there: declining the question leaves the other program
    // untouched.
    QCOMPARE(ReadFile(QStringLiteral("Files/other.dpv")), QByteArray("another program"));
    QVERIFY(!m_window->m_bConvertFileSaved);

    // With a plain file in place of the folder, Files/board.dpv cannot be created, so the write
    // fails without any change of access rights.
    QDir().rename(QStringLiteral("Files"), QStringLiteral("Files.away"));
    WriteFile(QStringLiteral("Files"), "a file where the folder was");
    ModalDriver::WhenModal([&](QWidget* kb) {
        Reply(kOk, &shown);
        ModalDriver::Entry(kb)->setText(QStringLiteral("board"));
        ModalDriver::Press(kb, kOk);
    });
    m_page->m_pBtnSave->click();
    QVERIFY(shown.startsWith(QString::fromUtf8("保存失败")));
    QVERIFY(!m_window->m_bConvertFileSaved);
    // The file has to go first to free the name; then the real folder returns for the tests that
    // follow.
    QFile::remove(QStringLiteral("Files"));
    QDir().rename(QStringLiteral("Files.away"), QStringLiteral("Files"));
}

void TestConvertView::editsAfterASaveAreAskedAbout()
{
    QVERIFY(Converted(6));
    ModalDriver::WhenModal([](QWidget* kb) { ModalDriver::Press(kb, kOk); });
    m_page->m_pBtnSave->click();
    QVERIFY(m_window->m_bConvertFileSaved);

    // Components get two heads after the save: leaving asks, and OK saves
    // to the conversion's own file without asking for a name again.
    Tabs()->setCurrentIndex(FormFileConvertView::kTabComponents);
    // Deals the components out to two heads in turn, so the record at index 1 gets head 2. This is
    // the edit looked for in the file below.
    m_page->m_pBtnFun4->click();
    QVERIFY(m_window->m_bConvertFileChanged);
    QString question;
    // Just the question gets an answer; a keyboard asking for a name would find none set up.
    ModalDriver::WhenModal([&](QWidget* confirm) {
        question = qobject_cast<DlgConfirm*>(confirm)->m_strText;
        ModalDriver::Press(confirm, kOk);
    });
    m_window->GoBack();
    QCOMPARE(question, QString::fromUtf8("转换文件未保存,是否保存？"));
    ProgramFileEditMgr saved(QStringLiteral("board.dpv"), false);
    S_EComponent ec;
    saved.GetEcRecord(ec, 1);
    QCOMPARE(ec.PHead, quint16(2));
}

// Each row stops the save at a different point: at the duplicate check, at the keyboard, at the
// empty name, at the overwrite question or at the write itself.
void TestConvertView::leavingStaysWhenTheSaveDidNotHappen_data()
{
    // name: what is typed on the keyboard (null: the keyboard is
    // cancelled); the tip or question that follows and its answer.
    QTest::addColumn<bool>("duplicate");
    // Null and empty are different cases here: QString() cancels the keyboard, while QString("")
    // types nothing and presses OK. In the duplicate row the name is unused, as the save ends
    // before the keyboard.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // True puts a plain file in place of the folder Files, so that the write cannot succeed.
    QTest::addColumn<bool>("blocked");
    QTest::newRow("two stacks under one id") << true << QString() << QString::fromUtf8("保存失败，存在相同的料栈")
                                             << false;
    QTest::newRow("keyboard cancelled") << false << QString() << QString() << false;
    QTest::newRow("empty name") << false << QString("") << QString::fromUtf8("保存失败，文件名不能为空")
                                << false;
    QTest::newRow("overwrite declined") << false << QString("other")
                                        << QString::fromUtf8("文件已存在,是否覆盖原文件？(other.dpv)") << false;
    QTest::newRow("write fails") << false << QString("board") << QString::fromUtf8("保存失败，文件未写入(board.dpv)")
                                 << true;
}

// Back, OK, and the save is refused, cancelled or fails: the page stays
// with the conversion as corrected and unsaved, and the next Back asks
// again; Cancel then leaves without writing.
void TestConvertView::leavingStaysWhenTheSaveDidNotHappen()
{
    QFETCH(bool, duplicate);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(bool, blocked);
    QVERIFY(Converted(6));
    // Turns null when the page is destroyed, which tells a page that stayed from one that was
    // left.
    QPointer<FormFileConvertView> page = m_page;
    ProgramFileEditMgr* conv = g_pMachine->m_pConvertMgr;
    Tabs()->setCurrentIndex(FormFileConvertView::kTabComponents);
    m_page->m_pBtnFun4->click(); // two heads
    if (duplicate) {
        S_Station b;
        conv->GetStackRecord(b, 1);
        // The first stack already has number 1, so the two now collide.
        b.ID = 1;
        conv->SetStackRecord(b, 1);
    }
    // Written for all rows, so that the listing at the end is the same for each, and before the
    // folder is moved away.
    WriteFile(QStringLiteral("Files/other.dpv"), "another program");
    if (blocked) {
        QDir().rename(QStringLiteral("Files"), QStringLiteral("Files.away"));
        WriteFile(QStringLiteral("Files"), "a file where the folder was");
    }

    QString question;
    QString seen;
    // A chain of up to three dialogs: the question, the keyboard, then a tip or the overwrite
    // question. Each handler sets up the next one before it presses its key. The locals captured
    // by reference stay valid, as this function outlives the dialogs.
    ModalDriver::WhenModal([&](QWidget* confirm) {
        question = qobject_cast<DlgConfirm*>(confirm)->m_strText;
        if (duplicate) {
            Reply(kOk, &seen);
        } else {
            ModalDriver::WhenModal([&](QWidget* kb) {
                // Returns without setting up a third handler, because no dialog follows a
                // cancelled keyboard and the handler would be left over for the next Back.
                if (name.isNull()) {
                    ModalDriver::Press(kb, kCancel);
                    return;
                }
                // A tip is closed; the overwrite question is declined.
                ModalDriver::WhenModal([&](QWidget* w) {
                    auto* overwrite = qobject_cast<DlgConfirm*>(w);
                    seen = overwrite ? overwrite->m_strText : qobject_cast<DlgTip*>(w)->m_strText;
                    ModalDriver::Press(w, overwrite ? kCancel : kOk);
                });
                ModalDriver::Entry(kb)->setText(name);
                ModalDriver::Press(kb, kOk);
            });
        }
        ModalDriver::Press(confirm, kOk);
    });
    m_window->GoBack();
    QCOMPARE(question, QString::fromUtf8("转换文件未保存,是否保存？"));
    // In the row with the cancelled keyboard both strings are null: no tip may appear.
    QCOMPARE(seen, shown);
    QCOMPARE(m_window->CurrentPageEntry().page, static_cast<QWidget*>(page.data()));
    QCOMPARE(m_window->CurrentPageId(), int(kPageFileConvertView));
    QVERIFY(page->isVisible());
    QVERIFY(!m_window->m_bConvertFileSaved);
    // The very same manager must still be in use, and the record below must still carry the second
    // head, so the correction made before Back is not lost.
    QCOMPARE(g_pMachine->m_pConvertMgr, conv);
    S_EComponent ec;
    conv->GetEcRecord(ec, 1);
    QCOMPARE(ec.PHead, quint16(2));

    question.clear();
    // This time the answer is Cancel, which leaves for the home page without a save.
    Reply(kCancel, &question);
    m_window->GoBack();
    QCOMPARE(question, QString::fromUtf8("转换文件未保存,是否保存？"));
    QCOMPARE(m_window->CurrentPageId(), int(kPageHome));
    // Waits with the event loop running, as the page need not be destroyed yet when GoBack()
    // returns. After that m_page would dangle, so it is cleared.
    QTRY_VERIFY(page.isNull());
    m_page = nullptr;
    if (blocked) {
        QFile::remove(QStringLiteral("Files"));
        QDir().rename(QStringLiteral("Files.away"), QStringLiteral("Files"));
    }
    // No board.dpv in the folder: neither the refused save nor the Cancel has written the program.
    QCOMPARE(Entries(QStringLiteral("Files")), QStringList({"board.csv", "other.dpv"}));
    QCOMPARE(ReadFile(QStringLiteral("Files/other.dpv")), QByteArray("another program"));
}

void TestConvertView::stackNumber()
{
    QVERIFY(Converted(6));
    ProgramFileEditMgr* conv = g_pMachine->m_pConvertMgr;
    // Stacks 1 to 29 have a taught position in the feeder table, 60 to 99
    // are the others; anything else is refused and changes nothing.
    const QStringList ids = Column(Table(1), 0);
    // 30 and 59 lie just inside the gap between the two ranges and 45 in its middle; 0 and 100 lie
    // just beyond the outer ends, and the empty entry has no number at all.
    for (const char* entry : {"45", "30", "0", "59", "100", ""}) {
        QString tip, prompt;
        ModalDriver::WhenModal([&tip, &prompt, entry](QWidget* pad) {
            prompt = qobject_cast<DlgParamNumSet*>(pad)->m_strPrompt;
            // Set up before the pad's OK is pressed, as the tip appears in answer to that key.
            Reply(kOk, &tip);
            ModalDriver::Entry(pad)->setText(QString::fromLatin1(entry));
            ModalDriver::Press(pad, kOk);
        });
        m_page->m_pBtnFun3->click();
        QCOMPARE(prompt, QString::fromUtf8("料栈号(1-29,60-99)"));
        QCOMPARE(tip, QString::fromUtf8("参数设置不在范围内"));
        QCOMPARE(Column(Table(1), 0), ids);
        QVERIFY(!m_window->m_bConvertFileChanged);
    }

    // The first stack takes 60; then 60 takes the second stack's number:
    // the two exchange numbers, with their components.
    S_Station first, second;
    conv->GetStackRecord(first, 0);
    conv->GetStackRecord(second, 1);
    Reply(kOk, nullptr, QStringLiteral("60"));
    m_page->m_pBtnFun3->click();
    // The stacks are listed by number, so 60 moves the stack to the last row. The next step
    // selects that row.
    QCOMPARE(Column(Table(1), 0).last(), QStringLiteral("60"));
    // The note serves as the stack's identity, as it stays with the stack while the number
    // changes.
    QCOMPARE(conv->GetStackNote(60), first.Note);
    Table(1)->selectRow(Table(1)->rowCount() - 1);
    // This number is in use; the entry is not refused but makes the two stacks swap.
    Reply(kOk, nullptr, QString::number(second.ID));
    m_page->m_pBtnFun3->click();
    QCOMPARE(conv->GetStackNote(second.ID), first.Note);
    QCOMPARE(conv->GetStackNote(60), second.Note);
    for (int i = 0; i < conv->GetTableCount(TABLE_EC); ++i) {
        S_EComponent ec;
        conv->GetEcRecord(ec, i);
        // Each component's stack number must lead to a stack with the component's own note. If the
        // swap had changed the stacks alone, components would now point to the wrong kind.
        QCOMPARE(conv->GetStackNote(ec.STNo), ec.NoteText());
    }
    // The last stack of the feeder table is taken.
    Table(1)->selectRow(0);
    Reply(kOk, nullptr, QStringLiteral("29"));
    m_page->m_pBtnFun3->click();
    QCOMPARE(conv->GetStackNote(29), first.Note);
}

void TestConvertView::screens_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestConvertView::screens()
{
    QFETCH(QString, language);
    // Set before the window and its pages are built, and kept until the end of the test, so that
    // all texts are made in the chosen language.
    ScreenLanguage screen(language);
    // Registers the real pages, the record editors among them; the Edit key checked on each tab
    // depends on that.
    RegisterPages();
    // Twelve rows leave nine components, as R4, R8 and R12 are on the bottom.
    QVERIFY(Converted(12));
    const char* names[] = {"csv", "stacks", "components", "panel"};
    for (int tab = 3; tab >= 0; --tab) {
        Tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        // Each tab's record editor is registered: its key works.
        QVERIFY2(m_page->m_pBtnEdit->isEnabled(), names[tab]);
        QVERIFY(SaveScreen(m_window, QStringLiteral("FormFileConvertView_%1").arg(QLatin1String(names[tab])),
                           language));
    }
    // Shown with show() and not run as a modal dialog, so the test goes on and can save its
    // picture. It lives on the stack and is destroyed on return, before cleanup() closes the
    // window with its parent page.
    DlgConvertSet dlg(m_page);
    dlg.m_pBtnBottom->click();
    dlg.show();
    QCoreApplication::processEvents();
    QVERIFY(SaveScreen(&dlg, QStringLiteral("DlgConvertSet"), language));
}

QTEST_MAIN(TestConvertView)
#include "tst_convertview.moc"
