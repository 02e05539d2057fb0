#pragma once
// Changing one controller parameter from a page: the keypad edit of a list
// item, and the write of values a teaching procedure computed. Both refuse
// a value outside the parameter's range with the range tip and write
// nothing then.

#include "params/ParamItem.h"

#include <QString>
#include <QVector>

class QWidget;

namespace ParamEdit {

enum Result {
    Cancelled,   // keypad cancelled: nothing changed
    OutOfRange,  // refused with the tip: nothing written
    NotWritable, // accepted, but the type holds no integer: nothing written
    Written,     // acknowledged by the controller
    WriteFailed, // offline, no link or no acknowledgement
};

// Keypad over `page` with the prompt "label(min-max)", preset with the
// digits of `shown`; `minusKey` enables its "-" key. An accepted entry in
// range is written to the controller, waiting for the acknowledgement.
Result EditItem(QWidget* page, const ParamItem& item, const QString& shown, bool minusKey);
// The same with the caller's prompt.
Result EditItem(QWidget* page, const ParamItem& item, const QString& shown, bool minusKey,
                const QString& prompt);

// Writes the stored integer to the item's parameter, waiting for the
// acknowledgement: Written, WriteFailed, or NotWritable for a value the
// field cannot hold (nothing sent).
Result WriteUnits(const ParamItem& item, qint64 units);

struct Taught
{
    QString key;  // table 1 parameter
    qint64 units; // stored integer
};

// Checks every value against its parameter's range first; when one lies
// outside, shows the range tip over `parent` and writes none. Otherwise
// writes them in order. The number of writes that failed, or -1 when the
// values were refused.
int WriteTaught(QWidget* parent, const QVector<Taught>& values);

// The range tip over `parent`.
void ShowRangeTip(QWidget* parent);
// A plain tip over `parent`.
void ShowTip(QWidget* parent, const QString& text);

} // namespace ParamEdit
