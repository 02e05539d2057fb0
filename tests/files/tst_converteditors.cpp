// The four record editors of a conversion, opened with the conversion
// page's Edit key: an edit on each reaching the saved program, stepping and
// go-to, the limits of their fields, a stack's values reaching all of its
// components, the stack ids the editor takes, empty tables, and pictures.

#include "FilesFixture.h"
#include "app/PageRegistrations.h"
#include "core/Machine.h"
#include "core/base/Tool.h"
#include "files/FormFileConvertEditCsv.h"
#include "files/FormFileConvertEditEc.h"
#include "files/FormFileConvertEditPb.h"
#include "files/FormFileConvertEditSt.h"
#include "files/FormFileConvertView.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgParamNumSet.h"
#include "shell/PageEntry.h"
#include "tests/common/ScreenTranslator.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

using namespace FilesFixture;

namespace {

// Dialog keys are found by the caption on them, so this and the next string must match the button
// text of the untranslated program exactly.
const QString kOk = QString::fromUtf8("确定");
const QString kCancel = QString::fromUtf8("取消");
// The tip a refused entry brings up. Tests compare against it both ways: equal for a refusal, and
// merely different for an accepted entry, because an accepted stack value is followed by a
// question of its own.
const QString kOutOfRange = QString::fromUtf8("参数设置不在范围内");

// n rows of three kinds (10K, 1uF, LED, in turn), layer T except every
// fourth row, B.
QByteArray CadList(int n)
{
    // The header is written even for n = 0, which gives a list that has its columns but no rows;
    // the empty table test relies on that.
    QByteArray csv("\"Designator\",\"Footprint\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\",\"Pad Y\","
                   "\"Layer\",\"Rotation\",\"Comment\"\n");
    const char* kinds[] = {"10K", "1uF", "LED"};
    // Row i is named R(i+1) and sits at X = 10+i mm, so no two rows share a name or a place. With
    // n = 12 the rows i = 3, 7 and 11 are on layer B, one of each kind, which leaves 9 on T, three
    // a kind; n = 24 leaves 18, six a kind, and n = 40 leaves 30, ten a kind. The counts expected
    // further down follow from this, so a change here changes them too.
    for (int i = 0; i < n; ++i)
        csv += QStringLiteral("\"R%1\",\"0603\",\"%2mm\",\"5mm\",\"0\",\"0\",\"0\",\"0\",\"%3\",\"0\",\"%4\"\n")
                   .arg(i + 1)
                   .arg(10 + i)
                   .arg(i % 4 == 3 ? "B" : "T")
                   .arg(QLatin1String(kinds[i % 3]))
                   .toUtf8();
    return csv;
}

// Looks the manager up on each call instead of keeping it, because init() makes a new Machine and
// Converted() puts a new manager into it.
ProgramFileEditMgr* Conv()
{
    return g_pMachine->m_pConvertMgr;
}

// Walks the whole component table and keeps table order, so two results for the same stack can be
// compared entry by entry. The entries are copies: a change needs SetEcRecord() to reach the
// program.
QList<S_EComponent> ComponentsOf(const ProgramFileMgr& p, S32 stackId)
{
    QList<S_EComponent> out;
    for (int i = 0; i < p.GetTableCount(TABLE_EC); ++i) {
        S_EComponent c;
        p.GetEcRecord(c, i);
        if (c.STNo == stackId)
            out << c;
    }
    return out;
}

// Hands back a copy of the record. Changing it leaves the program as it was until it is written
// back with SetStackRecord(), as the status test does.
S_Station StackAt(const ProgramFileMgr& p, int row)
{
    S_Station s;
    p.GetStackRecord(s, row);
    return s;
}

} // namespace

// Each test runs between its own init() and cleanup(), and so does each data row. The usual course
// is Converted() to write a list, open the conversion page and run it, OpenEditor() to reach one
// record, Enter() or Click() to change a field, and then a look at the program through Conv(). A
// slot ending in _data supplies the rows of the slot it is named after, and QFETCH reads the
// columns by name, so names and types must agree in both.
class TestConvertEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editReachesTheSavedProgram_data();
    void editReachesTheSavedProgram();
    void navigation_data();
    void navigation();
    void fieldLimits_data();
    void fieldLimits();
    void stackValuesReachEveryComponentOfTheStack();
    void stackPassesOnlyTheFieldChanged();
    void promptsShowTheCheckedBounds_data();
    void promptsShowTheCheckedBounds();
    void stackIds_data();
    void stackIds();
    void componentStackNamesTheComment_data();
    void componentStackNamesTheComment();
    void emptyTableShowsAnEmptyRecord_data();
    void emptyTableShowsAnEmptyRecord();
    void screens_data();
    void screens();

private:
    // The conversion page over `rows` rows of the CAD list, converted.
    FormFileConvertView* Converted(int rows, bool run = true);
    // The editor of `tab` opened with the Edit key on `row`.
    QWidget* OpenEditor(int tab, int row);
    // Types `entry` into the keypad or keyboard `button` opens; the tip or
    // confirmation that may follow is answered with `followKey` and its
    // text handed back.
    QString Enter(AeroButton* button, const QString& entry, const QString& followKey = QString::fromUtf8("确定"),
                  QString* prompt = nullptr);
    // Sends a mouse click to the widget instead of calling its slot, so a disabled button stays
    // unpressed. The stepping tests depend on that at the first and last record.
    static void Click(AeroButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Made by OpenWindow() in init() and deleted by CloseWindow() in cleanup(), which also sets it
    // to null.
    FormSmt* m_window = nullptr;
    // Borrowed from the window's current page entry by Converted() and not deleted here. It is
    // null until Converted() has opened the page, so OpenEditor() must not be called before that.
    FormFileConvertView* m_page = nullptr;
};

void TestConvertEditors::initTestCase()
{
    SetUpOnce();
}

void TestConvertEditors::init()
{
    m_window = OpenWindow();
    // A new Machine for each data row keeps edits to one conversion from showing up in the next.
    // The parameters have to load, as the field limits under test depend on them.
    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
}

void TestConvertEditors::cleanup()
{
    // The window goes first, while g_pMachine still points to a live Machine; its pages would
    // otherwise be taken down with the global already dangling.
    CloseWindow(m_window);
    delete g_pMachine;
    g_pMachine = nullptr;
    m_page = nullptr;
}

