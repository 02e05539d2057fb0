#pragma once
// The lines of a settings file in the INI form QSettings reads: "[group]"
// headers, "name=value" settings, blank lines and ';' comments. It reads
// the settings and sets values, keeping every other line as it stands, byte
// for byte, so a rewrite loses nothing it does not understand. A line of
// any other form makes the text damaged: QSettings cannot read it either.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

class IniLines
{
public:
    explicit IniLines(const QByteArray& text);

    // "group/name" to value, as the lines spell them (names are not
    // decoded); settings before any header are in "General". Of two lines
    // for one name the later counts.
    QMap<QString, QString> Values() const;
    // The number (from 1) of the first line of no known form; 0 when none.
    int DamagedLine() const { return m_damagedLine; }

    // Sets "group/name" (both plain, no '/' in the name) to `value`, plain
    // too: in place of the name's last line, else at the end of the
    // group's last block, else in a new group at the end.
    void Set(const QString& key, const QString& value);
    QByteArray Text() const;

private:
    struct S_Line
    {
        QByteArray raw; // without its line end
        QString group;
        QString name; // empty for anything but a setting
        QString value;
        bool header = false;
    };

    QVector<S_Line> m_lines;
    int m_damagedLine = 0;
};
