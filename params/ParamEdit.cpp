/*
 * Carries a value from the keypad or a teaching procedure to the controller. EditItem turns the
 * typed text into a stored integer, checks it against the range and hands it to WriteUnits,
 * through which both paths send. WriteTaught skips keypad and range, but has FitTheirFields check
 * the whole list first, so one unfit value stops the list before anything is sent.
 */
#include "params/ParamEdit.h"

#include "core/Machine.h"
#include "core/base/Tool.h"
#include "params/ParamRows.h"
#include "shell/DlgParamNumSet.h"
#include "shell/RangeTip.h"
#include "shell/ValueKey.h"

namespace ParamEdit {

bool Wrote(Result result)
{
    return result == Written || result == WriteFailed;
}

Result WriteUnits(const ParamItem& item, qint64 units)
{
    boost::any value;
    if (!g_pMachine || !ParamRows::MakeValue(item, units, &value))
        return NotWritable;
    // As an operator's value key: a write never written shows the tip.
    const int sent = ValueKey::Write(item.key, int(item.table), value);
    // Asked before the sign is looked at: other negative results become WriteFailed, which tells
    // the caller that the controller may hold the value.
    if (Machine::NothingWritten(sent))
        return Refused;
    return sent >= 0 ? Written : WriteFailed;
}

Result EditItem(QWidget* page, const ParamItem& item, const QString& shown, bool minusKey)
{
    return EditItem(page, item, shown, minusKey, ParamRows::Prompt(item));
}

Result EditItem(QWidget* page, const ParamItem& item, const QString& shown, bool minusKey,
                const QString& prompt, Preset preset)
{
    if (!g_pMachine)
        return Cancelled;
    if (ValueKey::RefusedBeforeKeypad())
        return Refused;
    DlgParamNumSet pad(page);
    pad.m_strPrompt = prompt;
    pad.m_nAllowMinus = minusKey ? 1 : 0;
    if (preset == KeepKeypadDecimals)
        pad.m_strValue = shown;
    else
        pad.SetValue(Tool::FilterNumberText(shown));
    // The machine is tested again because the keypad runs its own event loop, during which the
    // pointer may have been cleared.
    if (pad.exec() != 1 || !g_pMachine)
        return Cancelled;
    qint64 units = 0;
    // The check is made in stored integers: with two decimals, "12.5" is compared and written as
    // 1250.
    if (!ParamRows::EntryUnits(pad.GetValueText(), int(item.decimals), &units)
        || !ParamRows::Accepts(item, units)) {
        ShowRangeTip();
        return OutOfRange;
    }
    return WriteUnits(item, units);
}

bool FitTheirFields(const QVector<Taught>& values)
{
    for (const Taught& t : values) {
        boost::any value;
        if (!ParamRows::MakeValue(ParamRows::Describe(QString(), t.key, 1), t.units, &value))
            return false;
    }
    return true;
}

Result WriteTaught(const QVector<Taught>& values)
{
    if (!g_pMachine)
        return Refused;
    // Taught positions are written as computed: the dictionary's range is
    // for typed values.
    if (!FitTheirFields(values)) {
        ShowRangeTip();
        return OutOfRange;
    }
    int taken = 0;
    int written = 0;
    for (const Taught& t : values) {
        // As a typed value's key: a value never written shows the
        // refusal's tip, and the values after it are not sent.
        const Result result = WriteUnits(ParamRows::Describe(QString(), t.key, 1), t.units);
        if (result == Refused)
            break;
        taken += result == Written ? 1 : 0;
        written += Wrote(result) ? 1 : 0;
    }
    // Of three values, an unanswered second gives taken 2, written 3: WriteFailed. A refused
    // second ends the loop at 1 and 1, also WriteFailed. An empty list gives 0 of 0 and so
    // Written.
    if (taken == values.size())
        return Written;
    return written > 0 ? WriteFailed : Refused;
}

} // namespace ParamEdit