// Returns null when the page does not open or is of another type, so callers wrap it in QVERIFY.
// With `run` false the page stays on the unconverted list, which is the only way to look at CSV
// rows without stacks and components being made.
FormFileConvertView* TestConvertEditors::Converted(int rows, bool run)
{
    // The order counts: the list is on disk before a manager is made over it, and the manager is
    // in the Machine before the page opens. The manager takes the bare file name, without the
    // folder.
    WriteFile(QStringLiteral("Files/board.csv"), CadList(rows));
    g_pMachine->m_pConvertMgr = new ProgramFileEditMgr(QStringLiteral("board.csv"), true);
    m_window->m_nConvertState = 0;
    if (!m_window->OpenPage(kPageFileConvertView))
        return nullptr;
    m_page = qobject_cast<FormFileConvertView*>(m_window->CurrentPageEntry().page);
    if (m_page && run)
        m_page->m_pBtnFun4->click();
    return m_page;
}

// Returns null when the Edit key is off. When the key is on but opens nothing, the conversion page
// itself comes back, so callers either cast the result to the editor type or check the page id.
QWidget* TestConvertEditors::OpenEditor(int tab, int row)
{
    // The row becomes the page's cursor; a change of tab refills the table
    // and selects it.
    auto* tabs = m_page->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    const S32 kind = FormFileConvertView::KindOfTab(tab);
    // The table shows nine rows a page, so a row splits into the start of its page and a cursor
    // within it. Row 39 gives 39 / 9 * 9 = 36 and 39 % 9 = 3.
    Conv()->SetPageStart(kind, row / 9 * 9);
    Conv()->SetCursor(kind, row % 9);
    if (m_page->m_bConverted) {
        // QTabWidget sends no change signal when the tab asked for is already the current one.
        // Going to a neighbour first, tab 1 for tab 0 and tab 0 for the others, makes the second
        // call a real change, and the table picks up the cursor set above.
        tabs->setCurrentIndex(tab == 0 ? 1 : 0);
        tabs->setCurrentIndex(tab);
    }
    if (!m_page->m_pBtnEdit->isEnabled())
        return nullptr;
    Click(m_page->m_pBtnEdit);
    return m_window->CurrentPageEntry().page;
}

// Plays up to two dialogs in one call. The handler for the first fills in the entry, sets up the
// handler for a second one, and only then presses OK, since the tip or question may come up as a
// result of that press. The text of the second dialog is the return value; it is empty when none
// came.
QString TestConvertEditors::Enter(AeroButton* button, const QString& entry, const QString& followKey,
                                  QString* prompt)
{
    auto follow = std::make_shared<QString>();
    auto pending = std::make_shared<ModalDriver::Pending>();
    // This must be set before the click, because the dialogs open and close while the click is
    // being handled. `entry` and `prompt` are held by reference, so the button has to open its
    // dialog within this call. `follow` and `pending` are shared pointers, so the inner handler
    // does not depend on the outer one still being there.
    ModalDriver::WhenModal([&, follow, pending, followKey](QWidget* dlg) {
        if (prompt) {
            // Only the number keypad has a prompt to hand back; for a keyboard `*prompt` keeps
            // what it held.
            if (auto* pad = qobject_cast<DlgParamNumSet*>(dlg))
                *prompt = pad->m_strPrompt;
        }
        // A null entry keeps what the keypad starts with.
        if (!entry.isNull()) {
            if (qobject_cast<DlgParamNumSet*>(dlg)) {
                // The keypad opens with a value already in it, so it is cleared before the digits
                // are typed. An entry that is empty but not null therefore leaves the field blank
                // and presses OK on nothing, unlike a null entry.
                ModalDriver::Entry(dlg)->clear();
                ModalDriver::Type(dlg, entry);
            } else {
                ModalDriver::Entry(dlg)->setText(entry);
            }
        }
        *pending = ModalDriver::WhenModal([follow, followKey](QWidget* next) {
            // At most one of the two casts fits. A dialog of another kind is still closed with
            // `followKey`, but leaves the returned text empty.
            if (auto* tip = qobject_cast<DlgTip*>(next))
                *follow = tip->m_strText;
            if (auto* confirm = qobject_cast<DlgConfirm*>(next))
                *follow = confirm->m_strText;
            ModalDriver::Press(next, followKey);
        });
        ModalDriver::Press(dlg, kOk);
    });
    Click(button);
    // When no second dialog came, its handler is still waiting. Left in place it would take the
    // first dialog of the next entry for its own and close it before anything was typed.
    ModalDriver::Cancel(*pending);
    return *follow;
}

// --- an edit on each editor, saved -------------------------------------------

void TestConvertEditors::editReachesTheSavedProgram_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("CSV row comment") << int(FormFileConvertView::kTabCsv);
    QTest::newRow("stack height") << int(FormFileConvertView::kTabStacks);
    QTest::newRow("component speed") << int(FormFileConvertView::kTabComponents);
    QTest::newRow("panel X") << int(FormFileConvertView::kTabPanel);
}

