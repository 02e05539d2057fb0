#pragma once
// One row of each of the three parameter dictionaries in "smt_param.db".

#include <QString>
#include <QtGlobal>

// A numeric parameter of controller tables 1 to 7.
struct S_ParamInfoNumeric
{
    qint16 nTblID = 0;      // controller table, 1 to 7
    qint16 nParamID = 0;    // number within the table; orders the table's layout
    QString strText;        // free text
    QString strName;        // ASCII key ("SpeedSet")
    qint32 nType = 0;       // type code 1 to 8 (ParamValue.h)
    float fMax = 0.0f;      // upper bound in the shown unit
    float fMin = 0.0f;      // lower bound in the shown unit
    quint8 nDecimals = 0;   // the controller holds value x 10^nDecimals
    quint8 nUnit = 0;       // unit id (Tool::GetUnitName)
    QString strText2;       // free text
    quint8 nSize = 0;       // bytes in the controller's table
};

// A status parameter of tables 30 to 32.
struct S_ParamInfoStatus
{
    qint16 nTblID = 0;
    qint16 nParamID = 0;
    QString strText;
    QString strName;
    quint8 nAttr1 = 0;
    quint8 nAttr2 = 0;
    QString strSpare;       // no column; always empty
    QString strText2;
    QString strText3;
};

// A command of tables 50 and 51.
struct S_ParamInfoCmd
{
    qint16 nTblID = 0;
    qint16 nParamID = 0;    // command number sent in the command frame
    QString strText;
    QString strName;        // "CmdStop"
    quint8 nAttr = 0;
    QString strText2;
    quint8 nCode = 0;       // value byte of the named command
};

// The two bounds of a numeric parameter, maximum first.
struct S_ParamRange
{
    float fMax = 0.0f;
    float fMin = 0.0f;
};
