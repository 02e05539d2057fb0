/*
 * Hands a clock command to ProgramRunner or, with SMT_SIM_CLOCK set, appends it to the file named
 * there.
 */
#include "shell/ClockCommands.h"

#include <QFile>
#include <QTextStream>

namespace ClockCommands {

S_ProgramResult Run(const QString& program, const QStringList& args)
{
    if (!qEnvironmentVariableIsSet("SMT_SIM_CLOCK"))
        return ProgramRunner::Run(program, args);
    S_ProgramResult result;
    QFile log(qEnvironmentVariable("SMT_SIM_CLOCK"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return result; // not started: shown as a program that cannot run
    QTextStream(&log) << (QStringList{program} + args).join(QLatin1Char(' ')) << '\n';
    // The temporary stream flushed as its statement ended, so a failed write already shows in the
    // file's error.
    result.started = log.error() == QFileDevice::NoError;
    result.exitCode = result.started ? 0 : -1;
    return result;
}

} // namespace ClockCommands