void TestConvertEditors::editReachesTheSavedProgram()
{
    QFETCH(int, tab);
    QVERIFY(Converted(12));
    const bool csv = tab == FormFileConvertView::kTabCsv;
    // A CSV row is not part of the converted program, so that case skips the early save and meets
    // the name question at its first save further down instead.
    if (!csv) {
        // Saved once: later saves go to the same file without a question.
        ModalDriver::Answer({kOk});
        m_page->m_pBtnSave->click();
        QVERIFY(m_window->m_bConvertFileSaved);
    }
    const bool savedBefore = m_window->m_bConvertFileSaved;
    // The conversion gives a single board, so the panel is edited on row 0. The others use row 1,
    // which would show an editor that opened on the first record regardless of the cursor.
    const int row = tab == FormFileConvertView::kTabPanel ? 0 : 1;
    QWidget* editor = OpenEditor(tab, row);
    QVERIFY(editor);
    QCOMPARE(m_window->CurrentPageEntry().pageId, FormFileConvertView::EditorPageOfTab(tab));
    // Taken before the edit, for the stack's id: the saved components are looked up by it later.
    S_Station stack = StackAt(*Conv(), row);
    switch (tab) {
    case FormFileConvertView::kTabCsv:
        QCOMPARE(Enter(qobject_cast<FormFileConvertEditCsv*>(editor)->m_pBtnComment, QStringLiteral("2.2uF")),
                 QString());
        break;
    case FormFileConvertView::kTabStacks:
        // A changed stack height first asks whether the stack's components should take it too. The
        // question's text is the expected result, and Enter() answers it with OK.
        QCOMPARE(Enter(qobject_cast<FormFileConvertEditSt*>(editor)->m_pBtnHeight, QStringLiteral("1.25")),
                 QString::fromUtf8("料栈所有器件对应的参数值均改变"));
        break;
    case FormFileConvertView::kTabComponents:
        QCOMPARE(Enter(qobject_cast<FormFileConvertEditEc*>(editor)->m_pBtnSpeed, QStringLiteral("80")), QString());
        break;
    default:
        QCOMPARE(Enter(qobject_cast<FormFileConvertEditPb*>(editor)->m_pBtnX, QStringLiteral("12.34")), QString());
    }
    // The saved flag keeps meaning "named"; a change of the converted
    // program is remembered on its own, a CSV row is not one.
    QCOMPARE(m_window->m_bConvertFileSaved, savedBefore);
    QCOMPARE(m_window->m_bConvertFileChanged, !csv);

    m_window->GoBack();
    // The same page object has to come back, since `m_page` is used again for the run and the
    // save.
    QCOMPARE(m_window->CurrentPageEntry().page, static_cast<QWidget*>(m_page));
    if (csv) {
        // The edited row takes effect at the next run.
        m_page->m_pBtnFun4->click();
        ModalDriver::Answer({kOk}); // the name of a first save
    }
    m_page->m_pBtnSave->click();
    QVERIFY(m_window->m_bConvertFileSaved);
    QVERIFY(!m_window->m_bConvertFileChanged);

    // Reads the file with a manager of its own, so the checks below see what was written to disk
    // and not what Conv() still holds in memory.
    ProgramFileEditMgr saved(QStringLiteral("board.dpv"), false);
    // Twelve rows less the three on layer B, R4, R8 and R12.
    QCOMPARE(saved.GetTableCount(TABLE_EC), 9);
    switch (tab) {
    case FormFileConvertView::kTabCsv: {
        S_EComponent r2;
        // Components are found by designator, since nothing here fixes their order. If R2 were
        // missing, `r2` would hold the last record read, which is why the name is checked once
        // more after the loop.
        for (int i = 0; i < saved.GetTableCount(TABLE_EC); ++i) {
            saved.GetEcRecord(r2, i);
            if (r2.ExplainText() == QLatin1String("R2"))
                break;
        }
        QCOMPARE(r2.ExplainText(), QStringLiteral("R2"));
        // R2 was written with the comment 1uF, so this value can only come from the edit and the
        // second run.
        QCOMPARE(r2.NoteText(), QStringLiteral("2.2uF"));
        break;
    }
    case FormFileConvertView::kTabStacks: {
        // Heights are stored in hundredths: 1.25 typed is 125 in the record. The board's X below
        // works the same way, 12.34 giving 1234, while the speed is a whole number.
        QCOMPARE(StackAt(saved, row).Height, 125);
        const QList<S_EComponent> of = ComponentsOf(saved, stack.ID);
        // Without this check an empty list would let the loop pass having compared nothing.
        QVERIFY(!of.isEmpty());
        for (const S_EComponent& c : of)
            QCOMPARE(int(c.Height), 125);
        break;
    }
    case FormFileConvertView::kTabComponents: {
        S_EComponent c;
        saved.GetEcRecord(c, row);
        QCOMPARE(int(c.Speed), 80);
        break;
    }
    default: {
        S_Panel p;
        saved.GetPanelRecord(p, 0);
        QCOMPARE(p.X, 1234);
    }
    }
}

// --- stepping and go-to ------------------------------------------------------

void TestConvertEditors::navigation_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("leftOn");
    QTest::addColumn<bool>("rightOn");
    QTest::addColumn<QString>("tip");
    // It differs from `shown` after a go-to. "csv go to the last" starts on row 2 and shows 39,
    // yet the conversion page is still on row 2 afterwards.
    QTest::addColumn<int>("cursor"); // the conversion page's row afterwards

    const QString none;
    const QString tip = kOutOfRange;
    // 40 CSV rows, 30 components, 3 stacks, 12 boards.
    QTest::newRow("csv first row") << 0 << 0 << "" << 0 << false << true << none << 0;
    // The step is clicked although the key should be off on the last row, so this covers both the
    // disabled key and the index staying put.
    QTest::newRow("csv next on the last stays") << 0 << 39 << "right" << 39 << true << false << none << 39;
    // Goes 7, 8, 9, 10 and so crosses from the first page of nine rows to the second. Index 10 is
    // then table row 10 % 9 = 1.
    QTest::newRow("csv next three times over a page") << 0 << 7 << "right right right" << 10 << true << true
                                                       << none << 10;
    QTest::newRow("csv go to the last") << 0 << 2 << "goto 39" << 39 << true << false << none << 2;
    QTest::newRow("csv go to the count is refused") << 0 << 2 << "goto 40" << 2 << true << true << tip << 2;
    QTest::newRow("csv go to nothing is row 0") << 0 << 5 << "goto " << 0 << false << true << none << 5;
    QTest::newRow("components previous over a page") << 2 << 9 << "left" << 8 << true << true << none << 8;
    QTest::newRow("components previous on the first stays") << 2 << 0 << "left" << 0 << false << true << none
                                                             << 0;
    QTest::newRow("components go to the last") << 2 << 4 << "goto 29" << 29 << true << false << none << 4;
    QTest::newRow("stacks next on the last stays") << 1 << 2 << "right" << 2 << true << false << none << 2;
    QTest::newRow("stacks go to the first") << 1 << 2 << "goto 0" << 0 << false << true << none << 2;
    QTest::newRow("panel next three times") << 3 << 0 << "right right right" << 3 << true << true << none << 3;
    // "keep" presses OK on the number the keypad opened with, so it also proves that the keypad
    // starts with the row shown.
    QTest::newRow("panel go to the row shown stays") << 3 << 3 << "goto keep" << 3 << true << true << none << 3;
    QTest::newRow("panel go to lands on the row typed") << 3 << 3 << "goto 7" << 7 << true << true << none << 3;
    QTest::newRow("panel go to the last") << 3 << 3 << "goto 11" << 11 << true << false << none << 3;
    QTest::newRow("panel go to the count is refused") << 3 << 3 << "goto 12" << 3 << true << true << tip << 3;
}

