#pragma once
// Puts one language's translation ("Chinese", "English", "Taiwan") in force
// while it lives, so that pages built in its scope show their texts in that
// language. Picture tests build their pages inside it.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

class ScreenTranslator
{
public:
    explicit ScreenTranslator(const QString& language)
    {
        m_loaded = m_translator.load(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(language));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~ScreenTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    ScreenTranslator(const ScreenTranslator&) = delete;
    ScreenTranslator& operator=(const ScreenTranslator&) = delete;
    bool Loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};
