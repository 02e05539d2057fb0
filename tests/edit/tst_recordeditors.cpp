// The record editors: opened from the program edit page on the selected
// row, stepping and go-to on a table of 25 components, the limits of every
// editor's fields, the flags the component editor keeps, the stack's
// system offsets, the stack-wide copies after the confirmation, the IC
// tray's start element, and the pictures of the five editors. Teaching is
// in tst_editteaching.

#include "app/PageRegistrations.h"
#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "edit/EditPageRegistration.h"
#include "edit/FormFileEditEC.h"
#include "edit/FormFileEditIC.h"
#include "edit/FormFileEditMark.h"
#include "edit/FormFileEditPB.h"
#include "edit/FormFileEditST.h"
#include "edit/FormFileEditView.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgParamNumSet.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/PageEntry.h"
#include "tests/common/HeldSysCopy.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/edit/EditFixture.h"
#include "tests/common/SharedDialogsOnly.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QtEndian>
#include <QtTest>

#include <functional>

using namespace EditFixture;

namespace {

// The teaching dialog's stand-in: records the requests (none is expected
// here: offline, no move is sent) and answers with the offset it is given.
struct FakeOrient
{
    QList<OrientRequest> requests;
    OrientOutcome answer{1, 0.0, 0.0};

    // The lambda captures this object by address, so the FakeOrient must stay where it is for as
    // long as the registration stands. The test object's cleanup replaces the registration with an
    // empty one before the object can go away.
    void Install()
    {
        OrientDialogRegistry::Register([this](QWidget*, const OrientRequest& r) {
            requests << r;
            return answer;
        });
    }
};

} // namespace

// Qt Test runs the private slots as tests, calling init before and cleanup after each of them, and
// once per data row for those with a _data partner. A test therefore writes its own program file,
// opens it through m_bench and reaches an editor through OpenEditor, with no records carried over
// from the test before.
class TestRecordEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editKeyOpensTheEditorOfTheTabAndBackRefreshes();
    void navigation_data();
    void navigation();
    void fieldLimits_data();
    void fieldLimits();
    void promptsShowTheCheckedBounds_data();
    void promptsShowTheCheckedBounds();
    void componentCommitKeepsTheOtherFlagBits();
    void componentStackNamesTheComment();
    void stackEditsReachTheComponentsOnlyAfterOk();
    void stackAngleCompensationKeepsFractions();
    void systemOffsetsKeepTheirOtherAxis();
    void stackTeachingStaysInsideTheSystemTable();
    void trayStartIsCheckedWhenTheTrayShrinks();
    void panelArrayModeAndMarkCount();
    void pictures_data();
    void pictures();

private:
    // Opens the program edit page on `tab` and `row`, then its editor.
    QWidget* OpenEditor(int tab, int row);
    // When the click opens a modal dialog, this call does not return until that dialog is closed.
    // The answer has to be arranged before clicking, as Enter does.
    static void Click(AeroButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Types `entry` into the keypad `button` opens; answers the tip or
    // confirmation that may follow with `followKey`, keeping its text. The
    // keypad's prompt goes to `prompt` when given.
    QString Enter(AeroButton* button, const QString& entry, const QString& followKey = QStringLiteral("确定"),
                  QString* prompt = nullptr);
    // Feeds the machine a status word as if it had arrived from the hardware: four bytes, low byte
    // first, at offset 0. A failed QCOMPARE only leaves this helper and not the test that called
    // it, so the caller checks the resulting state itself.
    void SetStatusBits(quint32 bits)
    {
        QByteArray word(4, '\0');
        qToLittleEndian<quint32>(bits, reinterpret_cast<uchar*>(word.data()));
        QCOMPARE(g_pMachine->OnStatusTable(0, reinterpret_cast<const quint8*>(word.constData()), 4), 0);
    }

    // Holds the main window and the program being edited. It is opened in init and closed in
    // cleanup, so page stack and saved flag start afresh for every test and data row.
    Bench m_bench;
    FakeOrient m_orient;
};

// Runs once before all tests. The font and style sheet are set here so that the editors look as
// they do in use, which matters for the pictures. If the style sheet cannot be opened, this slot
// fails and Qt Test runs none of the tests.
void TestRecordEditors::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    QFile qss(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    RegisterEditPages();
}

// Puts back the state that lives outside the bench. The two calibration globals outlast a test:
// panelArrayModeAndMarkCount leaves g_nCalibType at 3, and without the reset the tests after it
// would see three marks instead of two.
void TestRecordEditors::init()
{
    Machine::ResetLastSeen();
    QVERIFY(m_bench.Open());
    // Assigning a fresh value clears the recorded requests but keeps the member's address, which
    // is what the lambda registered by Install has captured.
    m_orient = FakeOrient();
    m_orient.Install();
    g_bPcbCalibrated = false;
    g_nCalibType = 2;
}

void TestRecordEditors::cleanup()
{
    m_bench.Close();
    // The registry is static while m_orient belongs to the test object, so the handler is replaced
    // by an empty one rather than left pointing at the member.
    OrientDialogRegistry::Register({});
}

