#pragma once
// Changing one controller parameter from a page: the keypad edit of a list
// item, which refuses a value outside the parameter's range with the range
// tip, and the write of values a teaching procedure computed, which refuses
// only a value its field cannot hold.

#include "params/ParamItem.h"

#include <QString>
#include <QVector>

class QWidget;

namespace ParamEdit {

enum Result {
    Cancelled,   // keypad (or teaching dialog) cancelled: nothing changed
    OutOfRange,  // refused with the tip: nothing written
    NotWritable, // accepted, but the type holds no integer: nothing written
    Written,     // acknowledged by the controller
    WriteFailed, // written and left unanswered: the controller may have it
    Refused,     // offline, or the write never reached the port: nothing
                 // changed (EditItem, WriteUnits and WriteTaught have
                 // shown the shared tip)
};

// True for a result after which the controller may hold a new value
// (Written, WriteFailed): a change the page's save has to keep.
bool Wrote(Result result);

// Keypad over `page` with the prompt "label(min-max)", preset with the
// digits of `shown`; `minusKey` enables its "-" key. An accepted entry in
// range is written to the controller, waiting for the acknowledgement.
// A value key as ValueKey.h has it: offline the tip and no keypad, and the
// tip after the keypad for a write never written.
Result EditItem(QWidget* page, const ParamItem& item, const QString& shown, bool minusKey);
// How the keypad is preset: with the digits of `shown`, whose decimals
// become the keypad's limit (no point key for a whole number), or with
// `shown` as it is while the keypad keeps its own three decimals and its
// point key.
enum Preset { ShownDecimals, KeepKeypadDecimals };
// The same with the caller's prompt.
Result EditItem(QWidget* page, const ParamItem& item, const QString& shown, bool minusKey,
                const QString& prompt, Preset preset = ShownDecimals);

// Writes the stored integer to the item's parameter for an operator's key,
// waiting for the acknowledgement: Written, WriteFailed, Refused after the
// refusal's tip (as a typed value's, ValueKey::Write) for a write that
// never reached the port, or NotWritable for a value the field cannot hold
// (nothing sent).
Result WriteUnits(const ParamItem& item, qint64 units);

struct Taught
{
    QString key;  // table 1 parameter
    qint64 units; // stored integer
};

// True when every value fits its table 1 parameter's field (its type, not
// its range).
bool FitTheirFields(const QVector<Taught>& values);

// Writes taught values as computed, without the range check of a typed
// value. When one does not fit its parameter's field, shows the range tip,
// writes none and answers OutOfRange. Otherwise writes them
// in order; the first that never reaches the port gets the refusal's tip
// (as a typed value's, ValueKey::Write) and ends the writes. Answers
// Written when the controller took every one, WriteFailed when one at
// least was written but not every one taken, and Refused when none reached
// the port (without a machine: no tip).
Result WriteTaught(const QVector<Taught>& values);

} // namespace ParamEdit
