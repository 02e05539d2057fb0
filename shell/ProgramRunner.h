#pragma once
// Runs the programs the settings pages hand work to (the clock tools, the
// update and calibration programs): a program and its argument list through
// QProcess, never a shell string, waiting until it ends. Tests replace the
// runner to see what would run, or to make it fail.

#include <QString>
#include <QStringList>

#include <functional>

struct S_ProgramResult
{
    bool started = false;  // false: the program could not be started
    bool crashed = false;
    int exitCode = -1;
    bool Succeeded() const { return started && !crashed && exitCode == 0; }
};

namespace ProgramRunner {

using Runner = std::function<S_ProgramResult(const QString& program, const QStringList& args)>;

// Runs `program` with `args` through the installed runner and waits.
S_ProgramResult Run(const QString& program, const QStringList& args = QStringList());

// Installs a runner; an empty one restores the QProcess runner.
void SetRunner(Runner runner);

// The QProcess runner.
S_ProgramResult RunProcess(const QString& program, const QStringList& args);

// The operator's message for a run that did not succeed: the program is
// not installed (could not be started), or it failed.
QString FailureText(const QString& program, const S_ProgramResult& result);

} // namespace ProgramRunner
