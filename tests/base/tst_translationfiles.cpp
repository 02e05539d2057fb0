// The three translation files as they are checked in: every live entry
// translated, the same entries in each, English written in English.

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message element of a .ts file, filled step by step in ReadTs. A plain entry has its text in
// translation, a numerus entry has it in forms and leaves translation empty, so code that inspects
// the text must look at both, as TextOf does.
struct TsEntry {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QStringList forms;      // numerus entries
    bool numerus = false;
    // The mark alone sets this; such an entry may well carry a text, for example a guess still to
    // be confirmed.
    bool unfinished = false;
    bool gone = false;      // obsolete or vanished: no longer in the sources

    // Context, source and comment identify an entry together, since one source may occur several
    // times with different comments. The 0x1f between them keeps the parts apart: without it "ab"
    // and "c" would give the same key as "a" and "bc".
    QString Key() const { return context + QChar(0x1f) + source + QChar(0x1f) + comment; }
    // For messages only. It leaves out the comment, so two entries with different keys can have
    // the same name.
    QString Name() const { return context + QStringLiteral(": \"") + source + QLatin1Char('"'); }

    // True while the entry still needs a translation. The unfinished mark decides at once,
    // whatever text is there. A numerus entry is open if it has no forms or if a single one of
    // them is blank.
    bool Open() const
    {
        if (unfinished)
            return true;
        // Blanks count as no translation unless the source is itself only blanks: two spaces for
        // 确定 are open, one space for one space is not. An empty translation is open in either
        // case.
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
    // Empty when the file was read to its end; otherwise the line and text of the XML error.
    // Callers check it first, because entries may then hold just the messages before the error.
    QString error;
};

// Walks the XML as a stream with one entry in progress: the start of a message resets it, the
// elements inside fill it, and the end of the message stores it. Malformed input ends the loop,
// and the entries read so far come back together with error. The device must already be open for
// reading.
TsFile ReadTs(QIODevice* device)
{
    TsFile file;
    QXmlStreamReader xml(device);
    QString context;
    TsEntry entry;
    // source, comment, translation and numerusform count only inside a message, and name only
    // outside one.
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("TS")) {
                file.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == QLatin1String("name") && !inMessage) {
                // A context names itself once, ahead of its messages, so the name is remembered
                // and copied into each of them until the next context.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                inMessage = true;
                // A fresh entry is needed because a message need not have every element; the
                // comment, forms or flags of the message before would stay in it.
                entry = TsEntry();
                entry.context = context;
                entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (inMessage && name == QLatin1String("source")) {
                entry.source = xml.readElementText();
            } else if (inMessage && name == QLatin1String("comment")) {
                entry.comment = xml.readElementText();
            } else if (inMessage && name == QLatin1String("translation")) {
                // type refers to data held by the reader, so both flags are taken from it before
                // readElementText moves the reader on.
                const QStringRef type = xml.attributes().value(QLatin1String("type"));
                entry.unfinished = type == QLatin1String("unfinished");
                entry.gone = type == QLatin1String("obsolete") || type == QLatin1String("vanished");
                // The translation of a numerus entry consists of child elements, and
                // readElementText reports an error when it meets one. Its text is left to the
                // numerusform branch, which the loop reaches next.
                if (!entry.numerus)
                    entry.translation = xml.readElementText();
            } else if (inMessage && name == QLatin1String("numerusform")) {
                entry.forms << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            // Entries that are gone are dropped here, so no check has to filter them. A source
            // that has merely vanished from one file therefore counts as missing there in
            // sameEntriesInEveryFile.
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
    // The data has to be set before the buffer is opened, because setData does nothing on an open
    // one.
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return ReadTs(&buffer);
}

QString TsPath(const QString& name)
{
    // SMT_SOURCE_DIR must be a string literal supplied by the build, since it is joined to the
    // path at compile time. The tests thus read the files of the source tree.
    return QStringLiteral(SMT_SOURCE_DIR "/resources/translations/smt_%1.ts").arg(name);
}

// Names up to a dozen problems, and how many there are in all.
QString Listing(const QStringList& problems)
{
    // mid gives the whole list when it is shorter, so the line with the total appears only from 13
    // problems on.
    QStringList shown = problems.mid(0, 12);
    if (problems.size() > shown.size())
        shown << QStringLiteral("... %1 in all").arg(problems.size());
    return shown.join(QLatin1Char('\n'));
}

// These names go into TsPath. everyEntryTranslated_data lists them again with their language
// codes, so a further file has to be added in both places.
const QStringList kFiles = {QStringLiteral("Chinese"), QStringLiteral("English"), QStringLiteral("Taiwan")};

const QRegularExpression& ChineseText()
{
    // Compiled once, on the first call. The ranges cover ideographs only; punctuation such as 「」
    // and full-width marks do not make a text Chinese here, unlike in the wider classes that two
    // of the checks below define for themselves.
    static const QRegularExpression chinese(QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}]"));
    return chinese;
}

// Words a Taiwan operator does not read, each with what they read instead:
// mainland terms a character conversion leaves, the programming words the
// phrase conversion puts where the machine means something else, the
// mainland names of the machine's own parts and of its screens, and the
// non-words an earlier fix made. A word is a pattern where it can end or
// start another word: 標定 is 校正, but 座標定位 and 目標定位 are right.
struct MainlandWord {
    // A regular expression, searched for anywhere in the translation.
    const char* word;
    // Goes into the failure message as advice; nothing is compared with it.
    const char* taiwan;
};
// The look-arounds spare longer words in which the characters meet by chance: 標定 is not reported
// in 座標定位, because 座 stands before it, nor 當前 in 應當前往. Every row is searched on its own, so a new
// pattern that overlaps an old one reports the same text twice and upsets the expected counts in
// mainlandWordsAreFound_data. The alternatives of a look-behind may differ in length, but each
// needs a fixed one.
const MainlandWord kMainlandWords[] = {
    {"文件", "檔案"}, {"設置", "設定"}, {"導入", "匯入"}, {"導出", "匯出"}, {"U盤", "隨身碟"},
    {"數據庫", "資料庫"}, {"程序", "程式"},
    {"引數", "參數"}, {"程式碼", "代碼"}, {"影象", "影像"},
    {"料棧", "料站"}, {"攝像頭", "攝影機"},
    {"校準", "校正"}, {"(?<![座坐目指商路游光圖錨])標定", "校正"}, {"拼板", "連板"}, {"出廠", "原廠"},
    {"超時", "逾時"}, {"延時", "延遲"}, {"(?<![適相恰妥應正])當前(?![往進])", "目前"},
    {"新建", "新增 (a key), 建立 (a file, a database)"}, {"檢測到", "偵測到"}, {"幫助", "說明"},
    {"溫馨提示", "提示"}, {"皮膚", "外觀"}, {"閾值", "臨界值"}, {"丟失|缺失", "遺失"}, {"丟步", "失步"},
    {"應答", "回應"}, {"識別", "辨識"}, {"調節", "調整"}, {"匹配", "符合"}, {"選中", "選取"},
    {"點擊", "按"}, {"獲取|採集|捕獲", "擷取"}, {"生成", "產生"}, {"註釋", "註解"}, {"配置", "設定"},
    {"自定義", "自訂"}, {"退出", "結束 (a program, a load), 離開 (a dialog)"}, {"簽收", "確認"},
    {"復位", "復歸, 歸位 (the tape pin)"}, {"調試", "手動測試 (the test page), 除錯 (an event type)"},
    {"物料站", "料站"}, {"IC站", "IC料站"},
    {"串列埠", "序列埠"},
    {"(?<=備份/|備份|備份檔案|系統設定)恢復|恢復(?=系統設定|使用者儲存)", "還原 (a backup put back; 恢復原廠設定 stays)"},
    {"過濾(?!器)", "篩選 (a filter part stays 過濾器)"}, {"改動", "變更"}, {"^擴大$", "放大 (the zoom key)"},
};

// Works for both kinds of entry, since one of the two parts is empty. The line break keeps the end
// of one plural form and the start of the next from making up a word that neither contains.
QString TextOf(const TsEntry& e)
{
    return e.translation + e.forms.join(QLatin1Char('\n'));
}

// Every mainland word in the translations of a file, named by entry.
QStringList MainlandWords(const TsFile& file)
{
    // Compiled once for all calls, in the order of kMainlandWords, because the index i below picks
    // both the pattern and the advice that belongs to it.
    static const auto patterns = [] {
        QVector<QRegularExpression> list;
        for (const MainlandWord& w : kMainlandWords)
            list << QRegularExpression(QString::fromUtf8(w.word));
        return list;
    }();
    QStringList found;
    for (const TsEntry& e : file.entries) {
        const QString text = TextOf(e);
        for (int i = 0; i < patterns.size(); ++i) {
            auto it = patterns[i].globalMatch(text);
            // Every match is reported, not one for each pattern: 影像獲取失敗，影像採集失敗，捕獲目標 gives three
            // from a single row of the table.
            while (it.hasNext())
                found << QStringLiteral("%1 -> %2: %3 (Taiwan: %4)")
                             .arg(e.Name(), text, it.next().captured(), QString::fromUtf8(kMainlandWords[i].taiwan));
        }
    }
    return found;
}

// Chinese text takes Chinese punctuation: 「」 for quotation marks, never
// curly or ASCII quotes, and full-width marks next to Chinese text (a
// Chinese character or a full-width mark): a comma, semicolon, colon,
// exclamation or question mark beside one, a full stop after one (an
// ellipsis and a name such as smt.db or 檔案.%1 are not full stops), a
// bracket opening or closing on one, and an ellipsis beside one (……). Format strings, numbers, %1, names,
// units such as "(mm)", slashes, dashes, markup, entities and Latin words
// (don't) keep their own.
QStringList HalfWidthPunctuation(const TsFile& file)
{
    // Wider than ChineseText: it includes Chinese punctuation and full-width forms, so that the
    // second mark in 儲存？? is found although no ideograph touches it.
    static const QString chinese = QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{3000}-\\x{303f}\\x{ff00}-\\x{ffef}]");
    // Curly quotes are reported wherever they stand in a text with Chinese, with no look at their
    // neighbours.
    static const QRegularExpression curly(QStringLiteral("[\\x{201c}\\x{201d}\\x{2018}\\x{2019}]"));
    // Markup tags, entities and Latin words with an apostrophe. A tag is taken whole, so the
    // quotes around 說明 in its title attribute go with it. The piece is replaced by one character
    // rather than removed, or the text before and after it would become neighbours.
    static const QRegularExpression kept(QStringLiteral("<[^<>]*>|&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"
                                                        "|[A-Za-z]+(?:['\\x{2019}][A-Za-z]+)+"));
    // arg puts the class into every %1; the lone % in the brackets is no placeholder and stays. A
    // full stop counts only behind Chinese and not before another dot, a letter, a digit, _ or %,
    // so 請確認. is reported and 檔案.%1 is not. Three dots fail that test at the first dot and are
    // then matched as one ellipsis, giving one report instead of three.
    static const QRegularExpression marks(QStringLiteral("(?<=%1)[\"',;:!?]|[\"',;:!?](?=%1)|(?<=%1)\\.(?![.A-Za-z0-9_%])|(?<=%1)\\.\\.\\.|\\.\\.\\.(?=%1)"
                                                         "|\\((?=%1)|(?<=%1)\\)").arg(chinese));
    QStringList found;
    for (const TsEntry& e : file.entries) {
        const QString text = TextOf(e);
        // A text without an ideograph, such as a plain format string, may keep all its ASCII
        // marks.
        if (!text.contains(ChineseText()))
            continue;
        // Each kept piece stands as one character that is neither Chinese nor a mark.
        const QString checked = QString(text).replace(kept, QString(QChar(0xE000)));
        // The two patterns share no character, as marks holds ASCII marks only, so nothing is
        // reported twice.
        for (const QRegularExpression* re : {&curly, &marks}) {
            auto it = re->globalMatch(checked);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // The position counts in checked, where a kept piece is a single character; in the
                // printed text the mark stands further right if such a piece comes before it.
                found << QStringLiteral("%1 -> %2: \"%3\" at %4").arg(e.Name(), text, m.captured(), QString::number(m.capturedStart()));
            }
        }
    }
    return found;
}

