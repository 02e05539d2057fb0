/*
 * Loads three SQLite tables into vectors and answers lookups by parameter name and table number
 * from hash indexes over them. Load fills the vectors, then RebuildIndex derives the name indexes,
 * the row counts and the byte offsets from them. The indexes store row positions, so a change to
 * the vectors calls for a rebuild before the next lookup. Several lookups first ask KindOf for the
 * group of the table number, which decides the index used and the answer for a name that is not
 * found.
 */
#include "core/ParamDictionary.h"

#include "core/ControllerIds.h"

#include <QDebug>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A cell read as text, integer by its leading digits (none give 0).
qint64 CellInt(const unsigned char* text)
{
    return std::strtoll(reinterpret_cast<const char*>(text), nullptr, 10);
}

float CellFloat(const unsigned char* text)
{
    return static_cast<float>(std::strtod(reinterpret_cast<const char*>(text), nullptr));
}

QString CellText(const unsigned char* text)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// Runs `sql` and hands every row's non-NULL cells (column, text) to `setCell`
// on one working record, appending a copy of it after each row: a NULL cell
// keeps the value of the row before.
template <typename Record, typename SetCell>
void LoadRows(sqlite3* db, const char* sql, QVector<Record>& rows, SetCell setCell)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        qWarning() << "parameter dictionary:" << sql << sqlite3_errmsg(db);
        // A failed prepare leaves stmt null, which sqlite3_finalize accepts.
        sqlite3_finalize(stmt);
        return;
    }
    Record work;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            // The type is asked before the text, because sqlite3_column_text may convert the cell
            // and leave its reported type undefined.
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                continue;
            // SQLite owns this text and may free it at the next step, so setCell has to convert or
            // copy it at once.
            const unsigned char* text = sqlite3_column_text(stmt, c);
            if (text)
                setCell(work, c, text);
        }
        rows.append(work);
    }
    // Rows read before a failing step stay in the vector; the failure itself is only logged.
    if (rc != SQLITE_DONE)
        qWarning() << "parameter dictionary:" << sql << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
}

} // namespace

// Numbers outside the three groups give KindNone, for which the lookups that ask here return their
// neutral answer, such as 0 or -1.
ParamDictionary::TableKind ParamDictionary::KindOf(int table)
{
    if (table >= 1 && table <= 7)
        return KindNumeric;
    if (table >= 30 && table <= 32)
        return KindStatus;
    if (table == ControllerIds::kCommandTable || table == ControllerIds::kSystemCommandTable)
        return KindCommand;
    return KindNone;
}

// Returns -1 only when the file cannot be opened, with vectors and indexes left untouched. A query
// that fails is logged by LoadRows, and the result is still 0.
int ParamDictionary::Load(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // Read only: the dictionary is never written, and a missing file is
    // reported, not made.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        qWarning() << "parameter dictionary: cannot open" << path;
        // SQLite usually hands out a handle even when opening fails, and it must be closed all the
        // same.
        sqlite3_close(db);
        return -1;
    }

    // Fields are matched by column position, not by column name, so the column order in the
    // database is part of the contract. Columns past the last case are ignored.
    LoadRows(db, "SELECT * FROM paraminfonumeric", m_vecParamNumeric,
             [](S_ParamInfoNumeric& r, int c, const unsigned char* t) {
                 switch (c) {
                 case 0: r.nTblID = static_cast<qint16>(CellInt(t)); break;
                 case 1: r.nParamID = static_cast<qint16>(CellInt(t)); break;
                 case 2: r.strText = CellText(t); break;
                 case 3: r.strName = CellText(t); break;
                 case 4: r.nType = static_cast<qint32>(CellInt(t)); break;
                 case 5: r.fMin = CellFloat(t); break;
                 case 6: r.fMax = CellFloat(t); break;
                 case 7: r.nDecimals = static_cast<quint8>(CellInt(t)); break;
                 case 8: r.nUnit = static_cast<quint8>(CellInt(t)); break;
                 case 9: r.strText2 = CellText(t); break;
                 case 10: r.nSize = static_cast<quint8>(CellInt(t)); break;
                 default: break;
                 }
             });
    LoadRows(db, "SELECT * FROM paraminfostatus", m_vecParamStatus,
             [](S_ParamInfoStatus& r, int c, const unsigned char* t) {
                 switch (c) {
                 case 0: r.nTblID = static_cast<qint16>(CellInt(t)); break;
                 case 1: r.nParamID = static_cast<qint16>(CellInt(t)); break;
                 case 2: r.strText = CellText(t); break;
                 case 3: r.strName = CellText(t); break;
                 case 4: r.nAttr1 = static_cast<quint8>(CellInt(t)); break;
                 case 5: r.nAttr2 = static_cast<quint8>(CellInt(t)); break;
                 case 6: r.strText2 = CellText(t); break;
                 case 7: r.strText3 = CellText(t); break;
                 default: break;
                 }
             });
    LoadRows(db, "SELECT * FROM paraminfocmd", m_vecParamCmd,
             [](S_ParamInfoCmd& r, int c, const unsigned char* t) {
                 switch (c) {
                 case 0: r.nTblID = static_cast<qint16>(CellInt(t)); break;
                 case 1: r.nParamID = static_cast<qint16>(CellInt(t)); break;
                 case 2: r.strText = CellText(t); break;
                 case 3: r.strName = CellText(t); break;
                 case 4: r.nAttr = static_cast<quint8>(CellInt(t)); break;
                 case 5: r.nCode = static_cast<quint8>(CellInt(t)); break;
                 case 6: r.strText2 = CellText(t); break;
                 default: break;
                 }
             });
    sqlite3_close(db);
    RebuildIndex();
    return 0;
}