// Takes the operator's way: edit page, tab, row, Edit key. Returns null when the edit page cannot
// be opened or the key is off for that tab and row. Otherwise it returns whatever page is on top
// after the click, so callers cast it to the editor they expect and check the cast.
QWidget* TestRecordEditors::OpenEditor(int tab, int row)
{
    if (!m_bench.window->OpenPage(kPageFileEditView))
        return nullptr;
    auto* view = qobject_cast<FormFileEditView*>(m_bench.window->CurrentPageEntry().page);
    view->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
    view->m_pTables[tab]->selectRow(row);
    // Clicking a disabled key would do nothing and the edit page itself would be returned as if it
    // were the editor. The mark tab needs this check, since its key depends on the calibration
    // type.
    if (!view->m_pBtnEdit->isEnabled())
        return nullptr;
    Click(view->m_pBtnEdit);
    return m_bench.window->CurrentPageEntry().page;
}

// The whole conversation is arranged before the click, because the click blocks while the keypad
// is open. The result is the text of the dialog that followed the keypad, or an empty string when
// none did, which is how callers tell an accepted entry from a refused one.
QString TestRecordEditors::Enter(AeroButton* button, const QString& entry, const QString& followKey,
                                 QString* prompt)
{
    // Both values are shared with the callback, which copies the pointers. They stay alive until
    // it has run, and the text can still be read after the click has returned.
    auto follow = std::make_shared<QString>();
    auto pending = std::make_shared<ModalDriver::Pending>();
    ModalDriver::WhenModal([&, follow, pending, followKey](QWidget* dlg) {
        // The prompt has to be read now, while the keypad exists. A dialog of another type leaves
        // the caller's string untouched, so a comparison with the expected prompt then fails.
        if (auto* pad = qobject_cast<DlgParamNumSet*>(dlg); pad && prompt)
            *prompt = pad->m_strPrompt;
        // Text already in the entry would otherwise be joined with the typed value.
        ModalDriver::Entry(dlg)->clear();
        ModalDriver::Type(dlg, entry);
        *pending = AnswerKeeping(follow.get(), followKey);
        // Pressed last, after the follow-up answer is in place: the press may open a tip or a
        // confirmation at once, and with nobody waiting for it the test would hang.
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    Click(button);
    // When the entry was taken without a further dialog, the follow-up answer is still waiting.
    // Withdrawing it keeps it from answering a dialog that belongs to a later step.
    ModalDriver::Cancel(*pending);
    return *follow;
}

void TestRecordEditors::editKeyOpensTheEditorOfTheTabAndBackRefreshes()
{
    // The numbers are the counts of components, stacks, trays and panels, and the flag selects the
    // panel array mode. The rows used below, such as tab 1 row 1 or tab 3 row 1, must exist within
    // these counts.
    WriteProgram(QStringLiteral("Open.dpv"), 5, 3, 1, 2, false);
    m_bench.Edit(QStringLiteral("Open.dpv"));
    const struct {
        int tab;
        int row;
        int pageId;
    } cases[] = {{0, 3, 6}, {1, 1, 5}, {2, 0, 8}, {3, 1, 7}};
    // The page ids do not follow the tab order, so each tab is paired with its own. Rows other
    // than 0 are used where there are enough, to show that the editor takes the selected row and
    // not simply the first.
    for (const auto& c : cases) {
        QWidget* editor = OpenEditor(c.tab, c.row);
        QVERIFY(editor);
        QCOMPARE(m_bench.window->CurrentPageEntry().pageId, c.pageId);
        auto* frame = qobject_cast<FormRecordEditor*>(editor);
        QCOMPARE(frame->CurrentIndex(), c.row);
        QCOMPARE(frame->m_pBtnNo->text(), QStringLiteral("No:%1").arg(c.row));
        m_bench.window->GoBack();
        QCOMPARE(m_bench.window->CurrentPageEntry().pageId, int(kPageFileEditView));
        QCOMPARE(m_bench.window->GetTitleText(), QStringLiteral("工作文件编辑Open.dpv"));
        // The first step back returned to the edit page and this one leaves it, so the next pass
        // opens the page anew instead of stacking another on top.
        m_bench.window->GoBack();
    }

    // A designator changed in the editor shows on the page it returns to.
    auto* ec = qobject_cast<FormFileEditEC*>(OpenEditor(0, 2));
    QVERIFY(ec);
    // The designator is text and not a number, so the dialog is driven directly here rather than
    // through Enter. No tip or confirmation is expected after it.
    ModalDriver::WhenModal([](QWidget* dlg) {
        ModalDriver::Entry(dlg)->clear();
        ModalDriver::Type(dlg, QStringLiteral("C7"));
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    Click(ec->m_pBtnExplain);
    QVERIFY(!m_bench.window->m_bWorkFileSaved);
    m_bench.window->GoBack();
    auto* view = qobject_cast<FormFileEditView*>(m_bench.window->CurrentPageEntry().page);
    // Row 2 is the record that was edited and column 8 holds its designator. Finding the new text
    // here shows that the table was filled again on return.
    QCOMPARE(view->m_pTables[0]->item(2, 8)->text(), QStringLiteral("C7"));
}

// From a starting row, one action: the row shown and the keys' states.
void TestRecordEditors::navigation_data()
{
    // An action is empty, "left", "right" or "goto N", where N counts from 0. With 25 components
    // the valid indices are 0 to 24, so 24 is the last one and 25 must be refused with the row
    // unchanged.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("leftOn");
    QTest::addColumn<bool>("rightOn");
    QTest::addColumn<QString>("tip");

    QTest::newRow("first row") << 0 << "" << 0 << false << true << "";
    QTest::newRow("next from the first") << 0 << "right" << 1 << true << true << "";
    QTest::newRow("next on the last stays") << 24 << "right" << 24 << true << false << "";
    QTest::newRow("previous on the first stays") << 0 << "left" << 0 << false << true << "";
    QTest::newRow("previous from the tenth") << 9 << "left" << 8 << true << true << "";
    QTest::newRow("go to the last") << 3 << "goto 24" << 24 << true << false << "";
    QTest::newRow("go to the first") << 12 << "goto 0" << 0 << false << true << "";
    QTest::newRow("go to the count is refused") << 3 << "goto 25" << 3 << true << true << "参数设置不在范围内";
}

void TestRecordEditors::navigation()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, shown);
    QFETCH(bool, leftOn);
    QFETCH(bool, rightOn);
    QFETCH(QString, tip);

    WriteProgram(QStringLiteral("Nav.dpv"), 25, 1, 0, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Nav.dpv"));
    // The program keeps its position as the start of a page of nine rows plus a cursor within it.
    // Index 24 becomes page start 18 and cursor 6, index 12 becomes 9 and 3.
    p->SetPageStart(TABLE_EC, start / 9 * 9);
    p->SetCursor(TABLE_EC, start % 9);
    // The editor is opened directly, without the edit page, so the index it starts on can only
    // come from the page start and cursor set above.
    QVERIFY(m_bench.window->OpenPage(kPageFileEditEC));
    auto* ec = qobject_cast<FormFileEditEC*>(m_bench.window->CurrentPageEntry().page);
    QVERIFY(ec);
    QCOMPARE(ec->CurrentIndex(), start);
    QString shownTip;
    if (action == "right") {
        Click(ec->m_pBtnRight);
    } else if (action == "left") {
        Click(ec->m_pBtnLeft);
    } else if (action.startsWith("goto")) {
        // Skips the five characters of "goto " and types the rest: "goto 24" enters 24.
        shownTip = Enter(ec->m_pBtnNo, action.mid(5));
    }
    QCOMPARE(shownTip, tip);
    QCOMPARE(ec->CurrentIndex(), shown);
    QCOMPARE(ec->m_pBtnNo->text(), QStringLiteral("No:%1").arg(shown));
    // The fixture numbers component IDs from 1 while the editor's index counts from 0, so index 24
    // shows ID 25. This proves that the fields followed the step and not only the No key.
    QCOMPARE(ec->m_pBtnECID->text(), QString::number(shown + 1));
    QCOMPARE(ec->m_pBtnLeft->isEnabled(), leftOn);
    QCOMPARE(ec->m_pBtnRight->isEnabled(), rightOn);
    // Stepping never writes the record nor moves the edit page's row.
    QVERIFY(m_bench.window->m_bWorkFileSaved);
    QCOMPARE(p->GetCurrentIndex(TABLE_EC), start);
}

// One entry into one field of one editor: accepted (with the value stored)
// or refused with the range tip.
void TestRecordEditors::fieldLimits_data()
{
    // Lengths and angles are typed in millimetres or degrees and stored in hundredths: 9.99
    // becomes 999 and -180 becomes -18000. IDs, counts, heads, feeds and speeds are stored as
    // typed. Refused rows carry 0 as a filler, since the test then compares with the value from
    // before the entry.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("stored");

    auto row = [](const char* name, int tab, const char* field, const char* entry, bool ok, qint64 stored) {
        QTest::newRow(name) << tab << QString::fromLatin1(field) << QString::fromLatin1(entry) << ok << stored;
    };
    row("component id 0", 0, "id", "0", false, 0);
    row("component id at the maximum", 0, "id", "9999", true, 9999);
    row("component id beyond the maximum", 0, "id", "10000", false, 0);
    // Row 0 is being edited and has ID 1. ID 2 is within the range but belongs to the second
    // component, so the refusal comes from the duplicate check and not from the limits.
    row("component id already used", 0, "id", "2", false, 0);
    row("component height at the maximum", 0, "height", "9.99", true, 999);
    row("component height beyond", 0, "height", "10", false, 0);
    row("component height 0.5", 0, "height", "0.5", true, 50);
    row("component X at the reach", 0, "x", "405", true, 40500);
    row("component X beyond the reach", 0, "x", "405.01", false, 0);
    row("component Y at the reach", 0, "y", "463", true, 46300);
    row("component angle half a turn", 0, "angle", "-180", true, -18000);
    row("component angle beyond", 0, "angle", "180.01", false, 0);
    row("component speed 100", 0, "speed", "100", true, 100);
    row("component speed 101", 0, "speed", "101", false, 0);
    row("component head 3", 0, "head", "3", false, 0);
    row("stack offset at the limit", 1, "offsetX", "-20", true, -2000);
    row("stack offset beyond", 1, "offsetX", "20.01", false, 0);
    row("stack feed 12", 1, "feed", "12", true, 12);
    row("stack feed 10", 1, "feed", "10", false, 0);
    row("stack size 30", 1, "sizeX", "30", true, 3000);
    row("stack size 30.01", 1, "sizeX", "30.01", false, 0);
    row("stack head 2", 1, "head", "2", true, 2);
    row("stack head 3", 1, "head", "3", false, 0);
    row("tray count 100", 2, "numX", "100", true, 100);
    row("tray count 101", 2, "numX", "101", false, 0);
    row("tray count 0", 2, "numX", "0", false, 0);
    // The tray's two corners limit each other. The test stores the last X as 150.75, yet the first
    // X is expected to stop at 150.00, so the fraction does not count towards this bound. The last
    // X may not go below the first X of 10.00.
    row("tray first X up to the last", 2, "firstX", "150", true, 15000);
    row("tray first X beyond the last", 2, "firstX", "150.01", false, 0);
    row("tray last X below the first", 2, "lastX", "9.99", false, 0);
    row("tray last X at the reach", 2, "lastX", "405", true, 40500);
    row("tray last X beyond the reach", 2, "lastX", "405.01", false, 0);
    // Y has its own reach of 463, so a value just past the X reach of 405 must still be taken. A
    // check that used the X limit for both axes would fail on this row.
    row("tray last Y beyond the X reach", 2, "lastY", "405.01", true, 40501);
    row("tray last Y at the reach", 2, "lastY", "463", true, 46300);
    row("tray last Y beyond the reach", 2, "lastY", "463.01", false, 0);
    row("panel id 9999", 3, "id", "9999", true, 9999);
    row("panel id 10000", 3, "id", "10000", false, 0);
    row("panel id already used", 3, "id", "1", false, 0);
    row("panel offset at the maximum", 3, "offsetX", "405", true, 40500);
    row("panel offset beyond", 3, "offsetX", "405.01", false, 0);
    row("mark X at the reach", 4, "x", "405", true, 40500);
    row("mark X beyond", 4, "x", "405.01", false, 0);
    row("mark Y at the reach", 4, "y", "463", true, 46300);
    row("mark Y beyond", 4, "y", "463.01", false, 0);
}

// One row makes one entry. The test picks the button and a reader for the stored value, then
// checks both the record and the saved flag, so a refused entry that still wrote something is
// caught.
void TestRecordEditors::fieldLimits()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(qint64, stored);

    WriteProgram(QStringLiteral("Limits.dpv"), 3, 2, 1, 2, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Limits.dpv"));
    S_ICTray tray;
    p->GetIcTrayRecord(tray, 0);
    // Gives the tray rows known neighbours: first element at 10.00 and 20.00, last element X at
    // 150.75. Despite their names, IntervalX and IntervalY hold the last element's centre here, as
    // the lastX and lastY readers below show.
    tray.CenterX = 1000;
    tray.IntervalX = 15075;
    tray.CenterY = 2000;
    p->SetIcTrayRecord(tray, 0);
    if (tab == 4)
        p->SetPcbCalib([&] {
            S_PcbCalib c;
            p->GetPcbCalib(c);
            c.nType = 1; // mark points: the PCB tab's Edit key is on
            return c;
        }());
    QWidget* editor = OpenEditor(tab, 0);
    QVERIFY(editor);
    // Set after the setup and the opening, so that a false flag later can only come from the entry
    // under test.
    m_bench.window->m_bWorkFileSaved = true;

    AeroButton* button = nullptr;
    // Reads the value back from the program and not from the button text. The readers below fetch
    // the record anew on each call, so the same function serves for the value before and after the
    // entry.
    std::function<qint64()> value;
    if (auto* ec = qobject_cast<FormFileEditEC*>(editor)) {
        auto rec = [p] { S_EComponent c; p->GetEcRecord(c, 0); return c; };
        const QMap<QString, QPair<AeroButton*, std::function<qint64()>>> f = {
            {"id", {ec->m_pBtnECID, [rec] { return qint64(rec().ID); }}},
            {"height", {ec->m_pBtnHeight, [rec] { return qint64(rec().Height); }}},
            {"x", {ec->m_pBtnCoordX, [rec] { return qint64(rec().X); }}},
            {"y", {ec->m_pBtnCoordY, [rec] { return qint64(rec().Y); }}},
            {"angle", {ec->m_pBtnAngle, [rec] { return qint64(rec().Angle); }}},
            {"speed", {ec->m_pBtnSpeed, [rec] { return qint64(rec().Speed); }}},
            {"head", {ec->m_pBtnPH, [rec] { return qint64(rec().PHead); }}},
        };
        // For a field name that is not in the map, the constant map returns a default pair, a null
        // button and an empty function. The check after the chain then fails instead of the test
        // clicking on nothing.
        button = f[field].first;
        value = f[field].second;
    } else if (auto* st = qobject_cast<FormFileEditST*>(editor)) {
        auto rec = [p] { S_Station s; p->GetStackRecord(s, 0); return s; };
        const QMap<QString, QPair<AeroButton*, std::function<qint64()>>> f = {
            {"offsetX", {st->m_pBtnOffsetX, [rec] { return qint64(rec().DeltX); }}},
            {"feed", {st->m_pBtnFeed, [rec] { return qint64(rec().FeedRates); }}},
            {"sizeX", {st->m_pBtnSizeX, [rec] { return qint64(rec().SizeX); }}},
            {"head", {st->m_pBtnHead, [rec] { return qint64(rec().PHead); }}},
        };
        button = f[field].first;
        value = f[field].second;
    } else if (auto* ic = qobject_cast<FormFileEditIC*>(editor)) {
        auto rec = [p] { S_ICTray t; p->GetIcTrayRecord(t, 0); return t; };
        const QMap<QString, QPair<AeroButton*, std::function<qint64()>>> f = {
            {"numX", {ic->m_pBtnNumX, [rec] { return qint64(rec().NumX); }}},
            {"firstX", {ic->m_pBtnFECCX, [rec] { return qint64(rec().CenterX); }}},
            {"lastX", {ic->m_pBtnEECCX, [rec] { return qint64(rec().IntervalX); }}},
            {"lastY", {ic->m_pBtnEECCY, [rec] { return qint64(rec().IntervalY); }}},
        };
        button = f[field].first;
        value = f[field].second;
    } else if (auto* pb = qobject_cast<FormFileEditPB*>(editor)) {
        auto rec = [p] { S_Panel b; p->GetPanelRecord(b, 0); return b; };
        const QMap<QString, QPair<AeroButton*, std::function<qint64()>>> f = {
            {"id", {pb->m_pBtnPBID, [rec] { return qint64(rec().ID); }}},
            {"offsetX", {pb->m_pBtnOffsetX, [rec] { return qint64(rec().X); }}},
        };
        button = f[field].first;
        value = f[field].second;
    } else if (auto* mark = qobject_cast<FormFileEditMark*>(editor)) {
        auto rec = [p] { S_CalibPoint c; p->GetCalibPoint(0, c); return c; };
        const QMap<QString, QPair<AeroButton*, std::function<qint64()>>> f = {
            {"x", {mark->m_pBtnCoordX, [rec] { return qint64(rec().X); }}},
            {"y", {mark->m_pBtnCoordY, [rec] { return qint64(rec().Y); }}},
        };
        button = f[field].first;
        value = f[field].second;
    }
    QVERIFY(button && value);
    const qint64 before = value();
    const QString tip = Enter(button, entry);
    if (accepted) {
        QCOMPARE(value(), stored);
        QVERIFY(!m_bench.window->m_bWorkFileSaved);
    } else {
        // Two refusals are possible: the range tip, and the tip for an ID that is already in use.
        // Either way the record and the saved flag must be as they were.
        QVERIFY(tip == QStringLiteral("参数设置不在范围内") || tip == QStringLiteral("被使用了的ID"));
        QCOMPARE(value(), before);
        QVERIFY(m_bench.window->m_bWorkFileSaved);
    }
}

// Each keypad prompt shows the bounds its check uses: the maximum it
// shows is taken, one hundredth beyond is not. A dictionary bound held as a
// float (9.99f) and a reach computed from the PCB origin show exactly.
void TestRecordEditors::promptsShowTheCheckedBounds_data()
{
    // Here max and beyond are entries to type, and prompt is the full keypad text with its bounds.
    // The bounds in the prompt have two decimals even where the entry has none.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("beyond");

    auto row = [](const char* name, int tab, const char* field, const char* prompt, const char* max,
                  const char* beyond) {
        QTest::newRow(name) << tab << QString::fromLatin1(field) << QString::fromUtf8(prompt)
                            << QString::fromLatin1(max) << QString::fromLatin1(beyond);
    };
    row("component height", 0, "height", "高度(0.00-9.99mm)", "9.99", "10");
    // The test holds a PCB origin of 50.01 and 0.01 mm, which shortens the reach: 405.00 - 50.01 =
    // 354.99 for X and 463.00 - 0.01 = 462.99 for Y. Without an origin, fieldLimits expects the
    // full 405 and 463.
    row("component X from the origin", 0, "x", "X坐标(0.00-354.99mm)", "354.99", "355");
    row("component Y from the origin", 0, "y", "Y坐标(0.00-462.99mm)", "462.99", "463");
    row("component angle", 0, "angle", "角度(-180.00-180.00)", "180", "180.01");
    row("stack height", 1, "height", "器件高度(0.00-9.99mm)", "9.99", "10");
    row("stack offset", 1, "offsetX", "X偏移(-20.00-20.00mm)", "20", "20.01");
    row("panel offset", 3, "offsetX", "X偏移(0.00-405.00)", "405", "405.01");
    // The lower bound is the first element's centre, set to 10.00 and 20.00 by the test. The upper
    // bounds stay at the full reach: the PCB origin that shortens a component's range does not
    // apply to a tray.
    row("tray last X", 2, "lastX", "末器件中心X(10.00-405.00)", "405", "405.01");
    row("tray last Y", 2, "lastY", "末器件中心Y(20.00-463.00)", "463", "463.01");
}

// Tries the value beyond the limit first and the limit itself second. The refused entry must leave
// the field's range as it was, so both keypads have to show the same prompt.
void TestRecordEditors::promptsShowTheCheckedBounds()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, prompt);
    QFETCH(QString, max);
    QFETCH(QString, beyond);

    WriteProgram(QStringLiteral("Prompts.dpv"), 3, 2, 1, 2, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Prompts.dpv"));
    S_ICTray tray;
    p->GetIcTrayRecord(tray, 0);
    tray.CenterX = 1000; // the last element's lower bounds
    tray.CenterY = 2000;
    p->SetIcTrayRecord(tray, 0);
    QVERIFY(HoldSysValues(944, {5001, 1})); // the PCB origin
    QWidget* editor = OpenEditor(tab, 0);
    QVERIFY(editor);
    AeroButton* button = nullptr;
    if (auto* ec = qobject_cast<FormFileEditEC*>(editor)) {
        // The last branch takes every other field name, so a new component row needs its own case
        // here or it will be tested on the angle key.
        button = field == QLatin1String("height") ? ec->m_pBtnHeight
               : field == QLatin1String("x")      ? ec->m_pBtnCoordX
               : field == QLatin1String("y")      ? ec->m_pBtnCoordY
                                                  : ec->m_pBtnAngle;
    } else if (auto* st = qobject_cast<FormFileEditST*>(editor)) {
        button = field == QLatin1String("height") ? st->m_pBtnHeight : st->m_pBtnOffsetX;
    } else if (auto* pb = qobject_cast<FormFileEditPB*>(editor)) {
        button = pb->m_pBtnOffsetX;
    } else if (auto* ic = qobject_cast<FormFileEditIC*>(editor)) {
        button = field == QLatin1String("lastX") ? ic->m_pBtnEECCX : ic->m_pBtnEECCY;
    }
    QVERIFY(button);
    QString shown;
    QCOMPARE(Enter(button, beyond, QStringLiteral("确定"), &shown), QStringLiteral("参数设置不在范围内"));
    QCOMPARE(shown, prompt);
    // Emptied so that the second comparison cannot pass on the prompt kept from the first keypad.
    shown.clear();
    // Only the range tip counts as a refusal. Some fields ask for a confirmation after a valid
    // entry, so the text that follows need not be empty, and Enter accepts it.
    QVERIFY(Enter(button, max, QStringLiteral("确定"), &shown) != QStringLiteral("参数设置不在范围内"));
    QCOMPARE(shown, prompt);
    // Compared as numbers after the unit and other text are stripped, so 405 and 405.00 count as
    // equal.
    QCOMPARE(Tool::FilterNumberText(button->text()).toDouble(), max.toDouble());
}

void TestRecordEditors::componentCommitKeepsTheOtherFlagBits()
{
    WriteProgram(QStringLiteral("Flags.dpv"), 2, 1, 0, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Flags.dpv"));
    S_EComponent c;
    p->GetEcRecord(c, 0);
    // Fills the flag word with bits the Skip key does not own, 0x0100 among them, which no named
    // flag in this test covers. Switching Skip on may only add EC_SKIP and switching it off may
    // only remove it; an editor that rebuilt the word from its own keys would lose the rest.
    c.Skip = quint16(ST_SINGLE_MOUNT | 0x0100 | EC_USE_VISION);
    p->SetEcRecord(c, 0);
    auto* ec = qobject_cast<FormFileEditEC*>(OpenEditor(0, 0));
    QVERIFY(ec);
    Click(ec->m_pBtnSkip);
    p->GetEcRecord(c, 0);
    QCOMPARE(int(c.Skip), ST_SINGLE_MOUNT | 0x0100 | EC_USE_VISION | EC_SKIP);
    Click(ec->m_pBtnSkip);
    p->GetEcRecord(c, 0);
    QCOMPARE(int(c.Skip), ST_SINGLE_MOUNT | 0x0100 | EC_USE_VISION);
}

void TestRecordEditors::componentStackNamesTheComment()
{
    WriteProgram(QStringLiteral("Names.dpv"), 2, 3, 0, 1, false);
    m_bench.Edit(QStringLiteral("Names.dpv"));
    auto* ec = qobject_cast<FormFileEditEC*>(OpenEditor(0, 1));
    QVERIFY(ec);
    // Moves the second component to stack 3. The one entry must change two things in the record,
    // the stack number and the note, which becomes ST3.
    Enter(ec->m_pBtnST, QStringLiteral("3"));
    S_EComponent c;
    m_bench.Program()->GetEcRecord(c, 1);
    QCOMPARE(int(c.STNo), 3);
    QCOMPARE(c.NoteText(), QStringLiteral("ST3"));
    QVERIFY(ec->m_pBtnRemark->isHidden());
}

// A stack's value is copied to its components, so the editor asks first. The test declines and
// then accepts the same change, once for a number and once for a switch, and checks that declining
// leaves the stack, the components and the saved flag alone.
void TestRecordEditors::stackEditsReachTheComponentsOnlyAfterOk()
{
    WriteProgram(QStringLiteral("Wide.dpv"), 3, 2, 0, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Wide.dpv"));
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1, 0));
    QVERIFY(st);
    // Reads the speeds of all components from the program on each call, so the lists before and
    // after a change are independent copies.
    auto speeds = [p] {
        QList<int> s;
        for (int i = 0; i < p->GetEcCount(false); ++i) {
            S_EComponent c;
            p->GetEcRecord(c, i);
            s << c.Speed;
        }
        return s;
    };
    const QList<int> before = speeds();
    const QStringList asked{QStringLiteral("料栈所有器件对应的参数值均改变")};

    {
        // Answers the shared confirmation with no and collects its text, while texts of other
        // dialogs end up in stray. The question never reaches Enter's own follow-up, hence the
        // empty result expected there. The block ends this answer before the next one is set up.
        SharedDialogsOnly cancel(false);
        QCOMPARE(Enter(st->m_pBtnSpeed, QStringLiteral("40")), QString());
        QCOMPARE(cancel.dialogs.questions, asked);
        QCOMPARE(cancel.stray.texts, QStringList());
    }
    QCOMPARE(speeds(), before);
    S_Station s;
    p->GetStackRecord(s, 0);
    QCOMPARE(s.Speed, 0);
    QVERIFY(m_bench.window->m_bWorkFileSaved);

    {
        SharedDialogsOnly ok(true);
        Enter(st->m_pBtnSpeed, QStringLiteral("40"));
        QCOMPARE(ok.dialogs.questions, asked);
        QCOMPARE(ok.stray.texts, QStringList());
    }
    QCOMPARE(speeds(), (QList<int>{40, 40, 40}));
    p->GetStackRecord(s, 0);
    QCOMPARE(s.Speed, 40);

    // A switch declined stays as it was; accepted, every component takes
    // all four flags of the stack.
    {
        SharedDialogsOnly cancel(false);
        Click(st->m_pBtnSingleMount);
        QCOMPARE(cancel.dialogs.questions, asked);
        QCOMPARE(cancel.stray.texts, QStringList());
    }
    // The switch itself must also stay off, or the editor would show a state that the stack does
    // not have.
    QCOMPARE(st->m_nSingleMount, quint8(0));
    {
        SharedDialogsOnly ok(true);
        Click(st->m_pBtnSingleMount);
        QCOMPARE(ok.dialogs.questions, asked);
    }
    S_EComponent c;
    p->GetEcRecord(c, 2);
    // Only the single mount switch was clicked. The other two bits come from the stack's remaining
    // settings, which are copied along with it.
    QCOMPARE(int(c.Skip), EC_NO_VACUUM_CHECK | EC_USE_VISION | ST_SINGLE_MOUNT);
}

void TestRecordEditors::stackAngleCompensationKeepsFractions()
{
    WriteProgram(QStringLiteral("Turn.dpv"), 2, 1, 0, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Turn.dpv"));
    // Hundredths of a degree, chosen so that the first sum stays within half a turn and the second
    // passes it: 12000 + 9050 = 21050, less a full turn of 36000 gives -14950.
    const qint16 angles[] = {4550, 12000};
    for (int i = 0; i < 2; ++i) {
        S_EComponent c;
        p->GetEcRecord(c, i);
        c.Angle = angles[i];
        p->SetEcRecord(c, i);
    }
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1, 0));
    QVERIFY(st);
    // A fraction is entered on purpose: cut to whole degrees, it would be stored as 9000 and both
    // component angles would be off by half a degree.
    Enter(st->m_pBtnAngleCP, QStringLiteral("90.5"));
    S_Station s;
    p->GetStackRecord(s, 0);
    QCOMPARE(int(s.AngleComp), 9050);
    QCOMPARE(st->m_pBtnAngleCP->text(), QStringLiteral("90.5"));
    S_EComponent c0, c1;
    p->GetEcRecord(c0, 0);
    p->GetEcRecord(c1, 1);
    QCOMPARE(int(c0.Angle), 13600);  // 45.50 + 90.50
    QCOMPARE(int(c1.Angle), -14950); // 210.50 wraps to -149.50
}

void TestRecordEditors::systemOffsetsKeepTheirOtherAxis()
{
    WriteProgram(QStringLiteral("SysOff.dpv"), 1, 2, 0, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("SysOff.dpv"));
    S_Station s;
    p->GetStackRecord(s, 0);
    // The program's offsets are 1.00 and 2.00, the system's 3.00 and 4.00. With four different
    // values, any mix-up of table or axis shows in the checks below.
    s.DeltX = 100;
    s.DeltY = 200;
    p->SetStackRecord(s, 0);
    S_Station sys = s;
    sys.DeltX = 300;
    sys.DeltY = 400;
    p->SetSysStackOffset(sys, 0);
    // Set before the editor is opened, so that its fields are filled from the system table: 3.00
    // and 4.00 rather than 1.00 and 2.00.
    SetStatusBits(1u << 5); // system stack offsets in use
    QVERIFY(g_pMachine->IsSysSTBiasOpen());

    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1, 0));
    QVERIFY(st);
    QCOMPARE(st->m_pBtnOffsetX->text(), QStringLiteral("3.00"));
    QCOMPARE(st->m_pBtnOffsetY->text(), QStringLiteral("4.00"));
    QCOMPARE(st->findChild<QLabel*>(QStringLiteral("label_sysST"))->text(), QStringLiteral("使用系统料栈偏移"));

    // With system offsets in use, the entry goes into both the system table and the program's
    // record. Only X may change, and each side keeps its own Y: 400 in the system table, 200 in
    // the program.
    Enter(st->m_pBtnOffsetX, QStringLiteral("5"));
    S_StOffset off;
    // The system table is indexed by stack ID less one, so stack ID 1 is found at index 0, where
    // the setup wrote it.
    p->GetSysStackOffset(off, s.ID - 1);
    QCOMPARE(off.DetaX, 500);
    QCOMPARE(off.DetaY, 400); // not the program's 200
    p->GetStackRecord(s, 0);
    QCOMPARE(s.DeltX, 500);
    QCOMPARE(s.DeltY, 200);

    // Back on the stack tab the title says the system offsets are in use.
    m_bench.window->GoBack();
    QCOMPARE(m_bench.window->GetTitleText(), QStringLiteral("工作文件编辑SysOff.dpv--使用系统料栈"));
}