// Wraps message elements in the smallest document from which ReadTs gets a context and a language.
// They go in as raw XML, so a mistake in a test row shows up as file.error.
TsFile ReadTaiwanMessage(const QByteArray& message)
{
    return ReadTsText("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"zh_TW\">"
                      "<context><name>Ctx</name>" + message + "</context></TS>");
}

// The translation must already be escaped XML: a quotation mark may be written as &quot;, while a
// tag that the check is to see has to come as &lt; and &gt;.
QByteArray TaiwanMessage(const char* translation)
{
    return QByteArray("<message><source>x</source><translation>") + translation + "</translation></message>";
}

} // namespace

// Each check appears twice: a table of small texts shows what it finds and what it spares, and a
// second test runs it on the real files. A change to a pattern needs a row in the table, because
// the real files pass just as well when a check finds nothing at all.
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
    void halfWidthPunctuationIsFound_data();
    void halfWidthPunctuationIsFound();
    void taiwanTakesChinesePunctuation();
    void testPageAndDebugEventApart_data();
    void testPageAndDebugEventApart();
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
    // The text is there, but the mark still leaves the entry open.
    QTest::newRow("unfinished with a guess")
        << QByteArray("<message><source>确定</source><translation type=\"unfinished\">OK</translation></message>") << 1 << true;
    QTest::newRow("empty") << QByteArray("<message><source>确定</source><translation></translation></message>") << 1 << true;
    QTest::newRow("blank") << QByteArray("<message><source>确定</source><translation>  </translation></message>") << 1 << true;
    // The one case in which a blank translation is complete, because the source has nothing to
    // translate either.
    QTest::newRow("blank for a blank source")
        << QByteArray("<message><source> </source><translation> </translation></message>") << 1 << false;
    QTest::newRow("no translation element") << QByteArray("<message><source>确定</source></message>") << 1 << true;
    // With 0 live entries the open column is not looked at.
    QTest::newRow("vanished") << QByteArray("<message><source>确定</source><translation type=\"vanished\"></translation></message>") << 0 << false;
    QTest::newRow("obsolete") << QByteArray("<message><source>确定</source><translation type=\"obsolete\">OK</translation></message>") << 0 << false;
    QTest::newRow("numerus complete")
        << QByteArray("<message numerus=\"yes\"><source>%n 个</source><translation><numerusform>%n piece</numerusform>"
                      "<numerusform>%n pieces</numerusform></translation></message>") << 1 << false;
    // One form is filled and one is empty; any blank form opens the entry.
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
    // A dropped entry leaves the list empty, and there is no element 0 to look at.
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
    // A file read without entries would pass the loop below, so a minimum is demanded; the tests
    // on the Taiwan file do the same.
    QVERIFY(file.entries.size() > 100);

    // A Chinese text left in the English file is a source copied, not translated;
    // only the language page names each language in itself.
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
    // Exempt only as whole translations and only in the context FormLanguageSet; the same words
    // elsewhere in the English file are reported.
    const QStringList endonyms = {QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文")};
    QStringList open;
    QStringList untranslated;
    for (const TsEntry& e : file.entries) {
        // An open entry is listed once, as open; the search for Chinese sees finished entries
        // only.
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
    // Each file is compared with the union of all three, not with one of them as the model, so an
    // entry missing anywhere is reported whichever file has it. names leads from a key back to
    // something printable.
    QHash<QString, QSet<QString>> keys;
    QHash<QString, QString> names;
    QSet<QString> all;
    for (const QString& name : kFiles) {
        QFile ts(TsPath(name));
        QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
        const TsFile file = ReadTs(&ts);
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        for (const TsEntry& e : file.entries) {
            // Has to come before the insert, because a set would swallow the second entry
            // silently.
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
    // A QSet has no fixed order, so without sorting the dozen lines that Listing shows could
    // differ from run to run.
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
    // Two patterns match, one on each side of the slash.
    QTest::newRow("import and export")
        << QByteArray("<message><source>导入/导出</source><translation>導入/導出</translation></message>") << 2;
    QTest::newRow("USB disk") << QByteArray("<message><source>检测到U盘</source><translation>偵測到U盤</translation></message>") << 1;
    QTest::newRow("database")
        << QByteArray("<message><source>记录数据库无法写入</source><translation>記錄數據庫無法寫入</translation></message>") << 1;
    QTest::newRow("program") << QByteArray("<message><source>退出程序</source><translation>結束程序</translation></message>") << 1;
    QTest::newRow("parameter as argument")
        << QByteArray("<message><source>参数</source><translation>引數</translation></message>") << 1;
    QTest::newRow("alarm code as source code")
        << QByteArray("<message><source>机器异常代码</source><translation>機器異常程式碼</translation></message>") << 1;
    QTest::newRow("stack") << QByteArray("<message><source>料栈</source><translation>料棧</translation></message>") << 1;
    QTest::newRow("in a plural form")
        << QByteArray("<message numerus=\"yes\"><source>%n 个文件</source><translation><numerusform>%n 個文件</numerusform>"
                      "</translation></message>") << 1;
    // 文件 is written the same in both scripts, so this row would report 1 if the source were
    // searched too.
    QTest::newRow("only in the source")
        << QByteArray("<message><source>导入工作文件</source><translation>載入工作檔案</translation></message>") << 0;
    QTest::newRow("Taiwan words")
        << QByteArray("<message><source>从U盘导入系统参数设置</source><translation>從隨身碟匯入系統參數設定</translation></message>") << 0;

    // The machine's and the screens' terms, as the entries read before.
    const struct {
        const char* name;
        const char* translation;
        // Counts matches, not table rows: 視覺標定延時 has two from two patterns, and the backup text
        // has four from one.
        int found;
    } words[] = {
        {"calibrate", "PCB校準失敗", 1},
        {"calibration board", "將標定板放置在上視攝影機上", 1},
        {"calibration position", "移動拉針到標定位置", 1},
        {"vision calibration and delay", "視覺標定延時", 2},
        {"coordinate positioning", "座標定位", 0},
        {"target positioning", "目標定位", 0},
        {"panel", "拼板ID", 1},
        {"factory settings", "恢復出廠設定", 1},
        {"timeout", "程式%1執行超時，已被終止", 1},
        {"current", "刪除當前工作檔案", 1},
        {"current inside other words", "應當前往", 0},
        {"new key", "新建", 1},
        {"detected", "未檢測到隨身碟", 1},
        {"help and kind reminder", "溫馨提示：請參考幫助資訊", 2},
        {"skin", "系統皮膚設定", 1},
        {"threshold and regulate", "閾值調節", 2},
        {"lost and missing", "記錄已丟失，參數資料庫缺失", 2},
        {"lost steps", "X軸丟步", 1},
        {"answer", "機器無應答", 1},
        {"recognize", "命令無法識別", 1},
        {"match and selected", "沒有匹配的記錄，刪除選中的記錄", 2},
        {"click", "彈起後點擊按鈕", 1},
        {"capture", "影像獲取失敗，影像採集失敗，捕獲目標", 3},
        {"generate", "生成單板檔案", 1},
        {"comment", "註釋為空", 1},
        {"configuration", "匯出系統配置", 1},
        {"custom", "自定義", 1},
        {"exit", "取消則退出", 1},
        {"sign for an alarm", "簽收警報", 1},
        {"reset", "確認機器復位！", 1},
        {"debug by character", "調試頁", 1},
        {"feeder count non-word", "物料站計數", 1},
        {"IC feeder non-word", "IC站原點設定", 1},
        {"serial port", "目前使用串列埠", 1},
        {"backup put back", "備份/恢復，從備份檔案恢復系統參數，恢復系統設定，系統設定恢復失敗", 4},
        {"filter", "過濾查詢", 1},
        {"changes", "是否儲存工作檔案的改動？", 1},
        {"zoom key", "擴大", 1},
        {"Taiwan machine terms",
         "確認機器復歸，拉針未歸位，PCB校正，連板ID，原廠設定，逾時，延遲，目前氣壓值，IC料站原點，料站計數，臨界值調整", 0},
        {"Taiwan computer terms", "序列埠，備份/還原，恢復原廠設定，篩選查詢，過濾器，變更，擴大範圍", 0},
    };
    // Only the translation varies; TaiwanMessage gives each entry the source x, which this check
    // merely prints.
    for (const auto& w : words)
        QTest::newRow(w.name) << TaiwanMessage(w.translation) << w.found;
}

void TstTranslationFiles::mainlandWordsAreFound()
{
    QFETCH(QByteArray, message);
    QFETCH(int, found);

    const TsFile file = ReadTaiwanMessage(message);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    // Otherwise a row that expects 0 could pass because nothing had been read.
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

// The punctuation check itself: what it finds in Chinese text and what it
// leaves to format strings, names and markup.
void TstTranslationFiles::halfWidthPunctuationIsFound_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("found");

    const struct {
        const char* name;
        const char* translation;
        // Counts single marks, so a pair of quotes or brackets is 2, while the three dots of an
        // ellipsis are 1.
        int found;
    } texts[] = {
        {"comma between Chinese", "元件座標超出範圍,請重新校正PCB座標", 1},
        {"comma and full stop", "清除所有警報,請確認.", 2},
        {"exclamation mark at the end", "無目標!", 1},
        {"question mark after a full-width mark", "是否儲存？?", 1},
        {"colon of a label", "攝影機:", 1},
        {"colon before a placeholder", "料站號:%1", 1},
        {"semicolon", "已停止;請檢查", 1},
        {"curly quotes", "彈起後按\u201d機器原點\u201c按鈕", 2},
        {"ASCII quotes", "開啟&quot;%1&quot;失敗", 2},
        {"single quotes", "開啟'%1'失敗", 2},
        {"brackets around Chinese", "(未偵測到隨身碟)", 2},
        {"brackets after a full-width comma", "儲存失敗，(存在相同的料站)", 2},
        {"Chinese punctuation", "彈起後按「機器原點」按鈕，請確認。（未偵測到隨身碟）攝影機：%1，請稍候……", 0},
        {"format string", "%1:%2 中文 %3, %4", 0},
        {"unit in brackets", "X座標(mm)", 0},
        {"letter in brackets", "頂層元件(T)處理", 0},
        {"range in brackets", "料站號(%1-%2)", 0},
        {"ellipsis", "正在初始化料站座標...", 1},
        {"file name", "記錄資料庫 smt.db 已損壞", 0},
        {"slash and dash", "備份/恢復 時間範圍-開始", 0},
        {"markup", "&lt;p align=&quot;center&quot;&gt;中文&lt;/p&gt;", 0},
        {"attribute", "&lt;font title=&quot;說明&quot;&gt;警報&lt;/font&gt;", 0},
        {"entity", "按&amp;nbsp;確認", 0},
        {"name with a placeholder", "開啟檔案.%1失敗", 0},
        {"apostrophe in a Latin word", "中文 don\u2019t 中文", 0},
        {"English", "Machine isn't ready, check it: \"X\".", 0},
    };
    // The XML reader resolves one level of escaping: &quot; reaches the check as a plain quotation
    // mark, and &amp;nbsp; as the text &nbsp;, which must be spared as an entity.
    for (const auto& t : texts)
        QTest::newRow(t.name) << TaiwanMessage(t.translation) << t.found;
}

void TstTranslationFiles::halfWidthPunctuationIsFound()
{
    QFETCH(QByteArray, message);
    QFETCH(int, found);

    const TsFile file = ReadTaiwanMessage(message);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QCOMPARE(file.entries.size(), 1);
    const QStringList marks = HalfWidthPunctuation(file);
    // The marks found are printed on failure, which a bare comparison of the counts would not
    // show.
    QVERIFY2(marks.size() == found, qPrintable(Listing(marks)));
}

void TstTranslationFiles::taiwanTakesChinesePunctuation()
{
    QFile ts(TsPath(QStringLiteral("Taiwan")));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    const TsFile file = ReadTs(&ts);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    QVERIFY(file.entries.size() > 100);
    const QStringList found = HalfWidthPunctuation(file);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("half-width punctuation in Chinese text of smt_Taiwan.ts:\n") + Listing(found)));
}

// 调试 names two things: the home key and the title of the machine's manual
// test page (its help text says 手動測試), and on the history page the event
// type of link faults, which is debugging (除錯).
void TstTranslationFiles::testPageAndDebugEventApart_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reads");   // the whole translation
    QTest::newRow("home key") << "FormMain" << QString::fromUtf8("调试") << QString::fromUtf8("調機|手動測試");
    // The question mark makes the final 頁 optional, so the title passes with or without it.
    QTest::newRow("page title") << "FormSmt" << QString::fromUtf8("调试页") << QString::fromUtf8("(調機|手動測試)頁?");
    QTest::newRow("history event type") << "FormHistory" << QString::fromUtf8("调试") << QString::fromUtf8("除錯");
}

