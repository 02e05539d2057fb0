/*
 * Lets Qt resolve the family "wenquanyi" to the first of two substitutes it finds.
 */
#include "shell/AppFont.h"

#include <QFont>
#include <QStringList>

void RegisterAppFont()
{
    QFont::insertSubstitutions(QStringLiteral("wenquanyi"),
                               {QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("WenQuanYi Zen Hei")});
}
