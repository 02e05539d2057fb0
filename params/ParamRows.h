#pragma once
// The rows of a parameter list page: the items in the order the page built
// them, k items to a shown row, and the window of six shown rows starting
// at `top`. It reads the values from the machine's table copies and turns a
// typed entry or a taught position into a stored integer, checked against
// the parameter's range and its field. Every page of parameter lists keeps
// one; none copies what is here.

#include "params/ParamItem.h"

#include <boost/any.hpp>

#include <QString>
#include <QVector>

class ParamRows
{
public:
    enum { kShownRows = 6 };

    explicit ParamRows(int perRow);

    // Appends the item of `key` in `table` with the dictionary's facts; an
    // unknown key gives type 0, decimals 0, size 0, range 0 and 0. Nothing
    // is appended while there is no machine.
    void Add(const QString& label, const QString& key, int table);
    // The item of `key` in `table` as Add builds it (needs the machine).
    static ParamItem Describe(const QString& label, const QString& key, int table);

    int Count() const { return m_items.size(); }
    int PerRow() const { return m_nPerRow; }
    // Shown rows the items make: (count + k - 1) / k.
    int RowCount() const { return (Count() + m_nPerRow - 1) / m_nPerRow; }
    const ParamItem& Item(int index) const { return m_items.at(index); }
    const QVector<ParamItem>& Items() const { return m_items; }
    // The index of the item of a key, or -1.
    int IndexOf(const QString& key) const;

    // --- the window -------------------------------------------------------
    int Top() const { return m_nTop; }
    // The last top that still fills six shown rows (0 with fewer rows).
    int MaxTop() const;
    bool CanGoUp() const { return m_nTop >= 1; }
    bool CanGoDown() const { return m_nTop < RowCount() - kShownRows; }
    void Up();
    void Down();
    void PageUp();
    void PageDown();
    void SetTop(int top);
    // The item behind item `column` (0-based) of shown row `row`, or -1
    // when the row is outside 0..5 or there is no such item.
    int ItemAt(int row, int column) const;

    // --- values -------------------------------------------------------------
    // The item's value from the machine's table copy, as shown: the stored
    // integer times 10^-decimals with the item's decimals. Empty without a
    // machine or for a type that holds no number.
    static QString ValueText(const ParamItem& item);
    // The stored integer of the item in the machine's table copy; false
    // without a machine or for a type that holds no number.
    static bool StoredUnits(const ParamItem& item, qint64* units);

    // The range in stored units. The bounds are 32-bit floats and are taken
    // at their shortest decimal text (12.7f is 12.70), so the maximum itself
    // is accepted and one unit beyond it is not.
    static qint64 MinUnits(const ParamItem& item);
    static qint64 MaxUnits(const ParamItem& item);
    static qint64 BoundUnits(float bound, int decimals);
    // True when the stored integer lies in the item's range and fits its
    // field.
    static bool Accepts(const ParamItem& item, qint64 units);
    // The tagged value of the item's type; false (nothing built) for a type
    // that holds no integer or a number that does not fit it.
    static bool MakeValue(const ParamItem& item, qint64 units, boost::any* value);
    // A keypad entry in stored units: the typed decimal taken exactly, an
    // entry that holds no digit ("", ".", "-") as 0. False for anything
    // else that is not a number.
    static bool EntryUnits(const QString& text, int decimals, qint64* units);
    // The range as the keypad's prompt shows it: "label(min-max)", the
    // bounds Accepts checks, with two decimals or as many as they hold.
    static QString Prompt(const ParamItem& item);
    // The same bounds in the general format of at most six significant
    // digits (3000, 0.5, 1e+06).
    static QString GeneralPrompt(const ParamItem& item);
    // Appends an item built by the caller (one the dictionary does not hold).
    void Append(const ParamItem& item) { m_items.append(item); }

private:
    QVector<ParamItem> m_items;
    int m_nPerRow = 1;
    int m_nTop = 0;
};
