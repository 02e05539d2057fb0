/*
 * Builds both tips on one translated sentence, so the bare and the bracketed form keep the same
 * wording.
 */
#include "shell/RangeTip.h"

#include "core/OperatorDialogs.h"

#include <QCoreApplication>

QString RangeTipText()
{
    return QCoreApplication::translate("RangeTip", "参数设置不在范围内");
}

void ShowRangeTip()
{
    ShowOperatorTip(RangeTipText());
}

void ShowRangeTip(const QString& prompt)
{
    ShowOperatorTip(QStringLiteral("%1(%2)").arg(RangeTipText(), prompt));
}
