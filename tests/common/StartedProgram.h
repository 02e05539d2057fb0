#pragma once
// A program that a test starts as a process of its own (ctrlsim, say).
// What it writes to standard error is kept, and when the test has failed by
// the time this goes out of scope (a failed check returns from the test
// function), it is written into the test's output under the program's name
// and how it ended: a checker's report or a message of the program's own
// that explains the failure is not lost with the process. Written to
// standard error directly, beside Qt Test's own lines, past any message
// handler a test installs. A program still running then is stopped first.
// Its standard output is the test's to read.

#include "TimeScale.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdio>

class StartedProgram : public QProcess
{
public:
    StartedProgram() = default;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    ~StartedProgram() override
    {
        if (state() != NotRunning)
            Stop();
        if (!m_started || !QTest::currentTestFailed())
            return;
        const QByteArray err = StandardError();
        const QByteArray ended = Ended();
        std::fprintf(stderr, "--- standard error of %s %s (%s) ---\n%s%s--- end of %s's standard error ---\n",
                     qPrintable(QFileInfo(program()).fileName()), qPrintable(arguments().join(' ')),
                     ended.constData(), err.constData(), err.endsWith('\n') || err.isEmpty() ? "" : "\n",
                     qPrintable(QFileInfo(program()).fileName()));
        std::fflush(stderr);
    }

    // Starts it and waits until it runs; false, with errorString(), when it
    // cannot be started.
    bool Start(const QString& path, const QStringList& args)
    {
        m_started = true;
        start(path, args);
        m_notStarted.clear();
        if (waitForStarted())
            return true;
        m_notStarted = errorString().toLocal8Bit();
        return false;
    }

    // How it ended, as its report names it: a program that never started
    // has no exit code.
    QByteArray Ended() const
    {
        if (!m_notStarted.isEmpty())
            return "did not start: " + m_notStarted;
        return exitStatus() == NormalExit ? "exit code " + QByteArray::number(exitCode())
                                          : QByteArray("ended by a signal");
    }

    // All it wrote to standard error until now.
    QByteArray StandardError()
    {
        m_stderr += readAllStandardError();
        return m_stderr;
    }

    // Ends it with SIGTERM, killed when it does not end in time; true when
    // SIGTERM ended it.
    bool Stop()
    {
        terminate();
        if (waitForFinished(5000 * TimeScale()))
            return true;
        kill();
        waitForFinished();
        return false;
    }

private:
    bool m_started = false;
    QByteArray m_notStarted; // why the last Start() failed
    QByteArray m_stderr;
};