void TestConvertEditors::navigation()
{
    QFETCH(int, tab);
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, shown);
    QFETCH(bool, leftOn);
    QFETCH(bool, rightOn);
    QFETCH(QString, tip);
    QFETCH(int, cursor);

    QVERIFY(Converted(40));
    // The conversion makes one board and eleven more bring it to 12, enough for the panel rows to
    // go beyond one page. This comes before OpenEditor(), whose change of tab fills the table
    // afresh.
    for (int i = 1; i < 12; ++i)
        Conv()->AddRecord(TABLE_PB, -1);
    const S32 kind = FormFileConvertView::KindOfTab(tab);
    // Indexed by tab: CSV rows, stacks, components, boards.
    const int counts[] = {40, 3, 30, 12};
    QCOMPARE(Conv()->GetTableCount(kind), counts[tab]);
    auto* editor = qobject_cast<FormRecordEditor*>(OpenEditor(tab, start));
    QVERIFY(editor);
    QCOMPARE(editor->CurrentIndex(), start);

    QString shownTip;
    QString prompt;
    // A go-to such as "goto 39" splits into two words that are neither left nor right, so this
    // loop passes over it and the block below does the work.
    for (const QString& step : action.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("right"))
            Click(editor->m_pBtnRight);
        else if (step == QLatin1String("left"))
            Click(editor->m_pBtnLeft);
    }
    if (action.startsWith(QLatin1String("goto"))) {
        // For "goto " the rest after five characters is empty but not null, so Enter() clears the
        // keypad and confirms a blank, which reads as row 0. Only "keep" is turned into a null
        // entry.
        const QString entry = action.mid(5);
        shownTip = Enter(editor->m_pBtnNo, entry == QLatin1String("keep") ? QString() : entry, kOk, &prompt);
        // Indexes start at 0, so the largest one offered is the count less one: 0-39 for 40 CSV
        // rows.
        QCOMPARE(prompt, QString::fromUtf8("序号(0-%1)").arg(counts[tab] - 1));
    }
    // With steps alone no keypad was opened and the text is still empty, which is what those rows
    // expect.
    QCOMPARE(shownTip, tip);
    QCOMPARE(editor->CurrentIndex(), shown);
    QCOMPARE(editor->m_pBtnNo->text(), QStringLiteral("No:%1").arg(shown));
    QCOMPARE(editor->m_pBtnLeft->isEnabled(), leftOn);
    QCOMPARE(editor->m_pBtnRight->isEnabled(), rightOn);
    QVERIFY(editor->m_pBtnNo->isEnabled());

    // Stepping moves the conversion page's row along, a go-to does not.
    m_window->GoBack();
    QCOMPARE(Conv()->GetCurrentIndex(kind), cursor);
    // The table knows only the rows of the page on show, so its current row is the remainder by
    // nine.
    QCOMPARE(m_page->m_pTables[tab]->currentRow(), cursor % 9);
}

// --- field limits ------------------------------------------------------------

namespace {

// The field button `field` of the editor of `tab`.
AeroButton* FieldButton(QWidget* editor, int tab, const QString& field)
{
    // The editor's own type decides which buttons are looked up, not `tab`. A field name the
    // editor does not have gives null, which the callers catch with QVERIFY.
    if (auto* e = qobject_cast<FormFileConvertEditCsv*>(editor))
        return field == QLatin1String("angle") ? e->m_pBtnAngle : nullptr;
    if (auto* e = qobject_cast<FormFileConvertEditEc*>(editor)) {
        const QMap<QString, AeroButton*> buttons{{"head", e->m_pBtnPHead}, {"stack", e->m_pBtnStation},
                                                 {"speed", e->m_pBtnSpeed}, {"angle", e->m_pBtnAngle},
                                                 {"height", e->m_pBtnHeight}};
        return buttons.value(field);
    }
    if (auto* e = qobject_cast<FormFileConvertEditSt*>(editor)) {
        const QMap<QString, AeroButton*> buttons{{"x", e->m_pBtnX}, {"y", e->m_pBtnY},
                                                 {"feed", e->m_pBtnFeedRates}, {"head", e->m_pBtnPHead},
                                                 {"height", e->m_pBtnHeight}, {"speed", e->m_pBtnSpeed}};
        return buttons.value(field);
    }
    if (auto* e = qobject_cast<FormFileConvertEditPb*>(editor)) {
        const QMap<QString, AeroButton*> buttons{{"x", e->m_pBtnX}, {"y", e->m_pBtnY},
                                                 {"xnum", e->m_pBtnXNum}, {"ynum", e->m_pBtnYNum}};
        return buttons.value(field);
    }
    Q_UNUSED(tab);
    return nullptr;
}

// The value of `field` in row 0 of the conversion, as stored.
qint64 Stored(int tab, const QString& field)
{
    ProgramFileEditMgr* p = Conv();
    switch (tab) {
    case FormFileConvertView::kTabCsv: {
        S_CsvRow r;
        p->GetCsvRow(r, 0);
        // A CSV angle is in whole degrees, whereas a component's angle is in hundredths: 180 is
        // stored as 180 here and -180 as -18000 there.
        return r.Angle;
    }
    case FormFileConvertView::kTabComponents: {
        S_EComponent c;
        p->GetEcRecord(c, 0);
        const QMap<QString, qint64> v{{"head", c.PHead}, {"stack", c.STNo}, {"speed", c.Speed},
                                      {"angle", c.Angle}, {"height", c.Height}};
        return v.value(field);
    }
    case FormFileConvertView::kTabStacks: {
        const S_Station s = StackAt(*p, 0);
        const QMap<QString, qint64> v{{"x", s.DeltX}, {"y", s.DeltY}, {"feed", s.FeedRates},
                                      {"head", s.PHead}, {"height", s.Height}, {"speed", s.Speed}};
        return v.value(field);
    }
    default: {
        S_Panel b;
        p->GetPanelRecord(b, 0);
        const QMap<QString, qint64> v{{"x", b.X}, {"y", b.Y}, {"xnum", b.NumX}, {"ynum", b.NumY}};
        return v.value(field);
    }
    }
}

} // namespace

