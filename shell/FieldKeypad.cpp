/*
 * Runs the keypad for one field and stores value and caption together only after every check, so a
 * cancelled or refused entry changes neither.
 */
#include "shell/FieldKeypad.h"

#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamNumSet.h"
#include "shell/RangeTip.h"

bool EditWholeNumberField(QWidget* parent, AeroButton* key, const QString& name, qint32 min,
                          qint32 max, qint32* value, bool emptyIsZero)
{
    DlgParamNumSet pad(parent);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)").arg(name, QString::number(min), QString::number(max));
    pad.SetValue(Tool::FilterNumberText(key->text()));
    if (pad.exec() != QDialog::Accepted)
        return false;
    qint64 v = 0;
    const bool read = pad.ValueUnits(0, &v) || (emptyIsZero && pad.GetValueText().isEmpty());
    // Checked at 64 bits, before the narrowing below: 4294967301 cut to 32 bits would pass as 5.
    if (!read || v < min || v > max) {
        ShowRangeTip(pad.m_strPrompt);
        return false;
    }
    *value = qint32(v);
    key->setText(QString::number(v));
    return true;
}
