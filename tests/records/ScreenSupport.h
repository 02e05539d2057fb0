#pragma once
// What the record page pictures need: the application font, the images and
// the style sheet that `make run` uses (the language: ScreenTranslator).

#include "shell/AppFont.h"
#include "shell/ImageResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

inline bool Save(QWidget* widget, const QString& name)
{
    QCoreApplication::processEvents();
    return widget->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/%1.png").arg(name));
}

} // namespace ScreenSupport