// One entry into one field: accepted (stored and shown) or refused with the
// range tip, the record and the caption as they were. The limits are the
// parameter dictionary's: head 1-2, stack 1-100, speed 0-100, angle
// -180-180, height 0-9.99, stack offsets -20-20, board offsets 0-405/463.
void TestConvertEditors::fieldLimits_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("caption");

    // For a refused entry `stored` and `caption` are only fillers; the test compares with the
    // values found before the entry.
    auto row = [](const char* name, int tab, const char* field, const char* entry, bool ok, qint64 stored,
                  const char* caption) {
        QTest::newRow(name) << tab << QString::fromLatin1(field) << QString::fromLatin1(entry) << ok << stored
                            << QString::fromLatin1(caption);
    };
    // These numbers are passed to OpenEditor() as tabs, so their order must be that of the
    // conversion page.
    enum { Csv = 0, St = 1, Ec = 2, Pb = 3 };
    row("csv angle half a turn", Csv, "angle", "180", true, 180, "180");
    row("csv angle minus half a turn", Csv, "angle", "-180", true, -180, "-180");
    row("csv angle beyond", Csv, "angle", "181", false, 0, "");
    row("csv angle beyond below", Csv, "angle", "-181", false, 0, "");
    row("component head 2", Ec, "head", "2", true, 2, "2");
    row("component head 3", Ec, "head", "3", false, 0, "");
    row("component head 0", Ec, "head", "0", false, 0, "");
    // The entry is empty but not null, so the keypad is cleared and confirmed blank. It counts as
    // 0, which is below the smallest head, 1.
    row("component head empty reads 0", Ec, "head", "", false, 0, "");
    row("component stack at the maximum", Ec, "stack", "100", true, 100, "100");
    row("component stack beyond", Ec, "stack", "101", false, 0, "");
    row("component speed 0", Ec, "speed", "0", true, 0, "0");
    row("component speed beyond", Ec, "speed", "101", false, 0, "");
    // The caption shows two decimals whatever was typed: 90.5 is stored as 9050 and shown as
    // 90.50.
    row("component angle with a half", Ec, "angle", "90.5", true, 9050, "90.50");
    row("component angle negative", Ec, "angle", "-180", true, -18000, "-180.00");
    row("component angle beyond", Ec, "angle", "180.01", false, 0, "");
    row("component height at the maximum", Ec, "height", "9.99", true, 999, "9.99");
    row("component height beyond", Ec, "height", "10", false, 0, "");
    row("component height 0.5", Ec, "height", "0.5", true, 50, "0.50");
    row("stack X negative", St, "x", "-3.5", true, -350, "-3.50");
    row("stack Y at the limit", St, "y", "20", true, 2000, "20.00");
    row("stack X beyond", St, "x", "-20.01", false, 0, "");
    row("stack feed 24", St, "feed", "24", true, 24, "24");
    row("stack feed 2", St, "feed", "2", true, 2, "2");
    // Refused although 2 and 24 are both taken, so the feed is checked against certain values and
    // not just against a lowest and a highest one.
    row("stack feed 6", St, "feed", "6", false, 0, "");
    row("stack feed 0", St, "feed", "0", false, 0, "");
    row("stack head 2", St, "head", "2", true, 2, "2");
    row("stack head 3", St, "head", "3", false, 0, "");
    row("stack head 0", St, "head", "0", false, 0, "");
    row("stack height 1.25", St, "height", "1.25", true, 125, "1.25");
    row("stack speed at the maximum", St, "speed", "100", true, 100, "100");
    row("stack speed beyond", St, "speed", "101", false, 0, "");
    row("board X", Pb, "x", "12.34", true, 1234, "12.34");
    row("board Y at the limit", Pb, "y", "463", true, 46300, "463.00");
    row("board X beyond", Pb, "x", "405.01", false, 0, "");
    row("array count 1", Pb, "xnum", "1", true, 1, "1");
    row("array count 9999", Pb, "ynum", "9999", true, 9999, "9999");
    row("array count 0", Pb, "xnum", "0", false, 0, "");
    row("array count 10000", Pb, "ynum", "10000", false, 0, "");
}

void TestConvertEditors::fieldLimits()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(qint64, stored);
    QFETCH(QString, caption);

    QVERIFY(Converted(12));
    // Matches xnum and ynum, the two counts that belong to an array panel. The panel type is
    // switched before the editor opens, so that the editor is built for an array and has these
    // buttons on show.
    const bool array = field.endsWith(QLatin1String("num"));
    if (array)
        Conv()->SetPanelType(PANEL_ARRAY);
    QWidget* editor = OpenEditor(tab, 0);
    QVERIFY(editor);
    AeroButton* button = FieldButton(editor, tab, field);
    QVERIFY(button);
    QVERIFY(button->isVisible());
    if (array) {
        // One array record: nothing to step to.
        auto* e = qobject_cast<FormRecordEditor*>(editor);
        QVERIFY(!e->m_pBtnLeft->isEnabled() && !e->m_pBtnRight->isEnabled() && !e->m_pBtnNo->isEnabled());
    }
    // The opposite case: with the type left as the conversion made it, the count buttons must be
    // hidden.
    if (tab == FormFileConvertView::kTabPanel && !array)
        QVERIFY(FieldButton(editor, tab, QStringLiteral("xnum"))->isHidden()); // a coordinate panel
    const qint64 before = Stored(tab, field);
    const QString captionBefore = button->text();
    const QString tip = Enter(button, entry);
    if (accepted) {
        // Not compared with an empty text, because an accepted head, height or speed of a stack is
        // followed by the question about its components.
        QVERIFY2(tip != kOutOfRange, qPrintable(tip));
        QCOMPARE(Stored(tab, field), stored);
        QCOMPARE(button->text(), caption);
    } else {
        // All three matter: a refusal has to be announced, must not reach the record, and must not
        // leave the refused number on the button.
        QCOMPARE(tip, kOutOfRange);
        QCOMPARE(Stored(tab, field), before);
        QCOMPARE(button->text(), captionBefore);
    }
}

// --- a stack's values reach its components ------------------------------------

