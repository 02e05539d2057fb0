#pragma once
// Puts one language ("Chinese", "English", "Taiwan") in force while it
// lives, as the language page does: its translation, the program's language
// (which picks the IC tray picture) and the help texts read again, so that
// pages built in its scope show what the operator sees in that language.
// Picture tests build their pages inside it, one row per language.

#include "core/SystemSettings.h"
#include "core/base/HelpInfo.h"
#include "core/base/Tool.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtTest>

class ScreenTranslator
{
public:
    explicit ScreenTranslator(const QString& language)
        : m_previous(g_nLanguage)
    {
        m_loaded = m_translator.load(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(language));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
        g_nLanguage = LanguageId(language);
        HelpInfo::InitHelpInfo();
    }
    ~ScreenTranslator()
    {
        QCoreApplication::removeTranslator(&m_translator);
        g_nLanguage = m_previous;
        HelpInfo::InitHelpInfo();
    }
    ScreenTranslator(const ScreenTranslator&) = delete;
    ScreenTranslator& operator=(const ScreenTranslator&) = delete;
    bool Loaded() const { return m_loaded; }

    static int LanguageId(const QString& language)
    {
        if (language == QLatin1String("English"))
            return Tool::LANGUAGE_ENGLISH;
        if (language == QLatin1String("Taiwan"))
            return Tool::LANGUAGE_TAIWAN;
        return Tool::LANGUAGE_CHINESE;
    }

    // Every language the operator can choose, in the language page's order.
    static QStringList Languages()
    {
        return {QStringLiteral("Chinese"), QStringLiteral("English"), QStringLiteral("Taiwan")};
    }

    // One data row per language, in a column "language".
    static void AddLanguageRows()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : Languages())
            QTest::newRow(qPrintable(language)) << language;
    }

private:
    QTranslator m_translator;
    bool m_loaded = false;
    int m_previous = 0;
};
