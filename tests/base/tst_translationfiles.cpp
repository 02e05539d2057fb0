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