// Builds every index anew. For the offsets, the rows of a table are sorted by number and each
// distinct number gets the bytes of all rows numbered below it. Rows (5, size 2), (3, size 4) and
// (5, size 1) give the entries (3, 0) and (5, 4) and a table total of 7.
void ParamDictionary::RebuildIndex()
{
    m_numericByName.clear();
    m_prefix.clear();
    m_tableBytes.clear();
    m_tableCount.clear();
    m_statusByName.clear();
    m_cmdByNameTable.clear();

    QHash<int, QVector<PrefixEntry>> sizesByTable; // (number, size) per row
    for (int i = 0; i < m_vecParamNumeric.size(); ++i) {
        const S_ParamInfoNumeric& r = m_vecParamNumeric.at(i);
        // All rows of a name are kept in load order: FindNumeric takes the first, and Addr needs
        // the others for its correction.
        m_numericByName[r.strName].append(i);
        // The number is taken as unsigned 16 bits, so one stored as a negative qint16 sorts above
        // 32767 instead of below 0.
        sizesByTable[r.nTblID].append({static_cast<quint16>(r.nParamID), r.nSize});
        m_tableCount[r.nTblID] += 1;
    }
    for (auto it = sizesByTable.begin(); it != sizesByTable.end(); ++it) {
        QVector<PrefixEntry> rows = it.value();
        // The sort need not be stable, since rows of equal number are summed into one entry.
        std::sort(rows.begin(), rows.end(),
                  [](const PrefixEntry& a, const PrefixEntry& b) { return a.number < b.number; });
        QVector<PrefixEntry> prefix;
        qint64 below = 0;
        for (int i = 0; i < rows.size();) {
            const quint16 number = rows.at(i).number;
            // The entry is added before the number's own rows are summed, so it counts strictly
            // lower numbers only.
            prefix.append({number, below});
            for (; i < rows.size() && rows.at(i).number == number; ++i)
                below += rows.at(i).sizeBelow; // holds the row's size here
        }
        m_prefix.insert(it.key(), prefix);
        m_tableBytes.insert(it.key(), below);
    }
    for (int i = 0; i < m_vecParamStatus.size(); ++i) {
        // The first row of a name wins; a plain insert would let a later duplicate replace it.
        if (!m_statusByName.contains(m_vecParamStatus.at(i).strName))
            m_statusByName.insert(m_vecParamStatus.at(i).strName, i);
    }
    for (int i = 0; i < m_vecParamCmd.size(); ++i) {
        const QPair<QString, qint16> key(m_vecParamCmd.at(i).strName, m_vecParamCmd.at(i).nTblID);
        if (!m_cmdByNameTable.contains(key))
            m_cmdByNameTable.insert(key, i);
    }
}

// The search is by name alone, so the row found may belong to another table than the one a caller
// asked about. The pointer leads into the vector and holds only while that is unchanged.
const S_ParamInfoNumeric* ParamDictionary::FindNumeric(const QString& name) const
{
    const auto it = m_numericByName.constFind(name);
    if (it == m_numericByName.constEnd() || it->isEmpty())
        return nullptr;
    return &m_vecParamNumeric.at(it->first());
}

const S_ParamInfoCmd* ParamDictionary::FindCmd(const QString& name, int table) const
{
    const auto it = m_cmdByNameTable.constFind(qMakePair(name, static_cast<qint16>(table)));
    return it == m_cmdByNameTable.constEnd() ? nullptr : &m_vecParamCmd.at(it.value());
}