void TstTranslationFiles::testPageAndDebugEventApart()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, reads);

    QFile ts(TsPath(QStringLiteral("Taiwan")));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    const TsFile file = ReadTs(&ts);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
    // The comment is not compared, so if several entries share context and source, the first in
    // the file is the one checked.
    const auto entry = std::find_if(file.entries.begin(), file.entries.end(), [&](const TsEntry& e) {
        return e.context == context && e.source == source;
    });
    // Must come before entry is used, as it points past the end when nothing matched. An entry
    // marked vanished also ends up here, since ReadTs drops it.
    QVERIFY2(entry != file.entries.end(), qPrintable(QStringLiteral("no entry %1: %2").arg(context, source)));
    // anchoredPattern groups the pattern before anchoring it. With a bare ^ and $ around 調機|手動測試
    // each anchor would bind to one alternative only, and a longer text could pass.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(reads));
    QVERIFY2(whole.match(entry->translation).hasMatch(), qPrintable(entry->Name() + QStringLiteral(" -> ") + entry->translation));
}

void TstTranslationFiles::selfCheckSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    for (const char* name : {"Chinese", "Taiwan"}) {
        // Two files times two sources make four rows, named like "Taiwan, initializing".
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
    // everyEntryTranslated does not notice this case: a finished entry that repeats its English
    // source is not open, and copies are looked for in the English file only.
    QVERIFY2(entry->translation != source, qPrintable(entry->Name() + QStringLiteral(" left as its source")));
    // Differing from the source is not enough, as other English words would do that too; at least
    // one ideograph is required.
    QVERIFY2(entry->translation.contains(ChineseText()), qPrintable(entry->Name() + QStringLiteral(" -> ") + entry->translation));
}

// The moc include below has to stay, because the Q_OBJECT class is declared in this .cpp and its
// test slots are found through the generated code.
QTEST_GUILESS_MAIN(TstTranslationFiles)
#include "tst_translationfiles.moc"
