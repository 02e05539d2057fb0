// The language and skin pages: a choice is stored in "smt.ini" beside the
// other keys, the page that made it is deleted only after its slot has
// returned, and a language switch retitles the next page and its help.
#include "core/SystemSettings.h"
#include "shell/AeroButton.h"
#include "shell/FormLanguageSet.h"
#include "shell/FormSetSystemSkin.h"
#include "shell/FormSmt.h"
#include "shell/SettingsPagesRegistration.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

namespace {

// Clicks through the language and skin pages in a real main window, then checks the stored key,
// the value in memory and the page now shown. Each test starts from a new window with no "smt.ini"
// and language 0, so a key that nobody wrote reads back as an empty string. IniValue and WriteIni
// reach the file directly, past the pages. ClickSurvives checks that a page outlives its own
// click, and a QPointer kept by the test then shows that the page is deleted later.
QString IniValue(const QString& key)
{
    return SettingsFile().value(key).toString();
}

// Used to plant a key the page under test does not own, so that a test can see it survive the
// page's own write.
void WriteIni(const QString& key, const QString& value)
{
    SettingsFile ini;
    ini.setValue(key, value);
}

// Clicks `button` of `page`; true when the page still existed once every
// slot of the click had run.
bool ClickSurvives(QWidget* page, AeroButton* button)
{
    // Turns null by itself when the page is destroyed, so it can be asked without touching a dead
    // page.
    QPointer<QWidget> guard(page);
    bool alive = false;
    // Qt calls slots in the order they were connected, so this one runs after those the page
    // connected earlier. If the button is destroyed before its turn, it never runs and the result
    // stays false.
    QObject::connect(button, &QAbstractButton::clicked, [&] { alive = !guard.isNull(); });
    QTest::mouseClick(button, Qt::LeftButton);
    return alive;
}

} // namespace

class TestSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void languageSwitchRetitlesTheNextPage();
    void frenchMarksTraditionalChinese();
    void skinChoiceReopensThePage();

private:
    // Gives null when the page now shown is not a Page, for example because the id opened nothing.
    template <typename Page>
    Page* Open(int pageId)
    {
        m_window->OpenPage(pageId);
        auto* page = qobject_cast<Page*>(m_window->CurrentPageEntry().page);
        return page;
    }

    FormSmt* m_window = nullptr;
};

void TestSettingsPages::initTestCase()
{
    for (const char* lang : {"Chinese", "English", "Taiwan"}) {
        const QString from = QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(QLatin1String(lang));
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. The
        // target is the bare file name in the working directory, such as "smt_Chinese.qm", where a
        // load by that name finds it.
        QFile::remove(QFileInfo(from).fileName());
        QVERIFY2(QFile::copy(from, QFileInfo(from).fileName()), qPrintable(from));
    }
    RegisterSettingsPages();
}

void TestSettingsPages::init()
{
    QFile::remove(QStringLiteral("smt.ini"));
    // Set before the window is built, so that the window starts in Chinese.
    g_nLanguage = 0;
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestSettingsPages::cleanup()
{
    delete m_window; // its translator leaves the application with it
    m_window = nullptr;
    g_pFormSmt = nullptr;
    g_nLanguage = 0;
}

void TestSettingsPages::languageSwitchRetitlesTheNextPage()
{
    WriteIni(QStringLiteral("SysSet/SysVSDelay"), QStringLiteral("200"));
    m_window->OpenSysSetPage();
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("系统设置"));

    auto* page = Open<FormLanguageSet>(kPageLanguageSet);
    QVERIFY(page);
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("语言设置"));
    QVERIFY(!page->m_pBtnChinese->icon().isNull());
    // The icon marks the current language: only its button carries one.
    QVERIFY(page->m_pBtnEnglish->icon().isNull());

    // The key of the current language does nothing at all.
    QVERIFY(ClickSurvives(page, page->m_pBtnChinese));
    QCOMPARE(m_window->CurrentPageId(), int(kPageLanguageSet));
    // Still empty, so the click on the current language did not even store the value it already
    // had.
    QCOMPARE(IniValue(QStringLiteral("Language/language")), QString());

    QPointer<QWidget> guard(page);
    QVERIFY(ClickSurvives(page, page->m_pBtnEnglish));
    QCOMPARE(g_nLanguage, 1);
    QCOMPARE(m_window->CurrentPageId(), 1);
    QVERIFY(m_window->History().isEmpty());
    // The page lived through the click; its deletion comes later from the event loop, which this
    // wait keeps running.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(IniValue(QStringLiteral("Language/language")), QStringLiteral("LANGUAGE_ENGLISH"));
    QCOMPARE(IniValue(QStringLiteral("SysSet/SysVSDelay")), QStringLiteral("200"));

    m_window->OpenSysSetPage();
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("System Settings"));
    const QString help = m_window->CurrentHelpText();
    QVERIFY2(help.startsWith(QStringLiteral("System settings")), qPrintable(help));

    page = Open<FormLanguageSet>(kPageLanguageSet);
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("Language"));
    QVERIFY(page->m_pBtnChinese->icon().isNull());
    QVERIFY(!page->m_pBtnEnglish->icon().isNull());

    // Back to Chinese: the translator holds only the file loaded last.
    QVERIFY(ClickSurvives(page, page->m_pBtnChinese));
    QCOMPARE(IniValue(QStringLiteral("Language/language")), QStringLiteral("LANGUAGE_CHINESE"));
    m_window->OpenSysSetPage();
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("系统设置"));
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral("smt_Chinese")));
    // Looked up straight from the file as a reference, with a translator that is not installed.
    // The check for an empty result keeps a missing entry from matching an empty help text.
    const QString chineseHelp = chinese.translate("HelpInfo", "IDS_HELP_SYSTEM_SET");
    QVERIFY(!chineseHelp.isEmpty());
    QCOMPARE(m_window->CurrentHelpText(), chineseHelp);
}

