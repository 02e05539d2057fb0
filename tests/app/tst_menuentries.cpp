// Every entry of the home page and of the system settings page, walked
// through the main window of the whole program on the simulated
// controller: an enabled key opens its page, its dialog or sends its
// command to the controller; a disabled key says in its tip why. The three
// codes of the settings gate open their pages, or tell that the page is
// not there.

#include "app/PageRegistrations.h"
#include "shell/AeroButton.h"
#include "shell/DlgTip.h"
#include "shell/FormMain.h"
#include "shell/FormSysSet.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageRegistry.h"
#include "tests/common/MainWindowOnLink.h"
#include "tests/common/ModalDriver.h"

#include <QDialog>
#include <QMap>
#include <QtTest>

namespace {

// What a key did: "page <id>", "dialog <class>", "controller" (a command
// or a parameter write went out), or empty.
struct Outcome
{
    QString what;
    QString tip; // the text of a tip the key showed
};

// Commands of table 50 and writes to the parameter and motion tables; not
// the reads the pages poll with nor the main window's own words.
int CommandsReceived(CtrlSim& sim)
{
    int n = 0;
    for (const ReceivedFrame& f : sim.Received()) {
        const bool command = f.type == 0x11 && f.id == 50;
        const bool write = (f.type == 0x80 || f.type == 0x81 || f.type == 0x82)
                           && (f.id == 1 || f.id == 4 || f.id == 7);
        n += command || write ? 1 : 0;
    }
    return n;
}

// Answers whatever dialog `action` brings up the way an operator backs out.
void BackOut(QWidget* dlg)
{
    if (auto* d = qobject_cast<QDialog*>(dlg))
        d->reject();
    else
        dlg->close();
}

// The keys the operator sees on `page`, in a stable order.
QList<AeroButton*> VisibleKeys(QWidget* page)
{
    QList<AeroButton*> keys;
    for (AeroButton* b : page->findChildren<AeroButton*>())
        if (b->isVisibleTo(page))
            keys << b;
    return keys;
}

QString Caption(const AeroButton* key)
{
    const QString text = key->text();
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

} // namespace

class TestMenuEntries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void homePageEntries();
    void settingsPageEntries();
    void settingsGateCodes_data();
    void settingsGateCodes();
    void gatePageEntries_data();
    void gatePageEntries();

private:
    // Shows the page `pageId` from the home page (the settings page is
    // reached by its key), or the home page itself.
    QWidget* Show(int pageId);
    // Clicks `key` and tells what opened; a dialog is closed as the
    // operator would leave it.
    Outcome Press(AeroButton* key);
    // Walks every key of the page `pageId` against the expected outcomes
    // by caption; a caption not listed must still do something.
    void Walk(int pageId, const QMap<QString, QString>& expected);

    MainWindowOnLink m_link;
};

void TestMenuEntries::initTestCase()
{
    RegisterPages();
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    QVERIFY(m_link.Open());
}

void TestMenuEntries::cleanupTestCase()
{
    m_link.Close();
    SetOperatorDialogs(nullptr);
}

void TestMenuEntries::cleanup()
{
    ModalDriver::CancelAll();
    Show(kPageHome);
}

QWidget* TestMenuEntries::Show(int pageId)
{
    // A page left with unsaved changes asks; the walk keeps nothing.
    const auto leaving = ModalDriver::WhenModal(BackOut, 1000);
    m_link.window->GoHome();
    ModalDriver::Cancel(leaving);
    if (pageId != kPageHome && !m_link.window->OpenPage(pageId))
        return nullptr;
    return m_link.window->CurrentPageEntry().page;
}

Outcome TestMenuEntries::Press(AeroButton* key)
{
    Outcome out;
    const int pageBefore = m_link.window->CurrentPageEntry().pageId;
    const int commandsBefore = CommandsReceived(*m_link.sim);
    // The first dialog tells what the key opened; it and any that follow
    // (a wizard's next step) are backed out of.
    std::function<void()> watch;
    watch = [&out, &watch]() {
        ModalDriver::WhenModal(
            [&out, &watch](QWidget* dlg) {
                if (out.what.isEmpty()) {
                    out.what = QStringLiteral("dialog %1").arg(QLatin1String(dlg->metaObject()->className()));
                    if (auto* tip = qobject_cast<DlgTip*>(dlg))
                        out.tip = tip->m_strText;
                }
                watch();
                BackOut(dlg);
            },
            3000);
    };
    watch();
    QTest::mouseClick(key, Qt::LeftButton);
    ModalDriver::CancelAll();
    if (!out.what.isEmpty())
        return out;
    const int pageAfter = m_link.window->CurrentPageEntry().pageId;
    if (pageAfter != pageBefore)
        out.what = QStringLiteral("page %1").arg(pageAfter);
    else if (QTest::qWaitFor([&] { return CommandsReceived(*m_link.sim) > commandsBefore; }, 2000))
        out.what = QStringLiteral("controller");
    return out;
}