void TestConvertEditors::stackValuesReachEveryComponentOfTheStack()
{
    // 30 components, ten a stack, spread over every page of the table.
    QVERIFY(Converted(40));
    auto* st = qobject_cast<FormFileConvertEditSt*>(OpenEditor(FormFileConvertView::kTabStacks, 0));
    QVERIFY(st);
    // The ids are read from the records and not assumed, as the components refer to a stack by id
    // and not by its row.
    const S32 first = StackAt(*Conv(), 0).ID;
    const S32 third = StackAt(*Conv(), 2).ID;
    QCOMPARE(ComponentsOf(*Conv(), third).size(), 10);

    // Cancel on the question leaves stack and components alone.
    QCOMPARE(Enter(st->m_pBtnPHead, QStringLiteral("2"), kCancel),
             QString::fromUtf8("料栈所有器件对应的参数值均改变"));
    // Both stay as they were: the stack keeps head 1, and a cancelled question does not count as a
    // change to the program.
    QCOMPARE(StackAt(*Conv(), 0).PHead, 1);
    QVERIFY(!m_window->m_bConvertFileChanged);

    // A stack reached with a go-to (the conversion's row stays on the
    // first) takes the head, the speed and a switch, every component too.
    QCOMPARE(Enter(st->m_pBtnNo, QStringLiteral("2")), QString());
    QCOMPARE(st->CurrentIndex(), 2);
    Enter(st->m_pBtnPHead, QStringLiteral("2"));
    Enter(st->m_pBtnSpeed, QStringLiteral("40"));
    Click(st->m_pBtnSkip);
    QVERIFY(m_window->m_bConvertFileChanged);
    // Steps off the edited stack before its components are read, so the values have to last beyond
    // the record being on show.
    Click(st->m_pBtnLeft);
    for (const S_EComponent& c : ComponentsOf(*Conv(), third)) {
        QCOMPARE(int(c.PHead), 2);
        QCOMPARE(int(c.Speed), 40);
        QCOMPARE(c.Skip & EC_SKIP, int(EC_SKIP));
    }
    // The first stack is where the conversion page's cursor was; its components must have kept
    // head 1 and no skip bit.
    for (const S_EComponent& c : ComponentsOf(*Conv(), first)) {
        QCOMPARE(int(c.PHead), 1);
        QCOMPARE(c.Skip & EC_SKIP, 0);
    }
    // The switch replaces the whole status word: only its three bits.
    QCOMPARE(int(StackAt(*Conv(), 2).Status), EC_SKIP | EC_NO_VACUUM_CHECK | EC_USE_VISION);
    S_Station second = StackAt(*Conv(), 1);
    // Plants a bit the switches do not handle. After one click on the vision switch the status is
    // exactly the no-vacuum bit: vision has gone off, and the planted bit has gone with it.
    second.Status = qint16(second.Status | 0x40);
    Conv()->SetStackRecord(second, 1);
    Enter(st->m_pBtnNo, QStringLiteral("1")); // shows the second stack afresh
    QCOMPARE(st->CurrentIndex(), 1);
    Click(st->m_pBtnUseVision);
    QCOMPARE(int(StackAt(*Conv(), 1).Status), int(EC_NO_VACUUM_CHECK));
    // The components take the whole word as well, so their value is compared for equality and not
    // by a single bit.
    for (const S_EComponent& c : ComponentsOf(*Conv(), StackAt(*Conv(), 1).ID))
        QCOMPARE(int(c.Skip), int(EC_NO_VACUUM_CHECK));
}

// Components with a head, speed and height of their own ("使用双贴头1"
// gives heads 1 and 2 in turn): opening the stack copies nothing; X, Y,
// feed and id pass nothing; head, height, speed and a switch pass that
// one field.
void TestConvertEditors::stackPassesOnlyTheFieldChanged()
{
    QVERIFY(Converted(24));
    // Must come before the editor is opened, and gives the stack's components different heads, so
    // that an unwanted copy of the stack's head would be noticed.
    Conv()->AssignDualHeads();
    const S32 id = StackAt(*Conv(), 0).ID;
    // `i` runs over all components while `n` counts only those of this stack. Its six components
    // get speeds 50 to 55 and heights 100 to 105, all different, so one common value written over
    // them cannot go unnoticed.
    for (int i = 0, n = 0; i < Conv()->GetTableCount(TABLE_EC); ++i) {
        S_EComponent c;
        Conv()->GetEcRecord(c, i);
        if (c.STNo != id)
            continue;
        c.Speed = quint16(50 + n);
        c.Height = quint16(100 + n);
        ++n;
        Conv()->SetEcRecord(c, i);
    }
    // head speed height status, one text a component
    auto fields = [](S32 stack) {
        QStringList out;
        for (const S_EComponent& c : ComponentsOf(*Conv(), stack))
            out << QStringLiteral("%1 %2 %3 %4").arg(c.PHead).arg(c.Speed).arg(c.Height).arg(c.Skip);
        return out;
    };
    const QStringList before = fields(id);
    // 24 rows leave 18 on layer T, in three kinds of six.
    QCOMPARE(before.size(), 6);
    // Both heads have to occur; with a single one, the later checks that heads stay as they were
    // would prove much less.
    QVERIFY(before.filter(QRegularExpression(QStringLiteral("^1 "))).size() > 0);
    QVERIFY(before.filter(QRegularExpression(QStringLiteral("^2 "))).size() > 0);

    auto* st = qobject_cast<FormFileConvertEditSt*>(OpenEditor(FormFileConvertView::kTabStacks, 0));
    QVERIFY(st);
    QCOMPARE(fields(id), before);
    // An empty result also shows that no question came up, since these fields concern the stack
    // alone.
    QCOMPARE(Enter(st->m_pBtnX, QStringLiteral("1.5")), QString());
    QCOMPARE(Enter(st->m_pBtnY, QStringLiteral("-2")), QString());
    QCOMPARE(Enter(st->m_pBtnFeedRates, QStringLiteral("8")), QString());
    QCOMPARE(StackAt(*Conv(), 0).DeltX, 150);
    QVERIFY(m_window->m_bConvertFileChanged);
    QCOMPARE(fields(id), before);
    // The components move along to the new id with their own values untouched. From here on they
    // have to be looked up under 60.
    QCOMPARE(Enter(st->m_pBtnStation, QStringLiteral("60")), QString());
    QCOMPARE(fields(60), before);

    auto column = [&](int n) {
        QStringList out;
        for (const QString& f : fields(60))
            out << f.section(QLatin1Char(' '), n, n);
        return out;
    };
    auto Six = [](const QString& v) { return QVector<QString>(6, v).toList(); };
    // Kept as the state to compare with while the speed, the height and the switch are changed one
    // after the other.
    const QStringList heads = column(0), heights = column(2);
    Enter(st->m_pBtnSpeed, QStringLiteral("40"));
    QCOMPARE(column(1), Six(QStringLiteral("40")));
    QCOMPARE(column(0), heads);
    QCOMPARE(column(2), heights);
    Enter(st->m_pBtnHeight, QStringLiteral("1.25"));
    QCOMPARE(column(2), Six(QStringLiteral("125")));
    QCOMPARE(column(0), heads);
    Click(st->m_pBtnSkip);
    // The component's status must equal the whole word the editor holds for the stack, not just
    // the bit that was clicked.
    QCOMPARE(column(3), Six(QString::number(int(st->m_stack.Status))));
    QVERIFY(st->m_stack.Status & EC_SKIP);
    QCOMPARE(column(0), heads);
    // The head comes last on purpose: once all six share head 2, nothing could show any more that
    // another field had left the heads alone.
    Enter(st->m_pBtnPHead, QStringLiteral("2"));
    QCOMPARE(column(0), Six(QStringLiteral("2")));
    QCOMPARE(column(2), Six(QStringLiteral("125")));
}

