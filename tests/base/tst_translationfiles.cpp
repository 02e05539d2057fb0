// The three translation files as they are checked in: every live entry
// translated, the same entries in each, English written in English.

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct TsEntry {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QStringList forms;      // numerus entries
    bool numerus = false;
    bool unfinished = false;
    bool gone = false;      // obsolete or vanished: no longer in the sources

    QString Key() const { return context + QChar(0x1f) + source + QChar(0x1f) + comment; }
    QString Name() const { return context + QStringLiteral(": \"") + source + QLatin1Char('"'); }

    bool Open() const
    {
        if (unfinished)
            return true;
        auto blank = [this](const QString& text) {
            return text.isEmpty() || (text.trimmed().isEmpty() && !source.trimmed().isEmpty());
        };
        if (!numerus)
            return blank(translation);
        return forms.isEmpty() || std::any_of(forms.begin(), forms.end(), blank);
    }
};

struct TsFile {
    QString language;
    QVector<TsEntry> entries;   // live entries only
    QString error;
};

TsFile ReadTs(QIODevice* device)
{
    TsFile file;
    QXmlStreamReader xml(device);
    QString context;
    TsEntry entry;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("TS")) {
                file.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                inMessage = true;
                entry = TsEntry();
                entry.context = context;
                entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (inMessage && name == QLatin1String("source")) {
                entry.source = xml.readElementText();
            } else if (inMessage && name == QLatin1String("comment")) {
                entry.comment = xml.readElementText();
            } else if (inMessage && name == QLatin1String("translation")) {
                const QStringRef type = xml.attributes().value(QLatin1String("type"));
                entry.unfinished = type == QLatin1String("unfinished");
                entry.gone = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                if (!entry.numerus)
                    entry.translation = xml.readElementText();
            } else if (inMessage && name == QLatin1String("numerusform")) {
                entry.forms << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            if (!entry.gone)
                file.entries << entry;
        }
    }
    if (xml.hasError())
        file.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return file;
}

TsFile ReadTsText(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return ReadTs(&buffer);
}

QString TsPath(const QString& name)
{
    return QStringLiteral(SMT_SOURCE_DIR "/resources/translations/smt_%1.ts").arg(name);
}

// Names up to a dozen problems, and how many there are in all.
QString Listing(const QStringList& problems)
{
    QStringList shown = problems.mid(0, 12);
    if (problems.size() > shown.size())
        shown << QStringLiteral("... %1 in all").arg(problems.size());
    return shown.join(QLatin1Char('\n'));
}

const QStringList kFiles = {QStringLiteral("Chinese"), QStringLiteral("English"), QStringLiteral("Taiwan")};

const QRegularExpression& ChineseText()
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}]"));
    return chinese;
}

// Words a Taiwan operator does not read, each with what they read instead:
// mainland terms a character conversion leaves, the programming words the
// phrase conversion puts where the machine means something else, and the
// mainland names of the machine's own parts.
struct MainlandWord {
    const char* word;
    const char* taiwan;
};
const MainlandWord kMainlandWords[] = {
    {"文件", "檔案"}, {"設置", "設定"}, {"導入", "匯入"}, {"導出", "匯出"}, {"U盤", "隨身碟"},
    {"數據庫", "資料庫"}, {"程序", "程式"},
    {"引數", "參數"}, {"程式碼", "代碼"}, {"影象", "影像"},
    {"料棧", "料站"}, {"攝像頭", "攝影機"},
};

// Every mainland word in the translations of a file, named by entry.
QStringList MainlandWords(const TsFile& file)
{
    QStringList found;
    for (const TsEntry& e : file.entries) {
        const QString text = e.translation + e.forms.join(QLatin1Char('\n'));
        for (const MainlandWord& w : kMainlandWords) {
            const QString word = QString::fromUtf8(w.word);
            if (text.contains(word))
                found << QStringLiteral("%1 -> %2: %3 (Taiwan: %4)").arg(e.Name(), text, word, QString::fromUtf8(w.taiwan));
        }
    }
    return found;
}

} // namespace

class TstTranslationFiles : public QObject
{
    Q_OBJECT
private slots:
    void openEntriesAreFound_data();
    void openEntriesAreFound();
    void everyEntryTranslated_data();
    void everyEntryTranslated();
    void sameEntriesInEveryFile();
    void mainlandWordsAreFound_data();
    void mainlandWordsAreFound();
    void taiwanReadsTaiwanWords();
    void selfCheckSpeaksTheLanguage_data();
    void selfCheckSpeaksTheLanguage();
};

