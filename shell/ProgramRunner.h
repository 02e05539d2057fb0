#pragma once
// Runs the programs the settings pages hand work to (the clock tools, the
// update and calibration programs): a program and its argument list through
// QProcess, never a shell string, waiting until it ends or its time is up
// (it is then ended and counts as failed). While it waits the caller's
// event loop keeps running without taking input, so a waiting window still
// paints and its timers still tick. Tests replace the runner to see what
// would run, or to make it fail.

#include <QString>
#include <QStringList>

#include <functional>

struct S_ProgramResult
{
    bool started = false;  // false: the program could not be started
    bool crashed = false;
    bool timedOut = false; // ended by the runner when its time was up
    int exitCode = -1;
    bool Succeeded() const { return started && !crashed && !timedOut && exitCode == 0; }
};

namespace ProgramRunner {

using Runner = std::function<S_ProgramResult(const QString& program, const QStringList& args)>;

// Runs `program` with `args` through the installed runner and waits.
S_ProgramResult Run(const QString& program, const QStringList& args = QStringList());

// Installs a runner; an empty one restores the QProcess runner.
void SetRunner(Runner runner);

// Longest run of a program: the interactive ones (update, touch
// calibration) included.
constexpr int kLongestRunMs = 5 * 60 * 1000;

// The QProcess runner.
S_ProgramResult RunProcess(const QString& program, const QStringList& args, int timeoutMs = kLongestRunMs);

// The operator's message for a run that did not succeed: the program is
// not installed (could not be started), or it failed.
QString FailureText(const QString& program, const S_ProgramResult& result);

} // namespace ProgramRunner