void TestRecordEditors::stackTeachingStaysInsideTheSystemTable()
{
    WriteProgram(QStringLiteral("Far.dpv"), 1, 2, 0, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Far.dpv"));
    S_Station s;
    p->GetStackRecord(s, 1);
    // The system table is addressed by stack ID and not by row, so a high ID on the second row is
    // enough to leave it. The editor must refuse before any teaching dialog is requested.
    s.ID = 150;
    p->SetStackRecord(s, 1);
    auto* st = qobject_cast<FormFileEditST*>(OpenEditor(1, 1));
    QVERIFY(st);
    QString tip;
    // Arranged before the click, which blocks until the tip is answered.
    AnswerKeeping(&tip);
    Click(st->m_pBtnCoordOrient);
    QCOMPARE(tip, QStringLiteral("料栈号超出范围,无法定位"));
    QVERIFY(m_orient.requests.isEmpty());
}

void TestRecordEditors::trayStartIsCheckedWhenTheTrayShrinks()
{
    WriteProgram(QStringLiteral("Tray.dpv"), 1, 2, 1, 1, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Tray.dpv"));
    S_ICTray t;
    p->GetIcTrayRecord(t, 0);
    // 3 by 4 makes 12 elements, numbered from 0, so 11 is the last valid start and 12 is refused.
    t.NumX = 3;
    t.NumY = 4;
    t.Start = 0;
    p->SetIcTrayRecord(t, 0);
    auto* ic = qobject_cast<FormFileEditIC*>(OpenEditor(2, 0));
    QVERIFY(ic);
    QVERIFY(!ic->m_pBtnSTID->isEnabled());
    QCOMPARE(Enter(ic->m_pBtnStartICNo, QStringLiteral("12")), QStringLiteral("参数设置不在范围内"));
    Enter(ic->m_pBtnStartICNo, QStringLiteral("11"));
    QCOMPARE(QString(), Enter(ic->m_pBtnNumY, QStringLiteral("5")));
    // Two columns by five rows leave 10 elements, numbered 0 to 9, and the start at 11 would lie
    // outside. The count is refused and the start is not moved, so the record keeps 3, 5 and 11.
    // Growing to 15 elements just before needed no such check to fail.
    QCOMPARE(Enter(ic->m_pBtnNumX, QStringLiteral("2")), QStringLiteral("起始IC号超出托盘范围,请先修改起始IC号"));
    p->GetIcTrayRecord(t, 0);
    QCOMPARE(t.NumX, 3);
    QCOMPARE(t.NumY, 5);
    QCOMPARE(t.Start, 11);
}

// In array mode a single record describes the whole panel, so stepping, go-to and the ID are off,
// teaching is hidden, and the offset label reads as a spacing. The second half checks the mark
// editor under both calibration types.
void TestRecordEditors::panelArrayModeAndMarkCount()
{
    WriteProgram(QStringLiteral("Arr.dpv"), 1, 1, 0, 2, true);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Arr.dpv"));
    auto* pb = qobject_cast<FormFileEditPB*>(OpenEditor(3, 0));
    QVERIFY(pb);
    QVERIFY(!pb->m_pBtnLeft->isEnabled());
    QVERIFY(!pb->m_pBtnRight->isEnabled());
    QVERIFY(!pb->m_pBtnNo->isEnabled());
    QVERIFY(!pb->m_pBtnPBID->isEnabled());
    QVERIFY(pb->m_pBtnCoordOrient->isHidden());
    QCOMPARE(pb->findChild<QLabel*>(QStringLiteral("label_OffsetX"))->text(), QStringLiteral("X间距"));
    QCOMPARE(pb->m_pBtnNumX->text(), QStringLiteral("4"));
    Enter(pb->m_pBtnNumX, QStringLiteral("3"));
    S_Panel def;
    p->GetPanelRecord(def, 0);
    QCOMPARE(def.NumX, 3);
    // Clears the trace of the count just entered, because the mark checks below rely on the flag
    // still being true after stepping to the right.
    m_bench.window->m_bWorkFileSaved = true;
    m_bench.window->GoBack();
    m_bench.window->GoBack();

    // Marks: as many as the calibration type uses; going back commits.
    S_PcbCalib calib;
    p->GetPcbCalib(calib);
    calib.nType = 1;
    p->SetPcbCalib(calib);
    // The type's number is also its number of marks. Type 2 takes one step to reach index 1, type
    // 3 takes two to reach index 2, and there the right key must go off.
    for (int type : {2, 3}) {
        g_nCalibType = type;
        auto* mark = qobject_cast<FormFileEditMark*>(OpenEditor(4, 0));
        QVERIFY(mark);
        QVERIFY(!mark->m_pBtnID->isEnabled());
        QVERIFY(!mark->m_pBtnExplain->isEnabled());
        for (int i = 1; i < type; ++i)
            Click(mark->m_pBtnRight);
        QCOMPARE(mark->CurrentIndex(), type - 1);
        QVERIFY(!mark->m_pBtnRight->isEnabled());
        QVERIFY(m_bench.window->m_bWorkFileSaved);
        Click(mark->m_pBtnLeft);
        // Stepping right left the file unchanged, whereas stepping left stores the marks and marks
        // the file as unsaved. The flag is then set back for the next type.
        QVERIFY(!m_bench.window->m_bWorkFileSaved);
        m_bench.window->m_bWorkFileSaved = true;
        m_bench.window->GoBack();
        m_bench.window->GoBack();
    }
}

void TestRecordEditors::pictures_data()
{
    ScreenTranslator::AddLanguageRows();
}

// Saves one picture per editor and language. Nothing is compared with a reference picture: the
// test passes when every editor opens and its image can be written.
void TestRecordEditors::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
    RegisterPages();
    WriteProgram(QStringLiteral("Pic.dpv"), 3, 3, 1, 2, false);
    ProgramFileEditMgr* p = m_bench.Edit(QStringLiteral("Pic.dpv"));
    S_PcbCalib calib;
    p->GetPcbCalib(calib);
    calib.nType = 1;
    p->SetPcbCalib(calib);
    // In tab order, since the loop uses the tab number as the index into this list.
    const char* names[] = {"FormFileEditEC", "FormFileEditST", "FormFileEditIC", "FormFileEditPB",
                           "FormFileEditMark"};
    for (int tab = 0; tab < 5; ++tab) {
        QVERIFY(OpenEditor(tab, 0));
        // Lets pending layout and paint events run first, so the picture does not show a
        // half-arranged page.
        QCoreApplication::processEvents();
        const QString file = QStringLiteral(SMT_BINARY_DIR "/screens/%1_%2.png").arg(names[tab], language);
        QVERIFY(m_bench.window->grab().toImage().save(file));
        m_bench.window->GoBack();
        m_bench.window->GoBack();
    }
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRecordEditors)
#include "tst_recordeditors.moc"
