// Pictures of the settings pages inside the main window, in Simplified
// Chinese and in English, written to <build>/screens/ for a reader to look
// at.
#include "tests/common/OperatorLook.h"
#include "shell/AppFont.h"
#include "core/SystemSettings.h"
#include "core/base/Tool.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/SettingsPagesRegistration.h"

#include <QDir>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

// Opens each listed settings page in a fresh main window, once per language, and saves a picture
// of the window. The pictures are not compared with anything; the test itself fails only on a page
// that does not open, an empty title, a picture that cannot be saved or a visible label with
// leftover form text. The translator and the language number are set before the window is built
// and put back after it is gone, so that one row does not affect the next.
class TestSettingsScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
};

void TestSettingsScreens::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    RegisterSettingsPages();
    // Saving a picture does not create its folder; mkpath also succeeds when the folder already
    // exists.
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
}

void TestSettingsScreens::pages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("name");
    const struct {
        int id;
        const char* name;
    } pages[] = {{kPageSysSet, "FormSysSet"},
                 {kPageDateTimeSet, "FormDateTimeSet"},
                 {kPageLanguageSet, "FormLanguageSet"},
                 {kPageSysUpdate, "FormSysUpdateSet"},
                 {kPageSystemSkin, "FormSetSystemSkin"}};
    // Five pages in two languages give ten rows. The row "FormSysSet English" ends up as
    // FormSysSet_English.png.
    for (const char* language : {"Chinese", "English"})
        for (const auto& p : pages)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(p.name), QLatin1String(language))))
                << QString::fromLatin1(language) << p.id << QString::fromLatin1(p.name);
}

void TestSettingsScreens::pages()
{
    QFETCH(QString, language);
    QFETCH(int, pageId);
    QFETCH(QString, name);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    // The language the program runs in, as start-up sets it with the
    // translator.
    const int runningLanguage = g_nLanguage;
    g_nLanguage = language == QLatin1String("English") ? Tool::LANGUAGE_ENGLISH : Tool::LANGUAGE_CHINESE;
    {
        // The inner block destroys the window before the language and the translator are put back.
        FormSmt window;
        g_pFormSmt = &window;
        window.setWindowModality(Qt::NonModal);
        window.show();
        window.GoHome();
        QVERIFY(window.OpenPage(pageId));
        QVERIFY(!window.GetTitleText().isEmpty());
        // Lets pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        const QString file = QStringLiteral(SMT_BINARY_DIR "/screens/%1_%2.png").arg(name, language);
        QVERIFY(window.grab().toImage().save(file));
        // No placeholder of a form reaches the screen.
        for (const QLabel* label : window.findChildren<QLabel*>())
            QVERIFY2(!label->isVisible() || label->text() != QLatin1String("TextLabel"),
                     qPrintable(label->objectName()));
        // Cleared while the window still exists, so the global never points to a destroyed one.
        g_pFormSmt = nullptr;
    }
    g_nLanguage = runningLanguage;
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestSettingsScreens)
#include "tst_settingsscreens.moc"
