#pragma once
// The parameter dictionary: the mapping from the ASCII names the program uses
// to the controller's tables, places, types and command numbers, read from
// "smt_param.db". Every look-up answers what a first-match scan of the rows
// in load order would answer; the indexes below only make it quick.
//
// Table groups: 1-7 numeric parameters, 30-32 status parameters, 50-51
// commands. Names are compared exactly (case-sensitive). Loaded once on the
// GUI thread, then only read, from any thread, without a lock.

#include "core/ParamInfo.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

class ParamDictionary
{
public:
    enum TableKind { KindNumeric = 0, KindStatus = 1, KindCommand = 2, KindNone = -1 };
    static TableKind KindOf(int table);

    // Appends the rows of the three tables of the database at `path`, opened
    // read-only. 0, or -1 when it cannot be opened (also when missing); then
    // nothing changes. A missing table leaves that dictionary as it was.
    int Load(const QString& path);

    // Numeric parameters (tables 1-7): the first row with the name, whatever
    // its table. Other tables answer the fixed values of their group.
    S_ParamRange Range(const QString& name, int table) const;
    quint8 Size(const QString& name, int table) const;
    quint8 Decimals(const QString& name, int table) const;
    int Type(const QString& name, int table) const;
    int Unit(const QString& name, int table) const;
    int Number(const QString& name, int table) const;

    // Tables 1-7: byte offset of the name in `table` (sum of the sizes of the
    // table's other rows numbered below it). 30-32: position of the name in
    // the whole status list (its length when missing). 50-51: the command
    // number of the name in that table (0 when missing). Others: 0.
    int Addr(const QString& name, int table) const;

    // The code byte of the first command with that name and table, 255 when
    // none; the command number, -1 when none.
    quint8 CmdCode(const QString& name, int table) const;
    int CmdNumber(const QString& name, int table) const;

    int TableParamCount(int table) const;

    const QVector<S_ParamInfoNumeric>& Numeric() const { return m_vecParamNumeric; }
    const QVector<S_ParamInfoStatus>& Status() const { return m_vecParamStatus; }
    const QVector<S_ParamInfoCmd>& Commands() const { return m_vecParamCmd; }

private:
    const S_ParamInfoNumeric* FindNumeric(const QString& name) const;
    const S_ParamInfoCmd* FindCmd(const QString& name, int table) const;
    // A field of the first numeric row with the name for tables 1-7 (0 when
    // there is none), 1 for the status and command tables, 0 for the others.
    template <typename Get>
    int FieldOrGroupValue(const QString& name, int table, Get get) const;
    void RebuildIndex();

    QVector<S_ParamInfoNumeric> m_vecParamNumeric;
    QVector<S_ParamInfoStatus> m_vecParamStatus;
    QVector<S_ParamInfoCmd> m_vecParamCmd;

    // name -> every numeric row with that name, in load order
    QHash<QString, QVector<int>> m_numericByName;
    // table -> (u16 number, sum of the sizes of the table's rows numbered
    // below it), ascending by number, one entry per distinct number
    struct PrefixEntry { quint16 number; qint64 sizeBelow; };
    QHash<int, QVector<PrefixEntry>> m_prefix;
    QHash<int, qint64> m_tableBytes;
    QHash<int, int> m_tableCount;
    QHash<QString, int> m_statusByName;
    QHash<QPair<QString, qint16>, int> m_cmdByNameTable;
};
