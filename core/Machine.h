#pragma once
// The machine: the single object through which the pages talk to the
// motion controller. It holds the parameter dictionary and the local copies
// of the controller's tables and answers the look-ups and value operations
// on them under their long-standing names; the dictionary and the copies
// themselves live in ParamDictionary and ParamTables.

#include "core/ParamDictionary.h"
#include "core/ParamTables.h"
#include "core/ParamValue.h"

#include <boost/any.hpp>

#include <QObject>
#include <QString>

class Machine : public QObject
{
    Q_OBJECT

public:
    explicit Machine(QObject* parent = nullptr);
    ~Machine() override;

    // --- parameter dictionary -------------------------------------------
    // Reads "smt_param.db" of the working directory (or `path`); 0, or -1
    // when it cannot be opened. A missing file is created empty.
    int LoadParamInfo();
    int LoadParamInfo(const QString& path);

    S_ParamRange GetParamRange(const QString& name, int table) const;
    quint8 GetParamSize(const QString& name, int table) const;
    quint8 GetParamDecimals(const QString& name, int table) const;
    int GetParamType(const QString& name, int table) const;
    int GetParamUnit(const QString& name, int table) const;
    int GetParamNumber(const QString& name, int table) const;
    int GetParamAddr(const QString& name, int table) const;
    void GetCmdCode(const QString& name, int table, quint8& code) const;
    int GetCmdNumber(const QString& name, int table) const;
    int GetTableParamCount(int table) const;

    // 0 for tables 1-7, 1 for 30-32, 2 for 50 and 51, -1 otherwise.
    static int GetTableKind(int table);
    int GetParamNumericCount() const;
    int GetParamCmdCount() const;

    const ParamDictionary& Dictionary() const { return m_dictionary; }

    // --- parameter values and table copies ------------------------------
    // Replaces `value` by the number (or text) of `type` read from `size`
    // bytes at `offset` of the copy of `table` (1, 2, 4, 7; any other table
    // reads zero bytes). Raw, unscaled. A range outside the copy reads zero
    // bytes and is logged; an unknown type leaves `value` as it was.
    void GetParamValByAddr(int table, int offset, int size, int type, boost::any& value) const;
    void GetParamVal(const QString& name, int table, boost::any& value) const;

    // Packs the held value as `type` into `out`: bytes written, -1 (no or too
    // small buffer), -2 (text or unknown type), -3 (held type is not the
    // type's).
    int GetParamValBuf(int type, const boost::any& value, quint8* out, int outSize) const;

    // Stores `value` (in the parameter's shown unit) into the system table
    // copy, rounded to the parameter's decimals. False, nothing stored, for
    // a name the dictionary lacks, another table than 1, 4 or more decimals,
    // a type that is not an integer, a place outside the copy or a value
    // that does not fit the type. Nothing is sent.
    bool SetSysParamVal(const QString& name, double value, int table = 1);

    // Stores a raw tagged value into the system table copy. The value must
    // hold the parameter's own type (or signed char, short, int for 8-, 16-,
    // 32-bit parameters); anything else is refused with false.
    bool SetSysParamAny(const QString& name, const boost::any& value);

    // Zeroes the head position block (table 7).
    void ClearCurPos();

    ParamTables& Tables() { return m_tables; }
    const ParamTables& Tables() const { return m_tables; }

private:
    // Offset of a table 1 parameter whose `width` bytes fit the copy, or -1.
    int SysPlace(const QString& name, int width) const;

    ParamDictionary m_dictionary;
    ParamTables m_tables;
};

// The single machine object; null until the start-up self-check built it.
extern Machine* g_pMachine;
// True while the controller is online; while false every sender returns at once.
extern bool g_bOnline;
