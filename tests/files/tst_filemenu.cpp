// The file menu: its import and export keys follow the disk, each key
// opens its page above the menu, and pictures of the four file pages in
// Chinese and English (with the style sheet the machine runs with) go to
// <build>/screens/.

#include "FilesFixture.h"
#include "app/PageRegistrations.h"
#include "files/FormConvertFile.h"
#include "files/FormFileMgr.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "tests/common/TimeScale.h"


using namespace FilesFixture;

class TestFileMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void diskKeysFollowTheDisk();
    void keysOpenTheirPages();
    void screens_data();
    void screens();

private:
    FormFileMgr* OpenMenu();
    FormSmt* m_window = nullptr;
};

void TestFileMenu::initTestCase()
{
    SetUpOnce();
}

void TestFileMenu::cleanup()
{
    CloseWindow(m_window);
}

FormFileMgr* TestFileMenu::OpenMenu()
{
    m_window->OpenFileMgrPage();
    QCoreApplication::processEvents();
    return qobject_cast<FormFileMgr*>(m_window->CurrentPageEntry().page);
}

void TestFileMenu::diskKeysFollowTheDisk()
{
    m_window = OpenWindow();
    FormFileMgr* menu = OpenMenu();
    QVERIFY(menu);
    QCOMPARE(m_window->GetTitleText(), QString::fromUtf8("文件管理"));
    QVERIFY(!menu->m_pBtnLoadIn->isEnabled());
    QVERIFY(!menu->m_pBtnLoadOut->isEnabled());
    QVERIFY(menu->m_pBtnView->isEnabled());

    SetDisk(m_window, true);
    QTRY_VERIFY_WITH_TIMEOUT(menu->m_pBtnLoadIn->isEnabled() && menu->m_pBtnLoadOut->isEnabled(), 1000 * TimeScale());

    // A removal while the browser is open shows on the menu at once after Back.
    menu->m_pBtnView->click();
    QCOMPARE(m_window->CurrentPageEntry().pageId, int(kPageFileView));
    SetDisk(m_window, false);
    m_window->GoBack();
    QCOMPARE(m_window->CurrentPageEntry().page, static_cast<QWidget*>(menu));
    QVERIFY(!menu->m_pBtnLoadIn->isEnabled());
    QVERIFY(!menu->m_pBtnLoadOut->isEnabled());
}

void TestFileMenu::keysOpenTheirPages()
{
    m_window = OpenWindow();
    SetDisk(m_window, true);
    FormFileMgr* menu = OpenMenu();
    const struct {
        AeroButton* key;
        int pageId;
    } keys[] = {{menu->m_pBtnView, kPageFileView},
                {menu->m_pBtnLoadIn, kPageFileLoadIn},
                {menu->m_pBtnLoadOut, kPageFileLoadOut}};
    for (const auto& k : keys) {
        k.key->click();
        QCOMPARE(m_window->CurrentPageEntry().pageId, k.pageId);
        QCOMPARE(m_window->History().size(), 2);
        m_window->GoBack();
        QCOMPARE(m_window->CurrentPageEntry().page, static_cast<QWidget*>(menu));
    }
    // The CSV list is not there yet: its key says so instead of doing nothing.
    if (!PageRegistry::Has(kPageConvertFile)) {
        QVERIFY(!menu->m_pBtnConvert->isEnabled());
        QVERIFY(!menu->m_pBtnConvert->toolTip().isEmpty());
    }
}

void TestFileMenu::screens_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("name");
    const struct {
        int id;
        const char* name;
    } pages[] = {{kPageFileMgr, "FormFileMgr"},
                 {kPageFileView, "FormFileView"},
                 {kPageFileLoadIn, "FormFileLoadIn"},
                 {kPageFileLoadOut, "FormFileLoadOut"},
                 {kPageConvertFile, "FormConvertFile"}};
    for (const QString& language : ScreenTranslator::Languages())
        for (const auto& p : pages)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(p.name), language)))
                << language << p.id << QString::fromLatin1(p.name);
}

void TestFileMenu::screens()
{
    QFETCH(QString, language);
    QFETCH(int, pageId);
    QFETCH(QString, name);
    ScreenLanguage screen(language);
    QVERIFY(screen.Loaded());
    RegisterPages();
    m_window = OpenWindow();
    SetDisk(m_window, true);
    for (const char* n : {"Board.dpv", "demo.dpv", "panel.csv"}) {
        WriteFile(QStringLiteral("Files/") + QLatin1String(n), "program");
        WriteFile(kDisk + QStringLiteral("/") + QLatin1String(n), "program");
    }
    QVERIFY(m_window->OpenPage(pageId));
    QCoreApplication::processEvents();
    // The keys that lead to the conversion pages work, as start-up
    // registers them.
    QWidget* page = m_window->CurrentPageEntry().page;
    if (auto* menu = qobject_cast<FormFileMgr*>(page))
        QVERIFY(menu->m_pBtnConvert->isEnabled());
    if (auto* list = qobject_cast<FormConvertFile*>(page))
        QVERIFY(list->m_pBtnConvert->isEnabled());
    QVERIFY(SaveScreen(m_window, name, language));
    CloseWindow(m_window);
}

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
