#include "downloader/SmtProcess.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <unistd.h>

SmtProcess::SmtProcess(const QString& name)
    : m_name(name)
{
}

QStringList SmtProcess::EndArguments() const
{
    // pkill reads the name as a pattern: every character other than a
    // letter or digit is escaped, and -x anchors it to the whole name.
    QString pattern;
    for (const QChar c : m_name) {
        if (!c.isLetterOrNumber())
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return {QStringLiteral("--signal"), QStringLiteral("KILL"), QStringLiteral("--exact"),
            QStringLiteral("--uid"), QString::number(::geteuid()), pattern};
}

namespace {

// Runs the program to its end with its output dropped; its exit code, -1
// when it did not run.
int Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

void SmtProcess::EndSmt()
{
    Run(QStringLiteral("pkill"), EndArguments());
    // A killed process lets go of the port once it is gone: wait for that
    // a short while (pgrep succeeds while one is still there).
    QStringList find = EndArguments();
    find.removeFirst();
    find.removeFirst();
    for (int i = 0; i < 40 && Run(QStringLiteral("pgrep"), find) == 0; ++i)
        QThread::msleep(25);
}

void SmtProcess::StartSmt(const QString& dir)
{
    QProcess::startDetached(QDir(dir).filePath(m_name), {}, dir);
}
