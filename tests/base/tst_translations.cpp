/*
 * Checks that looked-up texts appear in the language of the translation file currently installed,
 * using Qt Test's data-driven slots. A slot ending in _data builds a table, and the slot of the
 * same name then runs once per row. The tests share one translator: install() swaps a file into
 * it, the texts are read and compared with literals, and cleanup() takes it out again. Help texts
 * need one more step, as HelpInfo::InitHelpInfo() is called after install() and before the global
 * help table is read.
 */
#include "core/base/HelpInfo.h"
#include "core/base/Tool.h"

#include <QtTest>

// Loads each compiled translation file from the build tree, as start-up does
// from the working directory, and reads texts through Tool and HelpInfo.
class TstTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void translatedTexts_data();
    void translatedTexts();
    void helpTableFollowsLanguage();
    void languageKeysNameThemselves_data();
    void languageKeysNameThemselves();
    void keyTexts_data();
    void keyTexts();

private:
    bool install(const QString& file);
    // The application keeps only a pointer to an installed translator, so it is a member that
    // lives across the calls rather than a local of install().
    QTranslator m_translator;
};

bool TstTranslations::install(const QString& file)
{
    // helpTableFollowsLanguage installs twice with no cleanup() in between, so the previous
    // registration is dropped before the translator is reloaded. On a first call nothing is
    // registered and the removal has no effect.
    QCoreApplication::removeTranslator(&m_translator);
    // The directory macro must expand to a string literal, since it is joined to the suffix at
    // compile time. File names come without an extension, and load() tries them with .qm appended.
    // After a failed load no translation is active, because the old one has already been removed.
    if (!m_translator.load(file, QStringLiteral(SMT_BINARY_DIR "/translations")))
        return false;
    return QCoreApplication::installTranslator(&m_translator);
}

void TstTranslations::cleanup()
{
    // Qt Test calls this after each row, also when a failed check has left the test function
    // early, so no row starts with the language of the one before.
    QCoreApplication::removeTranslator(&m_translator);
}

void TstTranslations::translatedTexts_data()
{
    // Column types must match both the streamed values and the QFETCH types, hence the int casts
    // on the language constants in the rows.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("offline");    // alarm 81
    QTest::addColumn<QString>("alarm1");     // a keyed alarm title
    QTest::addColumn<QString>("stackX");     // composed alarm 205
    QTest::addColumn<QString>("runHelp");    // a keyed help text (id 3)
    QTest::addColumn<QString>("dateHelp");   // an English help source (id 2)

    // The composed alarm ends in "(5)" in all three rows; only the wording before it changes with
    // the language.
    QTest::newRow("Chinese") << int(Tool::LANGUAGE_CHINESE) << QString::fromUtf8("机器离线")
                             << QString::fromUtf8("控制器报警1")
                             << QString::fromUtf8("料栈X坐标超出行程(5)")
                             << QString::fromUtf8("生产运行页面")
                             << QString::fromUtf8("设置系统日期和时间。");
    QTest::newRow("English") << int(Tool::LANGUAGE_ENGLISH) << QStringLiteral("Machine offline")
                             << QStringLiteral("Controller alarm 1")
                             << QStringLiteral("Stack X coordinate beyond travel(5)")
                             << QStringLiteral("Production run")
                             << QStringLiteral("Set the system date and time.");
    QTest::newRow("Taiwan") << int(Tool::LANGUAGE_TAIWAN) << QString::fromUtf8("機器離線")
                            << QString::fromUtf8("控制器警報1")
                            << QString::fromUtf8("料站X座標超出行程(5)")
                            << QString::fromUtf8("生產執行頁面")
                            << QString::fromUtf8("設定系統日期和時間。");
}

