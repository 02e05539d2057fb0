#pragma once
// Builds small parameter dictionaries for tests, row by row, in the column
// order of "smt_param.db". Cells are SQL literals, so NULL can be given.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

class ParamFixture
{
public:
    explicit ParamFixture(const QString& path)
        : m_path(path)
    {
        QFile::remove(path);
    }

    // nTblID, nParamID, strText, strName, nType, fMin, fMax, nDecimals, nUnit, strText2, nSize
    ParamFixture& Numeric(const QString& cells) { m_numeric << cells; return *this; }
    // nTblID, nParamID, strText, strName, nAttr1, nAttr2, strText2, strText3
    ParamFixture& Status(const QString& cells) { m_status << cells; return *this; }
    // nTblID, nParamID, strText, strName, nAttr, nCode, strText2
    ParamFixture& Command(const QString& cells) { m_cmd << cells; return *this; }
    ParamFixture& WithoutNumericTable() { m_noNumeric = true; return *this; }

    bool Write() const
    {
        QString sql = QStringLiteral("BEGIN;");
        if (!m_noNumeric)
            sql += QStringLiteral("CREATE TABLE paraminfonumeric (nTblID, nParamID, strText, strName, nType,"
                                  " fMin, fMax, nDecimals, nUnit, strText2, nSize);");
        sql += QStringLiteral("CREATE TABLE paraminfostatus (nTblID, nParamID, strText, strName, nAttr1,"
                              " nAttr2, strText2, strText3);"
                              "CREATE TABLE paraminfocmd (nTblID, nParamID, strText, strName, nAttr, nCode,"
                              " strText2);");
        for (const QString& r : m_numeric)
            sql += QStringLiteral("INSERT INTO paraminfonumeric VALUES(%1);").arg(r);
        for (const QString& r : m_status)
            sql += QStringLiteral("INSERT INTO paraminfostatus VALUES(%1);").arg(r);
        for (const QString& r : m_cmd)
            sql += QStringLiteral("INSERT INTO paraminfocmd VALUES(%1);").arg(r);
        sql += QStringLiteral("COMMIT;");
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(QFile::encodeName(m_path).constData(), &db) == SQLITE_OK
            && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

private:
    QString m_path;
    QStringList m_numeric, m_status, m_cmd;
    bool m_noNumeric = false;
};