// --- prompts -------------------------------------------------------------------

// The prompt shows the bounds its check uses: the maximum shown is taken,
// one hundredth (or one) beyond is not. 9.99 is held as a float.
void TestConvertEditors::promptsShowTheCheckedBounds_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("beyond");
    enum { Csv = 0, St = 1, Ec = 2, Pb = 3 };
    auto row = [](const char* name, int tab, const char* field, const char* prompt, const char* max,
                  const char* beyond) {
        QTest::newRow(name) << tab << QString::fromLatin1(field) << QString::fromUtf8(prompt)
                            << QString::fromLatin1(max) << QString::fromLatin1(beyond);
    };
    row("component height", Ec, "height", "高度(0.00-9.99mm)", "9.99", "10");
    row("component angle", Ec, "angle", "角度(-180.00-180.00)", "180", "180.01");
    row("stack height", St, "height", "高度(0.00-9.99mm)", "9.99", "10");
    row("stack offset", St, "y", "Y偏移(-20.00-20.00mm)", "20", "20.01");
    row("stack head", St, "head", "贴头(1-2)", "2", "3");
    row("board offset", Pb, "y", "Y偏移(0.00-463.00)", "463", "463.01");
    row("csv angle", Csv, "angle", "角度(-180-180)", "180", "181");
}

void TestConvertEditors::promptsShowTheCheckedBounds()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, prompt);
    QFETCH(QString, max);
    QFETCH(QString, beyond);

    QVERIFY(Converted(12));
    QWidget* editor = OpenEditor(tab, 0);
    QVERIFY(editor);
    AeroButton* button = FieldButton(editor, tab, field);
    QVERIFY(button);
    QString shown;
    // The value beyond the limit goes first, so the record is still unchanged when the maximum is
    // tried, and the prompt is checked on both openings of the keypad.
    QCOMPARE(Enter(button, beyond, kOk, &shown), kOutOfRange);
    QCOMPARE(shown, prompt);
    shown.clear();
    // A stack's height or head brings up its question here, so any text but the range tip counts
    // as accepted.
    QVERIFY(Enter(button, max, kOk, &shown) != kOutOfRange);
    QCOMPARE(shown, prompt);
    // Compared as numbers because the caption has its own number of decimals: 180 is shown as
    // 180.00 for a component but as 180 for a CSV row.
    QCOMPARE(Tool::FilterNumberText(button->text()).toDouble(), max.toDouble());
}

// --- stack ids -----------------------------------------------------------------

void TestConvertEditors::stackIds_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    // The ids the conversion page renumbers to: 1 to 29 (the feeder table's
    // taught stacks) and 60 to 99.
    const struct {
        const char* entry;
        bool ok;
    } cases[] = {{"1", true},   {"29", true},   {"60", true},  {"99", true},  {"0", false},
                 {"30", false}, {"59", false}, {"100", false}, {"", false}};
    // The cases sit on both sides of each edge: 0 and 1, 29 and 30, 59 and 60, 99 and 100. The
    // blank entry gets a name of its own, so that its row can be told apart in the test's output.
    for (const auto& c : cases)
        QTest::newRow(c.entry[0] ? c.entry : "empty") << QString::fromLatin1(c.entry) << c.ok;
}

void TestConvertEditors::stackIds()
{
    QFETCH(QString, entry);
    QFETCH(bool, accepted);

    QVERIFY(Converted(12));
    auto* st = qobject_cast<FormFileConvertEditSt*>(OpenEditor(FormFileConvertView::kTabStacks, 1));
    QVERIFY(st);
    const S_Station before = StackAt(*Conv(), 1);
    const int components = ComponentsOf(*Conv(), before.ID).size();
    // Without components on this stack, the checks on their move would pass without comparing
    // anything.
    QVERIFY(components > 0);
    QString prompt;
    const QString tip = Enter(st->m_pBtnStation, entry, kOk, &prompt);
    QCOMPARE(prompt, QString::fromUtf8("料栈号(1-29,60-99)"));
    // Here the id, its caption and the changed flag must all be as before the entry.
    if (!accepted) {
        QCOMPARE(tip, kOutOfRange);
        QCOMPARE(StackAt(*Conv(), 1).ID, before.ID);
        QCOMPARE(st->m_pBtnStation->text(), QString::number(before.ID));
        QVERIFY(!m_window->m_bConvertFileChanged);
        return;
    }
    const S32 id = entry.toInt();
    QCOMPARE(tip, QString());
    QCOMPARE(StackAt(*Conv(), 1).ID, id);
    QCOMPARE(st->m_pBtnStation->text(), entry);
    QVERIFY(m_window->m_bConvertFileChanged);
    // The components named after the stack come from it under its new id.
    if (id != before.ID) {
        const QList<S_EComponent> moved = ComponentsOf(*Conv(), id);
        // At least as many, not exactly: the typed id may already have had components, and those
        // are counted too.
        QVERIFY(moved.size() >= components);
        for (const S_EComponent& c : moved)
            if (c.NoteText() == before.Note)
                QCOMPARE(int(c.STNo), id);
        // Components may remain under the old id, but none that carry this stack's name.
        for (const S_EComponent& c : ComponentsOf(*Conv(), before.ID))
            QVERIFY(c.NoteText() != before.Note);
    }
}

// --- a component's stack -------------------------------------------------------

void TestConvertEditors::componentStackNamesTheComment_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("a stack of the conversion") << true;
    QTest::newRow("a stack the conversion lacks") << false;
}

void TestConvertEditors::componentStackNamesTheComment()
{
    QFETCH(bool, existing);
    QVERIFY(Converted(12));
    auto* ec = qobject_cast<FormFileConvertEditEc*>(OpenEditor(FormFileConvertView::kTabComponents, 0));
    QVERIFY(ec);
    const int stacks = Conv()->GetTableCount(TABLE_ST);
    // The last stack, so that the choice differs from the first one in the table.
    const S_Station other = StackAt(*Conv(), stacks - 1);
    // The component editor takes 50, within its limits of 1 to 100, although the stack editor
    // refuses that number as an id of its own.
    const S32 id = existing ? other.ID : 50;
    // Checks what the second case rests on: should the conversion ever make a stack 50, the test
    // stops here and does not fail further down for a puzzling reason.
    QVERIFY(existing || !Conv()->IdExists(TABLE_ST, id));
    QCOMPARE(Enter(ec->m_pBtnStation, QString::number(id)), QString());
    S_EComponent c;
    Conv()->GetEcRecord(c, 0);
    QCOMPARE(int(c.STNo), id);
    // The component's comment follows its stack: it becomes the name of a stack that exists, and
    // is emptied for one that does not.
    QCOMPARE(c.NoteText(), existing ? other.Note : QString());
    // A stack the conversion lacks is added, named after the (empty) comment.
    QCOMPARE(Conv()->GetTableCount(TABLE_ST), existing ? stacks : stacks + 1);
    QVERIFY(Conv()->IdExists(TABLE_ST, id));
    QVERIFY(m_window->m_bConvertFileChanged);
}