void TestMenuEntries::Walk(int pageId, const QMap<QString, QString>& expected)
{
    QWidget* page = Show(pageId);
    QVERIFY(page);
    const int count = VisibleKeys(page).size();
    QVERIFY(count > 0);
    QStringList seen;
    for (int i = 0; i < count; ++i) {
        page = Show(pageId); // each key on a fresh page
        AeroButton* key = VisibleKeys(page).value(i);
        QVERIFY(key);
        const QString caption = Caption(key);
        seen << caption;
        if (!key->isEnabled()) {
            QVERIFY2(!key->toolTip().trimmed().isEmpty(),
                     qPrintable(QStringLiteral("disabled without a tip: %1").arg(caption)));
            continue;
        }
        const Outcome out = Press(key);
        QVERIFY2(!out.what.isEmpty(), qPrintable(QStringLiteral("does nothing: %1").arg(caption)));
        if (expected.contains(caption))
            QCOMPARE(out.what, expected.value(caption));
    }
    for (const QString& caption : expected.keys())
        QVERIFY2(seen.contains(caption), qPrintable(QStringLiteral("not on the page: %1").arg(caption)));
}

void TestMenuEntries::homePageEntries()
{
    QVERIFY(qobject_cast<FormMain*>(Show(kPageHome)));
    Walk(kPageHome, {{QStringLiteral("运行"), QStringLiteral("page 2")},
                     {QStringLiteral("调试"), QStringLiteral("page 10")},
                     {QStringLiteral("统计"), QStringLiteral("page 12")},
                     {QStringLiteral("历史"), QStringLiteral("page 11")},
                     {QStringLiteral("设置"), QStringLiteral("page 23")},
                     {QStringLiteral("文件"), QStringLiteral("page 13")}});

    // The top row's alarm key, the one other entry of the home page.
    Show(kPageHome);
    QVERIFY(m_link.window->m_pBtnAlarm->isVisible());
    QCOMPARE(Press(m_link.window->m_pBtnAlarm).what, QStringLiteral("page 39"));
}

void TestMenuEntries::settingsPageEntries()
{
    QVERIFY(qobject_cast<FormSysSet*>(Show(kPageSysSet)));
    const QString keypad = QStringLiteral("dialog DlgParamNumSet");
    const QString confirm = QStringLiteral("dialog DlgConfirm");
    const QString command = QStringLiteral("controller");
    QMap<QString, QString> expected{{QStringLiteral("真空检测"), command},
                                    {QStringLiteral("视觉辅助"), command},
                                    {QStringLiteral("视觉缺料检测"), command},
                                    {QStringLiteral("Z轴原点检测"), command},
                                    {QStringLiteral("运行速度"), keypad},
                                    {QStringLiteral("系统高级设置"), keypad},
                                    {QStringLiteral("日期时间设置"), QStringLiteral("page 24")},
                                    {QStringLiteral("清除统计记录"), confirm},
                                    {QStringLiteral("清除历史记录"), confirm}};
    if (PageRegistry::Has(kPageSysCompensate))
        expected.insert(QStringLiteral("系统补偿"), QStringLiteral("page 42"));
    Walk(kPageSysSet, expected);
}

void TestMenuEntries::settingsGateCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("pageId");
    QTest::newRow("advanced") << QStringLiteral("580317") << int(kPageSysAdvance);
    QTest::newRow("factory") << QStringLiteral("61472953") << int(kPageSysInner);
    QTest::newRow("threshold") << QStringLiteral("39158026") << int(kPageThreshold);
}

// Through the keypad of the advanced settings key, as the operator types it.
void TestMenuEntries::settingsGateCodes()
{
    QFETCH(QString, code);
    QFETCH(int, pageId);
    auto* page = qobject_cast<FormSysSet*>(Show(kPageSysSet));
    QVERIFY(page);
    QString tip;
    auto tipWatch = std::make_shared<ModalDriver::Pending>();
    ModalDriver::WhenModal([&tip, code, tipWatch](QWidget* pad) {
        ModalDriver::Type(pad, code);
        *tipWatch = ModalDriver::WhenModal(
            [&tip](QWidget* w) {
                if (auto* t = qobject_cast<DlgTip*>(w))
                    tip = t->m_strText;
                ModalDriver::Press(w, QStringLiteral("确定"));
            },
            3000);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    QTest::mouseClick(page->m_pBtnSysAdvanceSet, Qt::LeftButton);
    ModalDriver::Cancel(*tipWatch);
    if (PageRegistry::Has(pageId)) {
        QCOMPARE(m_link.window->CurrentPageEntry().pageId, pageId);
        QVERIFY(tip.isEmpty());
    } else {
        QCOMPARE(m_link.window->CurrentPageEntry().pageId, int(kPageSysSet));
        QCOMPARE(tip, QStringLiteral("该设置页尚未提供"));
    }
}

void TestMenuEntries::gatePageEntries_data()
{
    QTest::addColumn<int>("pageId");
    QTest::newRow("advanced") << int(kPageSysAdvance);
    QTest::newRow("factory") << int(kPageSysInner);
    QTest::newRow("threshold") << int(kPageThreshold);
}

// The pages behind the gate: every key there leads somewhere as well.
void TestMenuEntries::gatePageEntries()
{
    QFETCH(int, pageId);
    if (!PageRegistry::Has(pageId))
        QSKIP("the page is not part of this build; its code says so (settingsGateCodes)");
    Walk(pageId, {});
}

QTEST_MAIN(TestMenuEntries)
#include "tst_menuentries.moc"