void TstTranslations::translatedTexts()
{
    QFETCH(int, language);
    QFETCH(QString, offline);
    QFETCH(QString, alarm1);
    QFETCH(QString, stackX);
    QFETCH(QString, runHelp);
    QFETCH(QString, dateHelp);

    // The file name comes from the language number here, so the row covers that mapping as well as
    // the texts. A failed QVERIFY returns at once, and no text is then compared without its
    // translation.
    QVERIFY(install(Tool::GetLanguageFile(language)));
    QCOMPARE(Tool::GetAlarmTitleText(81), offline);
    QCOMPARE(Tool::GetAlarmTitleText(1), alarm1);
    QCOMPARE(Tool::GetAlarmTitleText(205), stackX);
    // Detail keys have wording of their own in every language.
    const QString detail = Tool::GetAlarmDetailText(81);
    QVERIFY(!detail.isEmpty());
    // A lookup without an entry returns its source text, so a key containing these characters
    // would show through here. The check holds for the Chinese row too.
    QVERIFY(!detail.contains(QString::fromUtf8("详情")));

    HelpInfo::InitHelpInfo();
    // Only the beginning of help text 3 is fixed, so the rest may be reworded freely; text 2 must
    // match in full.
    QVERIFY(g_HelpInfo.GetHelpText(3).startsWith(runHelp));
    QCOMPARE(g_HelpInfo.GetHelpText(2), dateHelp);
    QVERIFY(!g_HelpInfo.GetHelpText(9).contains(QStringLiteral("VACUUM")));
}

void TstTranslations::helpTableFollowsLanguage()
{
    QVERIFY(install(QStringLiteral("smt_English")));
    HelpInfo::InitHelpInfo();
    QVERIFY(install(QStringLiteral("smt_Chinese")));
    HelpInfo::InitHelpInfo();
    // The table has been filled more than once in this process by now, twice in this function
    // alone. A size of 35 means that a fill replaces the entries instead of appending to them.
    QCOMPARE(g_HelpInfo.m_helpTexts.size(), 35);
    // The first fill was English, so the Chinese text shows that the second one overwrote it.
    QCOMPARE(g_HelpInfo.GetHelpText(32), QString::fromUtf8("切换系统语言。"));
    // The file menu page has a help id without text; the home page none.
    QCOMPARE(HelpInfo::HelpIdOfPage(13), 28);
    QCOMPARE(g_HelpInfo.GetHelpText(HelpInfo::HelpIdOfPage(13)), QString());
    // A null and an empty QString compare equal, so either result passes.
    QCOMPARE(g_HelpInfo.GetHelpText(HelpInfo::HelpIdOfPage(1)), QString());
    QCOMPARE(HelpInfo::HelpIdOfPage(3), 3);
    // Page numbers and help ids are separate numberings: page 3 happens to map to id 3, but page
    // 42 maps to 36. A page number must go through HelpIdOfPage before it is used as a help id.
    QCOMPARE(HelpInfo::HelpIdOfPage(42), 36);
}

void TstTranslations::languageKeysNameThemselves_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << int(Tool::LANGUAGE_CHINESE);
    QTest::newRow("English") << int(Tool::LANGUAGE_ENGLISH);
    QTest::newRow("Taiwan") << int(Tool::LANGUAGE_TAIWAN);
}

// A reader stuck in a language they cannot read still finds their own.
void TstTranslations::languageKeysNameThemselves()
{
    QFETCH(int, language);
    QVERIFY(install(Tool::GetLanguageFile(language)));
    QCOMPARE(QCoreApplication::translate("FormLanguageSet", "简体中文"), QString::fromUtf8("简体中文"));
    // The key is in simplified characters and the expected name in traditional ones, so each of
    // the three files needs an entry for it, as it does for the English name.
    QCOMPARE(QCoreApplication::translate("FormLanguageSet", "繁体中文"), QString::fromUtf8("繁體中文"));
    QCOMPARE(QCoreApplication::translate("FormLanguageSet", "英文"), QStringLiteral("English"));
}