// An unknown name or a table that is not numeric leaves the range at the defaults of S_ParamRange.
S_ParamRange ParamDictionary::Range(const QString& name, int table) const
{
    S_ParamRange range;
    if (KindOf(table) == KindNumeric) {
        if (const S_ParamInfoNumeric* r = FindNumeric(name)) {
            range.fMax = r->fMax;
            range.fMin = r->fMin;
        }
    }
    return range;
}

// Status and command tables answer 1 without looking at the name; a numeric table answers 0 for an
// unknown one.
template <typename Get>
int ParamDictionary::FieldOrGroupValue(const QString& name, int table, Get get) const
{
    switch (KindOf(table)) {
    case KindNumeric: {
        const S_ParamInfoNumeric* r = FindNumeric(name);
        return r ? int(get(*r)) : 0;
    }
    case KindStatus:
    case KindCommand: return 1;
    default: return 0;
    }
}

quint8 ParamDictionary::Size(const QString& name, int table) const
{
    return quint8(FieldOrGroupValue(name, table, [](const S_ParamInfoNumeric& r) { return r.nSize; }));
}

quint8 ParamDictionary::Decimals(const QString& name, int table) const
{
    return quint8(FieldOrGroupValue(name, table, [](const S_ParamInfoNumeric& r) { return r.nDecimals; }));
}

int ParamDictionary::Type(const QString& name, int table) const
{
    return FieldOrGroupValue(name, table, [](const S_ParamInfoNumeric& r) { return r.nType; });
}

// Unlike Size or Type, this gives -1 for status and command tables and for unknown names, so a
// stored unit of 0 stays distinct.
int ParamDictionary::Unit(const QString& name, int table) const
{
    if (KindOf(table) != KindNumeric)
        return -1;
    const S_ParamInfoNumeric* r = FindNumeric(name);
    return r ? r->nUnit : -1;
}

int ParamDictionary::Number(const QString& name, int table) const
{
    if (KindOf(table) != KindNumeric)
        return -1;
    const S_ParamInfoNumeric* r = FindNumeric(name);
    // The cast undoes the signed storage: 40000 is held as -25536 and comes back as 40000, which
    // keeps -1 free for "not found".
    return r ? static_cast<quint16>(r->nParamID) : -1;
}

// The result depends on the group: a byte offset within a numeric table, a row position among all
// status rows, or a command's parameter number. An unknown name gives 0, except in a status table,
// where it gives the row count, one past the last position.
int ParamDictionary::Addr(const QString& name, int table) const
{
    switch (KindOf(table)) {
    case KindNumeric: {
        const int n = Number(name, table);
        if (n < 0)
            return 0;
        qint64 offset = 0;
        const auto prefix = m_prefix.constFind(table);
        if (prefix != m_prefix.constEnd()) {
            // rows of the table numbered below n ...
            const QVector<PrefixEntry>& entries = prefix.value();
            // Finds the first entry numbered n or higher. An exact match is not certain, as n may
            // come from a row of another table. With entries (3, 0) and (5, 4) and a total of 7, n
            // = 4 or 5 gives 4, and n = 9 runs off the end and gives the total.
            const auto at = std::lower_bound(
                entries.cbegin(), entries.cend(), n,
                [](const PrefixEntry& e, int number) { return e.number < number; });
            offset = at == entries.cend() ? m_tableBytes.value(table) : at->sizeBelow;
            // ... without those that carry the name itself
            for (int i : m_numericByName.value(name)) {
                const S_ParamInfoNumeric& r = m_vecParamNumeric.at(i);
                // Matters when a name has several rows in the table. If its first loaded row is
                // number 5 and another is number 3 with size 4, the offset of 4 found above drops
                // to 0.
                if (r.nTblID == table && static_cast<quint16>(r.nParamID) < n)
                    offset -= r.nSize;
            }
        }
        return static_cast<int>(offset);
    }
    case KindStatus: {
        const auto it = m_statusByName.constFind(name);
        return it == m_statusByName.constEnd() ? m_vecParamStatus.size() : it.value();
    }
    case KindCommand: {
        const S_ParamInfoCmd* r = FindCmd(name, table);
        return r ? static_cast<quint16>(r->nParamID) : 0;
    }
    default: return 0;
    }
}

// KindOf is not needed here, because the table number is part of the key. 255 stands for a command
// that is not found.
quint8 ParamDictionary::CmdCode(const QString& name, int table) const
{
    const S_ParamInfoCmd* r = FindCmd(name, table);
    return r ? r->nCode : 255;
}

int ParamDictionary::CmdNumber(const QString& name, int table) const
{
    const S_ParamInfoCmd* r = FindCmd(name, table);
    return r ? r->nParamID : -1;
}

int ParamDictionary::TableParamCount(int table) const
{
    // Counts numeric rows only, duplicates included; a table without any gives 0.
    return m_tableCount.value(table);
}