// The reader itself, on small files: what counts as open and what is left out.
void TstTranslationFiles::openEntriesAreFound_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("live");
    QTest::addColumn<bool>("open");

    QTest::newRow("finished") << QByteArray("<message><source>确定</source><translation>OK</translation></message>") << 1 << false;
    QTest::newRow("unfinished with a guess")
        << QByteArray("<message><source>确定</source><translation type=\"unfinished\">OK</translation></message>") << 1 << true;
    QTest::newRow("empty") << QByteArray("<message><source>确定</source><translation></translation></message>") << 1 << true;
    QTest::newRow("blank") << QByteArray("<message><source>确定</source><translation>  </translation></message>") << 1 << true;
    QTest::newRow("blank for a blank source")
        << QByteArray("<message><source> </source><translation> </translation></message>") << 1 << false;
    QTest::newRow("no translation element") << QByteArray("<message><source>确定</source></message>") << 1 << true;
    QTest::newRow("vanished") << QByteArray("<message><source>确定</source><translation type=\"vanished\"></translation></message>") << 0 << false;
    QTest::newRow("obsolete") << QByteArray("<message><source>确定</source><translation type=\"obsolete\">OK</translation></message>") << 0 << false;
    QTest::newRow("numerus complete")
        << QByteArray("<message numerus=\"yes\"><source>%n 个</source><translation><numerusform>%n piece</numerusform>"
                      "<numerusform>%n pieces</numerusform></translation></message>") << 1 << false;
    QTest::newRow("numerus form empty")
        << QByteArray("<message numerus=\"yes\"><source>%n 个</source><translation><numerusform>%n piece</numerusform>"
                      "<numerusform></numerusform></translation></message>") << 1 << true;
}

void TstTranslationFiles::openEntriesAreFound()
{
    QFETCH(QByteArray, message);
    QFETCH(int, live);
    QFETCH(bool, open);

    const TsFile file = ReadTsText("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"en\">"
                                   "<context><name>Ctx</name>" + message + "</context></TS>");
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QCOMPARE(file.language, QStringLiteral("en"));
    QCOMPARE(file.entries.size(), live);
    if (live) {
        QCOMPARE(file.entries[0].context, QStringLiteral("Ctx"));
        QCOMPARE(file.entries[0].Open(), open);
    }
}

void TstTranslationFiles::everyEntryTranslated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "Chinese" << "zh_CN";
    QTest::newRow("English") << "English" << "en";
    QTest::newRow("Taiwan") << "Taiwan" << "zh_TW";
}

void TstTranslationFiles::everyEntryTranslated()
{
    QFETCH(QString, name);
    QFETCH(QString, language);

    QFile ts(TsPath(name));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    const TsFile file = ReadTs(&ts);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QCOMPARE(file.language, language);
    QVERIFY(file.entries.size() > 100);

    // A Chinese text left in the English file is a source copied, not translated;
    // only the language page names each language in itself.
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
    const QStringList endonyms = {QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文")};
    QStringList open;
    QStringList untranslated;
    for (const TsEntry& e : file.entries) {
        if (e.Open())
            open << e.Name();
        else if (name == QLatin1String("English")
                 && !(e.context == QLatin1String("FormLanguageSet") && endonyms.contains(e.translation))
                 && (e.translation.contains(chinese) || e.forms.join(QString()).contains(chinese)))
            untranslated << e.Name() + QStringLiteral(" -> ") + e.translation;
    }
    QVERIFY2(open.isEmpty(), qPrintable(QStringLiteral("open entries (make ts, then write them):\n") + Listing(open)));
    QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("Chinese in English entries:\n") + Listing(untranslated)));
}

void TstTranslationFiles::sameEntriesInEveryFile()
{
    QHash<QString, QSet<QString>> keys;
    QHash<QString, QString> names;
    QSet<QString> all;
    for (const QString& name : kFiles) {
        QFile ts(TsPath(name));
        QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
        const TsFile file = ReadTs(&ts);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        for (const TsEntry& e : file.entries) {
            QVERIFY2(!keys[name].contains(e.Key()), qPrintable(name + QStringLiteral(" twice: ") + e.Name()));
            keys[name].insert(e.Key());
            names.insert(e.Key(), e.Name());
        }
        all.unite(keys[name]);
    }
    QStringList missing;
    for (const QString& name : kFiles) {
        for (const QString& key : all) {
            if (!keys[name].contains(key))
                missing << QStringLiteral("smt_%1.ts lacks %2").arg(name, names[key]);
        }
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(Listing(missing)));
}

