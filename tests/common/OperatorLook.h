#pragma once
// The look the operator sees under `make run`: the application font and
// the style sheet that `make run` copies into the working directory, read
// as start-up reads it (its text up to the first NUL byte). Screen tests
// apply it before they take their pictures.

#include "shell/AppFont.h"

#include <QApplication>
#include <QFile>
#include <QFont>

inline bool ApplyOperatorLook()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    QFile qss(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    if (!qss.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = qss.readAll();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    qApp->setStyleSheet(QString::fromUtf8(text));
    return true;
}
