// The main window's page history: pages pushed past the limit, Back walking
// every page down to the home page, Main emptying the history, and a page
// that leaves itself from its own slot.

#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// A page that goes back from its own button, and records whether it still
// existed when the slot returned from Back.
class SelfLeavingPage : public QWidget
{
public:
    SelfLeavingPage()
    {
        button = new QPushButton(this);
        connect(button, &QPushButton::clicked, this, [this]() {
            // Goes null if GoBack deletes the page on the spot, so the flag turns true only when
            // the deletion is put off until after the slot. It starts false, so a click that never
            // arrives fails the test too.
            QPointer<QWidget> self(this);
            g_pFormSmt->GoBack();
            aliveAfterBack = !self.isNull();
        });
    }
    QPushButton* button;
    bool aliveAfterBack = false;
};

} // namespace

class TestPageHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pushingPastTheLimitDropsTheOldest();
    void mainEmptiesTheHistory();
    void pageLeavingFromItsOwnSlotIsDeletedLater();
    void openersUseTheRegistry();

private:
    // Hides the page on screen, then shows the new one on top of it; the window takes over the
    // page, and the tests watch its deletion through QPointer.
    void Push(QWidget* page, int id)
    {
        g_pFormSmt->HideCurrentPage();
        g_pFormSmt->ShowPage(MakePageEntry(page, id));
    }

    FormSmt* m_window = nullptr;
};

void TestPageHistory::init()
{
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    QVERIFY(m_window->m_pHomePage);
}

void TestPageHistory::cleanup()
{
    delete m_window;
    m_window = nullptr;
    g_pFormSmt = nullptr;
}

void TestPageHistory::pushingPastTheLimitDropsTheOldest()
{
    QList<QPointer<QWidget>> pages;
    // One page more than the limit of 100. The ids run from 20 to 39 and start over, so none is
    // the home page's 1.
    for (int i = 0; i < 101; ++i) {
        auto* page = new QWidget;
        pages << page;
        Push(page, 20 + i % 20);
    }
    const QVector<S_PageEntry>& history = m_window->History();
    QCOMPARE(history.size(), 100);
    QTRY_VERIFY(pages.first().isNull());
    // Page 0 was dropped, so every entry has moved down by one: history[0] holds pages[1] and
    // history[99] holds pages[100].
    for (int i = 0; i < 100; ++i)
        QCOMPARE(history[i].page, pages[i + 1].data());
    QCOMPARE(m_window->CurrentPageId(), 20 + 100 % 20);
    QVERIFY(pages.last()->isVisible());
    QVERIFY(!pages[99]->isVisible());

    // Back shows each earlier page in turn and deletes the one it leaves.
    for (int i = 100; i >= 2; --i) {
        m_window->GoBack();
        QCOMPARE(m_window->History().size(), i - 1);
        QCOMPARE(m_window->m_curPage.page, pages[i - 1].data());
        QVERIFY(pages[i - 1]->isVisible());
        QTRY_VERIFY(pages[i].isNull());
    }
    // The home page is not an entry of the history, so leaving the last pushed page empties it.
    m_window->GoBack();
    QVERIFY(m_window->History().isEmpty());
    QCOMPARE(m_window->CurrentPageId(), 1);
    QCOMPARE(m_window->m_curPage.page, m_window->m_pHomePage);
    QVERIFY(m_window->m_pHomePage->isVisible());
    QTRY_VERIFY(pages[1].isNull());
    // isHidden() holds for a button that was itself hidden, not for one that is merely inside a
    // hidden parent.
    QVERIFY(m_window->m_pBtnBefore->isHidden());
    QVERIFY(m_window->m_pBtnMain->isHidden());
    QVERIFY(m_window->m_pBtnInfo->isHidden());

    // Back on the home page changes nothing.
    m_window->GoBack();
    QCOMPARE(m_window->CurrentPageId(), 1);
    QVERIFY(m_window->m_pHomePage->isVisible());
}

void TestPageHistory::mainEmptiesTheHistory()
{
    QList<QPointer<QWidget>> pages;
    for (int id : {2, 14, 20}) {
        auto* page = new QWidget;
        pages << page;
        Push(page, id);
    }
    m_window->GoHome();
    QVERIFY(m_window->History().isEmpty());
    QCOMPARE(m_window->CurrentPageId(), 1);
    QVERIFY(m_window->m_pHomePage->isVisible());
    for (const QPointer<QWidget>& p : pages)
        QTRY_VERIFY(p.isNull());
}

void TestPageHistory::pageLeavingFromItsOwnSlotIsDeletedLater()
{
    // A page below, so that Back returns to page 2 and not to the home page.
    Push(new QWidget, 2);
    auto* page = new SelfLeavingPage;
    QPointer<QWidget> guard(page);
    Push(page, 20);
    QTest::mouseClick(page->button, Qt::LeftButton);
    // Read before QTRY_VERIFY runs the event loop, which is where the page is deleted.
    QVERIFY(page->aliveAfterBack);
    QCOMPARE(m_window->CurrentPageId(), 2);
    QTRY_VERIFY(guard.isNull());
}

void TestPageHistory::openersUseTheRegistry()
{
    PageRegistry::Unregister(13);
    m_window->OpenFileMgrPage();
    QCOMPARE(m_window->CurrentPageId(), 1); // nothing registered: nothing opens

    QPointer<QWidget> made;
    PageRegistry::Register(13, [&made]() { return made = new QWidget; });
    m_window->OpenFileMgrPage();
    QCOMPARE(m_window->CurrentPageId(), 13);
    QVERIFY(made);
    // The factory makes the page without a parent; the window puts it into its page area.
    QCOMPARE(made->parentWidget(), m_window->findChild<QWidget*>(QStringLiteral("groupBox_Page")));
    QVERIFY(!m_window->m_pHomePage->isVisible());
    // The factory holds a reference to the local made, so it must not stay registered after this
    // function.
    PageRegistry::Unregister(13);
}

QTEST_MAIN(TestPageHistory)
#include "tst_pagehistory.moc"