// The word check itself, on small files: where it looks and what it finds.
void TstTranslationFiles::mainlandWordsAreFound_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("found");

    QTest::newRow("file") << QByteArray("<message><source>工作文件</source><translation>工作文件</translation></message>") << 1;
    QTest::newRow("settings") << QByteArray("<message><source>系统设置</source><translation>系統設置</translation></message>") << 1;
    QTest::newRow("import and export")
        << QByteArray("<message><source>导入/导出</source><translation>導入/導出</translation></message>") << 2;
    QTest::newRow("USB disk") << QByteArray("<message><source>检测到U盘</source><translation>檢測到U盤</translation></message>") << 1;
    QTest::newRow("database")
        << QByteArray("<message><source>记录数据库无法写入</source><translation>記錄數據庫無法寫入</translation></message>") << 1;
    QTest::newRow("program") << QByteArray("<message><source>退出程序</source><translation>退出程序</translation></message>") << 1;
    QTest::newRow("parameter as argument")
        << QByteArray("<message><source>参数</source><translation>引數</translation></message>") << 1;
    QTest::newRow("alarm code as source code")
        << QByteArray("<message><source>机器异常代码</source><translation>機器異常程式碼</translation></message>") << 1;
    QTest::newRow("stack") << QByteArray("<message><source>料栈</source><translation>料棧</translation></message>") << 1;
    QTest::newRow("in a plural form")
        << QByteArray("<message numerus=\"yes\"><source>%n 个文件</source><translation><numerusform>%n 個文件</numerusform>"
                      "</translation></message>") << 1;
    QTest::newRow("only in the source")
        << QByteArray("<message><source>导入工作文件</source><translation>載入工作檔案</translation></message>") << 0;
    QTest::newRow("Taiwan words")
        << QByteArray("<message><source>从U盘导入系统参数设置</source><translation>從隨身碟匯入系統參數設定</translation></message>") << 0;
}

void TstTranslationFiles::mainlandWordsAreFound()
{
    QFETCH(QByteArray, message);
    QFETCH(int, found);

    const TsFile file = ReadTsText("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"zh_TW\">"
                                   "<context><name>Ctx</name>" + message + "</context></TS>");
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QCOMPARE(file.entries.size(), 1);
    QCOMPARE(MainlandWords(file).size(), found);
}

// The Traditional file is Taiwan's own wording, not a character conversion
// of mainland terms (make ts fills it with the Taiwan phrase conversion).
void TstTranslationFiles::taiwanReadsTaiwanWords()
{
    QFile ts(TsPath(QStringLiteral("Taiwan")));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    const TsFile file = ReadTs(&ts);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QVERIFY(file.entries.size() > 100);
    const QStringList found = MainlandWords(file);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("mainland words in smt_Taiwan.ts:\n") + Listing(found)));
}

void TstTranslationFiles::selfCheckSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    for (const char* name : {"Chinese", "Taiwan"}) {
        for (const char* source : {"Machine Checking", "initializing"})
            QTest::addRow("%s, %s", name, source) << QString::fromLatin1(name) << QString::fromLatin1(source);
    }
}

// The start-up self-check's two texts have English sources; the operator
// who chose Chinese reads them in Chinese.
void TstTranslationFiles::selfCheckSpeaksTheLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, source);

    QFile ts(TsPath(name));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    const TsFile file = ReadTs(&ts);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    const auto entry = std::find_if(file.entries.begin(), file.entries.end(), [&source](const TsEntry& e) {
        return e.context == QLatin1String("dlgMachineCheck") && e.source == source;
    });
    QVERIFY2(entry != file.entries.end(), qPrintable(QStringLiteral("no entry dlgMachineCheck: ") + source));
    QVERIFY2(entry->translation != source, qPrintable(entry->Name() + QStringLiteral(" left as its source")));
    QVERIFY2(entry->translation.contains(ChineseText()), qPrintable(entry->Name() + QStringLiteral(" -> ") + entry->translation));
}

QTEST_GUILESS_MAIN(TstTranslationFiles)
#include "tst_translationfiles.moc"
