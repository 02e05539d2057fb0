/*
 * Keeps a flat list of parameters, maps it to rows and columns, and converts values between text
 * and stored integers. Add fills the list from the machine's dictionary; paging then moves m_nTop,
 * and ItemAt turns a shown cell into a list index. The static methods bring bounds, typed text and
 * held values to integers at the item's decimals, so that range checks compare whole numbers
 * instead of rounded floats.
 */
#include "params/ParamRows.h"

#include "core/Machine.h"
#include "core/ParamValue.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"

#include <QtGlobal>

#include <cmath>

ParamRows::ParamRows(int perRow)
    : m_nPerRow(qMax(1, perRow))
{
}

void ParamRows::Add(const QString& label, const QString& key, int table)
{
    // Without a machine nothing is added, so a page built then has no rows and ItemAt answers -1
    // for its cells.
    if (g_pMachine)
        m_items.append(Describe(label, key, table));
}

ParamItem ParamRows::Describe(const QString& label, const QString& key, int table)
{
    ParamItem item;
    if (!g_pMachine)
        return item;
    item.label = label;
    item.key = key;
    item.table = quint32(table);
    // A negative answer becomes 0 here and for the type below; cast directly to unsigned it would
    // turn into a huge offset.
    item.offset = quint32(qMax(0, g_pMachine->GetParamAddr(key, table)));
    item.size = g_pMachine->GetParamSize(key, table) & 0xFF;
    item.type = quint32(qMax(0, g_pMachine->GetParamType(key, table)));
    item.unit = Tool::GetUnitName(g_pMachine->GetParamUnit(key, table));
    item.decimals = g_pMachine->GetParamDecimals(key, table) & 0xFF;
    item.range = g_pMachine->GetParamRange(key, table);
    return item;
}

int ParamRows::IndexOf(const QString& key) const
{
    // When a key was added twice, the first one is found.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].key == key)
            return i;
    return -1;
}

int ParamRows::MaxTop() const
{
    // Ten rows give 4, so the last page is still full; six rows or fewer give 0 and no paging.
    return qMax(0, RowCount() - kShownRows);
}

void ParamRows::Up()
{
    if (m_nTop >= 1)
        --m_nTop;
}

void ParamRows::Down()
{
    if (m_nTop < MaxTop())
        ++m_nTop;
}

void ParamRows::PageUp()
{
    m_nTop = qMax(0, m_nTop - kShownRows);
}

void ParamRows::PageDown()
{
    // With ten rows, a page down from 0 stops at 4 instead of 6, and a page up from there returns
    // to 0.
    m_nTop = qMin(MaxTop(), m_nTop + kShownRows);
    m_nTop = qMax(0, m_nTop);
}

void ParamRows::SetTop(int top)
{
    m_nTop = qBound(0, top, MaxTop());
}

int ParamRows::ItemAt(int row, int column) const
{
    if (row < 0 || row >= kShownRows || column < 0 || column >= m_nPerRow)
        return -1;
    // With three items per row and m_nTop 2, row 1, column 2 is 3 * (2 + 1) + 2 = 11. The last row
    // may be partly filled, hence the test against Count().
    const int index = m_nPerRow * (m_nTop + row) + column;
    return index < Count() ? index : -1;
}

// --- values ------------------------------------------------------------------

bool ParamRows::StoredUnits(const ParamItem& item, qint64* units)
{
    // Text and double parameters are not handled as stored integers, so ValueText shows them as
    // empty.
    if (!g_pMachine || item.type == ParamValue::TypeText || item.type == ParamValue::TypeDouble)
        return false;
    boost::any value;
    g_pMachine->GetParamValByAddr(int(item.table), int(item.offset), int(item.size), int(item.type),
                                  value);
    double number = 0;
    if (!ParamValue::ToDouble(int(item.type), value, &number))
        return false;
    *units = qint64(number);
    return true;
}

QString ParamRows::ValueText(const ParamItem& item)
{
    qint64 units = 0;
    // An unreadable value gives empty text, so it cannot be mistaken for a real 0.
    if (!StoredUnits(item, &units))
        return QString();
    return FixedPoint::FormatUnits(units, int(item.decimals));
}

// A bound that is infinite or not a number counts as 0, since it has no integer form.
qint64 ParamRows::BoundUnits(float bound, int decimals)
{
    // At the decimal the float stands for: 12.7f is 12.70, not 12.69.
    return std::isfinite(bound) ? FixedPoint::FloatToUnits(bound, decimals) : 0;
}

qint64 ParamRows::MinUnits(const ParamItem& item)
{
    return BoundUnits(item.range.fMin, int(item.decimals));
}

qint64 ParamRows::MaxUnits(const ParamItem& item)
{
    return BoundUnits(item.range.fMax, int(item.decimals));
}

bool ParamRows::Accepts(const ParamItem& item, qint64 units)
{
    if (units < MinUnits(item) || units > MaxUnits(item))
        return false;
    boost::any value;
    // Double and text types pass on the range alone, so acceptance does not promise a write:
    // WriteUnits still answers NotWritable when no value can be made.
    return item.type == ParamValue::TypeDouble || item.type == ParamValue::TypeText
           || MakeValue(item, units, &value);
}

bool ParamRows::MakeValue(const ParamItem& item, qint64 units, boost::any* value)
{
    return ParamValue::FromRaw(int(item.type), units, *value);
}

bool ParamRows::EntryUnits(const QString& text, int decimals, qint64* units)
{
    bool digit = false;
    for (const QChar c : text)
        digit = digit || c.isDigit();
    if (!digit) {
        // An emptied keypad or a lone sign or point counts as 0, which Accepts still checks
        // against the range. Other text without a digit is refused.
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-")
            || t == QLatin1String("+") || t == QLatin1String("-.") || t == QLatin1String("+.")) {
            *units = 0;
            return true;
        }
        return false;
    }
    return FixedPoint::ParseUnits(text, decimals, units);
}

QString ParamRows::Prompt(const ParamItem& item)
{
    // At least two decimals are shown: a maximum of 127 units at one decimal reads 12.70.
    const int decimals = int(item.decimals);
    return QStringLiteral("%1(%2-%3)")
        .arg(item.label, FixedPoint::FormatUnitsAtLeast(MinUnits(item), decimals, 2),
             FixedPoint::FormatUnitsAtLeast(MaxUnits(item), decimals, 2));
}

QString ParamRows::GeneralPrompt(const ParamItem& item)
{
    // Six significant digits without trailing zeros: 12.70 reads 12.7, and 1234567 turns into
    // 1.23457e+06.
    const int decimals = int(item.decimals);
    return QStringLiteral("%1(%2-%3)")
        .arg(item.label, QString::number(FixedPoint::FromUnits(MinUnits(item), decimals), 'g', 6),
             QString::number(FixedPoint::FromUnits(MaxUnits(item), decimals), 'g', 6));
}
