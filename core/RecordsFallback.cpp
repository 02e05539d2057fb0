/*
 * Turns log and statistic records into one text line each and appends them to a file next to the
 * database. Both append functions build their lines and hand them to AppendLines, which writes
 * them as one block; free texts go through Field first.
 */
#include "core/RecordsFallback.h"

#include "core/EventLogRecord.h"
#include "core/StatisticRecord.h"
#include "core/base/Tool.h"

#include <QFile>
#include <QStringList>

namespace {

// Tabs and line ends inside a text would break the line apart.
QString Field(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool AppendLines(const QStringList& lines, const QString& dbPath)
{
    // Without records the file is neither created nor touched.
    if (lines.isEmpty())
        return true;
    QFile file(RecordsFallbackPath(dbPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // join() puts no line end after the last line; without the added one the next append would
    // continue that line.
    const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    // The write may only have reached QFile's buffer, so the flush decides too. It stands first so
    // that it also runs after a short write.
    return file.flush() && written;
}

} // namespace

QString RecordsFallbackPath(const QString& dbPath)
{
    return dbPath + QStringLiteral(".unsaved.txt");
}

bool AppendLogsToFallback(const QList<S_EventLog>& logs, const QString& dbPath)
{
    QStringList lines;
    for (const S_EventLog& log : logs) {
        lines << QStringList{QStringLiteral("log"), Field(log.time), QString::number(log.type),
                             QString::number(log.content), QString::number(log.val, 'f', 3)}
                     .join(QLatin1Char('\t'));
    }
    return AppendLines(lines, dbPath);
}

bool AppendStatisticsToFallback(const QList<S_Statistic>& records, const QString& dbPath)
{
    QStringList lines;
    for (const S_Statistic& r : records) {
        QStringList fields{QStringLiteral("statistic"), Tool::DateTimeToText(r.loadTime),
                           Tool::DateTimeToText(r.endTime), Field(r.workFile),
                           QString::number(r.numPCB), QString::number(r.numEC), Field(r.remark)};
        // The counts start at the eighth field, after the tag and six fixed fields.
        for (quint32 count : r.ST)
            fields << QString::number(count);
        lines << fields.join(QLatin1Char('\t'));
    }
    return AppendLines(lines, dbPath);
}
