#pragma once
// One whole-number field of a picker: the key shows the value; pressing it
// opens the numeric keypad with the prompt "name(min-max)". An entry inside
// the range (bounds included) becomes the key's caption and the value; an
// entry outside the range is refused with a tip and the old value stays. An
// empty entry is refused the same way, or read as 0 where the picker says
// so (and then refused only when 0 lies outside the range).

#include <QString>
#include <QtGlobal>

class AeroButton;
class QWidget;

// The years a picker's year field takes, bounds included.
constexpr qint32 kPickerMinYear = 2010;
constexpr qint32 kPickerMaxYear = 2099;

// Runs the keypad over `key` for a value in [min, max]; an entry outside
// is refused with the range tip and the prompt (RangeTip.h). True when
// *value changed.
bool EditWholeNumberField(QWidget* parent, AeroButton* key, const QString& name, qint32 min,
                          qint32 max, qint32* value, bool emptyIsZero = false);