void TestSettingsPages::frenchMarksTraditionalChinese()
{
    // Language 3 has no button of its own here, and the Taiwan button carries the mark. Unlike a
    // click on the button of the true current language, a click on it still switches, from 3 to 2.
    g_nLanguage = 3;
    auto* page = Open<FormLanguageSet>(kPageLanguageSet);
    QVERIFY(!page->m_pBtnTaiwan->icon().isNull());
    QVERIFY(ClickSurvives(page, page->m_pBtnTaiwan));
    QCOMPARE(g_nLanguage, 2);
    QCOMPARE(m_window->CurrentPageId(), 1);
    QCOMPARE(IniValue(QStringLiteral("Language/language")), QStringLiteral("LANGUAGE_TAIWAN"));
}

void TestSettingsPages::skinChoiceReopensThePage()
{
    WriteIni(QStringLiteral("Language/language"), QStringLiteral("LANGUAGE_CHINESE"));
    // The starting skin with no stored style: 1 is blue, and 0, expected further down, is green.
    QCOMPARE(m_window->m_nSkinIndex, 1);
    m_window->OpenSysSetPage();
    auto* page = Open<FormSetSystemSkin>(kPageSystemSkin);
    QVERIFY(page);
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("系统皮肤设置"));
    QVERIFY(!page->m_pBtnBlue->icon().isNull());
    QVERIFY(page->m_pBtnGreen->icon().isNull());

    // The current skin changes nothing.
    QVERIFY(ClickSurvives(page, page->m_pBtnBlue));
    QCOMPARE(m_window->CurrentPageEntry().page, page);
    QCOMPARE(IniValue(QStringLiteral("UIStyle/style")), QString());

    QPointer<QWidget> guard(page);
    QVERIFY(ClickSurvives(page, page->m_pBtnGreen));
    QCOMPARE(m_window->m_nSkinIndex, 0);
    QCOMPARE(IniValue(QStringLiteral("UIStyle/style")), QStringLiteral("UI_STYLE_GREEN"));
    QCOMPARE(IniValue(QStringLiteral("Language/language")), QStringLiteral("LANGUAGE_CHINESE"));
    // Only the new skin page lies above the home page.
    QCOMPARE(m_window->History().size(), 1);
    auto* fresh = qobject_cast<FormSetSystemSkin*>(m_window->CurrentPageEntry().page);
    QVERIFY(fresh);
    // The old page outlived the click that built the new one, so two equal addresses could only
    // mean the same page.
    QVERIFY(fresh != page);
    QVERIFY(!fresh->m_pBtnGreen->icon().isNull());
    QVERIFY(fresh->m_pBtnBlue->icon().isNull());
    QTRY_VERIFY(guard.isNull());
    // Leads home and not to the system settings page opened earlier, because the skin change
    // rebuilt the history.
    m_window->GoBack();
    QCOMPARE(m_window->CurrentPageId(), 1);
}

QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
