/*
 * Splits a text into lines that keep both their raw bytes and the group, name and value read from
 * them. Values reads the parsed fields, Text joins the raw bytes, and Set replaces or adds a line
 * with both kept in step.
 */
#include "shell/IniLines.h"

namespace {

const QString kGeneral = QStringLiteral("General");

} // namespace

IniLines::IniLines(const QByteArray& text)
{
    QList<QByteArray> raws = text.split('\n');
    // Text puts a line end after each line, so the empty piece behind a final one is removed, or
    // each rewrite would add a blank line. An empty text leaves no lines.
    if (raws.last().isEmpty())
        raws.removeLast();
    QString group = kGeneral;
    for (const QByteArray& raw : raws) {
        S_Line line;
        line.raw = raw;
        const QString trimmed = QString::fromUtf8(raw).trimmed();
        // The first '=' divides the line: "a=b=c" has the name "a" and the value "b=c". With
        // nothing before the '=' the line counts as damaged.
        const int equals = trimmed.indexOf(QLatin1Char('='));
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            group = trimmed.mid(1, trimmed.size() - 2).trimmed();
            if (group.compare(kGeneral, Qt::CaseInsensitive) == 0)
                group = kGeneral;
            line.header = true;
        } else if (equals > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.name = trimmed.left(equals).trimmed();
            line.value = trimmed.mid(equals + 1).trimmed();
        } else if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';')) && m_damagedLine == 0) {
            // The line is not appended yet, so the size plus one is its number counted from 1.
            m_damagedLine = m_lines.size() + 1;
        }
        line.group = group;
        m_lines.append(line);
    }
}

QMap<QString, QString> IniLines::Values() const
{
    QMap<QString, QString> values;
    for (const S_Line& line : m_lines) {
        if (!line.name.isEmpty())
            values.insert(line.group + QLatin1Char('/') + line.name, line.value);
    }
    return values;
}

void IniLines::Set(const QString& key, const QString& value)
{
    // The last slash divides: "a/b/c" is name "c" in group "a/b". A key without a slash goes to
    // General.
    const int slash = key.lastIndexOf(QLatin1Char('/'));
    S_Line line;
    line.group = slash < 0 ? kGeneral : key.left(slash);
    line.name = key.mid(slash + 1);
    line.value = value;
    line.raw = (line.name + QLatin1Char('=') + value).toUtf8();

    int last = -1;   // the name's last line
    int inGroup = -1; // the group's last header or setting
    for (int i = 0; i < m_lines.size(); ++i) {
        const S_Line& l = m_lines[i];
        if (l.group != line.group)
            continue;
        if (l.name == line.name)
            last = i;
        // Blank lines and comments do not move the mark, so a new setting lands before them. With
        // "[a]", "x=1", "" and "[b]", setting "a/y" inserts it right after "x=1".
        if (l.header || !l.name.isEmpty())
            inGroup = i;
    }
    if (last >= 0) {
        m_lines[last] = line;
    } else if (inGroup >= 0) {
        m_lines.insert(inGroup + 1, line);
    } else {
        // A blank line sets the new group off, unless the text is empty or already ends in one.
        if (!m_lines.isEmpty() && !m_lines.last().raw.trimmed().isEmpty())
            m_lines.append(S_Line());
        S_Line header;
        header.raw = ('[' + line.group + ']').toUtf8();
        header.group = line.group;
        header.header = true;
        m_lines.append(header);
        m_lines.append(line);
    }
}

QByteArray IniLines::Text() const
{
    QByteArray text;
    for (const S_Line& line : m_lines)
        text += line.raw + '\n';
    return text;
}