// --- empty tables ----------------------------------------------------------------

void TestConvertEditors::emptyTableShowsAnEmptyRecord_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption"); // of the first field button
    QTest::newRow("CSV rows") << int(FormFileConvertView::kTabCsv) << QString();
    QTest::newRow("stacks") << int(FormFileConvertView::kTabStacks) << QStringLiteral("-1");
    QTest::newRow("components") << int(FormFileConvertView::kTabComponents) << QStringLiteral("1");
    QTest::newRow("panel") << int(FormFileConvertView::kTabPanel) << QStringLiteral("-1");
}

void TestConvertEditors::emptyTableShowsAnEmptyRecord()
{
    QFETCH(int, tab);
    QFETCH(QString, caption);

    const bool csv = tab == FormFileConvertView::kTabCsv;
    // A list without rows: converted it gives no stacks and no components.
    QVERIFY(Converted(0, !csv));
    const S32 kind = FormFileConvertView::KindOfTab(tab);
    if (tab == FormFileConvertView::kTabPanel) {
        Conv()->SetCursor(TABLE_PB, 0);
        // Stops at the first delete that is refused as well as at an empty table; otherwise a
        // refusal would keep the loop going forever. The count checked next tells the two apart.
        while (Conv()->GetTableCount(TABLE_PB) > 0 && Conv()->DeleteCurrentRecord(TABLE_PB) == 0) {
        }
    }
    QCOMPARE(Conv()->GetTableCount(kind), 0);
    const bool saved = m_window->m_bConvertFileSaved;
    const bool changed = m_window->m_bConvertFileChanged;

    auto* editor = qobject_cast<FormRecordEditor*>(OpenEditor(tab, 0));
    QVERIFY(editor);
    QCOMPARE(editor->CurrentIndex(), 0);
    // Index 0 alone does not tell an empty table from its first record, so HasRecord() is asked as
    // well.
    QVERIFY(!editor->HasRecord());
    QCOMPARE(editor->m_pBtnNo->text(), QStringLiteral("No:0"));
    QVERIFY(!editor->m_pBtnLeft->isEnabled());
    QVERIFY(!editor->m_pBtnNo->isEnabled());

    QList<AeroButton*> fields;
    // Collects the field buttons from the whole editor, so a field added later is covered without
    // a change here. The three navigation buttons are left out as they have checks of their own.
    for (AeroButton* b : editor->findChildren<AeroButton*>())
        if (b != editor->m_pBtnLeft && b != editor->m_pBtnRight && b != editor->m_pBtnNo)
            fields << b;
    QVERIFY(!fields.isEmpty());
    AeroButton* first = nullptr;
    switch (tab) {
    case FormFileConvertView::kTabCsv: first = qobject_cast<FormFileConvertEditCsv*>(editor)->m_pBtnDesign; break;
    case FormFileConvertView::kTabStacks: first = qobject_cast<FormFileConvertEditSt*>(editor)->m_pBtnStation; break;
    case FormFileConvertView::kTabComponents:
        first = qobject_cast<FormFileConvertEditEc*>(editor)->m_pBtnPHead;
        break;
    default: first = qobject_cast<FormFileConvertEditPb*>(editor)->m_pBtnId;
    }
    // An empty record still shows its starting values: -1 as the id of a stack or board, 1 as a
    // component's head, and nothing for a CSV designator.
    QCOMPARE(first->text(), caption);

    // No entry is taken: no keypad, no keyboard, no switch, no write.
    int dialogs = 0;
    for (AeroButton* b : fields) {
        const QString text = b->text();
        // Should a dialog open after all, it is counted and cancelled, so the test fails on the
        // count instead of hanging in the dialog. The handler is withdrawn after each click, so
        // that it cannot pile up with the next.
        ModalDriver::Pending pending = ModalDriver::WhenModal([&dialogs](QWidget* w) {
            ++dialogs;
            ModalDriver::Press(w, kCancel);
        });
        Click(b);
        ModalDriver::Cancel(pending);
        QCOMPARE(b->text(), text);
    }
    // Clicked without a look at whether it is enabled: what matters is that the index stays at 0.
    Click(editor->m_pBtnRight);
    QCOMPARE(dialogs, 0);
    QCOMPARE(editor->CurrentIndex(), 0);
    QCOMPARE(Conv()->GetTableCount(kind), 0);
    QCOMPARE(m_window->m_bConvertFileSaved, saved);
    QCOMPARE(m_window->m_bConvertFileChanged, changed);
}

// --- pictures ----------------------------------------------------------------------

void TestConvertEditors::screens_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestConvertEditors::screens()
{
    QFETCH(QString, language);
    // Lives until the end of the function, so style sheet and language are in force from before
    // the conversion page opens until the last picture is taken; its destructor then clears the
    // style sheet.
    ScreenLanguage screen(language);
    RegisterPages();
    // In tab order, since the tab number picks both the expected object name and the name of the
    // picture file.
    const char* names[] = {"FormFileConvertEditCsv", "FormFileConvertEditSt", "FormFileConvertEditEc",
                           "FormFileConvertEditPb"};
    QVERIFY(Converted(12));
    for (int tab = 0; tab < 4; ++tab) {
        QWidget* editor = OpenEditor(tab, tab == FormFileConvertView::kTabPanel ? 0 : 1);
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QLatin1String(names[tab]));
        // Lets events still waiting, such as layout and repaint, take effect before the window is
        // grabbed.
        QCoreApplication::processEvents();
        // Only the saving is checked here; the pictures are not compared with anything.
        QVERIFY(SaveScreen(m_window, QLatin1String(names[tab]), language));
        // OpenEditor() works with the tabs and the Edit key of the conversion page, so that page
        // has to be current again before the next round.
        m_window->GoBack();
    }
}

QTEST_MAIN(TestConvertEditors)
#include "tst_converteditors.moc"
