#pragma once
// What the record page pictures need: the application font, the images and
// the style sheet that `make run` uses, and a translator per language.

#include "shell/AppFont.h"
#include "shell/ImageResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QWidget>

namespace ScreenSupport {

inline void SetUp()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    EnsureImageResources();
    QFile qss(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    if (qss.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens"));
}

// Installs the translator of "Chinese" or "English" while it lives.
class Language
{
public:
    explicit Language(const QString& language)
    {
        m_ok = m_translator.load(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(language));
        if (m_ok)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Language() { QCoreApplication::removeTranslator(&m_translator); }
    bool Ok() const { return m_ok; }

private:
    QTranslator m_translator;
    bool m_ok = false;
};

inline bool Save(QWidget* widget, const QString& name)
{
    QCoreApplication::processEvents();
    return widget->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/%1.png").arg(name));
}

} // namespace ScreenSupport