void TstTranslations::keyTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");

    // Keys are matched exactly, including this one's mix of traditional and simplified characters.
    // Tidying the key in one place only would break the lookup, so the Chinese file supplies the
    // clean wording.
    QTest::newRow("advanced title, Chinese") << "smt_Chinese" << "FormSmt" << QString::fromUtf8("系統高級参数设置")
                                             << QString::fromUtf8("系统高级参数设置");
    QTest::newRow("vacuum title, Chinese") << "smt_Chinese" << "FormSmt" << QString::fromUtf8("真空檢測页")
                                           << QString::fromUtf8("真空检测页");
    QTest::newRow("vacuum title") << "smt_English" << "FormSmt" << QString::fromUtf8("真空檢測页")
                                  << "Vacuum Check Settings";
    // Another key in another context, yet the same English text as the FormSmt title above.
    QTest::newRow("vacuum page key") << "smt_English" << "FormParamSetSysAdvance"
                                     << QString::fromUtf8("真空检测设置") << "Vacuum Check Settings";
    QTest::newRow("vacuum switch") << "smt_English" << "FormSysSet" << QString::fromUtf8("真空检测")
                                   << "Vacuum Check";
    QTest::newRow("all pins") << "smt_English" << "FormParamSetSysAdvance"
                              << QString::fromUtf8("拉针整体偏移校正") << "Calibrate All Pin Offsets";
    QTest::newRow("one stack's pin") << "smt_English" << "FormParamSetSysAdvance"
                                     << QString::fromUtf8("单个料栈拉针偏移校正") << "Calibrate One Stack Pin Offset";
    QTest::newRow("factory") << "smt_English" << "FormParamSetSysBackupRestore"
                             << QString::fromUtf8("恢复出厂设置") << "Restore Factory Settings";
    QTest::newRow("history type") << "smt_English" << "FormHistory" << QString::fromUtf8("调试") << "Debug";

    // The start-up self-check in the operator's language.
    QTest::newRow("self-check") << "smt_English" << "dlgMachineCheck" << "Machine Checking" << "Machine Checking";
    // The key is lower case and the label capitalised, so even the English file has to carry an
    // entry for an English key.
    QTest::newRow("self-check init") << "smt_English" << "dlgMachineCheck" << "initializing" << "Initializing";
    QTest::newRow("self-check, Chinese") << "smt_Chinese" << "dlgMachineCheck" << "Machine Checking"
                                         << QString::fromUtf8("机器检测");
    QTest::newRow("self-check init, Chinese") << "smt_Chinese" << "dlgMachineCheck" << "initializing"
                                              << QString::fromUtf8("初始化");
    QTest::newRow("self-check, Taiwan") << "smt_Taiwan" << "dlgMachineCheck" << "Machine Checking"
                                        << QString::fromUtf8("機器檢測");
    QTest::newRow("self-check init, Taiwan") << "smt_Taiwan" << "dlgMachineCheck" << "initializing"
                                             << QString::fromUtf8("初始化");

    // Tips that say an action sent nothing, or was not confirmed.
    struct Tip {
        const char* name;
        const char* file;
        const char* context;
        const char* source;
        const char* shown;
    };
    // Each source text appears twice, once for the English file and once for the Taiwan file. The
    // initialisers follow the field order of Tip, and the name becomes the row's tag in the test
    // output.
    const Tip tips[] = {
        {"offline key", "smt_English", "Machine", "与控制器的连接已断开，机器离线。请检查连接后重新启动系统。",
         "The link to the controller is lost and the machine is offline. Check the link, then restart the system."},
        {"offline key, Taiwan", "smt_Taiwan", "Machine", "与控制器的连接已断开，机器离线。请检查连接后重新启动系统。",
         "與控制器的連線已斷開，機器離線。請檢查連線後重新啟動系統。"},
        {"factory restore, reset unconfirmed", "smt_English", "FormParamSetSysBackupRestore",
         "控制器未确认机器复位，请检查机器", "The controller did not confirm the machine reset. Check the machine."},
        {"factory restore, reset unconfirmed, Taiwan", "smt_Taiwan", "FormParamSetSysBackupRestore",
         "控制器未确认机器复位，请检查机器", "控制器未確認機器復歸，請檢查機器"},
        {"system save unconfirmed", "smt_English", "FormSmt", "系统文件保存失败", "System file could not be saved"},
        {"system save unconfirmed, Taiwan", "smt_Taiwan", "FormSmt", "系统文件保存失败", "系統檔案儲存失敗"},
        {"factory restore unconfirmed", "smt_English", "FormParamSetSysBackupRestore",
         "控制器未确认恢复出厂设置，请检查机器",
         "The controller did not confirm the factory restore. Check the machine."},
        {"factory restore unconfirmed, Taiwan", "smt_Taiwan", "FormParamSetSysBackupRestore",
         "控制器未确认恢复出厂设置，请检查机器", "控制器未確認恢復原廠設定，請檢查機器"},
    };
    // Plain char pointers streamed into a row are stored as QString, which the four columns
    // require.
    for (const Tip& t : tips)
        QTest::newRow(t.name) << t.file << t.context << QString::fromUtf8(t.source) << QString::fromUtf8(t.shown);

    // Each English label says what its control does, short enough for its key.
    struct Label {
        const char* name;
        const char* context;
        const char* source;
        const char* shown;
    };
    // The context is part of the key: the "Work file unloaded" source stands under both FormRun
    // and Tool, and each needs its own entry. Some labels state the effect rather than translate
    // the word, such as "Clear Alarm" for a plain confirm key.
    const Label labels[] = {
        {"edit page: one stack's number", "FormFileEditView", "修改栈号", "Change No."},
        {"conversion: a stack's number or ids 1..n", "FormFileConvertView", "重排ID", "Renumber"},
        {"teaching: target search off", "DlgOrient", "无目标", "Target Off"},
        {"teaching: to tool mode", "DlgOrient", "贴头", "Tool"},
        {"run page: work file unloaded", "FormRun", "停止导入工作文件", "Work file unloaded"},
        {"event text: work file unloaded", "Tool", "停止导入工作文件", "Work file unloaded"},
        {"alarm detail clears the alarm", "DlgAlarmDetail", "确认", "Clear Alarm"},
        {"X full-scale point", "DlgXYRateCalib", "X轴满度", "X Full Scale"},
        {"Y full-scale point", "DlgXYRateCalib", "Y轴满度", "Y Full Scale"},
        {"factory defaults", "FormParamSetSysInner", "保存出厂默认设置", "Save Factory Defaults"},
        {"IC angle compensation", "FormFileConvertView", "IC角度补偿", "Turn -90°"},
        {"heads alternately by stack order", "FormFileConvertView", "使用双贴头1", "Alternate All"},
        {"heads alternately within a stack", "FormFileConvertView", "使用双贴头2", "Alternate/Stack"},
        {"statistic work file", "FormStatistic", "工作文件(B)", "Work File"},
    };
    // Label has no file field because these rows all run against the English file. The shown text
    // is decoded as UTF-8 too, since "Turn -90°" contains a non-ASCII character.
    for (const Label& l : labels)
        QTest::newRow(l.name) << "smt_English" << l.context << QString::fromUtf8(l.source) << QString::fromUtf8(l.shown);
}

void TstTranslations::keyTexts()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);
    QVERIFY(install(file));
    // translate() takes char pointers; the temporary byte arrays behind them live until the whole
    // comparison has finished. With no matching entry the source comes back, so a failure prints
    // the untranslated key.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData()), shown);
}

// Translators are registered on an application object, which this macro creates without needing a
// display. The moc include below supplies the meta-object through which Qt Test finds the slots.
QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
